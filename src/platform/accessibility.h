#pragma once
// What a window or dialog that paints itself shows, told to assistive technology (screen
// readers): a table or list of cells with their headers, the current cell and the selected
// block, and the other named elements painted beside it. The host reads the content when an
// assistive technology asks and hears from the system when it changed.
#include <string>

#include "platform/geometry.h"

namespace dl {

// A cell of a painted table; row or column -1 when there is none.
struct AccessibleCell {
  int row = -1;
  int column = -1;
  bool valid() const { return row >= 0 && column >= 0; }
  friend bool operator==(const AccessibleCell&, const AccessibleCell&) = default;
};

// A block of cells by its first and last row and column, all four included; empty when the
// first row is after the last.
struct AccessibleBlock {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = -1;
  int lastColumn = -1;
  bool empty() const { return firstRow > lastRow || firstColumn > lastColumn; }
  bool contains(int row, int column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  friend bool operator==(const AccessibleBlock&, const AccessibleBlock&) = default;
};

// How a painted area is read: a table of rows and columns, or a list of one column.
enum class AccessibleKind { None, Table, List };

// What a named element beside the table is.
enum class AccessibleRole { Text, Button };

// One named element painted beside the table: a status box, a button.
struct AccessibleElement {
  AccessibleRole role = AccessibleRole::Text;
  // What a screen reader says for it, in UTF-8: the label with the value it shows.
  std::string name;
  // The value alone, in UTF-8.
  std::string value;
  // Where it is painted, in the surface's client pixels.
  Rect rect;
  bool shown = true;
  friend bool operator==(const AccessibleElement&, const AccessibleElement&) = default;
};

// What a surface shows, read by the host whenever an assistive technology asks; every text is
// UTF-8 and every index counts from 0. A table with no rows or columns shows nothing.
class AccessibleContent {
 public:
  virtual ~AccessibleContent() = default;
  virtual AccessibleKind kind() const = 0;
  // The name of the table or list as a whole.
  virtual std::string tableName() const = 0;
  virtual int rowCount() const = 0;
  virtual int columnCount() const = 0;
  // The header of a row: the person's name, the day's date; empty when the row has none.
  virtual std::string rowHeader(int row) const = 0;
  // Whether a row is a heading over the rows that follow it rather than a row of data.
  virtual bool rowIsHeading(int row) const = 0;
  virtual std::string columnHeader(int column) const = 0;
  virtual std::string cellText(int row, int column) const = 0;
  // The cell the keyboard acts on, or none.
  virtual AccessibleCell current() const = 0;
  // The selected cells; a list selects whole rows.
  virtual AccessibleBlock selection() const = 0;
  // Where a cell is painted, in the surface's client pixels; empty when it is not on screen.
  virtual Rect cellRect(int row, int column) const = 0;
  virtual int elementCount() const = 0;
  virtual AccessibleElement element(int index) const = 0;
};

// A surface's channel to assistive technology. Every call is cheap when nothing listens.
class Accessibility {
 public:
  virtual ~Accessibility() = default;
  // Whether an assistive technology listens now; work done only to tell it can be skipped when
  // none does.
  virtual bool listening() const = 0;
  // The content the surface shows from now on, read until it is replaced; null shows nothing.
  virtual void setContent(const AccessibleContent* content) = 0;
  // The rows, the columns or their headers changed: everything is to be read again.
  virtual void contentReset() = 0;
  // The text of one cell changed.
  virtual void cellChanged(AccessibleCell cell) = 0;
  // The current cell moved, or the surface gained the keyboard.
  virtual void currentChanged() = 0;
  virtual void selectionChanged() = 0;
  // What element index says changed, or whether it is shown.
  virtual void elementChanged(int index) = 0;
};

}  // namespace dl
