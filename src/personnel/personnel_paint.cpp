/*
 * Draws the personnel dialog's face and finds the slot under a point, both from the row and column
 * counts held in Personnel. OriginOf turns a slot index into a column edge and a name box top, and
 * the slot's boxes are fixed offsets from these. The frame has to be painted before the slots, the
 * selection and the number, because it starts by covering the whole client area. Selection and
 * marks can then be repainted one slot at a time.
 */
#include "personnel/personnel_paint.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "display/grid_painters.h"
#include "display/palette.h"
#include "display/screen_font.h"
#include "model/text.h"
#include "platform/canvas.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr int kColumnWidth = 152;
constexpr int kSlotHeight = 15;
constexpr int kListLeft = 10;
constexpr int kFirstSlotTop = 58;
// Two pixels above the first name box, so a slot's hit area starts at the pair of lines over it.
constexpr int kHitTop = 56;

constexpr unsigned kBoxText = kTextLeft | kTextSingleLine | kTextVCentre | kTextNoPrefix;
constexpr Rect kNumberValue{70, 4, 103, 18};

// The left edge of slot s's column and the top of its name box, s counted from PersonnelFirst.
struct SlotOrigin {
  int x0;
  int top;
};

// With 20 rows and PersonnelFirst 20, index 45 is the 25th slot after the first, row 5 of column
// 1, giving x0 162 and top 133. The index is not checked, so callers pass one that is on screen.
SlotOrigin OriginOf(const Personnel& p, int index) {
  int s = index - p.PersonnelFirst;
  int rows = std::max<int>(p.PersonnelRowsPerColumn, 1);
  return {kListLeft + kColumnWidth * (s / rows), kFirstSlotTop + kSlotHeight * (s % rows)};
}

Rect LabelBoxOf(SlotOrigin o) {
  return {o.x0 + 2, o.top + 2, o.x0 + 12, o.top + 10};
}
Rect TagMarkOf(SlotOrigin o) {
  return {o.x0 + 36, o.top + 2, o.x0 + 46, o.top + 10};
}
Rect NameBoxOf(SlotOrigin o) {
  return {o.x0 + 48, o.top, o.x0 + 148, o.top + 13};
}
Rect NumberBoxOf(SlotOrigin o) {
  return {o.x0 + 14, o.top, o.x0 + 38, o.top + 13};
}

// The background must be opaque: the colour passed here, or a later change to it, shows behind the
// characters only in that mode.
void StartText(Canvas& c, Colour background) {
  c.setFont(ScreenFont);
  c.setTextColour(kBlack);
  c.setBackgroundColour(background);
  c.setBackgroundOpaque(true);
}

// Skips the kind byte at the front of the entry and takes a fixed length, so no terminator is
// needed. The view copies nothing and is good only while the entry stays in place.
std::string_view NameText(const Worksheet& ws, int index) {
  return std::string_view(ws.nameEntry(index) + 1, kCellLength);
}

}  // namespace

void ComputePersonnelLayout(Personnel& p, Size client) {
  p.PersonnelRowsPerColumn = static_cast<int16_t>(std::max(0, (client.height - 64) / kSlotHeight));
  p.PersonnelColumns = static_cast<int16_t>(std::max(0, (client.width - 14) / kColumnWidth));
  p.PersonnelVisible = static_cast<int16_t>(p.PersonnelRowsPerColumn * p.PersonnelColumns);
}

