#pragma once
// The personnel dialog's face drawn where its layout puts each box: the "Name No. " box, the
// list's frame and headings, and every slot with its label box, number, tag mark and name.
#include "model/worksheet.h"
#include "personnel/personnel_state.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace dl {

// Which mark of a slot PaintPersonnelMark draws.
enum class PersonnelMarkKind { LabelBox, TagMark };

// How PaintPersonnelMark leaves a mark: a label box filled or empty, a tag mark drawn, or the
// mark's place wiped.
enum class PersonnelMarkState { Erased, Empty, Filled };

// The background, the "Name No. " box, the lines and the headings of the layout p holds.
void PaintPersonnelFrame(Canvas& canvas, Size client, const Personnel& p);
// Every visible slot with its number, and for names their marks and text.
void PaintPersonnelSlots(Canvas& canvas, const Worksheet& ws, const Personnel& p);
// The name box of slot index drawn selected (cyan, outlined) or plain.
void PaintPersonnelSelection(Canvas& canvas, const Worksheet& ws, const Personnel& p, int index,
                             bool selected);
// The selected slot's number in the "Name No. " box.
void PaintPersonnelNumber(Canvas& canvas, const Personnel& p);
// Slot index's label box or tag mark in the given state; a tag mark is drawn the same whether
// Empty or Filled.
void PaintPersonnelMark(Canvas& canvas, const Personnel& p, int index, PersonnelMarkState state,
                        PersonnelMarkKind which);

}  // namespace dl
