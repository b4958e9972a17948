/*
 * Turns the dialog's client size into a grid of slots and maps both ways between a slot's index
 * and its pixels. ComputePersonnelLayout stores the counts in Personnel and the other functions
 * that take one read them, so it has to run first, and again when the size changes. Slots run down
 * one column before the next begins, counted from PersonnelFirst.
 */
#include "personnel/personnel_layout.h"

#include <algorithm>

namespace dl {

namespace {

// Below the list and right of it the face keeps a margin that no slot takes.
constexpr int kBottomMargin = 8;
constexpr int kRightMargin = 4;
// A slot's name box starts below the two lines that part it from the slot above.
constexpr int kNameBoxDrop = 2;

// Takes in the right and bottom edges, which canvas rectangles leave out, so a box from 2 to 12
// answers on 11 pixels.
bool ContainsWithEdges(const Rect& r, Point p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

void ComputePersonnelLayout(Personnel& p, Size client) {
  // Only whole slots count: a client of 318 by 364 gives 300 / 15 = 20 rows and 304 / 152 = 2
  // columns.
  int rows = (client.height - kPersonnelListTop - kBottomMargin) / kPersonnelSlotHeight;
  int columns = (client.width - kPersonnelListLeft - kRightMargin) / kPersonnelColumnWidth;
  // A client smaller than the margins can give a negative quotient, which is held at 0.
  p.PersonnelRowsPerColumn = static_cast<int16_t>(std::max(0, rows));
  p.PersonnelColumns = static_cast<int16_t>(std::max(0, columns));
  p.PersonnelVisible = static_cast<int16_t>(p.PersonnelRowsPerColumn * p.PersonnelColumns);
}

bool PersonnelListShown(const Personnel& p) {
  return p.PersonnelRowsPerColumn != 0 && p.PersonnelColumns != 0;
}

int PersonnelListRight(const Personnel& p) {
  return kPersonnelListLeft + p.PersonnelColumns * kPersonnelColumnWidth - 1;
}

int PersonnelListBottom(const Personnel& p) {
  return kPersonnelListTop + p.PersonnelRowsPerColumn * kPersonnelSlotHeight + 3;
}

PersonnelSlotBoxes PersonnelSlot(const Personnel& p, int index) {
  int s = index - p.PersonnelFirst;
  // At least 1, so that the division and remainder below stay defined while no row fits.
  int rows = std::max<int>(p.PersonnelRowsPerColumn, 1);
  // With 20 rows and PersonnelFirst 0, index 25 is row 5 of column 1, so x0 is 162 and top is 133.
  int x0 = kPersonnelListLeft + kPersonnelColumnWidth * (s / rows);
  int top = kPersonnelListTop + kNameBoxDrop + kPersonnelSlotHeight * (s % rows);
  PersonnelSlotBoxes b;
  b.labelBox = {x0 + 2, top + 2, x0 + 12, top + 10};
  b.number = {x0 + 14, top, x0 + 38, top + 13};
  b.tagMark = {x0 + 36, top + 2, x0 + 46, top + 10};
  b.name = {x0 + 48, top, x0 + 148, top + 13};
  b.face = {b.labelBox.left, b.name.top, b.name.right, b.name.bottom};
  return b;
}

PersonnelHit PersonnelHitTest(const Personnel& p, Point point) {
  // The number box lies above the list, so it must be tested before the range checks reject the
  // point.
  if (ContainsWithEdges(kPersonnelNumberBox, point)) return {PersonnelPart::NumberBox, 0};
  int dy = point.y - kPersonnelListTop;
  int dx = point.x - kPersonnelListLeft;
  // Negative offsets are turned away before any division, since -5 / 15 is 0 and would count as
  // the first row.
  if (dy < 0 || dy >= p.PersonnelRowsPerColumn * kPersonnelSlotHeight) return {};
  if (dx < 0 || dx >= p.PersonnelColumns * kPersonnelColumnWidth) return {};
  PersonnelHit hit;
  hit.index = (dx / kPersonnelColumnWidth) * p.PersonnelRowsPerColumn + dy / kPersonnelSlotHeight +
              p.PersonnelFirst;
  PersonnelSlotBoxes boxes = PersonnelSlot(p, hit.index);
  hit.part = ContainsWithEdges(boxes.labelBox, point)  ? PersonnelPart::LabelBox
             : ContainsWithEdges(boxes.tagMark, point) ? PersonnelPart::TagBox
                                                       : PersonnelPart::Name;
  return hit;
}

std::optional<Rect> PersonnelNameBox(const Personnel& p, int nameCount, int index) {
  // An index equal to nameCount passes, as it is the empty slot for a new name; with no visible
  // slots the last test rejects the rest.
  if (index < p.PersonnelFirst || index > nameCount ||
      index >= p.PersonnelFirst + p.PersonnelVisible) {
    return std::nullopt;
  }
  return PersonnelSlot(p, index).name;
}

std::optional<Rect> PersonnelNameEditorBox(const Personnel& p, int nameCount, int index) {
  std::optional<Rect> box = PersonnelNameBox(p, nameCount, index);
  if (!box) return std::nullopt;
  // A name box of 100 by 13 becomes an editor of 104 by 19.
  return Rect{box->left - 2, box->top - 3, box->right + 2, box->bottom + 3};
}

std::optional<Rect> PersonnelNumberEditorBox(Size client) {
  // The number's field runs on to the box's right edge.
  const Rect field{kPersonnelNumberValue.left, kPersonnelNumberValue.top, kPersonnelNumberBox.right,
                   kPersonnelNumberValue.bottom};
  if (client.width < field.right || client.height < field.bottom) return std::nullopt;
  return Rect{field.left, field.top - 2, field.right + 2, field.bottom + 2};
}

}  // namespace dl
