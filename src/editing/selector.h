#pragma once
// The selector and the view origin: every way they move, the automatic step after an entry,
// the scroll bars, and tagging a block with Shift and the keys.
#include <cstdint>

#include "display/damage.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/input.h"

namespace dl {

// The selector moves; only one is given at a time.
enum class MoveCommand : int {
  DayLeft = 0x0001,
  DayRight = 0x0002,
  WeekLeft = 0x0004,
  WeekRight = 0x0008,
  NameUp = 0x0010,
  NameDown = 0x0020,
  HalfScreenUp = 0x0040,
  HalfScreenDown = 0x0080,
  FirstName = 0x0100,
  LastName = 0x0200,
  FirstDay = 0x0400,
  LastDay = 0x0800,
  ToDay = 0x1000,
  ToName = 0x2000,
  // The tag's moving corner alone goes to the roster's first or last day, beyond the screen's
  // edge; the selector never makes these moves.
  TagToFirstDay = 0x4000,
  TagToLastDay = 0x8000,
};

// Moves the selector and, where the target is off screen, the view; records MoveDirection and
// marks the cell it left and the one it reached. The value is the day or name for
// MoveCommand::ToDay and MoveCommand::ToName.
void MoveSelector(const Worksheet& ws, View& v, Damage& damage, MoveCommand command, int value = 0);
// The step after an entry: the lowest bit of MoveDirection that selectorAutoMove (the
// setting's directions) allows.
void AutoMoveSelector(const Worksheet& ws, View& v, Damage& damage, int selectorAutoMove);
// A horizontal scroll-bar report; the selector moves when the button is released.
void HandleHorizontalScroll(const Worksheet& ws, View& v, Damage& damage, ScrollCode code,
                            int position);
// A vertical scroll-bar report; the selector moves when the button is released.
void HandleVerticalScroll(const Worksheet& ws, View& v, Damage& damage, ScrollCode code,
                          int position);
// Begins tagging at the selector; false on an empty worksheet, where nothing can be tagged.
bool StartKeyTagging(const Worksheet& ws, View& v);
// Moves the tagged block's moving corner, beginning the tagging when none is in progress.
void ExtendTagByKey(const Worksheet& ws, View& v, Damage& damage, MoveCommand command);

}  // namespace dl