void PaintPersonnelFrame(Canvas& c, Size client, const Personnel& p) {
  PaintWindowBackground(c, client);

  DrawBevel(c, {8, 2, 108, 19}, false);
  StartText(c, palette::kLightGrey);
  c.drawText({10, 4, 70, 18}, res::String(res::kNameNumberLabel),
             kTextRight | kTextSingleLine | kTextVCentre | kTextNoPrefix);

  // These match the layout: 2 columns and 20 rows put the right edge at 313 and the bottom at 359.
  int right = p.PersonnelColumns * kColumnWidth + 9;
  int bottom = p.PersonnelRowsPerColumn * kSlotHeight + 59;

  // Runs one past the last row so that the last slot is closed by a pair of lines too. A grey line
  // with a white one under it looks engraved, and the two fill the gap between 13-pixel name boxes
  // set 15 apart.
  for (int i = 0; i <= p.PersonnelRowsPerColumn; ++i) {
    int y = 56 + kSlotHeight * i;
    c.setPen(Pen{PenStyle::Solid, 1, palette::kMidGrey});
    Line(c, 11, y, right, y);
    c.setPen(Pen{PenStyle::Solid, 1, kWhite});
    Line(c, 11, y + 1, right, y + 1);
  }

  c.setPen(Pen{PenStyle::Solid, 2, palette::kDarkBlue});
  Line(c, kListLeft, 23, right, 23);
  Line(c, kListLeft, 55, right, 55);
  Line(c, kListLeft, bottom, right, bottom);
  // The two loops differ in their end test: with right at 313 this one draws at 10, 162 and 314,
  // closing the last column, while the next stops after 162, once for each column.
  for (int x = kListLeft; x <= right + 1; x += kColumnWidth) Line(c, x, 23, x, bottom);
  for (int x0 = kListLeft; x0 < right + 1; x0 += kColumnWidth) {
    // The step sets the heading over the check boxes apart from the number and name headings.
    int xs = x0 + 13;
    // Each lineTo goes on from where the last one ended, still with the two-pixel blue pen.
    c.moveTo(xs, 55);
    c.lineTo(xs, 39);
    c.lineTo(xs + 60, 39);
    c.lineTo(xs + 60, 23);
  }

  StartText(c, palette::kLightGrey);
  for (int x0 = kListLeft; x0 < right + 1; x0 += kColumnWidth) {
    c.drawText({x0 + 2, 24, x0 + 72, 37}, res::String(res::kIsALabelHeading), kBoxText);
    c.drawText({x0 + 14, 40, x0 + 38, 53}, " ##", kBoxText);
    c.drawText({x0 + 48, 40, x0 + 148, 53}, res::String(res::kNamesHeading), kBoxText);
  }
}

void PaintPersonnelSlots(Canvas& c, const Worksheet& ws, const Personnel& p) {
  StartText(c, palette::kLightGrey);
  for (int i = p.PersonnelFirst; i < p.PersonnelFirst + p.PersonnelVisible; ++i) {
    SlotOrigin o = OriginOf(p, i);
    // FillBox stops one pixel short, so the extra pixel makes the fill reach the name box's full
    // width and height without touching the lines below. It also wipes any old tag mark, which is
    // why an unset one needs no drawing.
    FillBox(c, {o.x0 + 2, o.top, o.x0 + 149, o.top + 14}, palette::kLightGrey);
    // Set again for each slot, because a label before it leaves the background olive.
    c.setBackgroundColour(palette::kLightGrey);
    // Numbers count from 1 and are drawn before the name check, so empty slots show theirs as
    // well.
    c.drawText(NumberBoxOf(o), NumberText(static_cast<int16_t>(i + 1), true, 3), kBoxText);
    if (i >= ws.NameCount) continue;
    const char* entry = ws.nameEntry(i);
    bool label = entry[0] == kLabelKind;
    DrawCheckBox(c, LabelBoxOf(o), label);
    if (entry[12] == kTagMark) DrawTagMark(c, TagMarkOf(o));
    // Only the characters of a label's name stand on olive; the slot itself stays grey.
    if (label) c.setBackgroundColour(palette::kOlive);
    c.drawText(NameBoxOf(o), NameText(ws, i), kBoxText);
  }
}

