/*
 * Describes the main window to assistive technology as a table of names by days, plus a numbered
 * list of status boxes and buttons. Each answer is computed on request from the worksheet, the
 * view and the buttons, so nothing here has to be kept in step with them. Positions outside the
 * table, or a window that is not ready, give empty answers.
 */
#include "display/accessible_grid.h"

#include <algorithm>
#include <cstring>

#include "display/accessible_text.h"
#include "display/edit_buttons.h"
#include "display/layout.h"
#include "model/dates.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

// Moves right and bottom one past the button's own: left 10 and right 29 become 10 and 30, a width
// of 20.
Rect ButtonRect(const Button3D& b) {
  return {b.left, b.top, b.right + 1, b.bottom + 1};
}

}  // namespace

std::string AccessibleDayHeader(const Worksheet& ws, int day) {
  int startWeekday = ws.headerField(header::kStartWeekday)[0] - '0';
  // The second modulo keeps the index within 0 to 6 even for a negative sum: 3 + 5 gives 1, while
  // -1 gives 6. The names stand three characters each without separators, so index 1 starts at
  // character 3.
  int weekday = ((startWeekday + day) % 7 + 7) % 7;
  std::string text(WeekdayNames + 3 * weekday, 3);
  const char* date = ws.dayDate(day);
  text += ' ';
  if (ws.FieldSize == 3) {
    text.append(date, kDateTextLength);
  } else {
    // The narrower field sizes take characters 0 to 1 and 3 to 5 of the date, with a space in
    // place of the character between them.
    text.append(date, 2);
    text += ' ';
    text.append(date + 3, 3);
  }
  return text;
}

std::string MainWindowContent::tableName() const {
  return std::string(res::String(res::kAccessibleWorksheet));
}

int MainWindowContent::rowCount() const {
  return ready() ? ws_.NameCount : 0;
}

int MainWindowContent::columnCount() const {
  // Without names there are no columns either, so an empty table is 0 by 0.
  return ready() && ws_.NameCount > 0 ? ws_.DayCount : 0;
}

std::string MainWindowContent::rowHeader(int row) const {
  if (!inside(row, 0)) return {};
  // The text starts one byte into the name entry and is passed with its length.
  return AccessibleText({ws_.nameEntry(row) + 1, kCellLength});
}

bool MainWindowContent::rowIsHeading(int row) const {
  return inside(row, 0) && ws_.isLabel(row);
}

std::string MainWindowContent::columnHeader(int column) const {
  if (!inside(0, column)) return {};
  return AccessibleDayHeader(ws_, column);
}

std::string MainWindowContent::cellText(int row, int column) const {
  // A label row's cells hold only the filler the grid paints across a heading.
  if (!inside(row, column) || ws_.isLabel(row)) return {};
  // The field size decides how many characters of the cell count as its text.
  return AccessibleText(
      {ws_.cell(row, column), static_cast<size_t>(CellTextLength[ws_.FieldSize])});
}

AccessibleCell MainWindowContent::current() const {
  if (!inside(view_.SelectorName, view_.SelectorDay)) return {};
  return {view_.SelectorName, view_.SelectorDay};
}

AccessibleBlock MainWindowContent::selection() const {
  if (!ready()) return {};
  // With no block tagged, the selection is the current cell alone, or empty when there is none.
  if (!view_.BlockTagged) {
    AccessibleCell at = current();
    if (!at.valid()) return {};
    return {at.row, at.column, at.row, at.column};
  }
  const CellPosition& a = view_.BlockAnchor;
  const CellPosition& b = view_.BlockCorner;
  // Anchor and corner may lie either way round: anchor row 5, day 2 with corner row 3, day 7 gives
  // rows 3 to 5 and days 2 to 7. The ends are inclusive, hence the limits of count minus one
  // below.
  AccessibleBlock block{std::min(a.name, b.name), std::min(a.day, b.day), std::max(a.name, b.name),
                        std::max(a.day, b.day)};
  block.lastRow = std::min(block.lastRow, rowCount() - 1);
  block.lastColumn = std::min(block.lastColumn, columnCount() - 1);
  return block;
}

Rect MainWindowContent::cellRect(int row, int column) const {
  if (!inside(row, column)) return {};
  // A cell that CellRect reports as hidden has no place on screen and gets an empty rectangle.
  bool hidden = true;
  Rect r = CellRect(ws_, view_, row, column, &hidden);
  return hidden ? Rect{} : r;
}

// The index runs through the status boxes, then the macro buttons, then cut, copy and paste; each
// group subtracts its own first index. An index out of range gives a default element.
AccessibleElement MainWindowContent::element(int index) const {
  AccessibleElement e;
  if (!ready() || index < 0 || index >= kAccessibleMainElements) return e;
  if (index < kAccessibleMacroButtons) {
    static constexpr res::StringId kLabels[] = {res::kNameNumberLabel, res::kDayNumberLabel,
                                                res::kBufferLabel};
    const int box = index - kAccessibleStatusBoxes;
    // The selector counts from 0 and the user from 1, so position 0 is told as 1.
    if (box == 0) e.value = AccessibleNumber(view_.SelectorName + 1);
    if (box == 1) e.value = AccessibleNumber(view_.SelectorDay + 1);
    if (box == 2) e.value = AccessibleText({ws_.EditBuffer.data(), ws_.EditBuffer.size()});
    e.name = AccessibleText(res::String(kLabels[box]));
    // The value is repeated in the name, so the name alone tells both label and content.
    if (!e.value.empty()) e.name += " " + e.value;
    e.rect = StatusFrameRect(box);
    return e;
  }
  e.role = AccessibleRole::Button;
  if (index < kAccessibleEditButtons) {
    const int k = index - kAccessibleMacroButtons;
    const Button3D& b = buttons_[k];
    e.value = AccessibleText({ws_.macro(k), static_cast<size_t>(CellTextLength[ws_.FieldSize])});
    e.name = b.caption.value_or(std::string());
    if (!e.value.empty()) e.name += " " + e.value;
    e.rect = ButtonRect(b);
    // A macro button counts as shown only if its row is among those on screen: with two rows
    // shown, k must be below twice kMacrosPerRow.
    e.shown =
        b.shown && ws_.FieldSize != 0 && k < kMacrosPerRow * MacroRowsShown(macroRowsOnScreen_);
    return e;
  }
  static constexpr res::StringId kNames[] = {res::kAccessibleCutButton, res::kAccessibleCopyButton,
                                             res::kAccessiblePasteButton};
  const int i = index - kAccessibleEditButtons;
  // The three edit buttons follow one another in buttons_ from kCutButton, in the order of kNames.
  const Button3D& b = buttons_[kCutButton + i];
  e.name = std::string(res::String(kNames[i]));
  e.rect = ButtonRect(b);
  e.shown = b.shown;
  return e;
}

}  // namespace dl
