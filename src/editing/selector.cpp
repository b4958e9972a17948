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

namespace {

// One selector move at work: the worksheet's and the screen's sizes, the selector, and the
// view origin, target, direction and repaint the move's step computes.
struct Move {
  int n, d;           // names and days of the worksheet
  int s, t;           // the selector's name and day
  int rows, days, g;  // rows and days on screen, days per column group
  int value;          // the day or name of MoveCommand::ToDay and MoveCommand::ToName
  int fn, fd;         // the view origin
  int targetName, targetDay;
  int16_t direction = 0;
  unsigned repaint = 0;

  // The view follows a target day off its left side, its right side, or either (both flags).
  void showDay(int day, bool left, bool right) {
    if (left && day < fd) {
      fd = RoundDown(day, g);
      repaint = kSidewaysMove;
    } else if (right && day >= fd + days) {
      fd = RoundUp(day - days + 1, g);
      repaint = kSidewaysMove;
    } else {
      repaint = kPlainMove;
    }
  }
  void showName(int name, bool above, bool below) {
    if (above && name < fn) {
      fn = name;
      repaint = kVerticalMove;
    } else if (below && name >= fn + rows) {
      fn = name - rows + 1;
      repaint = kVerticalMove;
    } else {
      repaint = kPlainMove;
    }
  }
};

void DayLeft(Move& m) {
  m.direction = kMoveLeft;
  if (m.t <= 0) return;
  m.targetDay = m.t - 1;
  if (m.targetDay < m.fd) {
    m.fd -= m.g;
    m.repaint = kSidewaysMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void DayRight(Move& m) {
  m.direction = kMoveRight;
  if (m.t >= m.d - 1) return;
  m.targetDay = m.t + 1;
  if (m.targetDay >= m.fd + m.days) {
    m.fd += m.g;
    m.repaint = kSidewaysMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void WeekLeft(Move& m) {
  m.direction = kMoveLeft;
  if (m.t <= 0) return;
  m.targetDay = std::max(m.t - 7, 0);
  m.showDay(m.targetDay, true, false);
}

void WeekRight(Move& m) {
  m.direction = kMoveRight;
  if (m.t >= m.d - 1) return;
  m.targetDay = m.t < m.d - 7 ? m.t + 7 : m.d - 1;
  m.showDay(m.targetDay, false, true);
}

void NameUp(Move& m) {
  m.direction = kMoveUp;
  if (m.s <= 0) return;
  m.targetName = m.s - 1;
  if (m.targetName < m.fn) {
    m.fn -= 1;
    m.repaint = kVerticalMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void NameDown(Move& m) {
  m.direction = kMoveDown;
  if (m.s >= m.n - 1) return;
  m.targetName = m.s + 1;
  if (m.targetName >= m.fn + m.rows) {
    m.fn += 1;
    m.repaint = kVerticalMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void HalfScreenUp(Move& m) {
  m.direction = kMoveUp;
  if (m.s <= 0) return;
  m.targetName = std::max(m.s - m.rows / 2, 0);
  m.showName(m.targetName, true, false);
}

void HalfScreenDown(Move& m) {
  m.direction = kMoveDown;
  if (m.s >= m.n - 1) return;
  m.targetName = m.s < m.n - m.rows / 2 ? m.s + m.rows / 2 : m.n - 1;
  m.showName(m.targetName, false, true);
}

// The jumps to an end record the direction back into the worksheet.
void FirstName(Move& m) {
  m.direction = kMoveDown;
  if (m.s <= 0) return;
  m.targetName = 0;
  if (m.fn > 0) {
    m.fn = 0;
    m.repaint = kVerticalMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void LastName(Move& m) {
  m.direction = kMoveUp;
  if (m.s >= m.n - 1) return;
  m.targetName = m.n - 1;
  if (m.fn < m.n - m.rows) {
    m.fn = m.n - m.rows;
    m.repaint = kVerticalMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void FirstDay(Move& m) {
  m.direction = kMoveRight;
  if (m.t <= 0) return;
  m.targetDay = 0;
  if (m.fd > 0) {
    m.fd = 0;
    m.repaint = kSidewaysMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void LastDay(Move& m) {
  m.direction = kMoveLeft;
  if (m.t >= m.d - 1) return;
  m.targetDay = m.d - 1;
  if (m.targetDay >= m.fd + m.days) {
    m.fd = RoundUp(m.d - m.days, m.g);
    m.repaint = kSidewaysMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void ToDay(Move& m) {
  int day = std::clamp(m.value, 0, std::max(m.d - 1, 0));
  if (day == m.t) return;
  m.targetDay = day;
  m.direction = day > m.t ? kMoveRight : kMoveLeft;
  m.showDay(day, true, true);
}

void ToName(Move& m) {
  int name = m.n > 0 ? std::clamp(m.value, 0, m.n - 1) : 0;
  if (name == m.s) return;
  m.targetName = name;
  m.direction = name > m.s ? kMoveDown : kMoveUp;
  m.showName(name, true, true);
}

// The step of a move command; null for a value that names none.
void (*StepOf(MoveCommand command))(Move&) {
  switch (command) {
    case MoveCommand::DayLeft:
      return DayLeft;
    case MoveCommand::DayRight:
      return DayRight;
    case MoveCommand::WeekLeft:
      return WeekLeft;
    case MoveCommand::WeekRight:
      return WeekRight;
    case MoveCommand::NameUp:
      return NameUp;
    case MoveCommand::NameDown:
      return NameDown;
    case MoveCommand::HalfScreenUp:
      return HalfScreenUp;
    case MoveCommand::HalfScreenDown:
      return HalfScreenDown;
    case MoveCommand::FirstName:
      return FirstName;
    case MoveCommand::LastName:
      return LastName;
    case MoveCommand::FirstDay:
      return FirstDay;
    case MoveCommand::LastDay:
      return LastDay;
    case MoveCommand::ToDay:
      return ToDay;
    case MoveCommand::ToName:
      return ToName;
    default:
      return nullptr;
  }
}

}  // namespace

void MoveSelector(App& app, MoveCommand command, int value) {
  View& v = app.view;
  PendingMoveRecord& pm = v.PendingMove;
  Move m{.n = app.ws.NameCount,
         .d = app.ws.DayCount,
         .s = v.SelectorName,
         .t = v.SelectorDay,
         .rows = v.VisibleRows,
         .days = v.VisibleDays,
         .g = DaysPerGroup[app.ws.FieldSize],
         .value = value,
         .fn = v.FirstVisibleName,
         .fd = v.FirstVisibleDay,
         .targetName = v.SelectorName,
         .targetDay = v.SelectorDay};
  if (auto step = StepOf(command)) step(m);
  pm.MoveDirection = m.direction;

  if (m.repaint == 0) return;
  pm.TargetName = static_cast<int16_t>(m.targetName);
  pm.TargetDay = static_cast<int16_t>(m.targetDay);
  v.FirstVisibleName = static_cast<int16_t>(m.fn);
  v.FirstVisibleDay = static_cast<int16_t>(m.fd);
  RepaintRegions(app, m.repaint);
}

void AutoMoveSelector(App& app) {
  int allowed = app.view.PendingMove.MoveDirection & app.settings.SelectorAutoMove;
  if (allowed & kMoveLeft) {
    MoveSelector(app, MoveCommand::DayLeft);
  } else if (allowed & kMoveRight) {
    MoveSelector(app, MoveCommand::DayRight);
  } else if (allowed & kMoveUp) {
    MoveSelector(app, MoveCommand::NameUp);
  } else if (allowed & kMoveDown) {
    MoveSelector(app, MoveCommand::NameDown);
  }
}

void HandleHorizontalScroll(App& app, ScrollCode code, int position) {
  auto before = static_cast<ScrollCode>(app.view.LastHorizontalScroll);
  app.view.LastHorizontalScroll = static_cast<int16_t>(code);
  if (code == ScrollCode::ThumbPosition) {
    MoveSelector(app, MoveCommand::ToDay, position);
    return;
  }
  if (code != ScrollCode::EndScroll) return;
  switch (before) {
    case ScrollCode::LineUp:
      MoveSelector(app, MoveCommand::DayLeft);
      break;
    case ScrollCode::LineDown:
      MoveSelector(app, MoveCommand::DayRight);
      break;
    case ScrollCode::PageUp:
      MoveSelector(app, MoveCommand::WeekLeft);
      break;
    case ScrollCode::PageDown:
      MoveSelector(app, MoveCommand::WeekRight);
      break;
    default:
      break;
  }
}

void HandleVerticalScroll(App& app, ScrollCode code, int position) {
  auto before = static_cast<ScrollCode>(app.view.LastVerticalScroll);
  app.view.LastVerticalScroll = static_cast<int16_t>(code);
  if (code == ScrollCode::ThumbPosition) {
    MoveSelector(app, MoveCommand::ToName, position);
    return;
  }
  if (code != ScrollCode::EndScroll) return;
  switch (before) {
    case ScrollCode::LineUp:
      MoveSelector(app, MoveCommand::NameUp);
      break;
    case ScrollCode::LineDown:
      MoveSelector(app, MoveCommand::NameDown);
      break;
    case ScrollCode::PageUp:
      MoveSelector(app, MoveCommand::HalfScreenUp);
      break;
    case ScrollCode::PageDown:
      MoveSelector(app, MoveCommand::HalfScreenDown);
      break;
    case ScrollCode::Top:
      MoveSelector(app, MoveCommand::ToName, 0);
      break;
    case ScrollCode::Bottom:
      MoveSelector(app, MoveCommand::ToName, app.ws.NameCount - 1);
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

void ExtendTagByKey(App& app, MoveCommand command) {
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
      case MoveCommand::DayLeft:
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
      case MoveCommand::DayRight:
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
      case MoveCommand::NameUp:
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
      case MoveCommand::NameDown:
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
      case MoveCommand::HalfScreenUp:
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
      case MoveCommand::HalfScreenDown:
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
      case MoveCommand::FirstDay:
        // The first visible day, not day 0: the tag grows only over what is on screen.
        if (fd < cd) {
          cd = fd;
          repaint |= RepaintCells;
        }
        break;
      case MoveCommand::LastDay: {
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
