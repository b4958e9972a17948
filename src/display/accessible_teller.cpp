/*
 * Holds a copy of what was last reported and turns its differences from the live content into
 * notifications on the channel. HintsOf reduces an event's paint marks to the parts worth
 * comparing, so it has to read them before Damage::take empties the list. tell re-reads the hinted
 * parts, stores each changed value and reports it. A first tell, a changed shape or a changed
 * element count replaces the whole copy and sends one reset instead of single changes.
 */
#include "display/accessible_teller.h"

#include "display/accessible_grid.h"

namespace dl {

AccessibleHints HintsOf(const Damage& damage) {
  AccessibleHints hints;
  for (const DamageMark& mark : damage.marks()) {
    if (mark.kind == DamageKind::WholeWindow) {
      hints.shape = hints.allCells = hints.allElements = true;
      continue;
    }
    if (mark.kind == DamageKind::BufferText) {
      hints.elements.push_back(kAccessibleStatusBoxes + 2);
      continue;
    }
    if (mark.regions & (RepaintFrame | RepaintMacroButtons | RepaintMacroTexts)) {
      hints.allElements = true;
    }
    if (mark.regions & RepaintEditButtons) {
      for (int i = 0; i < 3; ++i) hints.elements.push_back(kAccessibleEditButtons + i);
    }
    if (mark.regions & (RepaintFrame | RepaintDateHeader | RepaintNamesAndCells)) {
      hints.shape = true;
    }
    if (mark.regions & (RepaintFrame | RepaintCells | RepaintNamesAndCells)) hints.allCells = true;
    if (mark.regions & RepaintSelectorOff) {
      // For a mark made by Damage::mark, previous equals the selector's own cell; only markMove
      // supplies a different one.
      hints.cells.push_back({mark.previous.name, mark.previous.day});
    }
    if (mark.regions & RepaintSelectorOn) {
      hints.cells.push_back({mark.selector.name, mark.selector.day});
      hints.elements.push_back(kAccessibleStatusBoxes);
      hints.elements.push_back(kAccessibleStatusBoxes + 1);
    }
  }
  // A full comparison already covers the single entries, so the lists are dropped rather than
  // walked as well.
  if (hints.allCells) hints.cells.clear();
  if (hints.allElements) hints.elements.clear();
  return hints;
}

// Sets the row and column counts that readCells uses for its size and indexes, so it has to run
// first.
void AccessibleTeller::readShape(const AccessibleContent& content) {
  rows_ = content.rowCount();
  columns_ = content.columnCount();
  rowHeaders_.resize(rows_);
  headings_.resize(rows_);
  for (int r = 0; r < rows_; ++r) {
    rowHeaders_[r] = content.rowHeader(r);
    headings_[r] = content.rowIsHeading(r);
  }
  columnHeaders_.resize(columns_);
  for (int c = 0; c < columns_; ++c) columnHeaders_[c] = content.columnHeader(c);
}

void AccessibleTeller::readCells(const AccessibleContent& content) {
  // Cells lie row after row: with 70 columns, row 2, column 3 is entry 2 * 70 + 3 = 143.
  cells_.resize(static_cast<size_t>(rows_) * columns_);
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) cells_[r * columns_ + c] = content.cellText(r, c);
  }
}

void AccessibleTeller::tellAll(Accessibility& channel, const AccessibleContent& content) {
  tell(channel, content, {true, true, {}, true, {}});
}

void AccessibleTeller::tell(Accessibility& channel, const AccessibleContent& content,
                            const AccessibleHints& hints) {
  // Nobody hears what is told while nothing listens, and a listener that comes later reads
  // everything afresh.
  if (!channel.listening()) {
    known_ = false;
    return;
  }
  bool reset = !known_;
  if (hints.shape && !reset) {
    // The old shape is set aside because readShape overwrites the members. If nothing differs, the
    // stored cell texts still fit the table and the comparison goes on cell by cell.
    const int rows = rows_, columns = columns_;
    const std::vector<std::string> rowHeaders = rowHeaders_, columnHeaders = columnHeaders_;
    const std::vector<bool> headings = headings_;
    readShape(content);
    reset = rows != rows_ || columns != columns_ || rowHeaders != rowHeaders_ ||
            columnHeaders != columnHeaders_ || headings != headings_;
  } else if (reset) {
    readShape(content);
  }

  const int elementCount = content.elementCount();
  // The main window's count goes from 0 to 16 once its tables are obtained. The reset refills the
  // copy, so that compareElement can index it by any i below elementCount.
  if (static_cast<int>(elements_.size()) != elementCount) reset = true;

  if (reset) {
    readCells(content);
    current_ = content.current();
    selection_ = content.selection();
    elements_.clear();
    for (int i = 0; i < elementCount; ++i) elements_.push_back(content.element(i));
    // The copy is complete before the channel hears of it, and the reset comes before the current
    // cell is announced.
    known_ = true;
    channel.contentReset();
    if (current_.valid()) channel.currentChanged();
    return;
  }

  auto compare = [&](int r, int c) {
    // Hints come from view positions, which need not lie inside the table, so the range is checked
    // before the copy is indexed.
    if (r < 0 || r >= rows_ || c < 0 || c >= columns_) return;
    std::string& told = cells_[r * columns_ + c];
    std::string now = content.cellText(r, c);
    if (now == told) return;
    // The stored text is updated at once, so a cell hinted twice in one event is told only once.
    told = std::move(now);
    channel.cellChanged({r, c});
  };
  if (hints.allCells) {
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) compare(r, c);
    }
  } else {
    for (const AccessibleCell& cell : hints.cells) compare(cell.row, cell.column);
  }

  // Both are read before either is told; a change of selection is reported ahead of a change of
  // current cell.
  AccessibleBlock selection = content.selection();
  AccessibleCell current = content.current();
  if (!(selection == selection_)) {
    selection_ = selection;
    channel.selectionChanged();
  }
  if (!(current == current_)) {
    current_ = current;
    channel.currentChanged();
  }
  auto compareElement = [&](int i) {
    if (i < 0 || i >= elementCount) return;
    AccessibleElement now = content.element(i);
    if (now == elements_[i]) return;
    elements_[i] = std::move(now);
    channel.elementChanged(i);
  };
  if (hints.allElements) {
    for (int i = 0; i < elementCount; ++i) compareElement(i);
  } else {
    for (int i : hints.elements) compareElement(i);
  }
}

}  // namespace dl
