#pragma once
// Tells assistive technology what changed on a surface: it keeps what it told last and, after
// each event, compares the parts the event may have changed with what the content shows now.
#include <string>
#include <vector>

#include "display/damage.h"
#include "platform/accessibility.h"

namespace dl {

// The parts of a surface an event may have changed; the current cell and the selection are
// always compared.
struct AccessibleHints {
  // The rows, columns or their headers.
  bool shape = false;
  // Every cell's text.
  bool allCells = false;
  // The cells whose text may have changed, when not every cell's may.
  std::vector<AccessibleCell> cells;
  // Every element.
  bool allElements = false;
  // The elements that may have changed, when not every one may.
  std::vector<int> elements;
};

// What the marks of a main window event may have changed: a whole-window mark or the frame,
// header and names regions change the shape; the cell regions every cell; the selector
// regions the cells the selector left and stands on, and the status numbers; the buffer mark
// the buffer box; the macro regions every element, the edit buttons region the edit buttons.
AccessibleHints HintsOf(const Damage& damage);

class AccessibleTeller {
 public:
  // Compares the hinted parts with what was told last and tells what differs. The first tell,
  // and the first after a time nothing listened, reads everything and tells a reset.
  void tell(Accessibility& channel, const AccessibleContent& content, const AccessibleHints& hints);
  // Compares every part.
  void tellAll(Accessibility& channel, const AccessibleContent& content);
  // Forgets what was told, so that the next tell starts over.
  void forget() { known_ = false; }

 private:
  void readShape(const AccessibleContent& content);
  void readCells(const AccessibleContent& content);
  bool known_ = false;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::string> rowHeaders_;
  std::vector<bool> headings_;
  std::vector<std::string> columnHeaders_;
  std::vector<std::string> cells_;
  AccessibleCell current_;
  AccessibleBlock selection_;
  std::vector<AccessibleElement> elements_;
};

}  // namespace dl
