#include "personnel/personnel_paint.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "display/drawing.h"
#include "display/grid_painters.h"
#include "display/palette.h"
#include "model/text.h"
#include "personnel/personnel_layout.h"
#include "platform/canvas.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr unsigned kBoxText = kScreenText | kTextLeft;

// A fill leaves out its last column and row; this box makes it cover r's right and bottom edges.
Rect WithEdges(const Rect& r) {
  return {r.left, r.top, r.right + 1, r.bottom + 1};
}

std::string_view NameText(const Worksheet& ws, int index) {
  return std::string_view(ws.nameEntry(index) + 1, kCellLength);
}

// Each slot's cell begins with a grey line and a white one, across every column.
void PaintSlotLines(Canvas& c, const Personnel& p) {
  const int right = PersonnelListRight(p);
  for (int i = 0; i <= p.PersonnelRowsPerColumn; ++i) {
    int y = kPersonnelListTop + kPersonnelSlotHeight * i;
    c.setPen(Pen{PenStyle::Solid, 1, palette::kMidGrey});
    Line(c, kPersonnelListLeft + 1, y, right, y);
    c.setPen(Pen{PenStyle::Solid, 1, kWhite});
    Line(c, kPersonnelListLeft + 1, y + 1, right, y + 1);
  }
}

// The dark blue frame: around the headings and the list, between the columns, and the step
// in each column's heading.
void PaintColumnFrames(Canvas& c, const Personnel& p) {
  const int left = kPersonnelListLeft;
  const int right = PersonnelListRight(p);
  const int bottom = PersonnelListBottom(p);
  c.setPen(Pen{PenStyle::Solid, 2, palette::kDarkBlue});
  Line(c, left, 23, right, 23);
  Line(c, left, 55, right, 55);
  Line(c, left, bottom, right, bottom);
  for (int x = left; x <= right + 1; x += kPersonnelColumnWidth) Line(c, x, 23, x, bottom);
  for (int x0 = left; x0 < right + 1; x0 += kPersonnelColumnWidth) {
    // The step sets the heading over the check boxes apart from the number and name headings.
    int xs = x0 + 13;
    c.moveTo(xs, 55);
    c.lineTo(xs, 39);
    c.lineTo(xs + 60, 39);
    c.lineTo(xs + 60, 23);
  }
}

}  // namespace

void PaintPersonnelFrame(Canvas& c, Size client, const Personnel& p) {
  PaintWindowBackground(c, client);

  DrawBevel(c, kPersonnelNumberBox, false);
  BeginScreenText(c, palette::kLightGrey);
  c.drawText(kPersonnelNumberLabel, res::String(res::kNameNumberLabel), kScreenText | kTextRight);

  PaintSlotLines(c, p);
  PaintColumnFrames(c, p);

  BeginScreenText(c, palette::kLightGrey);
  for (int x0 = kPersonnelListLeft; x0 < PersonnelListRight(p) + 1; x0 += kPersonnelColumnWidth) {
    c.drawText({x0 + 2, 24, x0 + 72, 37}, res::String(res::kIsALabelHeading), kBoxText);
    c.drawText({x0 + 14, 40, x0 + 38, 53}, " ##", kBoxText);
    c.drawText({x0 + 48, 40, x0 + 148, 53}, res::String(res::kNamesHeading), kBoxText);
  }
}

void PaintPersonnelSlots(Canvas& c, const Worksheet& ws, const Personnel& p) {
  BeginScreenText(c, palette::kLightGrey);
  for (int i = p.PersonnelFirst; i < p.PersonnelFirst + p.PersonnelVisible; ++i) {
    PersonnelSlotBoxes b = PersonnelSlot(p, i);
    FillBox(c, WithEdges(b.face), palette::kLightGrey);
    c.setBackgroundColour(palette::kLightGrey);
    c.drawText(b.number, NumberText(static_cast<int16_t>(i + 1), true, 3), kBoxText);
    if (i >= ws.NameCount) continue;
    const char* entry = ws.nameEntry(i);
    bool label = entry[0] == kLabelKind;
    DrawCheckBox(c, b.labelBox, label);
    if (entry[12] == kTagMark) DrawTagMark(c, b.tagMark);
    // Only the characters of a label's name stand on olive; the slot itself stays grey.
    if (label) c.setBackgroundColour(palette::kOlive);
    c.drawText(b.name, NameText(ws, i), kBoxText);
  }
}

void PaintPersonnelSelection(Canvas& c, const Worksheet& ws, const Personnel& p, int index,
                             bool selected) {
  Colour colour = selected                                    ? palette::kCyan
                  : index < ws.NameCount && ws.isLabel(index) ? palette::kOlive
                                                              : palette::kLightGrey;
  Rect name = PersonnelSlot(p, index).name;
  FillBox(c, WithEdges(name), colour);
  if (index < ws.NameCount) {
    BeginScreenText(c, colour);
    c.drawText(name, NameText(ws, index), kBoxText);
  }
  if (selected) {
    c.setPen(Pen{PenStyle::Solid, 1, kBlack});
    c.setBrush(Brush::none());
    c.rectangle(name);
  }
}

void PaintPersonnelNumber(Canvas& c, const Personnel& p) {
  FillBox(c, kPersonnelNumberValue, palette::kLightGrey);
  BeginScreenText(c, palette::kLightGrey);
  c.drawText(kPersonnelNumberValue,
             NumberText(static_cast<int16_t>(p.PersonnelCurrent + 1), true, 3), kBoxText);
}

void PaintPersonnelMark(Canvas& c, const Personnel& p, int index, PersonnelMarkState state,
                        PersonnelMarkKind which) {
  PersonnelSlotBoxes b = PersonnelSlot(p, index);
  Rect r = which == PersonnelMarkKind::LabelBox ? b.labelBox : b.tagMark;
  if (state == PersonnelMarkState::Erased) {
    FillBox(c, WithEdges(r), palette::kLightGrey);
  } else if (which == PersonnelMarkKind::LabelBox) {
    DrawCheckBox(c, r, state == PersonnelMarkState::Filled);
  } else {
    DrawTagMark(c, r);
  }
}

}  // namespace dl
