// The main window's geometry without Qt: the boxes for each field size and a few window sizes,
// and the hit tests, which must give back the box a painter drew at a point.
#include "display/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/button_bar.h"
#include "display/grid_painters.h"
#include "editing/editing_fixture.h"
#include "support/recording_canvas.h"

namespace dl::test {
namespace {

TEST(Layout, VisibleRowsAndGroupsFollowTheClientSize) {
  struct Case {
    int fieldSize;
    Size client;
    int macroRows;
    int rows, groups, days;
  };
  const Case cases[] = {
      {.fieldSize = 0, .client = {640, 480}, .macroRows = 1, .rows = 26, .groups = 5, .days = 35},
      {.fieldSize = 1, .client = {640, 480}, .macroRows = 1, .rows = 25, .groups = 5, .days = 35},
      {.fieldSize = 1, .client = {640, 480}, .macroRows = 2, .rows = 24, .groups = 5, .days = 35},
      {.fieldSize = 2, .client = {640, 480}, .macroRows = 1, .rows = 25, .groups = 7, .days = 7},
      {.fieldSize = 3, .client = {1024, 700}, .macroRows = 2, .rows = 39, .groups = 9, .days = 9},
      // Exactly one row and one group, then one pixel short of them.
      {.fieldSize = 1, .client = {214, 110}, .macroRows = 1, .rows = 1, .groups = 1, .days = 7},
      {.fieldSize = 1, .client = {213, 109}, .macroRows = 1, .rows = 0, .groups = 0, .days = 0},
      // A window smaller than the frame shows nothing rather than a negative count.
      {.fieldSize = 2, .client = {50, 40}, .macroRows = 1, .rows = 0, .groups = 0, .days = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "field size " << c.fieldSize << ", " << c.client.width
                                      << "x" << c.client.height);
    Worksheet ws;
    ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    View v;
    ComputeLayout(v, ws, c.client, c.macroRows);
    EXPECT_EQ(v.VisibleRows, c.rows);
    EXPECT_EQ(v.VisibleGroups, c.groups);
    EXPECT_EQ(v.VisibleDays, c.days);
  }
}

TEST(Layout, TheBoxesOfEachFieldSize) {
  struct Case {
    int fieldSize;
    Rect cell;         // name 2, day 8, scrolled to name 1 and day 0
    Rect headerDay;    // the last day of group 1, middle line
    Rect headerGroup;  // group 1
    Rect frame;        // ten rows and three groups on screen
  };
  const Case cases[] = {
      {.fieldSize = 0,
       .cell = {226, 88, 239, 101},
       .headerDay = {292, 41, 305, 54},
       .headerGroup = {211, 26, 310, 70},
       .frame = {10, 70, 410, 224}},
      {.fieldSize = 1,
       .cell = {226, 88, 239, 101},
       .headerDay = {292, 41, 305, 54},
       .headerGroup = {211, 26, 310, 70},
       .frame = {10, 70, 410, 224}},
      {.fieldSize = 2,
       .cell = {659, 88, 716, 101},
       .headerDay = {184, 41, 241, 54},
       .headerGroup = {179, 26, 246, 70},
       .frame = {10, 70, 314, 224}},
      {.fieldSize = 3,
       .cell = {914, 88, 1006, 101},
       .headerDay = {215, 41, 307, 54},
       .headerGroup = {211, 26, 310, 70},
       .frame = {10, 70, 410, 224}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "field size " << c.fieldSize);
    Worksheet ws;
    ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    ws.NameCount = 20;
    ws.DayCount = 35;
    View v;
    v.FirstVisibleName = 1;
    v.VisibleRows = 10;
    v.VisibleGroups = 3;
    v.VisibleDays = static_cast<int16_t>(3 * DaysPerGroup[c.fieldSize]);
    bool hidden = false;
    EXPECT_EQ(CellRect(ws, v, 2, 8, &hidden), c.cell);
    EXPECT_EQ(hidden, c.fieldSize > 1);
    EXPECT_EQ(HeaderDayRect(c.fieldSize, 1, DaysPerGroup[c.fieldSize] - 1, 1), c.headerDay);
    EXPECT_EQ(HeaderGroupRect(c.fieldSize, 1), c.headerGroup);
    EXPECT_EQ(GridFrameRect(ws, v), c.frame);
  }
}

TEST(Layout, TheStatusLineAndTheMacroArea) {
  EXPECT_EQ(StatusFrameRect(0), (Rect{8, 2, 108, 19}));
  EXPECT_EQ(StatusFrameRect(1), (Rect{116, 2, 216, 19}));
  EXPECT_EQ(StatusFrameRect(2), (Rect{224, 2, 394, 19}));
  EXPECT_EQ(StatusBoxRect(0), (Rect{70, 4, 108, 18}));
  EXPECT_EQ(StatusBoxRect(2), (Rect{266, 4, 394, 18}));
  EXPECT_EQ(StatusNumberRect(1), (Rect{170, 4, 203, 18}));
  EXPECT_EQ(BufferTextRect(), (Rect{266, 4, 391, 18}));
  // Cut and paste share their place; copy stands beside them.
  EXPECT_EQ(EditButtonRect(0), (Rect{404, 2, 421, 19}));
  EXPECT_EQ(EditButtonRect(1), (Rect{427, 2, 444, 19}));
  EXPECT_EQ(EditButtonRect(2), EditButtonRect(0));

  struct Case {
    int rows;
    int macro;
    Rect frame, inside, button;
  };
  const Case cases[] = {
      {.rows = 25,
       .macro = 0,
       .frame = {34, 451, 125, 468},
       .inside = {39, 453, 120, 466},
       .button = {10, 451, 30, 467}},
      {.rows = 25,
       .macro = 7,
       .frame = {280, 469, 371, 486},
       .inside = {285, 471, 366, 484},
       .button = {256, 469, 276, 485}},
      {.rows = 0,
       .macro = 4,
       .frame = {526, 76, 617, 93},
       .inside = {531, 78, 612, 91},
       .button = {502, 76, 522, 92}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, macro " << c.macro);
    View v;
    v.VisibleRows = static_cast<int16_t>(c.rows);
    EXPECT_EQ(MacroTextRect(v, c.macro), c.frame);
    EXPECT_EQ(MacroTextInside(v, c.macro), c.inside);
    EXPECT_EQ(MacroButtonRect(v, c.macro), c.button);
  }
  // The in-place editor refuses a box the client area does not hold.
  EXPECT_TRUE(FitsClient({394, 18}, StatusBoxRect(2)));
  EXPECT_FALSE(FitsClient({393, 18}, StatusBoxRect(2)));
  EXPECT_FALSE(FitsClient({394, 17}, StatusBoxRect(2)));
  EXPECT_FALSE(FitsClient({1024, 700}, StatusBoxRect(3)));
  // The settings value is bounded to the rows that exist.
  EXPECT_EQ(MacroRowsShown(2), 2);
  EXPECT_EQ(MacroRowsShown(7), 2);
  EXPECT_EQ(MacroRowsShown(-1), 0);
}

// The pixels a set of drawn lines touches, right and bottom included.
Rect Extent(const std::vector<DrawOp>& lines) {
  Rect r{30000, 30000, -30000, -30000};
  for (const DrawOp& op : lines) {
    r.left = std::min({r.left, op.rect.left, op.rect.right});
    r.right = std::max({r.right, op.rect.left, op.rect.right});
    r.top = std::min({r.top, op.rect.top, op.rect.bottom});
    r.bottom = std::max({r.bottom, op.rect.top, op.rect.bottom});
  }
  return r;
}

std::vector<DrawOp> Lines(const DrawLog& log) {
  std::vector<DrawOp> lines;
  for (const DrawOp& op : log.ops) {
    if (op.kind == DrawOp::Line) lines.push_back(op);
  }
  return lines;
}

// The centre and the four edge pixels of a box whose right and bottom pixels are r.right and
// r.bottom.
struct Probe {
  const char* where;
  Point p;
};
std::vector<Probe> Probes(const Rect& r) {
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  return {{"centre", {cx, cy}},
          {"left edge", {r.left, cy}},
          {"right edge", {r.right, cy}},
          {"top edge", {cx, r.top}},
          {"bottom edge", {cx, r.bottom}}};
}
std::vector<Probe> Outside(const Rect& r) {
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  return {{"left of it", {r.left - 1, cy}},
          {"right of it", {r.right + 1, cy}},
          {"above it", {cx, r.top - 1}},
          {"below it", {cx, r.bottom + 1}}};
}

TEST(HitTests, AStatusBoxIsFoundWhereItsFrameIsPainted) {
  DrawLog log;
  RecordingCanvas canvas(log);
  PaintStatusLabels(canvas);
  std::vector<DrawOp> lines = Lines(log);
  // Each sunken frame is two bevels of four lines.
  ASSERT_EQ(lines.size(), 8u * kStatusBoxes);
  for (int box = 0; box < kStatusBoxes; ++box) {
    Rect painted = Extent({lines.begin() + 8 * box, lines.begin() + 8 * box + 8});
    for (const Probe& probe : Probes(painted)) {
      SCOPED_TRACE(::testing::Message() << "box " << box << ", " << probe.where);
      EXPECT_EQ(StatusBoxAtPoint(probe.p.x, probe.p.y), box);
    }
    for (const Probe& probe : Outside(painted)) {
      SCOPED_TRACE(::testing::Message() << "box " << box << ", " << probe.where);
      EXPECT_NE(StatusBoxAtPoint(probe.p.x, probe.p.y), box);
    }
  }
}

TEST(HitTests, AMacroTextIsFoundWhereItsFrameIsPainted) {
  for (int fieldSize = 1; fieldSize <= 3; ++fieldSize) {
    EditingFixture f;
    f.app.settings.MacroRowsOnScreen = 2;
    f.shape(fieldSize, 35, 20, 6, 2);
    f.fakes.window.drawLog.clear();
    PaintMacroButtons(f.fakes.window, *f.app.Buttons, f.app.ws, f.app.view, 2);
    // The frames are drawn first, on a canvas of their own, before the buttons.
    std::vector<DrawOp> lines = Lines(f.fakes.window.drawLog);
    ASSERT_GE(lines.size(), 8u * kMacroButtons);
    for (int k = 0; k < kMacroButtons; ++k) {
      Rect painted = Extent({lines.begin() + 8 * k, lines.begin() + 8 * k + 8});
      for (const Probe& probe : Probes(painted)) {
        SCOPED_TRACE(::testing::Message()
                     << "field size " << fieldSize << ", macro " << k << ", " << probe.where);
        int macro = -1;
        EXPECT_TRUE(MacroTextAtPoint(f.app.view, 2, probe.p.x, probe.p.y, &macro));
        EXPECT_EQ(macro, k);
        // The button beside the text is not part of it.
        EXPECT_FALSE((*f.app.Buttons)[k].hitTest(probe.p.x, probe.p.y));
      }
      for (const Probe& probe : Outside(painted)) {
        SCOPED_TRACE(::testing::Message()
                     << "field size " << fieldSize << ", macro " << k << ", " << probe.where);
        int macro = -1;
        if (MacroTextAtPoint(f.app.view, 2, probe.p.x, probe.p.y, &macro)) {
          EXPECT_NE(macro, k);
        }
      }
    }
    // With one macro row on screen the second row's frames are not there to be hit.
    int macro = -1;
    Rect second = MacroTextRect(f.app.view, 5);
    EXPECT_FALSE(MacroTextAtPoint(f.app.view, 1, second.left, second.top + 1, &macro));
  }
}

TEST(HitTests, ACellIsFoundWhereItIsPainted) {
  for (int fieldSize = 0; fieldSize <= 3; ++fieldSize) {
    EditingFixture f;
    // Scrolled so that the first row and day on screen are not the worksheet's first.
    f.shape(fieldSize, 35, 20, 4, 2);
    f.at(2, 7, 2, 7);
    const Worksheet& ws = f.app.ws;
    const View& v = f.app.view;
    for (int n = v.FirstVisibleName; n < v.FirstVisibleName + v.VisibleRows; ++n) {
      for (int d = v.FirstVisibleDay; d < v.FirstVisibleDay + v.VisibleDays; ++d) {
        DrawLog log;
        RecordingCanvas canvas(log);
        PaintSelectorCell(canvas, ws, v, n, d, false);
        ASSERT_FALSE(log.ops.empty());
        ASSERT_EQ(log.ops[0].kind, DrawOp::Rectangle);
        // The fill has no pen, so it stops one pixel short of its rectangle's right and bottom.
        const Rect& fill = log.ops[0].rect;
        Rect painted{fill.left, fill.top, fill.right - 2, fill.bottom - 2};
        for (const Probe& probe : Probes(painted)) {
          SCOPED_TRACE(::testing::Message() << "field size " << fieldSize << ", name " << n
                                            << ", day " << d << ", " << probe.where);
          int16_t name = -1, day = -1;
          EXPECT_TRUE(CellAtPoint(ws, v, probe.p.x, probe.p.y, &name, &day));
          EXPECT_EQ(name, n);
          EXPECT_EQ(day, d);
        }
      }
    }
  }
}

}  // namespace
}  // namespace dl::test
