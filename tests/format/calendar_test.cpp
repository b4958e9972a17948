/*
 * Drives the start-date calendar through a scripted dialog and checks its face, its scrolling and
 * the text it leaves in the caller's buffer. A test hands open() a date and a script; open()
 * queues the start-up, first paint and script with the dialog host, then runs the calendar.
 * Render() replays the recorded drawing into a Face, so the tests ask what is visible at the end
 * and not which calls were made. Because open() stores its results when the script returns, a test
 * that needs an intermediate state must call Render() inside its script.
 */
#include "format/calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "display/palette.h"
#include "resources/dutyloom/ids.h"
#include "support/fake_platform.h"

namespace dl {
namespace {

using test::DrawLog;
using test::DrawOp;
using test::FakeDialog;
using test::FakePlatform;

// Gives the text rectangle of cell k, counted row by row from 0 at the top left. Columns repeat
// every 38 units and rows every 17. Cell 8 is column 1 of row 1, so its box is {62, 68, 92, 81},
// inside the grid lines at x 58 and 96 and y 66 and 83.
Rect CellBox(int k) {
  return {24 + 38 * (k % 7), 51 + 17 * (k / 7), 54 + 38 * (k % 7), 64 + 17 * (k / 7)};
}
// These rectangles, like those of CellBox(), are compared for exact equality with recorded text
// rectangles. A layout change that moves a text by one unit makes Render() miss it and leave the
// field empty.
constexpr Rect kTitleText{22, 17, 284, 34};
constexpr Rect kDateText{97, 157, 209, 171};

// Edges that coincide count as covered, so a fill drawn exactly on a cell's box wipes that cell.
bool Covers(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// What the calendar's face shows after the recorded drawing, region by region: a fill wipes
// what lay under it, text and outlines land on top.
struct Face {
  struct Cell {
    Colour fill = kWhite;
    std::string text;
    bool outlined = false;
  };
  // Cells start white, without text or outline, so an area the drawing never reached differs from
  // one painted in a palette colour.
  std::array<Cell, kCalendarCells> cells;
  std::string title;
  std::string dateBox;
  Colour dateBoxFill = kWhite;

  std::vector<int> cellsFilled(Colour c) const {
    std::vector<int> found;
    for (int k = 0; k < kCalendarCells; ++k) {
      if (cells[k].fill == c) found.push_back(k);
    }
    return found;
  }
};

// Walks the operations in the order they were drawn, so a later fill erases earlier text and a
// later text replaces an earlier one. The whole log is replayed at each call, which lets a script
// take snapshots at different moments from the same growing log.
Face Render(const DrawLog& log) {
  Face f;
  for (const DrawOp& op : log.ops) {
    bool fill = (op.kind == DrawOp::Rectangle || op.kind == DrawOp::FillRect) &&
                op.brush.kind == BrushKind::Solid;
    // A rectangle with a null brush paints no interior, so it adds an outline and keeps the cell's
    // text. With a solid brush the same kind of operation counts as a fill.
    bool outline = op.kind == DrawOp::Rectangle && op.brush.kind == BrushKind::Null &&
                   op.pen.style != PenStyle::Null;
    for (int k = 0; k < kCalendarCells; ++k) {
      Face::Cell& c = f.cells[k];
      Rect box = CellBox(k);
      // The whole cell is replaced, so a fill also removes the outline. When the selection moves,
      // the old cell loses its mark only if it is really painted over.
      if (fill && Covers(op.rect, box)) c = {op.brush.colour, "", false};
      if (outline && op.rect == box) c.outlined = true;
      if (op.kind == DrawOp::Text && op.rect == box) c.text = op.text;
    }
    if (fill && Covers(op.rect, kTitleText)) f.title.clear();
    if (op.kind == DrawOp::Text && op.rect == kTitleText) f.title = op.text;
    if (fill && Covers(op.rect, kDateText)) {
      f.dateBox.clear();
      f.dateBoxFill = op.brush.colour;
    }
    if (op.kind == DrawOp::Text && op.rect == kDateText) f.dateBox = op.text;
  }
  return f;
}

// The middle of a cell's text box is well away from the grid lines; the points on the borders are
// left to HitTest.
Point CentreOf(int k) {
  Rect r = CellBox(k);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class CalendarTest : public ::testing::Test {
 protected:
  // Opens the calendar on a date text; the script acts after start-up and the first paint, and
  // the face it leaves behind is kept in face.
  bool open(const std::string& text, std::function<void(FakeDialog&)> script = {}) {
    // The buffer holds 12 bytes: eleven characters of date and the terminator. Clearing it first
    // supplies the terminator, and text must not be longer than 11 characters.
    std::memset(buffer, 0, sizeof buffer);
    std::memcpy(buffer, text.data(), text.size());
    // The host must know the script before the calendar opens, since the dialog's whole life
    // passes inside the OpenStartDateCalendar() call below. The script is captured by value; this
    // gives access to the result fields.
    host.expect([this, script](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      e.onPaint(d);
      if (script) script(d);
      face = Render(d.drawLog);
      thumb = d.control(res::kCalMonthScroll).scrollPos;
      thumbRange = {d.control(res::kCalMonthScroll).scrollMin,
                    d.control(res::kCalMonthScroll).scrollMax};
      ended = d.ended;
      log = d.drawLog;
    });
    return OpenStartDateCalendar(services, buffer);
  }

  // Sends the code alone. Except for ThumbPosition, a test must follow it with EndScroll before
  // the month changes.
  static void Scroll(FakeDialog& d, ScrollCode code, int position = 0) {
    d.events->onScroll(d, res::kCalMonthScroll, code, position);
  }
  static void Click(FakeDialog& d, Point p) { d.events->onButtonUp(d, p, {}); }

  // Finds the selection by colour: exactly one cell has to be cyan, and it must also carry the
  // outline. Returns -1 after a failed expectation when there are none or several, so that cells
  // is not indexed with a missing entry.
  int selected() const {
    std::vector<int> cyan = face.cellsFilled(palette::kCyan);
    EXPECT_EQ(cyan.size(), 1u);
    if (cyan.size() != 1) return -1;
    EXPECT_TRUE(face.cells[cyan[0]].outlined);
    return cyan[0];
  }

  // services and host are initialised from fakes and memory, so those two have to be declared
  // before them.
  FakePlatform fakes;
  Memory memory;
  CalendarServices services{fakes.dialogs, fakes.boxes, fakes.help, fakes.clock, memory};
  test::FakeDialogHost& host = fakes.dialogs;
  char buffer[12] = {};
  Face face;
  DrawLog log;
  int thumb = -1;
  std::pair<int, int> thumbRange;
  bool ended = false;
};

// thumb is the number of months from the first month covered, and selected is the cell index of
// the chosen day.
struct OpeningCase {
  const char* text;
  int thumb;
  const char* title;
  int selected;
  const char* dateBox;
};
void PrintTo(const OpeningCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class OpeningTest : public CalendarTest, public ::testing::WithParamInterface<OpeningCase> {};

// Today is 05-Mar-1996: the calendar covers March 1995 to February 2001.
TEST_P(OpeningTest, ShowsTheGivenMonthOrFallsBackToTheCurrentOne) {
  const OpeningCase& c = GetParam();
  // Confirming at once shows which date the calendar settled on, because that date is written back
  // to the buffer.
  EXPECT_TRUE(open(c.text, [](FakeDialog& d) { d.click(res::kCalSelectDate); }));
  EXPECT_EQ(thumb, c.thumb);
  // The bar's maximum is 72 although the last month has offset 71; ScrollTest checks that a thumb
  // dropped on 72 ends at 71.
  EXPECT_EQ(thumbRange, std::make_pair(0, 72));
  EXPECT_EQ(face.title, c.title);
  EXPECT_EQ(selected(), c.selected);
  EXPECT_EQ(face.dateBox, c.dateBox);
  EXPECT_EQ(face.dateBoxFill, palette::kCyan);
  // Comparing 12 bytes includes the terminator, which a plain string comparison would not show.
  EXPECT_EQ(std::string(buffer, 12), std::string(c.dateBox) + '\0');
}

// The selected cell is the column of the 1st plus the day minus one: 1 March 1996 is a Friday,
// column 5, so the 20th is in cell 24. February 1995 and March 2001 lie one month outside the
// covered span and 31 April does not exist; these, like the empty text, select the 1st of the
// current month.
INSTANTIATE_TEST_SUITE_P(
    Dates, OpeningTest,
    ::testing::Values(OpeningCase{"20-Mar-1996", 12, "Mar-1996", 24, "20-Mar-1996"},
                      OpeningCase{"01-Mar-1995", 0, "Mar-1995", 3, "01-Mar-1995"},
                      OpeningCase{"05-Feb-1995", 12, "Mar-1996", 5, "01-Mar-1996"},
                      OpeningCase{"28-Feb-2001", 71, "Feb-2001", 31, "28-Feb-2001"},
                      OpeningCase{"01-Mar-2001", 12, "Mar-1996", 5, "01-Mar-1996"},
                      OpeningCase{"31-Dec-1996", 21, "Dec-1996", 30, "31-Dec-1996"},
                      OpeningCase{"31-Apr-1996", 12, "Mar-1996", 5, "01-Mar-1996"},
                      OpeningCase{"", 12, "Mar-1996", 5, "01-Mar-1996"}));

struct LayoutCase {
  LocalDate today;
  const char* text;
  const char* title;
  int first;    // cell of the 1st
  int lastDay;  // the month's length
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.title;
}

class MonthLayoutTest : public CalendarTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MonthLayoutTest, NumbersTheMonthsDaysAndLeavesTheNeighboursBlank) {
  const LayoutCase& c = GetParam();
  // The clock has to be set before open(), since today decides which months are covered. February
  // 2004 is reachable only because its case moves today to June 2003.
  fakes.clock.date = c.today;
  open(c.text);
  EXPECT_EQ(face.title, c.title);
  for (int k = 0; k < kCalendarCells; ++k) {
    bool inMonth = k >= c.first && k < c.first + c.lastDay;
    EXPECT_EQ(face.cells[k].text, inMonth ? std::to_string(k - c.first + 1) : "") << k;
  }
}

// The cases include months starting on Sunday (cell 0) and on Saturday (cell 6), and February with
// both 29 and 28 days.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthLayoutTest,
    ::testing::Values(LayoutCase{{1996, 3, 5}, "", "Mar-1996", 5, 31},
                      LayoutCase{{1996, 3, 5}, "30-Sep-1996", "Sep-1996", 0, 30},
                      LayoutCase{{2003, 6, 10}, "10-Feb-2004", "Feb-2004", 0, 29},
                      LayoutCase{{1996, 3, 5}, "15-Feb-1997", "Feb-1997", 6, 28}));

TEST_F(CalendarTest, WeeksAfterTheLastSupportedOneShowZeros) {
  fakes.clock.date = {2072, 6, 15};
  // With today in June 2072, offset 0 is June 2071, and 19 months later is January 2073. That
  // month has 31 days from cell 0 on, so cells 0 to 30 show a zero and cell 31 stays blank.
  open("", [](FakeDialog& d) { Scroll(d, ScrollCode::ThumbPosition, 19); });  // January 2073
  EXPECT_EQ(face.title, "00000000");
  EXPECT_EQ(face.cells[0].text, "0");
  EXPECT_EQ(face.cells[30].text, "0");
  EXPECT_EQ(face.cells[31].text, "");
}

// start is the offset before the code is sent, position matters to the thumb codes, and offset is
// the expected result.
struct ScrollCase {
  int start;
  ScrollCode code;
  int position;
  int offset;
  const char* title;
};
void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << "from " << c.start << " code " << static_cast<int>(c.code) << " at " << c.position;
}

class ScrollTest : public CalendarTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, MovesByTheRulesOfEachCode) {
  const ScrollCase& c = GetParam();
  std::string titleBeforeRelease;
  open("", [&](FakeDialog& d) {
    // Brings the calendar to the starting month and finishes that scroll, so that the release at
    // the end can only complete the code under test.
    Scroll(d, ScrollCode::ThumbPosition, c.start);
    Scroll(d, ScrollCode::EndScroll);
    titleBeforeRelease = Render(d.drawLog).title;
    Scroll(d, c.code, c.position);
    // ThumbPosition is left out because it may move the month at once; the other codes must wait
    // for EndScroll.
    if (c.code != ScrollCode::ThumbPosition) {
      EXPECT_EQ(Render(d.drawLog).title, titleBeforeRelease) << "moved before the release";
    }
    Scroll(d, ScrollCode::EndScroll);
  });
  EXPECT_EQ(thumb, c.offset);
  EXPECT_EQ(face.title, c.title);
}

// A page is six months, cut off at both ends: 64 goes to 70, but 66 stops at 71 and not 72.
// ThumbTrack changes nothing even with a release after it, and dropped positions of 72 and -3 are
// brought back to 71 and 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, ScrollTest,
    ::testing::Values(ScrollCase{12, ScrollCode::LineDown, 0, 13, "Apr-1996"},
                      ScrollCase{12, ScrollCode::LineUp, 0, 11, "Feb-1996"},
                      ScrollCase{0, ScrollCode::LineUp, 0, 0, "Mar-1995"},
                      ScrollCase{70, ScrollCode::LineDown, 0, 71, "Feb-2001"},
                      ScrollCase{71, ScrollCode::LineDown, 0, 71, "Feb-2001"},
                      ScrollCase{66, ScrollCode::PageDown, 0, 71, "Feb-2001"},
                      ScrollCase{64, ScrollCode::PageDown, 0, 70, "Jan-2001"},
                      ScrollCase{12, ScrollCode::PageDown, 0, 18, "Sep-1996"},
                      ScrollCase{10, ScrollCode::PageUp, 0, 4, "Jul-1995"},
                      ScrollCase{7, ScrollCode::PageUp, 0, 1, "Apr-1995"},
                      ScrollCase{6, ScrollCode::PageUp, 0, 0, "Mar-1995"},
                      ScrollCase{12, ScrollCode::ThumbTrack, 40, 12, "Mar-1996"},
                      ScrollCase{12, ScrollCode::ThumbPosition, 40, 40, "Jul-1998"},
                      ScrollCase{12, ScrollCode::ThumbPosition, 72, 71, "Feb-2001"},
                      ScrollCase{12, ScrollCode::ThumbPosition, -3, 0, "Mar-1995"},
                      ScrollCase{12, ScrollCode::Top, 0, 0, "Mar-1995"},
                      ScrollCase{12, ScrollCode::Bottom, 0, 71, "Feb-2001"},
                      ScrollCase{71, ScrollCode::Bottom, 0, 71, "Feb-2001"}));

