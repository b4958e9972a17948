/*
 * Checks that clicks, painted marks and edit boxes agree on where each personnel slot lies. Most
 * of the tests share one scrolled list, built by a helper, and query it with fixed pixel
 * coordinates; one feeds the painter's recorded rectangles back into the hit test, so drawing and
 * clicking are compared with each other instead of with constants. Slots fill each column
 * downwards before moving right.
 */
#include "personnel/personnel_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/palette.h"
#include "loading/loading_fixture.h"
#include "personnel/personnel_paint.h"
#include "support/fake_platform.h"
#include "support/recording_canvas.h"

namespace dl::test {
namespace {

// 20 rows by 4 columns, scrolled so that slot 20 is the first on screen.
Personnel ScrolledList() {
  Personnel p;
  // The width is 14 pixels beyond four 152-pixel columns and the height 64 beyond twenty 15-pixel
  // rows. With 80 slots on screen and the first at 20, the last visible one is 99.
  ComputePersonnelLayout(p, {14 + 152 * 4, 64 + 15 * 20});
  p.PersonnelFirst = 20;
  return p;
}

struct HitCase {
  const char* what;
  Point point;
  PersonnelPart part;
  // Compared only when the part belongs to a slot; for Nothing and NumberBox the 0 in the table is
  // a filler.
  int index;
};

TEST(PersonnelLayout, PointsLandOnTheSlotAndPartUnderThem) {
  // Slot 43 is column 1, row 3: its column starts at 162, its name box at 58 + 45.
  const int x0 = 10 + 152;
  const int top = 103;
  // Cases come in pairs one pixel apart, to pin each edge. Rows start two pixels above their name
  // box: slot 43's runs from y = 56 + 3 * 15 = 101, so 101 hits 43 and 100 hits 42.
  const std::vector<HitCase> cases = {
      {"a name box", {x0 + 90, top + 5}, PersonnelPart::Name, 43},
      {"the label box's top left", {x0 + 2, top + 2}, PersonnelPart::LabelBox, 43},
      {"the label box's far edges count", {x0 + 12, top + 10}, PersonnelPart::LabelBox, 43},
      {"right of the label box", {x0 + 13, top + 10}, PersonnelPart::Name, 43},
      {"below the label box", {x0 + 12, top + 11}, PersonnelPart::Name, 43},
      {"the tag mark's top left", {x0 + 36, top + 2}, PersonnelPart::TagBox, 43},
      {"the tag mark's far edges count", {x0 + 46, top + 10}, PersonnelPart::TagBox, 43},
      {"the lines above a name box belong to its slot",
       {x0 + 90, top - 2},
       PersonnelPart::Name,
       43},
      {"the last line of the slot above", {x0 + 90, top - 3}, PersonnelPart::Name, 42},
      {"the first slot on screen", {10, 56}, PersonnelPart::Name, 20},
      {"above the list", {10, 55}, PersonnelPart::Nothing, 0},
      {"left of the list", {9, 60}, PersonnelPart::Nothing, 0},
      {"the last column's right edge", {10 + 152 * 4 - 1, 355}, PersonnelPart::Name, 99},
      {"right of the last column", {10 + 152 * 4, 60}, PersonnelPart::Nothing, 0},
      {"below the last row", {100, 56 + 15 * 20}, PersonnelPart::Nothing, 0},
      {"the number box's top left", {8, 2}, PersonnelPart::NumberBox, 0},
      {"the number box's far corner", {108, 19}, PersonnelPart::NumberBox, 0},
      {"right of the number box", {109, 19}, PersonnelPart::Nothing, 0},
      {"below the number box", {108, 20}, PersonnelPart::Nothing, 0},
  };
  Personnel p = ScrolledList();
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    PersonnelHit hit = PersonnelHitTest(p, c.point);
    EXPECT_EQ(hit.part, c.part);
    if (c.part != PersonnelPart::Nothing && c.part != PersonnelPart::NumberBox) {
      EXPECT_EQ(hit.index, c.index);
    }
  }
}

// Every label box and tag mark the painter draws is where a click reaches that slot's mark,
// on a scrolled list whose names end part-way down a column.
TEST(PersonnelLayout, TheMarksPaintedAreTheMarksClicked) {
  StartedApp s;
  for (int i = 0; i < 50; ++i) {
    AddName(s.app, "P" + std::to_string(i), i % 3 == 0);
    // Gives every entry a tag mark, so the tag slots can be expected to match the label slots
    // exactly.
    s.app.ws.nameEntry(i)[12] = kTagMark;
  }
  Personnel p = ScrolledList();
  DrawLog log;
  RecordingCanvas canvas(log);
  PaintPersonnelSlots(canvas, s.app.ws, p);

  std::set<int> labelSlots;
  std::set<int> tagSlots;
  for (const DrawOp& op : log.ops) {
    // Marks are recognised by solid fill colour alone, so any other white or yellow solid
    // rectangle from the painter would also have to pass the hit checks below.
    if (op.kind != DrawOp::Rectangle || op.brush.kind != BrushKind::Solid) continue;
    PersonnelPart part = op.brush.colour == kWhite             ? PersonnelPart::LabelBox
                         : op.brush.colour == palette::kYellow ? PersonnelPart::TagBox
                                                               : PersonnelPart::Nothing;
    if (part == PersonnelPart::Nothing) continue;
    // The outline lies inside the box: its first and last pixels.
    PersonnelHit first = PersonnelHitTest(p, {op.rect.left, op.rect.top});
    // Right and bottom are exclusive in the recorded rectangle, hence the minus one; without it
    // the probe would land just outside the mark.
    PersonnelHit last = PersonnelHitTest(p, {op.rect.right - 1, op.rect.bottom - 1});
    EXPECT_EQ(first.part, part);
    EXPECT_EQ(last.part, part);
    EXPECT_EQ(first.index, last.index);
    (part == PersonnelPart::LabelBox ? labelSlots : tagSlots).insert(first.index);
  }
  std::set<int> names;
  // Slots 20 to 49 hold the visible names: a full column of 20, then 10 in the next. Comparing
  // whole sets catches both a missing mark and one drawn on an empty slot.
  for (int i = 20; i < 50; ++i) names.insert(i);
  EXPECT_EQ(labelSlots, names);
  EXPECT_EQ(tagSlots, names);
}

// A box is expected when the index is on screen and no greater than nameCount. With 30 names the
// last is slot 29, so slot 30 is the end slot and still gets a box, while 31 does not.
struct NameBoxCase {
  const char* what;
  int nameCount;
  int index;
  bool shown;
};

TEST(PersonnelLayout, NameBoxesExistOnlyForSlotsOnScreenUpToTheEndSlot) {
  const std::vector<NameBoxCase> cases = {
      {"the first slot on screen", 120, 20, true},
      {"the last slot on screen", 120, 99, true},
      {"before the list", 120, 19, false},
      {"after the list", 120, 100, false},
      {"the end slot", 30, 30, true},
      {"past the end slot", 30, 31, false},
  };
  Personnel p = ScrolledList();
  for (const NameBoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PersonnelNameBox(p, c.nameCount, c.index).has_value(), c.shown);
    // The editor box must appear and vanish under the same conditions as the name box.
    EXPECT_EQ(PersonnelNameEditorBox(p, c.nameCount, c.index).has_value(), c.shown);
  }
  // Slot 99 is the last row of the last column.
  EXPECT_EQ(PersonnelNameBox(p, 120, 99), (Rect{10 + 152 * 3 + 48, 343, 10 + 152 * 3 + 148, 356}));
}

TEST(PersonnelLayout, TheNumberEditorNeedsRoomForTheWholeField) {
  // The smallest size that yields a box; the next two checks take one pixel from the width and
  // then from the height, so each limit is tested alone.
  EXPECT_EQ(PersonnelNumberEditorBox({108, 18}), (Rect{70, 2, 110, 20}));
  EXPECT_FALSE(PersonnelNumberEditorBox({107, 18}).has_value());
  EXPECT_FALSE(PersonnelNumberEditorBox({108, 17}).has_value());
}

}  // namespace
}  // namespace dl::test
