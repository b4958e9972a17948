/*
 * Follows a worksheet from its allocation and reset state, through its day-date table and the
 * conversion of cells to marks, to the release of its storage. The tests of contents take a
 * StartedApp, whose worksheet is ready to use, and write header bytes, cells or rows straight into
 * it before calling the function under test. The last two tests build a bare App on a FakePlatform
 * instead, because the release callback, and in one of them the memory gate, must be in place
 * before AllocateWorksheet runs.
 */
#include "model/worksheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"

namespace dl {
namespace {

using test::FakePlatform;
using test::StartedApp;

// Takes exactly length bytes, so NUL bytes inside a header field are compared too. A string built
// from the pointer alone would stop at the first NUL and could not show the twelve zero bytes of
// the saved date.
std::string Field(const Worksheet& ws, int offset, int length) {
  return std::string(ws.headerField(offset), static_cast<size_t>(length));
}

TEST(Worksheet, NewWorksheetStartsTodayWithFiveWeeks) {
  StartedApp s;  // the fake clock says 05-Mar-1996, a Tuesday
  const Worksheet& ws = s.app.ws;
  EXPECT_EQ(ws.WeekCount, 5);
  EXPECT_EQ(ws.DayCount, 35);
  EXPECT_EQ(ws.NameCount, 0);
  EXPECT_EQ(ws.FieldSize, 1);
  EXPECT_EQ(Field(ws, header::kStartDate, 11), "05-Mar-1996");
  EXPECT_EQ(ws.headerField(0)[17], 0);
  // Weekdays count from Sunday as 0, so a Tuesday is '2' and a Saturday '6'.
  EXPECT_EQ(ws.headerField(header::kStartWeekday)[0], '2');
  EXPECT_EQ(Field(ws, header::kSavedDate, 12), std::string(12, '\0'));
  EXPECT_EQ(ws.headerField(header::kFieldSizeDigit)[0], '1');
  EXPECT_EQ(Field(ws, header::kTitle, 60), std::string(60, ' '));
  EXPECT_EQ(ws.headerField(0)[92], 0);
  EXPECT_EQ(std::string(ws.headerField(header::kWeeksText)), " 5");
  EXPECT_EQ(std::string(ws.headerField(header::kNameCountText)), "  0");
  EXPECT_EQ(Field(ws, header::kReserved, 28), std::string(28, ' '));
  EXPECT_EQ(Field(ws, header::kVersionText, 6), std::string(6, ' '));
  EXPECT_EQ(std::string(ws.dayDate(0)), "05-Mar-1996");
  // The date table runs past the 35 days in use: 5 March plus 69 days is 13 May.
  EXPECT_EQ(std::string(ws.dayDate(69)), "13-May-1996");
  for (int k = 0; k < kMacroCount; ++k) EXPECT_EQ(std::string(ws.macro(k)), std::string(11, ' '));
  EXPECT_EQ(std::string(ws.Footers->data()), std::string(80, ' '));
  EXPECT_EQ(std::string(ws.Footers->data() + 81), std::string(80, ' '));
  for (int i = 0; i < kMaxNames; ++i) EXPECT_EQ(ws.row(i), nullptr);
}

void SetStart(Worksheet& ws, const char* date) {
  // The header must hold the new date before the rebuild reads it. Eleven characters go in without
  // a terminator, so date needs at least that many.
  std::memcpy(ws.headerField(header::kStartDate), date, 11);
  RebuildDayDates(ws);
}

TEST(Worksheet, DayDatesRunOnFromTheStartDate) {
  StartedApp s;
  Worksheet& ws = s.app.ws;
  SetStart(ws, "27-Feb-1988");
  EXPECT_EQ(std::string(ws.dayDate(0)), "27-Feb-1988");
  EXPECT_EQ(std::string(ws.dayDate(1)), "28-Feb-1988");
  EXPECT_EQ(std::string(ws.dayDate(2)), "29-Feb-1988");
  EXPECT_EQ(std::string(ws.dayDate(3)), "01-Mar-1988");
  EXPECT_EQ(ws.headerField(header::kStartWeekday)[0], '6');  // a Saturday: eleven weeks touched
  EXPECT_EQ(std::string(ws.dayDate(69)), "06-May-1988");
  SetStart(ws, "31-Dec-1999");
  EXPECT_EQ(std::string(ws.dayDate(1)), "01-Jan-2000");
}

TEST(Worksheet, DayDatesPastTheLastWeekAreZeroTexts) {
  StartedApp s;
  Worksheet& ws = s.app.ws;
  SetStart(ws, "30-Dec-2072");
  EXPECT_EQ(std::string(ws.dayDate(1)), "31-Dec-2072");
  // 31-Dec-2072 is a Saturday and the last date the table gives; the days after it become eleven
  // zeros, not dates of 2073.
  EXPECT_EQ(std::string(ws.dayDate(2)), "00000000000");
  EXPECT_EQ(std::string(ws.dayDate(69)), "00000000000");
}

TEST(Worksheet, UnparsableStartDateFillsTheTableFromADefinedWeekday) {
  StartedApp s;
  Worksheet& ws = s.app.ws;
  SetStart(ws, "garbage-txt");
  EXPECT_EQ(ws.headerField(header::kStartWeekday)[0], '0');
  for (int d = 0; d < kMaxDays; ++d) EXPECT_EQ(std::string(ws.dayDate(d)), "00000000000");
}

TEST(Worksheet, ConversionToMarksTouchesOnlyFilledPersonCells) {
  StartedApp s;
  App& app = s.app;
  Worksheet& ws = app.ws;
  ws.NameCount = 2;
  (*ws.Rows)[0] = NewRow(app, ws.DayCount, false);
  (*ws.Rows)[1] = NewRow(app, ws.DayCount, true);
  ws.nameEntry(0)[0] = kPersonKind;
  ws.nameEntry(1)[0] = kLabelKind;
  std::memcpy(ws.cell(0, 0), "DAY        ", 11);
  // A blank first character makes a cell count as empty, whatever follows it, so this text has to
  // survive.
  std::memcpy(ws.cell(0, 1), " text      ", 11);
  ConvertCellsToMarks(ws);
  EXPECT_EQ(std::string(ws.cell(0, 0), 11), "#          ");
  EXPECT_EQ(std::string(ws.cell(0, 1), 11), " text      ");
  EXPECT_EQ(std::string(ws.cell(0, 2), 11), std::string(11, ' '));
  // NewRow with true gives a row of '~', which the label kind keeps out of the conversion.
  EXPECT_EQ(std::string(ws.row(1), 35 * 11), std::string(35 * 11, '~'));
}

TEST(Worksheet, RowsThatCannotBeHadAreNull) {
  StartedApp s;
  s.app.memory.gate = [](int request) { return request != kMemoryRow; };
  EXPECT_EQ(NewRow(s.app, 35, false), nullptr);
}

// A failing stage k stops the start-up there; exactly the stages below k are released, in
// reverse order, and the user is told.
TEST(Worksheet, FailedStageReleasesExactlyTheStagesBelowIt) {
  for (int failing = 0; failing <= 11; ++failing) {
    FakePlatform fakes;
    App app(fakes.platform());
    app.memory.gate = [failing](int request) { return request != failing; };
    std::vector<int> released;
    app.stageReleased = [&released](int stage) { released.push_back(stage); };

    EXPECT_EQ(AllocateWorksheet(app), 1);
    // AllocStage stays at the stage that failed. With failing at 3, stages 0 to 2 are held and
    // come back as 2, 1, 0; with failing at 0 nothing is released.
    EXPECT_EQ(app.ws.AllocStage, failing);
    ASSERT_EQ(fakes.boxes.warnings.size(), 1u);
    EXPECT_EQ(fakes.boxes.warnings[0], "Unable to allocate memory\r\n\r\n");
    FreeWorksheet(app);

    std::vector<int> expected;
    for (int stage = failing - 1; stage >= 0; --stage) expected.push_back(stage);
    EXPECT_EQ(released, expected) << "stage " << failing;
    EXPECT_EQ(app.WorksheetFile, nullptr);
    EXPECT_EQ(app.ws.Rows, nullptr);
  }
}

TEST(Worksheet, CompleteAllocationReleasesEveryStageAndRow) {
  FakePlatform fakes;
  App app(fakes.platform());
  std::vector<int> released;
  app.stageReleased = [&released](int stage) { released.push_back(stage); };
  ASSERT_EQ(AllocateWorksheet(app), 0);
  EXPECT_EQ(app.ws.AllocStage, 12);
  EXPECT_EQ(*app.ws.ProgramDirectory, "/opt/dutyloom/");
  // The offset tables hold index times record width: 128 * 13 = 1664 for names, 70 * 11 = 770 for
  // cells, and 70 * 12 = 840 for day dates, whose eleven characters carry a terminator.
  EXPECT_EQ((*app.ws.NameOffsets)[128], 1664);
  EXPECT_EQ((*app.ws.CellOffsets)[70], 770);
  EXPECT_EQ((*app.ws.DayDateOffsets)[70], 840);
  EXPECT_EQ(*(*app.Buttons)[9].caption, "^J");
  EXPECT_EQ((*app.Buttons)[12].left, 404);
  ResetWorksheet(app.ws, app.view, app.platform.clock);
  (*app.ws.Rows)[0] = NewRow(app, 35, false);
  app.ws.NameCount = 1;
  FreeWorksheet(app);
  EXPECT_EQ(released, (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(app.ws.AllocStage, 0);
}

}  // namespace
}  // namespace dl
