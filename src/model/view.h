#pragma once
// The selector, the view origin, the tag state and the computed layout of the main window.
#include <cstdint>
#include <memory>

namespace dl {

// Directions of the last selector move.
enum MoveBits : int16_t { kMoveLeft = 1, kMoveRight = 2, kMoveUp = 4, kMoveDown = 8 };

struct PendingMoveRecord {
  int16_t TargetName = 0;
  int16_t TargetDay = 0;
  int16_t MoveDirection = 0;
  bool CellClicked = false;
};

struct CellPosition {
  int16_t name = 0;
  int16_t day = 0;
};

// A block of cells by its first and last name and day, all four included.
struct BlockRect {
  int16_t firstName = 0;
  int16_t firstDay = 0;
  int16_t lastName = 0;
  int16_t lastDay = 0;
};

struct View {
  int16_t SelectorName = 0;
  int16_t SelectorDay = 0;
  int16_t FirstVisibleName = 0;
  int16_t FirstVisibleDay = 0;
  int16_t VisibleRows = 0;
  int16_t VisibleGroups = 0;
  int16_t VisibleDays = 0;
  PendingMoveRecord PendingMove;

  bool BlockTagged = false;
  bool Tagging = false;
  bool TaggingByKeys = false;
  CellPosition BlockAnchor;
  CellPosition BlockCorner;
  int16_t SavedFirstName = 0;
  int16_t SavedFirstDay = 0;
  // The tagged block normalised for painting.
  BlockRect TagRect;

  // The last code each scroll bar reported; an end-of-scroll acts on the one before it.
  int16_t LastHorizontalScroll = 0;
  int16_t LastVerticalScroll = 0;
  // The macro whose text the in-place editor is editing.
  int16_t EditedMacro = 0;

  // Set by a double-click so that the button-up after it does nothing.
  bool IgnoreButtonUp = false;
  // The millisecond tick of the last automatic scroll step of a mouse drag.
  uint32_t LastScrollTick = 0;

  // The last block cut or copied: BufferRows rows of BufferDays cells of 11 characters, row
  // after row; none (and both sizes 0) until the first cut or copy.
  std::unique_ptr<char[]> BlockBuffer;
  int16_t BufferRows = 0;
  int16_t BufferDays = 0;
};

}  // namespace dl
