#include "editing/selector.h"

#include <algorithm>

#include "display/repaint.h"
#include "shell/app.h"

namespace dl {

namespace {

constexpr unsigned kPlainMove = RepaintSelectorOff | RepaintSelectorMove | RepaintSelectorOn;
constexpr unsigned kSidewaysMove =
    RepaintDateHeader | RepaintCells | RepaintSelectorMove | RepaintSelectorOn;
constexpr unsigned kVerticalMove = RepaintNamesAndCells | RepaintSelectorMove | RepaintSelectorOn;

int RoundDown(int x, int g) {
  return x - x % g;
}
int RoundUp(int x, int g) {
  return x % g != 0 ? x + (g - x % g) : x;
}

}  // namespace

void MoveSelector(App& app, int command, int value) {
  View& v = app.view;
  PendingMoveRecord& pm = v.PendingMove;
  pm.MoveDirection = 0;
  const int n = app.ws.NameCount;
  const int d = app.ws.DayCount;
  const int s = v.SelectorName;
  const int t = v.SelectorDay;
  const int rows = v.VisibleRows;
  const int days = v.VisibleDays;
  const int g = DaysPerGroup[app.ws.FieldSize];
  int fn = v.FirstVisibleName;
  int fd = v.FirstVisibleDay;
  int targetName = s;
  int targetDay = t;
  unsigned repaint = 0;

  // The view follows a target day off its left side, its right side, or either (both flags).
  auto showDay = [&](int day, bool left, bool right) {
    if (left && day < fd) {
      fd = RoundDown(day, g);
      repaint = kSidewaysMove;
    } else if (right && day >= fd + days) {
      fd = RoundUp(day - days + 1, g);
      repaint = kSidewaysMove;
    } else {
      repaint = kPlainMove;
    }
  };
  auto showName = [&](int name, bool above, bool below) {
    if (above && name < fn) {
      fn = name;
      repaint = kVerticalMove;
    } else if (below && name >= fn + rows) {
      fn = name - rows + 1;
      repaint = kVerticalMove;
    } else {
      repaint = kPlainMove;
    }
  };

  switch (command) {
    case kMoveDayLeft:
      pm.MoveDirection = kMoveLeft;
      if (t > 0) {
        targetDay = t - 1;
        if (targetDay < fd) {
          fd -= g;
          repaint = kSidewaysMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveDayRight:
      pm.MoveDirection = kMoveRight;
      if (t < d - 1) {
        targetDay = t + 1;
        if (targetDay >= fd + days) {
          fd += g;
          repaint = kSidewaysMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveWeekLeft:
      pm.MoveDirection = kMoveLeft;
      if (t > 0) {
        targetDay = std::max(t - 7, 0);
        showDay(targetDay, true, false);
      }
      break;
    case kMoveWeekRight:
      pm.MoveDirection = kMoveRight;
      if (t < d - 1) {
        targetDay = t < d - 7 ? t + 7 : d - 1;
        showDay(targetDay, false, true);
      }
      break;
    case kMoveNameUp:
      pm.MoveDirection = kMoveUp;
      if (s > 0) {
        targetName = s - 1;
        if (targetName < fn) {
          fn -= 1;
          repaint = kVerticalMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveNameDown:
      pm.MoveDirection = kMoveDown;
      if (s < n - 1) {
        targetName = s + 1;
        if (targetName >= fn + rows) {
          fn += 1;
          repaint = kVerticalMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveHalfScreenUp:
      pm.MoveDirection = kMoveUp;
      if (s > 0) {
        targetName = std::max(s - rows / 2, 0);
        showName(targetName, true, false);
      }
      break;
    case kMoveHalfScreenDown:
      pm.MoveDirection = kMoveDown;
      if (s < n - 1) {
        targetName = s < n - rows / 2 ? s + rows / 2 : n - 1;
        showName(targetName, false, true);
      }
      break;
    case kMoveFirstName:
      // The jumps to an end record the direction back into the worksheet.
      pm.MoveDirection = kMoveDown;
      if (s > 0) {
        targetName = 0;
        if (fn > 0) {
          fn = 0;
          repaint = kVerticalMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveLastName:
      pm.MoveDirection = kMoveUp;
      if (s < n - 1) {
        targetName = n - 1;
        if (fn < n - rows) {
          fn = n - rows;
          repaint = kVerticalMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveFirstDay:
      pm.MoveDirection = kMoveRight;
      if (t > 0) {
        targetDay = 0;
        if (fd > 0) {
          fd = 0;
          repaint = kSidewaysMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveLastDay:
      pm.MoveDirection = kMoveLeft;
      if (t < d - 1) {
        targetDay = d - 1;
        if (targetDay >= fd + days) {
          fd = RoundUp(d - days, g);
          repaint = kSidewaysMove;
        } else {
          repaint = kPlainMove;
        }
      }
      break;
    case kMoveToDay: {
      int day = std::clamp(value, 0, std::max(d - 1, 0));
      if (day != t) {
        targetDay = day;
        pm.MoveDirection = day > t ? kMoveRight : kMoveLeft;
        showDay(day, true, true);
      }
      break;
    }
    case kMoveToName: {
      int name = n > 0 ? std::clamp(value, 0, n - 1) : 0;
      if (name != s) {
        targetName = name;
        pm.MoveDirection = name > s ? kMoveDown : kMoveUp;
        showName(name, true, true);
      }
      break;
    }
    default:
      break;
  }

  if (repaint == 0) return;
  pm.TargetName = static_cast<int16_t>(targetName);
  pm.TargetDay = static_cast<int16_t>(targetDay);
  v.FirstVisibleName = static_cast<int16_t>(fn);
  v.FirstVisibleDay = static_cast<int16_t>(fd);
  RepaintRegions(app, repaint);
}

void AutoMoveSelector(App& app) {
  int allowed = app.view.PendingMove.MoveDirection & app.settings.SelectorAutoMove;
  if (allowed & kMoveLeft) {
    MoveSelector(app, kMoveDayLeft);
  } else if (allowed & kMoveRight) {
    MoveSelector(app, kMoveDayRight);
  } else if (allowed & kMoveUp) {
    MoveSelector(app, kMoveNameUp);
  } else if (allowed & kMoveDown) {
    MoveSelector(app, kMoveNameDown);
  }
}

void HandleHorizontalScroll(App& app, ScrollCode code, int position) {
  auto before = static_cast<ScrollCode>(app.view.LastHorizontalScroll);
  app.view.LastHorizontalScroll = static_cast<int16_t>(code);
  if (code == ScrollCode::ThumbPosition) {
    MoveSelector(app, kMoveToDay, position);
    return;
  }
  if (code != ScrollCode::EndScroll) return;
  switch (before) {
    case ScrollCode::LineUp:
      MoveSelector(app, kMoveDayLeft);
      break;
    case ScrollCode::LineDown:
      MoveSelector(app, kMoveDayRight);
      break;
    case ScrollCode::PageUp:
      MoveSelector(app, kMoveWeekLeft);
      break;
    case ScrollCode::PageDown:
      MoveSelector(app, kMoveWeekRight);
      break;
    default:
      break;
  }
}

void HandleVerticalScroll(App& app, ScrollCode code, int position) {
  auto before = static_cast<ScrollCode>(app.view.LastVerticalScroll);
  app.view.LastVerticalScroll = static_cast<int16_t>(code);
  if (code == ScrollCode::ThumbPosition) {
    MoveSelector(app, kMoveToName, position);
    return;
  }
  if (code != ScrollCode::EndScroll) return;
  switch (before) {
    case ScrollCode::LineUp:
      MoveSelector(app, kMoveNameUp);
      break;
    case ScrollCode::LineDown:
      MoveSelector(app, kMoveNameDown);
      break;
    case ScrollCode::PageUp:
      MoveSelector(app, kMoveHalfScreenUp);
      break;
    case ScrollCode::PageDown:
      MoveSelector(app, kMoveHalfScreenDown);
      break;
    case ScrollCode::Top:
      MoveSelector(app, kMoveToName, 0);
      break;
    case ScrollCode::Bottom:
      MoveSelector(app, kMoveToName, app.ws.NameCount - 1);
      break;
    default:
      break;
  }
}

int StartKeyTagging(App& app) {
  View& v = app.view;
  if (app.ws.NameCount <= 0 || app.ws.DayCount <= 0) return 0;
  v.BlockAnchor = {v.SelectorName, v.SelectorDay};
  v.BlockCorner = v.BlockAnchor;
  v.SavedFirstName = v.FirstVisibleName;
  v.SavedFirstDay = v.FirstVisibleDay;
  v.Tagging = 1;
  v.BlockTagged = 1;
  v.TaggingByKeys = 1;
  return 1;
}

void ExtendTagByKey(App& app, int command) {
  View& v = app.view;
  unsigned repaint = 0;
  if (v.Tagging == 0 && StartKeyTagging(app) == 1) repaint = RepaintCells;
  if (v.Tagging == 1) {
    const int n = app.ws.NameCount;
    const int d = app.ws.DayCount;
    const int rows = v.VisibleRows;
    const int g = DaysPerGroup[app.ws.FieldSize];
    int cn = v.BlockCorner.name;
    int cd = v.BlockCorner.day;
    int fn = v.FirstVisibleName;
    int fd = v.FirstVisibleDay;
    switch (command) {
      case kMoveDayLeft:
        if (cd > 0) {
          --cd;
          if (cd < fd) {
            fd -= g;
            repaint |= RepaintCells | RepaintDateHeader;
          } else {
            repaint |= RepaintCells;
          }
        }
        break;
      case kMoveDayRight:
        if (cd < d - 1) {
          ++cd;
          if (cd >= fd + v.VisibleDays) {
            fd += g;
            repaint |= RepaintCells | RepaintDateHeader;
          } else {
            repaint |= RepaintCells;
          }
        }
        break;
      case kMoveNameUp:
        if (cn > 0) {
          --cn;
          if (cn < fn) {
            fn -= 1;
            repaint |= RepaintNamesAndCells;
          } else {
            repaint |= RepaintCells;
          }
        }
        break;
      case kMoveNameDown:
        if (cn < n - 1) {
          ++cn;
          if (cn >= fn + rows) {
            fn += 1;
            repaint |= RepaintNamesAndCells;
          } else {
            repaint |= RepaintCells;
          }
        }
        break;
      case kMoveHalfScreenUp:
        if (cn > 0) {
          cn = std::max(cn - rows / 2, 0);
          if (cn < fn) {
            fn = cn;
            repaint |= RepaintNamesAndCells;
          } else {
            repaint |= RepaintCells;
          }
        }
        break;
      case kMoveHalfScreenDown:
        if (cn < n - 1) {
          cn = cn < n - rows / 2 ? cn + rows / 2 : n - 1;
          if (cn >= fn + rows) {
            fn = cn - rows + 1;
            repaint |= RepaintNamesAndCells;
          } else {
            repaint |= RepaintCells;
          }
        }
        break;
      case kMoveFirstDay:
        // The first visible day, not day 0: the tag grows only over what is on screen.
        if (fd < cd) {
          cd = fd;
          repaint |= RepaintCells;
        }
        break;
      case kMoveLastDay: {
        int last = std::min(fd + v.VisibleDays - 1, d - 1);
        if (cd < last) {
          cd = last;
          repaint |= RepaintCells;
        }
        break;
      }
      default:
        break;
    }
    v.BlockCorner = {static_cast<int16_t>(cn), static_cast<int16_t>(cd)};
    v.FirstVisibleName = static_cast<int16_t>(fn);
    v.FirstVisibleDay = static_cast<int16_t>(fd);
  }
  if ((repaint & RepaintCells) && (repaint & RepaintNamesAndCells)) repaint &= ~RepaintCells;
  if (repaint != 0) RepaintRegions(app, repaint);
}

}  // namespace dl