void PaintPersonnelSelection(Canvas& c, const Worksheet& ws, const Personnel& p, int index,
                             bool selected) {
  // Selection wins over the label colour, and the count is tested first so that the empty slot at
  // NameCount is never looked up as a label.
  Colour colour = selected                                    ? palette::kCyan
                  : index < ws.NameCount && ws.isLabel(index) ? palette::kOlive
                                                              : palette::kLightGrey;
  SlotOrigin o = OriginOf(p, index);
  // Covers the same pixels as the outline below, so painting a slot as not selected also removes
  // its outline.
  FillBox(c, {o.x0 + 48, o.top, o.x0 + 149, o.top + 14}, colour);
  if (index < ws.NameCount) {
    StartText(c, colour);
    c.drawText(NameBoxOf(o), NameText(ws, index), kBoxText);
  }
  // The outline comes last, since the opaque text could paint over it; the empty brush keeps the
  // name inside visible.
  if (selected) {
    c.setPen(Pen{PenStyle::Solid, 1, kBlack});
    c.setBrush(Brush::none());
    c.rectangle(NameBoxOf(o));
  }
}

void PaintPersonnelNumber(Canvas& c, const Personnel& p) {
  FillBox(c, kNumberValue, palette::kLightGrey);
  StartText(c, palette::kLightGrey);
  c.drawText(kNumberValue, NumberText(static_cast<int16_t>(p.PersonnelCurrent + 1), true, 3),
             kBoxText);
}

void PaintPersonnelMark(Canvas& c, const Personnel& p, int index, int state,
                        PersonnelMarkKind which) {
  SlotOrigin o = OriginOf(p, index);
  Rect r = which == PersonnelMarkKind::LabelBox ? LabelBoxOf(o) : TagMarkOf(o);
  if (state == 0) {
    // The added pixel makes up for the one FillBox leaves out, so the mark's whole box is wiped.
    FillBox(c, {r.left, r.top, r.right + 1, r.bottom + 1}, palette::kLightGrey);
  } else if (which == PersonnelMarkKind::LabelBox) {
    DrawCheckBox(c, r, state > 0);
  } else {
    DrawTagMark(c, r);
  }
}

PersonnelHit PersonnelHitTest(const Personnel& p, int x, int y) {
  int dy = y - kHitTop;
  // Offsets outside the list are rejected before dividing, as division rounds toward zero and
  // would pull points just above or left of it into the first slot.
  if (dy < 0 || dy >= p.PersonnelRowsPerColumn * kSlotHeight) return {};
  int dx = x - kListLeft;
  if (dx < 0 || dx >= p.PersonnelColumns * kColumnWidth) return {};
  PersonnelHit hit;
  // With 20 rows and PersonnelFirst 0, the point (200, 140) has dx 190 and dy 84, so column 1 and
  // row 5 give index 25; inColumn 38 and inRow 9 then make it the tag box.
  hit.index = (dx / kColumnWidth) * p.PersonnelRowsPerColumn + dy / kSlotHeight + p.PersonnelFirst;
  hit.part = PersonnelPart::Name;
  int inRow = dy % kSlotHeight;
  int inColumn = dx % kColumnWidth;
  // Rows 4 to 12 are the marks' top + 2 to top + 10, moved down by the two line pixels, with both
  // edges included.
  if (inRow >= 4 && inRow <= 12) {
    if (inColumn >= 2 && inColumn <= 12) hit.part = PersonnelPart::LabelBox;
    if (inColumn >= 36 && inColumn <= 46) hit.part = PersonnelPart::TagBox;
  }
  return hit;
}

// Writes the box only when it returns true; otherwise the caller's rectangle keeps its old value.
// The empty slot at NameCount has a box too, if it is on screen.
bool PersonnelNameBox(const Worksheet& ws, const Personnel& p, int index, Rect* box) {
  if (index < p.PersonnelFirst || index > ws.NameCount ||
      index >= p.PersonnelFirst + p.PersonnelVisible) {
    return false;
  }
  *box = NameBoxOf(OriginOf(p, index));
  return true;
}

}  // namespace dl
