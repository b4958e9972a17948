#pragma once
// The personnel list drawn on the personnel dialog's face: names flow down columns of slots of
// 15 pixels, 152 pixels a column, each slot with its label check box, number, tag mark and name.
#include "model/worksheet.h"
#include "personnel/personnel_state.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace dl {

// Which mark of a slot PaintPersonnelMark draws.
enum class PersonnelMarkKind { LabelBox, TagMark };

// Which part of a slot a point lies on.
enum class PersonnelPart { Nothing, Name, LabelBox, TagBox };

struct PersonnelHit {
  PersonnelPart part = PersonnelPart::Nothing;
  int index = 0;
};

// The list's layout (rows per column, columns, visible slots) for the dialog's client size.
void ComputePersonnelLayout(Personnel& p, Size client);
// The background, the "Name No. " box, the lines and the headings of the layout p holds.
void PaintPersonnelFrame(Canvas& canvas, Size client, const Personnel& p);
// Every visible slot with its number, and for names their marks and text.
void PaintPersonnelSlots(Canvas& canvas, const Worksheet& ws, const Personnel& p);
// The name box of slot index drawn selected (cyan, outlined) or plain.
void PaintPersonnelSelection(Canvas& canvas, const Worksheet& ws, const Personnel& p, int index,
                             bool selected);
// The selected slot's number in the "Name No. " box.
void PaintPersonnelNumber(Canvas& canvas, const Personnel& p);
// Slot index's label box (state > 0 filled, < 0 empty) or tag mark (non-zero drawn); state 0
// erases the mark.
void PaintPersonnelMark(Canvas& canvas, const Personnel& p, int index, int state,
                        PersonnelMarkKind which);
// The slot and part at client point (x, y), or PersonnelPart::Nothing.
PersonnelHit PersonnelHitTest(const Personnel& p, int x, int y);
// The name box of slot index; false when the slot is not on screen.
bool PersonnelNameBox(const Worksheet& ws, const Personnel& p, int index, Rect* box);

}  // namespace dl
