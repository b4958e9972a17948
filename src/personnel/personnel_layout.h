#pragma once
// Where everything lies on the personnel dialog's face: the raised "Name No. " box at the top
// left, and the list of slots below it, flowing down columns of 15-pixel slots, 152 pixels a
// column, each slot with its label box, number, tag mark and name. The painter draws these
// boxes and the dialog hit-tests and places its editors over the very same ones.
#include <optional>

#include "personnel/personnel_state.h"
#include "platform/geometry.h"

namespace dl {

constexpr int kPersonnelColumnWidth = 152;
constexpr int kPersonnelSlotHeight = 15;
// The left edge of the first column.
constexpr int kPersonnelListLeft = 10;
// The top of the first slot: the line above its name box.
constexpr int kPersonnelListTop = 56;

// The raised box that shows the selected slot's number; a click on it, edges included, opens
// the number input.
constexpr Rect kPersonnelNumberBox{8, 2, 108, 19};
// The "Name No. " label inside it.
constexpr Rect kPersonnelNumberLabel{10, 4, 70, 18};
// The number itself, right of the label.
constexpr Rect kPersonnelNumberValue{70, 4, 103, 18};

// The boxes of one slot, in the dialog's client pixels.
struct PersonnelSlotBoxes {
  // From the label box's left to the name box's right, the height of the name box.
  Rect face;
  Rect labelBox;
  Rect number;
  Rect tagMark;
  Rect name;
};

// Which part of the face a point lies on.
enum class PersonnelPart { Nothing, Name, LabelBox, TagBox, NumberBox };

struct PersonnelHit {
  PersonnelPart part = PersonnelPart::Nothing;
  // The slot a point on the list lies in; it may be past the end slot.
  int index = 0;
};

// Fits the list to the dialog's client size: rows per column, columns and slots on screen.
void ComputePersonnelLayout(Personnel& p, Size client);
// Whether at least one slot fits on the face; nothing on the list acts while none does.
bool PersonnelListShown(const Personnel& p);
// The right and bottom edges of the list's frame for the layout p holds.
int PersonnelListRight(const Personnel& p);
int PersonnelListBottom(const Personnel& p);
// The boxes of slot index where the layout and the first slot on screen put it.
PersonnelSlotBoxes PersonnelSlot(const Personnel& p, int index);
// The slot and part at a client point: a slot's label box and tag mark count with their right
// and bottom edges, the rest of a slot's cell is its name.
PersonnelHit PersonnelHitTest(const Personnel& p, Point point);
// The name box of slot index, when the slot is on screen and at most the end slot (nameCount).
std::optional<Rect> PersonnelNameBox(const Personnel& p, int nameCount, int index);
// Where the name editor lies over slot index's name box, a little larger so that its border
// surrounds the box; none when the slot is not on screen.
std::optional<Rect> PersonnelNameEditorBox(const Personnel& p, int nameCount, int index);
// Where the number editor lies over the number box; none when the client is too small for it.
std::optional<Rect> PersonnelNumberEditorBox(Size client);

}  // namespace dl
