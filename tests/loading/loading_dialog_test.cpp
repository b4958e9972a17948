/*
 * Drives the loading dialog on a fake platform and checks what it draws, where its two scroll bars
 * stand and what it leaves in app.loading. A test builds a small worksheet, queues a script of
 * dialog events and then opens the dialog; the script runs inside that call, so it has to be
 * queued first. The script plays the part of the window system: init, paint, scroll codes,
 * commands and finally Cancel. The results are read from the draw log, which a test clears
 * whenever only the next repaint matters.
 */
#include "loading/loading_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/palette.h"
#include "loading/loading_fixture.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "support/fake_platform.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The index bar chooses the day or person shown, while the list bar scrolls that day's or person's
// entries through the twelve rows.
constexpr int kIndexBar = res::kLoadingIndexBar;
constexpr int kListBar = res::kLoadingListBar;

// The text drawn last in rectangle r, if any.
std::optional<std::string> TextIn(const DrawLog& log, const Rect& r) {
  // A later match overwrites an earlier one, so after several paints into one log the newest text
  // wins. The rectangle must match exactly; nullopt means no text was drawn there, which differs
  // from an empty text.
  std::optional<std::string> found;
  for (const DrawOp& op : log.ops) {
    if (op.kind == DrawOp::Text && op.rect == r) found = op.text;
  }
  return found;
}

// Rows repeat every 15 units and their text boxes are 13 high: row 0 spans 63 to 76 and row 11
// spans 228 to 241.
Rect RowTextRect(int k) {
  return {24, 63 + 15 * k, 136, 76 + 15 * k};
}
Rect RowCountRect(int k) {
  return {144, 63 + 15 * k, 172, 76 + 15 * k};
}
constexpr Rect kTitleRect{24, 18, 172, 34};

// Every list row's text, "" for a row drawn without one.
std::vector<std::string> RowTexts(const DrawLog& log) {
  // Twelve rows fit in the dialog. A row without a text operation and a row drawn with an empty
  // text both give "", so use TextIn directly where the difference matters.
  std::vector<std::string> rows;
  for (int k = 0; k < 12; ++k) rows.push_back(TextIn(log, RowTextRect(k)).value_or(""));
  return rows;
}

// A click on an arrow or in the trough: the code, then the end of scrolling on release.
void Click(FakeDialog& d, DialogEvents& e, int bar, ScrollCode code) {
  // The position argument has a meaning for thumb codes only, hence the 0 here.
  e.onScroll(d, bar, code, 0);
  e.onScroll(d, bar, ScrollCode::EndScroll, 0);
}

// A thumb dragged to position and dropped.
void Drag(FakeDialog& d, DialogEvents& e, int bar, int position) {
  e.onScroll(d, bar, ScrollCode::ThumbTrack, position);
  e.onScroll(d, bar, ScrollCode::ThumbPosition, position);
  e.onScroll(d, bar, ScrollCode::EndScroll, 0);
}

// Opens the dialog (init and first paint), runs body, then closes it.
void ExpectDialog(StartedApp& s, std::function<void(FakeDialog&, DialogEvents&)> body) {
  // The script runs after this function has returned, so body is captured by copy. What body
  // itself captured by reference must still live when the dialog is opened.
  s.fakes.dialogs.expect([body](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.repaintAll();
    body(d, e);
    // Cancel is sent even when an ASSERT inside body fails, because ASSERT returns from body
    // alone.
    e.onCommand(d, res::kIdCancel);
  });
}

// A worksheet of field size 2 whose day 0 holds n distinct texts A00, A01, ... one per person,
// and whose day 1 holds "D" for the first three persons.
void DistinctTexts(App& app, int n) {
  // Field size 2 keeps six characters of a cell, enough for the three-character texts to stay
  // distinct.
  app.ws.FieldSize = 2;
  for (int i = 0; i < n; ++i) {
    char text[16];
    // Two digits make alphabetical order equal numeric order up to A99, so entry i of the list is
    // the text made from i.
    std::snprintf(text, sizeof text, "A%02d", i);
    int name = AddName(app, text);
    SetCell(app, name, 0, text);
    // Moving from day 0 to day 1 thus shrinks the list from n entries to a single one with count
    // 3, provided n is at least 3.
    if (i < 3) SetCell(app, name, 1, "D");
  }
}

