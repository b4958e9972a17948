#pragma once
// The main window as assistive technology reads it: the grid as a table of the people by the
// days, and beside it the status boxes, the macro buttons and the edit buttons.
#include <string>

#include "display/button_3d.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/accessibility.h"

namespace dl {

// The elements beside the grid, in this order.
constexpr int kAccessibleStatusBoxes = 0;  // name number, day number, buffer
constexpr int kAccessibleMacroButtons = 3;
constexpr int kAccessibleEditButtons = 13;  // cut, copy, paste
constexpr int kAccessibleMainElements = 16;

// A column's header as the date header shows the day: "Tue 05 Jan", or "Tue 05-Jan-2027" in
// the widest field size.
std::string AccessibleDayHeader(const Worksheet& ws, int day);

// Reads the worksheet, the view and the buttons as they stand whenever it is asked; rows are the
// names (label rows are headings), columns the days. It reads nothing until the worksheet's
// tables are all obtained.
class MainWindowContent : public AccessibleContent {
 public:
  MainWindowContent(const Worksheet& ws, const View& view, const ButtonArray& buttons,
                    const int16_t& macroRowsOnScreen)
      : ws_(ws), view_(view), buttons_(buttons), macroRowsOnScreen_(macroRowsOnScreen) {}

  AccessibleKind kind() const override { return AccessibleKind::Table; }
  std::string tableName() const override;
  int rowCount() const override;
  int columnCount() const override;
  std::string rowHeader(int row) const override;
  bool rowIsHeading(int row) const override;
  std::string columnHeader(int column) const override;
  std::string cellText(int row, int column) const override;
  AccessibleCell current() const override;
  AccessibleBlock selection() const override;
  Rect cellRect(int row, int column) const override;
  int elementCount() const override { return ready() ? kAccessibleMainElements : 0; }
  AccessibleElement element(int index) const override;

 private:
  bool ready() const { return ws_.AllocStage == 12; }
  bool inside(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
  }
  const Worksheet& ws_;
  const View& view_;
  const ButtonArray& buttons_;
  const int16_t& macroRowsOnScreen_;
};

}  // namespace dl
