/*
 * Moves the selector and the tagged block's corner, and scrolls the view when either would leave
 * the screen. A MoveCommand is mapped to a step function that works on a local Move or TagMove;
 * MoveSelector and ExtendTagByKey fill that copy from the View, run the step, write the result
 * back and mark the damage. The scroll bar handlers and AutoMoveSelector go through MoveSelector
 * as well. A selector step that leaves repaint at zero has not moved, though its direction is
 * still recorded.
 */
#include "editing/selector.h"

#include <algorithm>

#include "display/damage.h"

namespace dl {

namespace {

// A plain move takes the selector off its old cell; the two scrolling masks below repaint the
// cells instead, together with the date header or the names.
constexpr unsigned kPlainMove = RepaintSelectorOff | RepaintSelectorMove | RepaintSelectorOn;
constexpr unsigned kSidewaysMove =
    RepaintDateHeader | RepaintCells | RepaintSelectorMove | RepaintSelectorOn;
constexpr unsigned kVerticalMove = RepaintNamesAndCells | RepaintSelectorMove | RepaintSelectorOn;

// Gives the first day of the group holding x: 17 with groups of 7 becomes 14. It expects x not
// negative and g not zero.
int RoundDown(int x, int g) {
  return x - x % g;
}
// Gives the next group start at or after x: 15 with groups of 7 becomes 21, while 14 stays 14.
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
  // Both start at the selector's own position, so a step sets only the one it changes.
  int targetName, targetDay;
  int16_t direction = 0;
  // Zero tells MoveSelector that the selector stays where it is.
  unsigned repaint = 0;

  // The view follows a target day off its left side, its right side, or either (both flags).
  void showDay(int day, bool left, bool right) {
    if (left && day < fd) {
      fd = RoundDown(day, g);
      repaint = kSidewaysMove;
    } else if (right && day >= fd + days) {
      // Rounding up keeps the day on screen: for day 30 with 21 days shown, 30 - 21 + 1 = 10
      // becomes 14, showing 14 to 34. Rounding down to 7 would end the view at day 27.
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
      // Puts the name on the bottom row: name 25 with 20 rows starts the view at 6.
      fn = name - rows + 1;
      repaint = kVerticalMove;
    } else {
      repaint = kPlainMove;
    }
  }
};

// The direction is set before the edge test, here and in the other relative steps, so a key
// pressed at the edge still steers the next automatic move.
void DayLeft(Move& m) {
  m.direction = kMoveLeft;
  if (m.t <= 0) return;
  m.targetDay = m.t - 1;
  if (m.targetDay < m.fd) {
    // The view moves by a whole column group although the selector moves one day: from day 14 at
    // origin 14 with groups of 7, the selector goes to 13 and the origin to 7.
    m.fd -= m.g;
    m.repaint = kSidewaysMove;
  } else {
    m.repaint = kPlainMove;
  }
}

// Mirrors DayLeft: with origin 14 and 21 days shown, going from day 34 to 35 passes the last
// visible day and the origin moves on by one group.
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
  // A move of less than a week stops at the first day: day 3 goes to 0.
  m.targetDay = std::max(m.t - 7, 0);
  m.showDay(m.targetDay, true, false);
}

void WeekRight(Move& m) {
  m.direction = kMoveRight;
  if (m.t >= m.d - 1) return;
  // Stops at the last day: with 31 days, day 23 goes to 30, and so does day 25.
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
  // Integer division makes 15 rows a step of 7 names, and the step stops at name 0.
  m.targetName = std::max(m.s - m.rows / 2, 0);
  m.showName(m.targetName, true, false);
}

void HalfScreenDown(Move& m) {
  m.direction = kMoveDown;
  if (m.s >= m.n - 1) return;
  // With 40 names and 20 rows, name 33 is not below 30, so the selector goes to the last name, 39,
  // instead of 43.
  m.targetName = m.s < m.n - m.rows / 2 ? m.s + m.rows / 2 : m.n - 1;
  m.showName(m.targetName, false, true);
}

// The jumps to an end record the direction back into the worksheet.
void FirstName(Move& m) {
  // An automatic move after the jump then has a name to go to; upwards from the first name it
  // would find none.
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
  // With 50 names and 20 rows the view ends up at 30, showing names 30 to 49. When all names fit
  // on screen the difference is zero or negative, and an origin of 0 stays put.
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
    // The origin must stay on a group start, so it rounds up: 31 days with 21 shown give 10, then
    // 14 with groups of 7. Day 30 is visible and the view runs past the last day.
    m.fd = RoundUp(m.d - m.days, m.g);
    m.repaint = kSidewaysMove;
  } else {
    m.repaint = kPlainMove;
  }
}

