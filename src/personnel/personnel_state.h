#pragma once
// The personnel dialog's working state; valid only while the dialog is open.
#include <cstdint>

namespace dl {

struct Personnel {
  // The selected slot, 0 to NameCount; NameCount is the empty slot where a new name is typed.
  int16_t PersonnelCurrent = 0;
  // The slot the selection is to move to.
  int16_t PersonnelTarget = 0;
  // The first slot on screen.
  int16_t PersonnelFirst = 0;
  // The list's layout, computed whenever its frame is painted.
  int16_t PersonnelRowsPerColumn = 0;
  int16_t PersonnelColumns = 0;
  int16_t PersonnelVisible = 0;
  // The last code the scroll bar reported, as a ScrollCode; an end of scrolling acts on it.
  int16_t LastScrollCode = 0;
};

}  // namespace dl