// The text expected in the row showing entry i, padded as the list holds it: Entry(8) is eight
// spaces and then A08.
std::string Entry(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "A%02d", i);
  return RightAligned(text);
}

TEST(LoadingDialog, ByDayShowsTheCountsOfTheDay) {
  StartedApp s;
  App& app = s.app;
  // Five persons on day 3 give three entries: OFF counts twice and the blank cell adds nothing.
  // The shared name P does no harm, since cells are reached by index.
  for (const char* t : {"OFF", "8:00A", "OFF", "", "6:00A"}) SetCell(app, AddName(app, "P"), 3, t);
  app.ws.FieldSize = 2;
  // The checks sit inside the script, so without this flag the test would pass even if the dialog
  // never opened.
  bool ran = false;
  ExpectDialog(s, [&](FakeDialog& d, DialogEvents& e) {
    ran = true;
    EXPECT_EQ(d.caption, "Loading by Day");
    EXPECT_EQ(d.control(kIndexBar).scrollMin, 0);
    // The maximum is the number of days, one more than the last index 34. A thumb can therefore be
    // dropped at 35, which the scrolling cases below expect to end at 34.
    EXPECT_EQ(d.control(kIndexBar).scrollMax, 35);
    EXPECT_EQ(d.control(kIndexBar).scrollPos, 3);
    // For the list bar the maximum is the number of entries, not the last row that can stand at
    // the top.
    EXPECT_EQ(d.control(kListBar).scrollMax, 3);
    // Dates are compared as exactly 11 characters, without relying on a terminator.
    EXPECT_EQ(TextIn(d.drawLog, kTitleRect), std::string(app.ws.dayDate(3), 11));
    EXPECT_THAT(RowTexts(d.drawLog),
                ElementsAre(RightAligned("6:00A"), RightAligned("8:00A"), RightAligned("OFF"), "",
                            "", "", "", "", "", "", "", ""));
    // Counts stand in the same row as their text. Row 3 has no entry, so no count is drawn at all,
    // not even a 0.
    EXPECT_EQ(TextIn(d.drawLog, RowCountRect(0)), "1");
    EXPECT_EQ(TextIn(d.drawLog, RowCountRect(2)), "2");
    EXPECT_EQ(TextIn(d.drawLog, RowCountRect(3)), std::nullopt);
    for (const DrawOp& op : d.drawLog.texts(RightAligned("OFF"))) {
      EXPECT_EQ(op.font.height, 11);
      EXPECT_EQ(op.font.face, "MS Sans Serif");
      // Masking leaves the dialog free to pass further text flags.
      EXPECT_EQ(op.flags & (kTextRight | kTextSingleLine), kTextRight | kTextSingleLine);
      EXPECT_EQ(op.backgroundColour, palette::kLightGrey);
    }
    for (const DrawOp& op : d.drawLog.texts("2")) EXPECT_TRUE(op.flags & kTextCentre);
  });
  OpenLoadingByDay(LoadingDialogContextOf(app), 3);
  EXPECT_TRUE(ran);
  // The list buffers belong to the open dialog, so both pointers must be null again once the call
  // returns.
  EXPECT_EQ(app.loading.LoadingTexts, nullptr);
  EXPECT_EQ(app.loading.LoadingCounts, nullptr);
}