void ToDay(Move& m) {
  // The upper bound is kept at 0 or more because std::clamp needs its bounds in order, even for a
  // worksheet without days.
  int day = std::clamp(m.value, 0, std::max(m.d - 1, 0));
  // Returning here leaves the direction at zero, so MoveSelector clears the recorded one and no
  // automatic move follows.
  if (day == m.t) return;
  m.targetDay = day;
  m.direction = day > m.t ? kMoveRight : kMoveLeft;
  m.showDay(day, true, true);
}

// Clamps as ToDay does, with an empty roster giving name 0. The view follows on either side
// because the target can lie anywhere.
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
    // TagToFirstDay and TagToLastDay end up here, as they have a step only in TagStepOf.
    default:
      return nullptr;
  }
}

// One step of the tagged block's moving corner: the worksheet's and the screen's sizes, the
// corner and the view origin, and the regions the step spoils.
struct TagMove {
  int n, d;              // names and days of the worksheet
  int rows, days, g;     // rows and days on screen, days per column group
  int cn, cd;            // the moving corner
  int fn, fd;            // the view origin
  // Several regions can be combined here, and ExtendTagByKey adds them to the repaint it already
  // holds.
  unsigned repaint = 0;  // RepaintCells, or the regions of a scroll
};

// The tag steps follow the selector's edge and scroll rules but record no direction, so tagging
// does not change where an automatic move goes.
void TagDayLeft(TagMove& m) {
  if (m.cd <= 0) return;
  --m.cd;
  if (m.cd < m.fd) {
    m.fd -= m.g;
    m.repaint |= RepaintCells | RepaintDateHeader;
  } else {
    m.repaint |= RepaintCells;
  }
}

void TagDayRight(TagMove& m) {
  if (m.cd >= m.d - 1) return;
  ++m.cd;
  if (m.cd >= m.fd + m.days) {
    // Scrolls one whole group, which keeps the origin on a group start as DayRight does.
    m.fd += m.g;
    m.repaint |= RepaintCells | RepaintDateHeader;
  } else {
    m.repaint |= RepaintCells;
  }
}

void TagNameUp(TagMove& m) {
  if (m.cn <= 0) return;
  --m.cn;
  if (m.cn < m.fn) {
    // One row is enough, since the corner moved by a single name.
    m.fn -= 1;
    m.repaint |= RepaintNamesAndCells;
  } else {
    m.repaint |= RepaintCells;
  }
}

void TagNameDown(TagMove& m) {
  if (m.cn >= m.n - 1) return;
  ++m.cn;
  if (m.cn >= m.fn + m.rows) {
    m.fn += 1;
    m.repaint |= RepaintNamesAndCells;
  } else {
    m.repaint |= RepaintCells;
  }
}

void TagHalfScreenUp(TagMove& m) {
  if (m.cn <= 0) return;
  // Stops at name 0, and if that is above the view, the corner becomes the top row.
  m.cn = std::max(m.cn - m.rows / 2, 0);
  if (m.cn < m.fn) {
    m.fn = m.cn;
    m.repaint |= RepaintNamesAndCells;
  } else {
    m.repaint |= RepaintCells;
  }
}

void TagHalfScreenDown(TagMove& m) {
  if (m.cn >= m.n - 1) return;
  m.cn = m.cn < m.n - m.rows / 2 ? m.cn + m.rows / 2 : m.n - 1;
  if (m.cn >= m.fn + m.rows) {
    // Places the corner on the bottom row: corner 25 with 20 rows gives origin 6.
    m.fn = m.cn - m.rows + 1;
    m.repaint |= RepaintNamesAndCells;
  } else {
    m.repaint |= RepaintCells;
  }
}

// The first visible day, not day 0: the tag grows only over what is on screen.
void TagFirstDay(TagMove& m) {
  // Also returns when the corner is already left of the view, so this step moves the corner only
  // leftwards.
  if (m.fd >= m.cd) return;
  m.cd = m.fd;
  m.repaint |= RepaintCells;
}

void TagLastDay(TagMove& m) {
  // The screen can reach past the worksheet's end: origin 14 with 21 days shown ends at 34, but
  // with 31 days the corner stops at 30.
  int last = std::min(m.fd + m.days - 1, m.d - 1);
  if (m.cd >= last) return;
  m.cd = last;
  m.repaint |= RepaintCells;
}