TEST_F(CalendarTest, TheSelectionKeepsItsGridPositionInTheNextMonth) {
  Face afterClick;
  bool result = open("", [&](FakeDialog& d) {
    Click(d, CentreOf(0));
    // The snapshot has to be taken here, because face will hold only the state after the scroll.
    afterClick = Render(d.drawLog);
    Scroll(d, ScrollCode::LineDown);
    Scroll(d, ScrollCode::EndScroll);
    d.click(res::kCalSelectDate);
  });
  // March 1996 begins on a Friday: cell 0 is the last Sunday of February, blank but selectable.
  EXPECT_EQ(afterClick.dateBox, "25-Feb-1996");
  EXPECT_EQ(afterClick.cells[0].fill, palette::kCyan);
  EXPECT_EQ(afterClick.cells[0].text, "");
  EXPECT_EQ(afterClick.cells[5].fill, palette::kLightGrey);
  EXPECT_FALSE(afterClick.cells[5].outlined);
  EXPECT_EQ(afterClick.cells[5].text, "1");

  // April 1996 begins on a Monday, so cell 0 is now Sunday 31 March. The cell index is what
  // survives the month change; the date is worked out again from it.
  EXPECT_EQ(face.title, "Apr-1996");
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(face.cells[0].text, "");
  EXPECT_EQ(face.dateBox, "31-Mar-1996");
  EXPECT_TRUE(result);
  EXPECT_STREQ(buffer, "31-Mar-1996");
}

