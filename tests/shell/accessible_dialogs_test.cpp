// What the dialogs that paint themselves tell assistive technology: the personnel list, the
// start-date calendar and the loading counts, read through each dialog's fake channel while the
// real dialog runs over the fake host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "format/calendar.h"
#include "loading/loading_dialog.h"
#include "personnel/personnel_dialog.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Told = FakeAccessibility::Told;

// The texts of a painted table, row by row.
std::vector<std::string> Texts(const AccessibleContent& c) {
  // The texts come row after row with the empty cells included, so the text of row r and column k
  // is at r * columnCount() + k. In a table of seven columns, row 1 and column 2 are at 9.
  std::vector<std::string> texts;
  for (int r = 0; r < c.rowCount(); ++r) {
    for (int k = 0; k < c.columnCount(); ++k) texts.push_back(c.cellText(r, k));
  }
  return texts;
}

TEST(PaintedDialogsTold, ThePersonnelListReadsTheNamesAndFollowsTheSelection) {
  StartedApp s;
  AddName(s.app, "ADAMS");
  // The third argument makes this entry a heading, which takes a row of the list like a name does
  // and is told apart by rowIsHeading.
  AddName(s.app, "NIGHTS", true);
  AddName(s.app, "BAKER");
  // The checks run inside the dialog's callback, where a failed ASSERT leaves the callback alone.
  // The flag is set as its last step, so a dialog that never opened or was left half way shows up
  // at the end of the test. The other tests here do the same.
  bool ran = false;
  s.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    // Listening has to start before the dialog is initialised and painted, or the first reset
    // would go unheard.
    d.accessible.listens = true;
    e.onInit(d);
    d.repaintAll();
    const AccessibleContent* list = d.accessible.content;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind(), AccessibleKind::List);
    EXPECT_EQ(list->tableName(), "Names");
    EXPECT_EQ(Texts(*list), (std::vector<std::string>{"ADAMS", "NIGHTS", "BAKER"}));
    EXPECT_TRUE(list->rowIsHeading(1));
    EXPECT_FALSE(list->rowIsHeading(2));
    EXPECT_THAT(d.accessible.told,
                ElementsAre(Told{Told::Reset, {}, -1}, Told{Told::Current, {0, 0}, -1}));
    Rect name = list->cellRect(2, 0);
    EXPECT_GT(name.width(), 0) << "a name on the face has its place";

    d.accessible.told.clear();
    // The selection goes from row 0 to row 1, the heading. The element that counts the names
    // follows it and reads from 1, hence "Name No. 2".
    e.onKey(d, Key::Down, true);
    EXPECT_EQ(d.accessible.only(Told::Current), (std::vector<Told>{{Told::Current, {1, 0}, -1}}));
    EXPECT_EQ(list->selection(), (AccessibleBlock{1, 0, 1, 0}));
    EXPECT_EQ(d.accessible.only(Told::Element).size(), 1u);
    EXPECT_EQ(list->element(0).name, "Name No. 2");
    // The empty slot after the last name is no name.
    e.onKey(d, Key::Down, true);
    // The first of these two steps reaches row 2, the last name, and the second goes on to row 3,
    // which has no name, so there is no current cell.
    e.onKey(d, Key::Down, true);
    EXPECT_FALSE(list->current().valid());

    // A name typed into the empty slot is a new row.
    d.accessible.told.clear();
    // The answer for the small input dialog is queued while the list is still open, because the
    // character sent next opens that dialog within the same call.
    s.fakes.dialogs.expect([](FakeDialog& editor, DialogEvents& input) {
      input.onInit(editor);
      editor.type(res::kInputEdit, "CLARK");
      input.onCommand(editor, res::kIdOk);
    });
    e.onCharacter(d, 'C');
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->cellText(3, 0), "CLARK");
    // One more name changes the number of rows from 3 to 4, so the list is told as a reset and not
    // cell by cell.
    EXPECT_EQ(d.accessible.only(Told::Reset).size(), 1u);
    e.onCommand(d, res::kPersonnelQuit);
    ran = true;
  });
  OpenPersonnelDialog(s.app);
  EXPECT_TRUE(ran);
}