TEST(LoadingDialog, PaintsItsFaceAndEmptyBoxesBelowTheLastEntry) {
  StartedApp s;
  App& app = s.app;
  // One entry leaves rows 1 to 11 empty, and their boxes and grooves must still be painted.
  SetCell(app, AddName(app, "P"), 0, "D");
  ExpectDialog(s, [&](FakeDialog& d, DialogEvents& e) {
    const std::vector<DrawOp>& ops = d.drawLog.ops;
    ASSERT_FALSE(ops.empty());
    // The face has to come first, because it would cover whatever was drawn before it.
    EXPECT_EQ(ops[0].kind, DrawOp::Rectangle);
    EXPECT_EQ(ops[0].rect, (Rect{10, 10, 186, 247}));
    EXPECT_EQ(ops[0].brush.colour, palette::kLightGrey);
    EXPECT_EQ(ops[0].pen.colour, kBlack);

    int grooves = 0, frameLines = 0, rowBoxes = 0;
    for (const DrawOp& op : ops) {
      // Pen width and the span from 20 to 176 tell the grooves between rows from the thicker frame
      // lines.
      if (op.kind == DrawOp::Line && op.pen.width == 1 && op.rect.left == 20 &&
          op.rect.right == 176) {
        // A groove is a grey line with a white one directly below. A line at 61 gives k 0 and
        // below 0, so grey; 62 gives below 1, so white; 76 starts the groove of row 1, and the
        // last pair lies at 226 and 227.
        int k = (op.rect.top - 61) / 15;
        int below = (op.rect.top - 61) % 15;
        EXPECT_EQ(op.pen.colour, below == 0 ? palette::kMidGrey : kWhite) << op.rect.top;
        EXPECT_TRUE(k >= 0 && k < 12 && below <= 1) << op.rect.top;
        ++grooves;
      }
      if ((op.kind == DrawOp::Line || op.kind == DrawOp::Rectangle) && op.pen.width == 2) {
        EXPECT_EQ(op.pen.colour, palette::kDarkBlue);
        ++frameLines;
      }
      // Row boxes have no outline. The limit of 63, the top of row 0, keeps boxes in the heading
      // area out of the count.
      if (op.kind == DrawOp::Rectangle && op.pen.style == PenStyle::Null && op.rect.top >= 63) {
        EXPECT_EQ(op.brush.colour, palette::kLightGrey);
        ++rowBoxes;
      }
    }
    // Twelve rows with two lines each.
    EXPECT_EQ(grooves, 24);
    EXPECT_EQ(frameLines, 4);  // the outline, two lines across, one down
    EXPECT_EQ(rowBoxes, 24);   // a text box and a count box in every row
    EXPECT_EQ(TextIn(d.drawLog, {24, 40, 136, 57}), "Assignment");
    EXPECT_EQ(TextIn(d.drawLog, {144, 40, 172, 57}), "No.");
    EXPECT_THAT(RowTexts(d.drawLog),
                ElementsAre(RightAligned("D"), "", "", "", "", "", "", "", "", "", "", ""));
  });
  OpenLoadingByDay(LoadingDialogContextOf(app), 0);
}

// One scroll code sent to the index bar of a dialog opened at start, with the index expected once
// the button is released.
struct IndexCase {
  const char* what;
  bool byPerson;
  int size;  // weeks by day, names by person
  int start;
  ScrollCode code;
  int position;  // for a thumb position
  int expected;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name
// instead of raw bytes when a test fails.
void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.what;
}

class IndexScrolling : public ::testing::TestWithParam<IndexCase> {};

