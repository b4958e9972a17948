/*
 * Answers each question about the list by reading the worksheet and the dialog's state at that
 * moment, so there is no copy to refresh. Rows outside 0 to NameCount - 1, and columns other than
 * 0, get empty results.
 */
#include "personnel/personnel_accessible.h"

#include "display/accessible_text.h"
#include "personnel/personnel_layout.h"
#include "resources/dutyloom/strings.h"

namespace dl {

std::string PersonnelListContent::tableName() const {
  return std::string(res::String(res::kAccessiblePersonnelList));
}

bool PersonnelListContent::rowIsHeading(int row) const {
  return row >= 0 && row < ws_.NameCount && ws_.isLabel(row);
}

std::string PersonnelListContent::cellText(int row, int column) const {
  if (row < 0 || row >= ws_.NameCount || column != 0) return {};
  // Byte 0 of an entry is its kind, so the name starts one byte in.
  return AccessibleText({ws_.nameEntry(row) + 1, kCellLength});
}

AccessibleCell PersonnelListContent::current() const {
  // With 12 names, slot 12 is the empty one and has no cell.
  if (p_.PersonnelCurrent < 0 || p_.PersonnelCurrent >= ws_.NameCount) return {};
  return {p_.PersonnelCurrent, 0};
}

Rect PersonnelListContent::cellRect(int row, int column) const {
  if (row < 0 || row >= ws_.NameCount || column != 0) return {};
  return PersonnelNameBox(p_, ws_.NameCount, row).value_or(Rect{});
}

AccessibleElement PersonnelListContent::element(int) const {
  AccessibleElement e;
  e.value = AccessibleNumber(p_.PersonnelCurrent + 1);
  e.name = AccessibleText(res::String(res::kNameNumberLabel)) + " " + e.value;
  e.rect = kPersonnelNumberBox;
  return e;
}

}  // namespace dl
