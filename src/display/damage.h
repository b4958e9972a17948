#pragma once
// What an operation spoiled on the main window, kept until the window paints: operations change
// the model and mark the regions, and the main window paints every mark once the event is over.
#include <utility>
#include <vector>

#include "model/view.h"

namespace dl {

// The regions of the main window a mark names; each bit has a painter of its own.
enum RepaintMask : unsigned {
  RepaintFrame = 0x001,
  RepaintDateHeader = 0x002,
  RepaintCells = 0x004,
  RepaintNamesAndCells = 0x008,
  // The cell the selector left, painted plain.
  RepaintSelectorOff = 0x010,
  // The selector moved from the cell RepaintSelectorOff paints to the one RepaintSelectorOn
  // paints; the operation has moved it already.
  RepaintSelectorMove = 0x020,
  RepaintSelectorOn = 0x040,
  RepaintMacroButtons = 0x080,
  RepaintMacroTexts = 0x100,
  RepaintEditButtons = 0x200,
};

// What one mark asks to be painted.
enum class DamageKind {
  // The regions of a RepaintMask.
  Regions,
  // The edit buffer's text in the status line.
  BufferText,
  // The whole window, through the host's own paint request.
  WholeWindow,
};

// One mark: the regions and the place of the view when it was made, so that a later move in
// the same event does not change where the mark paints.
struct DamageMark {
  DamageKind kind = DamageKind::Regions;
  unsigned regions = 0;
  // The cell the selector stood on when the mark was made.
  CellPosition selector;
  // The cell the selector left, for RepaintSelectorOff.
  CellPosition previous;
  int16_t firstName = 0;
  int16_t firstDay = 0;
};

// The marks of one event, in the order they were made.
class Damage {
 public:
  // Marks regions (RepaintMask bits) as the view stands now.
  void mark(const View& view, unsigned regions) {
    marks_.push_back(At(view, DamageKind::Regions, regions, {view.SelectorName, view.SelectorDay}));
  }
  // Marks a selector move: the view's selector already stands on its new cell, `from` is the
  // cell it left.
  void markMove(const View& view, CellPosition from, unsigned regions) {
    marks_.push_back(At(view, DamageKind::Regions, regions, from));
  }
  // Marks the edit buffer's text.
  void markBufferText(const View& view) {
    marks_.push_back(At(view, DamageKind::BufferText, 0, {}));
  }
  // Marks the whole window for the host to repaint.
  void markWholeWindow(const View& view) {
    marks_.push_back(At(view, DamageKind::WholeWindow, 0, {}));
  }

  bool empty() const { return marks_.empty(); }
  // The marks made so far, in their order.
  const std::vector<DamageMark>& marks() const { return marks_; }
  // Hands the marks over in their order and forgets them.
  std::vector<DamageMark> take() { return std::exchange(marks_, {}); }

 private:
  static DamageMark At(const View& v, DamageKind kind, unsigned regions, CellPosition previous) {
    return {kind,
            regions,
            {v.SelectorName, v.SelectorDay},
            previous,
            v.FirstVisibleName,
            v.FirstVisibleDay};
  }
  std::vector<DamageMark> marks_;
};

}  // namespace dl