// The roster's ends, wherever the view stands: the view follows the corner there, as it follows
// a mouse that drags the tag past the grid's edge, and comes back when the tagging ends.
void TagToFirstDay(TagMove& m) {
  if (m.cd <= 0) return;
  m.cd = 0;
  if (m.fd > 0) {
    m.fd = 0;
    m.repaint |= RepaintCells | RepaintDateHeader;
  } else {
    m.repaint |= RepaintCells;
  }
}

void TagToLastDay(TagMove& m) {
  if (m.cd >= m.d - 1) return;
  m.cd = m.d - 1;
  if (m.cd >= m.fd + m.days) {
    // Rounds up as LastDay does, so the last day is on screen and the origin on a group start.
    m.fd = RoundUp(m.d - m.days, m.g);
    m.repaint |= RepaintCells | RepaintDateHeader;
  } else {
    m.repaint |= RepaintCells;
  }
}

// The step of the moving corner for a key's move; null for the moves a tag does not make.
void (*TagStepOf(MoveCommand command))(TagMove&) {
  switch (command) {
    case MoveCommand::DayLeft:
      return TagDayLeft;
    case MoveCommand::DayRight:
      return TagDayRight;
    case MoveCommand::NameUp:
      return TagNameUp;
    case MoveCommand::NameDown:
      return TagNameDown;
    case MoveCommand::HalfScreenUp:
      return TagHalfScreenUp;
    case MoveCommand::HalfScreenDown:
      return TagHalfScreenDown;
    case MoveCommand::FirstDay:
      return TagFirstDay;
    case MoveCommand::LastDay:
      return TagLastDay;
    case MoveCommand::TagToFirstDay:
      return TagToFirstDay;
    case MoveCommand::TagToLastDay:
      return TagToLastDay;
    default:
      return nullptr;
  }
}

}  // namespace

// The value matters only to ToDay and ToName. A command without a step, or a step that cannot
// move, leaves the selector, the view and the screen as they were.
void MoveSelector(const Worksheet& ws, View& v, Damage& damage, MoveCommand command, int value) {
  PendingMoveRecord& pm = v.PendingMove;
  Move m{.n = ws.NameCount,
         .d = ws.DayCount,
         .s = v.SelectorName,
         .t = v.SelectorDay,
         .rows = v.VisibleRows,
         .days = v.VisibleDays,
         .g = DaysPerGroup[ws.FieldSize],
         .value = value,
         .fn = v.FirstVisibleName,
         .fd = v.FirstVisibleDay,
         .targetName = v.SelectorName,
         .targetDay = v.SelectorDay};
  if (auto step = StepOf(command)) step(m);
  // Stored before the early return so that a blocked move counts too; a command without a step
  // stores zero.
  pm.MoveDirection = m.direction;

  if (m.repaint == 0) return;
  // The old position has to be kept before the selector is overwritten, for markMove below.
  const CellPosition from{v.SelectorName, v.SelectorDay};
  pm.TargetName = static_cast<int16_t>(m.targetName);
  pm.TargetDay = static_cast<int16_t>(m.targetDay);
  v.SelectorName = pm.TargetName;
  v.SelectorDay = pm.TargetDay;
  v.FirstVisibleName = static_cast<int16_t>(m.fn);
  v.FirstVisibleDay = static_cast<int16_t>(m.fd);
  damage.markMove(v, from, m.repaint);
}

// Takes at most one step, in the recorded direction and only if selectorAutoMove permits it.
// Sideways goes before vertical: after a click to the right and down with both allowed, it moves
// one day right, and MoveSelector then records right alone, so later automatic moves keep to the
// row.
void AutoMoveSelector(const Worksheet& ws, View& v, Damage& damage, int selectorAutoMove) {
  int allowed = v.PendingMove.MoveDirection & selectorAutoMove;
  if (allowed & kMoveLeft) {
    MoveSelector(ws, v, damage, MoveCommand::DayLeft);
  } else if (allowed & kMoveRight) {
    MoveSelector(ws, v, damage, MoveCommand::DayRight);
  } else if (allowed & kMoveUp) {
    MoveSelector(ws, v, damage, MoveCommand::NameUp);
  } else if (allowed & kMoveDown) {
    MoveSelector(ws, v, damage, MoveCommand::NameDown);
  }
}