TEST(PaintedDialogsTold, TheCalendarIsATableOfTheMonthsDaysUnderTheWeekdays) {
  FakePlatform fakes;
  // Today's date lies in another month than the date in the buffer, so a calendar that opens on
  // January 2027 must have followed the buffer.
  fakes.clock.date = {2026, 12, 20};
  Memory memory;
  CalendarServices services{fakes.dialogs, fakes.boxes, fakes.help, fakes.clock, memory};
  // Eleven characters of date and the terminating null fill the 12 bytes exactly.
  char buffer[12] = "05-Jan-2027";
  bool ran = false;
  fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    d.accessible.listens = true;
    e.onInit(d);
    d.repaintAll();
    const AccessibleContent* month = d.accessible.content;
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->rowCount(), 6);
    EXPECT_EQ(month->columnCount(), 7);
    EXPECT_EQ(month->columnHeader(0), "Sun");
    EXPECT_EQ(month->columnHeader(6), "Sat");
    // January 2027 begins on a Friday: five empty cells, then 1 to 31, then empty ones.
    std::vector<std::string> want(5, "");
    for (int day = 1; day <= 31; ++day) want.push_back(std::to_string(day));
    // The grid has 6 * 7 = 42 cells. Five empty ones and 31 days make 36, so six empty cells
    // follow the 31st. The 5th has index 5 + 4 = 9, which is row 1 and column 2.
    want.resize(42, "");
    EXPECT_EQ(Texts(*month), want);
    EXPECT_EQ(month->current(), (AccessibleCell{1, 2})) << "Tuesday the 5th";
    ASSERT_EQ(month->elementCount(), 1);
    EXPECT_EQ(month->element(0).name, "05-Jan-2027");

    // The next month is told cell by cell, the selection staying where it was on the grid.
    d.accessible.told.clear();
    // A click on the scroll bar arrives as a step and then the end of the scroll, and both are
    // sent here as a real bar would. The grid keeps its six rows and seven columns for each month,
    // so changed days are told as cells and no reset is due.
    e.onScroll(d, res::kCalMonthScroll, ScrollCode::LineDown, 0);
    e.onScroll(d, res::kCalMonthScroll, ScrollCode::EndScroll, 0);
    EXPECT_EQ(month->cellText(0, 1), "1") << "February 2027 begins on a Monday";
    EXPECT_FALSE(d.accessible.only(Told::Cell).empty());
    EXPECT_THAT(d.accessible.only(Told::Reset), IsEmpty()) << "the shape stays";
    EXPECT_EQ(d.accessible.only(Told::Element).size(), 1u) << "the date box changed";
    e.onCommand(d, res::kIdCancel);
    ran = true;
  });
  OpenStartDateCalendar(services, buffer);
  EXPECT_TRUE(ran);
}

TEST(PaintedDialogsTold, TheLoadingCountsAreATableOfTextsAndNumbersUnderTheDay) {
  StartedApp s;
  SetStartDate(s.app, "05-Jan-2027");
  AddName(s.app, "ADAMS");
  AddName(s.app, "BAKER");
  AddName(s.app, "CLARK");
  // Day 0 gets D, N and D, which gives the counts D 2 and N 1. Day 1 gets an E for the first
  // person and leaves the other two blank, so its table has a single row.
  SetCell(s.app, 0, 0, "D");
  SetCell(s.app, 1, 0, "N");
  SetCell(s.app, 2, 0, "D");
  SetCell(s.app, 0, 1, "E");
  bool ran = false;
  s.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    d.accessible.listens = true;
    e.onInit(d);
    d.repaintAll();
    const AccessibleContent* counts = d.accessible.content;
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->columnHeader(0), "Assignment");
    EXPECT_EQ(counts->columnHeader(1), "No.");
    EXPECT_EQ(Texts(*counts), (std::vector<std::string>{"D", "2", "N", "1"}));
    EXPECT_EQ(counts->element(0).name, "05-Jan-2027");
    EXPECT_FALSE(counts->current().valid()) << "no entry is chosen in this dialog";

    // The next day has another number of entries: a new shape.
    d.accessible.told.clear();
    // Going from two rows to one changes the shape, so a reset is told where the calendar above
    // told cells. The element with the date moves on a day too.
    e.onScroll(d, res::kLoadingIndexBar, ScrollCode::LineDown, 0);
    e.onScroll(d, res::kLoadingIndexBar, ScrollCode::EndScroll, 0);
    EXPECT_EQ(Texts(*counts), (std::vector<std::string>{"E", "1"})) << "blank cells count not";
    EXPECT_EQ(counts->element(0).name, "06-Jan-2027");
    EXPECT_EQ(d.accessible.only(Told::Reset).size(), 1u);
    e.onCommand(d, res::kIdCancel);
    ran = true;
  });
  // The 0 opens the dialog on the first day of the worksheet, which is the start date set above.
  OpenLoadingByDay(LoadingDialogContextOf(s.app), 0);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace dl::test