// Apart from a dropped thumb, a scroll code is only remembered at first; the index moves when
// EndScroll arrives.
TEST_P(IndexScrolling, StepsOnRelease) {
  const IndexCase& c = GetParam();
  StartedApp s;
  App& app = s.app;
  // The weeks must be set before a name is added, because a new row is made with the current
  // DayCount.
  if (!c.byPerson) SetWeeks(app, c.size);
  // By day the number of names does not matter, so one person is enough. The cells are filled on
  // all days so that no index leads to an empty list.
  for (int i = 0; i < (c.byPerson ? c.size : 1); ++i) {
    int name = AddName(app, "N" + std::to_string(i));
    for (int day = 0; day < app.ws.DayCount; ++day) SetCell(app, name, day, "D");
  }
  ExpectDialog(s, [&](FakeDialog& d, DialogEvents& e) {
    // Drops the first paint, so that what the log holds afterwards was caused by the scrolling.
    d.drawLog.clear();
    e.onScroll(d, kIndexBar, c.code, c.position);
    // A dropped thumb moves the index at once and is left out of this check.
    if (c.code != ScrollCode::ThumbPosition) {
      EXPECT_EQ(app.loading.LoadingIndex, c.start) << "moved before the button was released";
    }
    e.onScroll(d, kIndexBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(app.loading.LoadingIndex, c.expected);
    EXPECT_EQ(d.control(kIndexBar).scrollPos, c.expected);
    // A real move must redraw the title for the new index. A step stopped at either end must draw
    // nothing.
    if (c.expected != c.start) {
      // The name starts one character into the entry, after the kind character that marks a person
      // or a label row.
      std::string title = c.byPerson ? std::string(app.ws.nameEntry(c.expected) + 1, 11)
                                     : std::string(app.ws.dayDate(c.expected), 11);
      EXPECT_EQ(TextIn(d.drawLog, kTitleRect), title);
    } else {
      EXPECT_THAT(d.drawLog.ops, IsEmpty()) << "repainted without a change";
    }
  });
  if (c.byPerson) {
    OpenLoadingByPerson(LoadingDialogContextOf(app), c.start);
  } else {
    OpenLoadingByDay(LoadingDialogContextOf(app), c.start);
  }
}

using SC = ScrollCode;
// A page is 7 days by day and 16 names by person, and results are held between 0 and the last
// index. So day 20 pages to 27 and day 30 to 34 rather than 37; person 10 pages to 26 and person
// 30 to 39 rather than 46. Top and Bottom go straight to the ends.
INSTANTIATE_TEST_SUITE_P(
    LoadingDialog, IndexScrolling,
    ::testing::Values(IndexCase{"day_page_down_to_the_last", false, 5, 30, SC::PageDown, 0, 34},
                      IndexCase{"day_page_down", false, 5, 20, SC::PageDown, 0, 27},
                      IndexCase{"day_page_down_at_the_last", false, 5, 34, SC::PageDown, 0, 34},
                      IndexCase{"day_page_up", false, 5, 10, SC::PageUp, 0, 3},
                      IndexCase{"day_page_up_from_a_page", false, 5, 7, SC::PageUp, 0, 0},
                      IndexCase{"day_line_up_at_0", false, 5, 0, SC::LineUp, 0, 0},
                      IndexCase{"day_line_down", false, 5, 3, SC::LineDown, 0, 4},
                      IndexCase{"day_line_down_at_the_last", false, 10, 69, SC::LineDown, 0, 69},
                      IndexCase{"day_thumb_beyond_the_end", false, 5, 3, SC::ThumbPosition, 35, 34},
                      IndexCase{"person_page_down", true, 40, 10, SC::PageDown, 0, 26},
                      IndexCase{"person_page_down_to_the_last", true, 40, 30, SC::PageDown, 0, 39},
                      IndexCase{"person_page_up", true, 40, 17, SC::PageUp, 0, 1},
                      IndexCase{"person_page_up_from_a_page", true, 40, 16, SC::PageUp, 0, 0},
                      IndexCase{"person_line_up", true, 40, 5, SC::LineUp, 0, 4},
                      IndexCase{"person_thumb", true, 40, 5, SC::ThumbPosition, 21, 21},
                      IndexCase{"day_home_to_the_first", false, 5, 20, SC::Top, 0, 0},
                      IndexCase{"day_end_to_the_last", false, 5, 3, SC::Bottom, 0, 34},
                      IndexCase{"person_end_to_the_last", true, 40, 5, SC::Bottom, 0, 39},
                      IndexCase{"person_end_at_the_last", true, 40, 39, SC::Bottom, 0, 39}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return info.param.what; });

TEST(LoadingDialog, HoldingAButtonMovesOneStepAndADraggedThumbActsWhereDropped) {
  StartedApp s;
  App& app = s.app;
  SetCell(app, AddName(app, "P"), 0, "D");
  ExpectDialog(s, [&](FakeDialog& d, DialogEvents& e) {
    // A held button repeats its code. Three page codes before one release must give index 7, not
    // 21.
    for (int i = 0; i < 3; ++i) e.onScroll(d, kIndexBar, ScrollCode::PageDown, 0);
    e.onScroll(d, kIndexBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(app.loading.LoadingIndex, 7);

    // Tracking alone changes nothing; the index follows when the thumb is dropped.
    e.onScroll(d, kIndexBar, ScrollCode::ThumbTrack, 20);
    EXPECT_EQ(app.loading.LoadingIndex, 7);
    e.onScroll(d, kIndexBar, ScrollCode::ThumbPosition, 20);
    EXPECT_EQ(app.loading.LoadingIndex, 20);
    // The release after a drop must not apply a step again, neither the drop nor the earlier page.
    e.onScroll(d, kIndexBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(app.loading.LoadingIndex, 20);

    // The next click steps on from where the thumb was dropped.
    Click(d, e, kIndexBar, ScrollCode::LineDown);
    EXPECT_EQ(app.loading.LoadingIndex, 21);
  });
  OpenLoadingByDay(LoadingDialogContextOf(app), 0);
}

// One scroll code sent to the list bar, with the number of distinct texts on the day and the entry
// expected in the top row.
struct ListCase {
  const char* what;
  int entries;
  int start;  // reached by dragging the thumb
  ScrollCode code;
  int position;
  int expected;
};

void PrintTo(const ListCase& c, std::ostream* os) {
  *os << c.what;
}

class ListScrolling : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListScrolling, ScrollsTheRows) {
  const ListCase& c = GetParam();
  StartedApp s;
  App& app = s.app;
  DistinctTexts(app, c.entries);
  ExpectDialog(s, [&](FakeDialog& d, DialogEvents& e) {
    EXPECT_EQ(d.control(kListBar).scrollMax, c.entries);
    Drag(d, e, kListBar, c.start);
    // Stops the script here if the start was not reached, since the later checks would then
    // describe another scroll.
    ASSERT_EQ(app.loading.LoadingListTop, c.start);
    d.drawLog.clear();
    e.onScroll(d, kListBar, c.code, c.position);
    e.onScroll(d, kListBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(app.loading.LoadingListTop, c.expected);
    EXPECT_EQ(d.control(kListBar).scrollPos, c.expected);
    if (c.expected != c.start) {
      std::vector<std::string> rows = RowTexts(d.drawLog);
      for (int k = 0; k < 12; ++k) {
        // Row k shows entry top + k. With 20 entries and top 8 the rows hold A08 to A19; with
        // fewer entries than rows the rest stay empty.
        EXPECT_EQ(rows[k], c.expected + k < c.entries ? Entry(c.expected + k) : "") << k;
      }
      // The log was cleared before the scroll, so finding the title shows that scrolling the list
      // redraws it along with the rows.
      EXPECT_EQ(TextIn(d.drawLog, kTitleRect), std::string(app.ws.dayDate(0), 11));
    }
  });
  OpenLoadingByDay(LoadingDialogContextOf(app), 0);
}

// A page moves 8 rows, fewer than the 12 visible, so 4 rows stay in view: top 9 becomes 17. The
// last top is the entry count less 12, which is 8 for 20 entries and 18 for 30. Twelve entries fit
// completely, so no code may move them.
INSTANTIATE_TEST_SUITE_P(
    LoadingDialog, ListScrolling,
    ::testing::Values(ListCase{"twenty_page_down_to_the_last_top", 20, 0, SC::PageDown, 0, 8},
                      ListCase{"twenty_line_down_at_the_last_top", 20, 8, SC::LineDown, 0, 8},
                      ListCase{"twenty_thumb_beyond_the_last_top", 20, 0, SC::ThumbPosition, 50, 8},
                      ListCase{"twenty_page_up", 20, 8, SC::PageUp, 0, 0},
                      ListCase{"twenty_line_up", 20, 3, SC::LineUp, 0, 2},
                      ListCase{"thirty_page_down", 30, 9, SC::PageDown, 0, 17},
                      ListCase{"thirty_page_down_to_the_last_top", 30, 10, SC::PageDown, 0, 18},
                      ListCase{"thirty_page_up", 30, 18, SC::PageUp, 0, 10},
                      ListCase{"twelve_cannot_scroll_by_line", 12, 0, SC::LineDown, 0, 0},
                      ListCase{"twelve_cannot_scroll_by_page", 12, 0, SC::PageDown, 0, 0},
                      ListCase{"twelve_cannot_scroll_by_thumb", 12, 0, SC::ThumbPosition, 5, 0},
                      ListCase{"twenty_end_to_the_last_top", 20, 0, SC::Bottom, 0, 8},
                      ListCase{"twenty_home_to_the_first", 20, 8, SC::Top, 0, 0},
                      ListCase{"twelve_cannot_scroll_by_end", 12, 0, SC::Bottom, 0, 0}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.what; });

TEST(LoadingDialog, ANewDayOrARepaintReturnsTheListToItsTop) {
  StartedApp s;
  App& app = s.app;
  DistinctTexts(app, 20);
  ExpectDialog(s, [&](FakeDialog& d, DialogEvents& e) {
    Click(d, e, kListBar, ScrollCode::PageDown);
    ASSERT_EQ(app.loading.LoadingListTop, 8);

    // Covering and uncovering the dialog repaints it.
    d.drawLog.clear();
    // A repaint puts both the stored top and the bar back to 0, so the two never disagree about
    // the rows on screen.
    d.repaintAll();
    EXPECT_EQ(app.loading.LoadingListTop, 0);
    EXPECT_EQ(d.control(kListBar).scrollPos, 0);
    EXPECT_EQ(RowTexts(d.drawLog)[0], Entry(0));

    // The list is scrolled away from 0 once more, otherwise the reset caused by a new day could
    // not be seen.
    Click(d, e, kListBar, ScrollCode::PageDown);
    ASSERT_EQ(app.loading.LoadingListTop, 8);
    d.drawLog.clear();
    Click(d, e, kIndexBar, ScrollCode::LineDown);
    EXPECT_EQ(app.loading.LoadingIndex, 1);
    EXPECT_EQ(app.loading.LoadingListTop, 0);
    // Day 1 holds only D, for three persons. Top 8 would lie far beyond this one entry, which is
    // why the top must return to 0 with the new day.
    EXPECT_EQ(app.loading.LoadingEntryCount, 1);
    EXPECT_EQ(d.control(kListBar).scrollMax, 1);
    EXPECT_EQ(d.control(kListBar).scrollPos, 0);
    EXPECT_THAT(RowTexts(d.drawLog),
                ElementsAre(RightAligned("D"), "", "", "", "", "", "", "", "", "", "", ""));
    EXPECT_EQ(TextIn(d.drawLog, RowCountRect(0)), "3");
  });
  OpenLoadingByDay(LoadingDialogContextOf(app), 0);
}

TEST(LoadingDialog, ByPersonOnALabelRowShowsTheLabelAndAnEmptyList) {
  StartedApp s;
  App& app = s.app;
  SetCell(app, AddName(app, "ANNE"), 0, "D");
  AddName(app, "NIGHTS", true);
  ExpectDialog(s, [&](FakeDialog& d, DialogEvents& e) {
    EXPECT_EQ(d.caption, "Loading by Person");
    // Label rows count as positions of the index bar, so one person and one label give 2.
    EXPECT_EQ(d.control(kIndexBar).scrollMax, 2);
    EXPECT_EQ(TextIn(d.drawLog, kTitleRect), "NIGHTS     ");
    // No entries means a list maximum of 0, and the dialog must open and paint all the same.
    EXPECT_EQ(d.control(kListBar).scrollMax, 0);
    EXPECT_THAT(RowTexts(d.drawLog), ElementsAre("", "", "", "", "", "", "", "", "", "", "", ""));

    Click(d, e, kIndexBar, ScrollCode::LineUp);
    EXPECT_EQ(TextIn(d.drawLog, kTitleRect), "ANNE       ");
    EXPECT_EQ(RowTexts(d.drawLog)[0], RightAligned("D"));
  });
  OpenLoadingByPerson(LoadingDialogContextOf(app), 1);
}

TEST(LoadingDialog, HelpOpensTheLoadingPageAndCloseEnds) {
  StartedApp s;
  App& app = s.app;
  AddName(app, "P");
  // Queued directly instead of through ExpectDialog, because d.ended is checked after each command
  // and no paint is needed.
  s.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    e.onCommand(d, res::kLoadingHelp);
    EXPECT_FALSE(d.ended);
    e.onCommand(d, res::kIdCancel);
    EXPECT_TRUE(d.ended);
  });
  OpenLoadingByDay(LoadingDialogContextOf(app), 0);
  // The list has one element, so neither init nor closing may open help as well.
  EXPECT_THAT(s.fakes.help.opened, ElementsAre(114));
}

// The parameter says which work area request is refused, counted from 1.
class RefusedBuffer : public ::testing::TestWithParam<int> {};

TEST_P(RefusedBuffer, SaysSoAndDoesNotOpen) {
  StartedApp s;
  App& app = s.app;
  AddName(app, "P");
  int requests = 0;
  app.memory.gate = [&](int request) {
    // The gate returns true to grant a request. Other kinds are granted without being counted.
    // With parameter 2 the first work area is granted, the second refused and later ones granted
    // again.
    return request != kMemoryWorkArea || ++requests != GetParam();
  };
  OpenLoadingByPerson(LoadingDialogContextOf(app), 0);
  EXPECT_THAT(s.fakes.dialogs.shown, IsEmpty());
  EXPECT_THAT(s.fakes.boxes.warnings, ElementsAre("Unable to allocate memory\r\n\r\n"));
  // When the second request fails the first buffer already exists, and its pointer must not be
  // left behind either.
  EXPECT_EQ(app.loading.LoadingTexts, nullptr);
  EXPECT_EQ(app.loading.LoadingCounts, nullptr);
}

INSTANTIATE_TEST_SUITE_P(LoadingDialog, RefusedBuffer, ::testing::Values(1, 2));

TEST(LoadingDialog, MenuOpensItAtTheSelectorOnlyWithNames) {
  StartedApp s;
  App& app = s.app;
  // Without names both commands must do nothing; no script has been queued yet.
  DispatchCommand(app, res::kCmdLoadingByDay);
  DispatchCommand(app, res::kCmdLoadingByPerson);
  EXPECT_THAT(s.fakes.dialogs.shown, IsEmpty());

  AddName(app, "ANNE");
  AddName(app, "BOB");
  // Name 1 and day 9 differ on purpose, so a dialog that took the wrong selector would show up in
  // the recorded index.
  app.view.SelectorName = 1;
  app.view.SelectorDay = 9;
  app.view.BlockTagged = 1;  // the loading items work while a block is tagged
  std::vector<std::pair<std::string, int>> opened;
  // The index is already set when init is done, so the script records it without painting.
  auto record = [&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    opened.emplace_back(d.caption, app.loading.LoadingIndex);
    e.onCommand(d, res::kIdCancel);
  };
  s.fakes.dialogs.expect(record);
  s.fakes.dialogs.expect(record);
  DispatchCommand(app, res::kCmdLoadingByDay);
  DispatchCommand(app, res::kCmdLoadingByPerson);
  EXPECT_THAT(opened, ElementsAre(std::pair<std::string, int>{"Loading by Day", 9},
                                  std::pair<std::string, int>{"Loading by Person", 1}));
  // Both commands share one dialog template; the caption and the index bar tell them apart.
  EXPECT_THAT(s.fakes.dialogs.shown, ElementsAre("loading_dialog", "loading_dialog"));
}

}  // namespace
}  // namespace dl::test