// doubleClickChooses says whether the double click ends the dialog with a date.
struct HitCase {
  Point p;
  int selected;  // the selection after the click
  bool doubleClickChooses;
};
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << '(' << c.p.x << ',' << c.p.y << ')';
}

class HitTest : public CalendarTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, AClickSelectsACellAndADoubleClickOnACellOrTheDateBoxChooses) {
  const HitCase& c = GetParam();
  bool result = open("", [](FakeDialog& d) {
    // The release comes before the double click, as Windows delivers them, so the cell is already
    // selected when the double click arrives.
    Click(d, GetParam().p);
    d.events->onDoubleClick(d, GetParam().p, {});
  });
  EXPECT_EQ(selected(), c.selected);
  EXPECT_EQ(ended, c.doubleClickChooses);
  EXPECT_EQ(result, c.doubleClickChooses);
  if (c.doubleClickChooses) {
    EXPECT_EQ(std::string(buffer), face.dateBox);
  }
}

// A cell owns its left and top lines but not its right and bottom ones: x 57 is still column 0, 58
// is column 1, and 286 is outside. The date box includes all its edges, so (213,172) chooses and x
// 214 does not. Clicks outside the cells leave the selection at cell 5, 1 March.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    ::testing::Values(HitCase{{20, 49}, 0, true}, HitCase{{57, 65}, 0, true},
                      HitCase{{58, 66}, 8, true}, HitCase{{285, 150}, 41, true},
                      HitCase{{286, 100}, 5, false}, HitCase{{19, 100}, 5, false},
                      HitCase{{100, 48}, 5, false}, HitCase{{100, 151}, 5, false},
                      HitCase{{12, 12}, 5, false}, HitCase{{93, 155}, 5, true},
                      HitCase{{213, 172}, 5, true}, HitCase{{214, 160}, 5, false}));

