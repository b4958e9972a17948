#pragma once
// The personnel dialog's list as assistive technology reads it: the names in their order, the
// selected one current, label rows as headings; beside it the box with the selected slot's
// number.
#include "display/accessible_dialog.h"
#include "model/worksheet.h"
#include "personnel/personnel_state.h"

namespace dl {

class PersonnelListContent : public PaintedContent {
 public:
  PersonnelListContent(const Worksheet& ws, const Personnel& p) : ws_(ws), p_(p) {}
  AccessibleKind kind() const override { return AccessibleKind::List; }
  std::string tableName() const override;
  int rowCount() const override { return ws_.NameCount; }
  int columnCount() const override { return ws_.NameCount > 0 ? 1 : 0; }
  bool rowIsHeading(int row) const override;
  std::string cellText(int row, int column) const override;
  // The selected slot; none on the empty slot after the last name.
  AccessibleCell current() const override;
  Rect cellRect(int row, int column) const override;
  int elementCount() const override { return 1; }
  AccessibleElement element(int index) const override;

 private:
  const Worksheet& ws_;
  const Personnel& p_;
};

}  // namespace dl