// Line and page codes are only remembered, and the move is made when EndScroll arrives, so an
// arrow held down moves the selector once on release.
void HandleHorizontalScroll(const Worksheet& ws, View& v, Damage& damage, ScrollCode code,
                            int position) {
  // Read before it is overwritten, because EndScroll acts on the code that came just before it.
  auto before = static_cast<ScrollCode>(v.LastHorizontalScroll);
  v.LastHorizontalScroll = static_cast<int16_t>(code);
  // A thumb position moves at once; an EndScroll right after it finds ThumbPosition as the
  // previous code and does nothing more.
  if (code == ScrollCode::ThumbPosition) {
    MoveSelector(ws, v, damage, MoveCommand::ToDay, position);
    return;
  }
  if (code != ScrollCode::EndScroll) return;
  switch (before) {
    case ScrollCode::LineUp:
      MoveSelector(ws, v, damage, MoveCommand::DayLeft);
      break;
    case ScrollCode::LineDown:
      MoveSelector(ws, v, damage, MoveCommand::DayRight);
      break;
    case ScrollCode::PageUp:
      MoveSelector(ws, v, damage, MoveCommand::WeekLeft);
      break;
    case ScrollCode::PageDown:
      MoveSelector(ws, v, damage, MoveCommand::WeekRight);
      break;
    default:
      break;
  }
}

// Follows the same remember-then-act scheme as the horizontal bar, with pages moving half a screen
// of names and the two ends supported as well.
void HandleVerticalScroll(const Worksheet& ws, View& v, Damage& damage, ScrollCode code,
                          int position) {
  auto before = static_cast<ScrollCode>(v.LastVerticalScroll);
  v.LastVerticalScroll = static_cast<int16_t>(code);
  if (code == ScrollCode::ThumbPosition) {
    MoveSelector(ws, v, damage, MoveCommand::ToName, position);
    return;
  }
  if (code != ScrollCode::EndScroll) return;
  switch (before) {
    case ScrollCode::LineUp:
      MoveSelector(ws, v, damage, MoveCommand::NameUp);
      break;
    case ScrollCode::LineDown:
      MoveSelector(ws, v, damage, MoveCommand::NameDown);
      break;
    case ScrollCode::PageUp:
      MoveSelector(ws, v, damage, MoveCommand::HalfScreenUp);
      break;
    case ScrollCode::PageDown:
      MoveSelector(ws, v, damage, MoveCommand::HalfScreenDown);
      break;
    case ScrollCode::Top:
      MoveSelector(ws, v, damage, MoveCommand::ToName, 0);
      break;
    case ScrollCode::Bottom:
      // An empty roster passes -1 here, which ToName turns into name 0.
      MoveSelector(ws, v, damage, MoveCommand::ToName, ws.NameCount - 1);
      break;
    default:
      break;
  }
}

// Needs at least one name and one day, otherwise no tag starts. The block begins as the selector's
// own cell, and the view origin is saved because extending the tag can scroll it.
bool StartKeyTagging(const Worksheet& ws, View& v) {
  if (ws.NameCount <= 0 || ws.DayCount <= 0) return false;
  v.BlockAnchor = {v.SelectorName, v.SelectorDay};
  v.BlockCorner = v.BlockAnchor;
  v.SavedFirstName = v.FirstVisibleName;
  v.SavedFirstDay = v.FirstVisibleDay;
  v.Tagging = true;
  v.BlockTagged = true;
  v.TaggingByKeys = true;
  return true;
}

// The first call both starts the tag and makes its step: from day 5, DayRight tags days 5 and 6.
void ExtendTagByKey(const Worksheet& ws, View& v, Damage& damage, MoveCommand command) {
  unsigned repaint = 0;
  // Makes the new one-cell tag show even when the step below is blocked at an edge.
  if (!v.Tagging && StartKeyTagging(ws, v)) repaint = RepaintCells;
  if (v.Tagging) {
    TagMove m{.n = ws.NameCount,
              .d = ws.DayCount,
              .rows = v.VisibleRows,
              .days = v.VisibleDays,
              .g = DaysPerGroup[ws.FieldSize],
              .cn = v.BlockCorner.name,
              .cd = v.BlockCorner.day,
              .fn = v.FirstVisibleName,
              .fd = v.FirstVisibleDay};
    if (auto step = TagStepOf(command)) step(m);
    repaint |= m.repaint;
    // The selector itself is not touched; only the corner and the view origin change.
    v.BlockCorner = {static_cast<int16_t>(m.cn), static_cast<int16_t>(m.cd)};
    v.FirstVisibleName = static_cast<int16_t>(m.fn);
    v.FirstVisibleDay = static_cast<int16_t>(m.fd);
  }
  // A vertical scroll right after the tag starts asks for both regions, and the one with the names
  // replaces the plain cells.
  if ((repaint & RepaintCells) && (repaint & RepaintNamesAndCells)) repaint &= ~RepaintCells;
  if (repaint != 0) damage.mark(v, repaint);
}

}  // namespace dl