// A click takes effect when the button is released, at the place of the release.
TEST_F(CalendarTest, AClickActsWhereTheButtonIsReleased) {
  Face afterPress;
  open("", [&](FakeDialog& d) {
    d.events->onButtonDown(d, CentreOf(10), {});
    afterPress = Render(d.drawLog);
    d.events->onButtonUp(d, CentreOf(12), {});
  });
  EXPECT_EQ(afterPress.cells[5].fill, palette::kCyan) << "a press alone selects nothing";
  EXPECT_EQ(afterPress.cells[10].fill, palette::kLightGrey);
  EXPECT_EQ(selected(), 12);
}

TEST_F(CalendarTest, ADoubleClickAfterAClickOutsideChoosesNothing) {
  open("", [](FakeDialog& d) {
    Click(d, CentreOf(10));
    // The second click misses the grid and keeps cell 10 selected. The double click must therefore
    // be judged by its own position and not by the existence of a selection.
    Click(d, {150, 40});  // the weekday names
    d.events->onDoubleClick(d, {150, 40}, {});
  });
  EXPECT_FALSE(ended);
  EXPECT_EQ(selected(), 10);
}

TEST_F(CalendarTest, PaintsTheFrameGridAndNamesWhereTheyBelong) {
  open("");
  // Sets make the comparison independent of drawing order and of lines drawn twice, while a
  // missing or additional line still fails.
  std::set<std::tuple<int, int, int, int>> lines, expected;
  for (const DrawOp& op : log.ops) {
    if (op.kind != DrawOp::Line) continue;
    EXPECT_EQ(op.pen.colour, palette::kDarkBlue);
    EXPECT_EQ(op.pen.width, 2);
    lines.insert({op.rect.left, op.rect.top, op.rect.right, op.rect.bottom});
  }
  expected.insert({20, 15, 20, 151});
  expected.insert({286, 15, 286, 151});
  for (int y : {15, 49, 66, 83, 100, 117, 134, 151}) expected.insert({20, y, 286, y});
  // The inner verticals start at 49, below the title and weekday names; only the two outer ones
  // reach up to 15.
  for (int x : {58, 96, 134, 172, 210, 248}) expected.insert({x, 49, x, 151});
  EXPECT_EQ(lines, expected);

  auto rectangleAt = [this](const Rect& r) -> const DrawOp* {
    for (const DrawOp& op : log.ops) {
      if (op.kind == DrawOp::Rectangle && op.rect == r) return &op;
    }
    return nullptr;
  };
  const DrawOp* frame = rectangleAt({10, 10, 296, 177});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->pen.colour, kBlack);
  EXPECT_EQ(frame->brush.colour, palette::kLightGrey);
  const DrawOp* box = rectangleAt({93, 155, 213, 172});
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->pen.colour, kBlack);
  EXPECT_EQ(box->brush.colour, palette::kCyan);

  const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int i = 0; i < 7; ++i) {
    std::vector<DrawOp> found = log.texts(names[i]);
    ASSERT_EQ(found.size(), 1u) << names[i];
    EXPECT_EQ(found[0].rect, (Rect{24 + 38 * i, 34, 54 + 38 * i, 47}));
    EXPECT_NE(found[0].font.face, "MS Sans Serif") << "the dialog's own font";
    EXPECT_TRUE(found[0].flags & kTextCentre);
  }
  std::vector<DrawOp> title = log.texts("Mar-1996");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NE(title[0].font.face, "MS Sans Serif");
  // The log is searched for day and date texts by rectangle, because their wording changes with
  // the date while the place does not.
  for (const DrawOp& op : log.ops) {
    if (op.kind == DrawOp::Text && (op.rect == CellBox(5) || op.rect == kDateText)) {
      EXPECT_EQ(op.font.face, "MS Sans Serif");
      EXPECT_EQ(op.font.height, 11);
      EXPECT_EQ(op.font.weight, 400);
    }
  }
}

TEST_F(CalendarTest, HelpOpensItsPageAndCloseKeepsTheText) {
  bool result = open("05-mar-1996", [this](FakeDialog& d) {
    d.click(res::kCalHelp);
    EXPECT_FALSE(d.ended);
    EXPECT_EQ(fakes.help.opened, std::vector<int>{120});
    d.click(res::kIdCancel);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(selected(), 9);
  // The text went in with a lower-case month. It comes back in the calendar's own spelling
  // although the dialog was closed without choosing, so a false result does not mean the bytes are
  // untouched.
  EXPECT_STREQ(buffer, "05-Mar-1996");
}

TEST_F(CalendarTest, DoesNotOpenWithoutMemoryForItsGrid) {
  // The gate refuses just the work area request and grants the others. open() is not used here,
  // since it would queue a script for a dialog that must not appear.
  memory.gate = [](int request) { return request != kMemoryWorkArea; };
  std::strcpy(buffer, "05-Mar-1996");
  EXPECT_FALSE(OpenStartDateCalendar(services, buffer));
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(fakes.boxes.warnings, std::vector<std::string>{"Unable to allocate memory\r\n\r\n"});
  EXPECT_STREQ(buffer, "05-Mar-1996");
}

}  // namespace
}  // namespace dl
