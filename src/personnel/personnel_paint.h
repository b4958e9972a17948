#pragma once
// The personnel list drawn on the personnel dialog's face: names flow down columns of slots of
// 15 pixels, 152 pixels a column, each slot with its label check box, number, tag mark and name.
#include "platform/geometry.h"

namespace dl {

struct App;
class Dialog;

// Which mark of a slot PaintPersonnelMark draws.
enum class PersonnelMarkKind { LabelBox, TagMark };

// Which part of a slot a point lies on.
enum class PersonnelPart { Nothing, Name, LabelBox, TagBox };

struct PersonnelHit {
  PersonnelPart part = PersonnelPart::Nothing;
  int index = 0;
};

// The background, the "Name No. " box, the lines and the headings; computes the layout
// (rows per column, columns, visible slots) from the dialog's client size.
void PaintPersonnelFrame(App& app, Dialog& d);
// Every visible slot with its number, and for names their marks and text.
void PaintPersonnelSlots(App& app, Dialog& d);
// The name box of slot index drawn selected (cyan, outlined) or plain.
void PaintPersonnelSelection(App& app, Dialog& d, int index, bool selected);
// The selected slot's number in the "Name No. " box, and the scroll thumb at the selection.
void PaintPersonnelNumber(App& app, Dialog& d);
// Slot index's label box (state > 0 filled, < 0 empty) or tag mark (non-zero drawn); state 0
// erases the mark.
void PaintPersonnelMark(App& app, Dialog& d, int index, int state, PersonnelMarkKind which);
// The slot and part at client point (x, y), or PersonnelPart::Nothing.
PersonnelHit PersonnelHitTest(const App& app, int x, int y);
// The name box of slot index; false when the slot is not on screen.
bool PersonnelNameBox(const App& app, int index, Rect* box);

}  // namespace dl
