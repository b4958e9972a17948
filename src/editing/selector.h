#pragma once
// The selector and the view origin: every way they move, the automatic step after an entry,
// the scroll bars, and tagging a block with Shift and the keys.
#include <cstdint>

#include "platform/input.h"

namespace dl {

struct App;

// The selector moves; only one is given at a time.
enum MoveCommand : int {
  kMoveDayLeft = 0x0001,
  kMoveDayRight = 0x0002,
  kMoveWeekLeft = 0x0004,
  kMoveWeekRight = 0x0008,
  kMoveNameUp = 0x0010,
  kMoveNameDown = 0x0020,
  kMoveHalfScreenUp = 0x0040,
  kMoveHalfScreenDown = 0x0080,
  kMoveFirstName = 0x0100,
  kMoveLastName = 0x0200,
  kMoveFirstDay = 0x0400,
  kMoveLastDay = 0x0800,
  kMoveToDay = 0x1000,
  kMoveToName = 0x2000,
};

// Moves the selector and, where the target is off screen, the view; records MoveDirection and
// repaints. The value is the day or name for kMoveToDay and kMoveToName.
void MoveSelector(App& app, int command, int value = 0);
// The step after an entry: the lowest bit of MoveDirection that SelectorAutoMove allows.
void AutoMoveSelector(App& app);
// A horizontal scroll-bar report; the selector moves when the button is released.
void HandleHorizontalScroll(App& app, ScrollCode code, int position);
// A vertical scroll-bar report; the selector moves when the button is released.
void HandleVerticalScroll(App& app, ScrollCode code, int position);
// Begins tagging at the selector; 1 when it began, 0 on an empty worksheet.
int StartKeyTagging(App& app);
// Moves the tagged block's moving corner, beginning the tagging when none is in progress.
void ExtendTagByKey(App& app, int command);

}  // namespace dl
