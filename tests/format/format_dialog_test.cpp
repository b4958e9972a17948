/*
 * Checks the format dialog against the worksheet it edits: week count, start date, title, footers
 * and field size. FormatDialogTest builds a worksheet with recognisable cells and runs the dialog
 * directly, while FormatCommandTest goes through the menu command, which also resets the position,
 * clears the edit buffer and repaints. OK applies the weeks before it checks the date, so the
 * order of these steps shows in what remains after a refusal. Expected texts are compared at their
 * full stored width, with padding and terminators, because the worksheet keeps fixed-width fields.
 */
#include "format/format_dialog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"

namespace dl {
namespace {

using test::FakeDialog;
using test::StartedApp;

constexpr char kLineBreak[] = "\r\n";

// A warning has two lines, each closed by a line break even when the second is empty.
std::string Warning(const std::string& line1, const std::string& line2 = "") {
  return line1 + kLineBreak + line2 + kLineBreak;
}

class FormatDialogTest : public ::testing::Test {
 protected:
  // Adds a name with its row; person cells hold "D<day>" so that moved or lost cells show.
  void addName(const char* name, bool label) {
    Worksheet& ws = app.ws;
    // Raises the count first and fills the new last entry afterwards. name may have at most 11
    // characters: the entry is a kind byte, eleven characters padded with spaces, and a closing
    // space.
    int i = ws.NameCount++;
    char* entry = ws.nameEntry(i);
    entry[0] = label ? kLabelKind : kPersonKind;
    std::memset(entry + 1, ' ', 11);
    std::memcpy(entry + 1, name, std::strlen(name));
    entry[12] = ' ';
    (*ws.Rows)[i] = NewRow(app, ws.DayCount, label);
    // Label rows keep what NewRow() put in them; the tests expect eleven tildes in each of their
    // cells.
    if (!label) {
      for (int d = 0; d < ws.DayCount; ++d) std::memcpy(ws.cell(i, d), CellText(d).data(), 11);
    }
    // The header holds the number of names as text too, so it has to be refreshed after NameCount
    // changes.
    StoreNameCountText(ws);
  }

  // Pads to the cell width of 11, so day 3 gives "D3" and nine spaces. The day number in the text
  // reveals a cell that was shifted or copied from the wrong day.
  static std::string CellText(int day) {
    std::string t = "D" + std::to_string(day);
    t.resize(11, ' ');
    return t;
  }

  std::string cell(int name, int day) { return std::string(app.ws.cell(name, day), 11); }
  // Copies length raw bytes and does not stop at a terminator, so a test can ask for one byte more
  // than the text and check the zero after it.
  std::string field(int offset, int length) {
    return std::string(app.ws.headerField(offset), static_cast<size_t>(length));
  }

  // Runs the dialog on its own (not through the menu command); the script acts after start-up.
  bool run(std::function<void(FakeDialog&)> script) {
    // The script has to be queued before the dialog runs. No paint is sent, as these tests look at
    // controls and worksheet data only.
    host.expect([script](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      script(d);
    });
    return RunFormatDialog(app);
  }

  StartedApp s;
  App& app = s.app;
  // host and warnings refer to parts of s, so s has to be declared before them.
  test::FakeDialogHost& host = s.fakes.dialogs;
  std::vector<std::string>& warnings = s.fakes.boxes.warnings;
};

TEST_F(FormatDialogTest, StartsWithTheWorksheetsSettings) {
  app.ws.FieldSize = 2;
  // The title is written into the middle of its 60-character field; the edit shows it without the
  // surrounding spaces.
  std::memcpy(app.ws.headerField(header::kTitle) + 20, "NIGHT ROTA", 10);
  // Each footer takes 81 bytes, 80 characters and a terminator, so the second one begins at offset
  // 81. Unlike the title, footers appear with their padding.
  std::memcpy(app.ws.Footers->data() + 81, "Call 555", 8);
  run([](FakeDialog& d) {
    EXPECT_FALSE(d.isChecked(res::kFmtFieldSize1));
    EXPECT_TRUE(d.isChecked(res::kFmtFieldSize2));
    EXPECT_EQ(d.control(res::kFmtWeeks).limit, 2);
    EXPECT_EQ(d.text(res::kFmtWeeks), " 5");
    EXPECT_EQ(d.control(res::kFmtStartDate).limit, 11);
    EXPECT_EQ(d.text(res::kFmtStartDate), "05-Mar-1996");
    EXPECT_EQ(d.control(res::kFmtTitle).limit, 60);
    EXPECT_EQ(d.text(res::kFmtTitle), "NIGHT ROTA");
    EXPECT_EQ(d.control(res::kFmtFooter1).limit, 80);
    EXPECT_EQ(d.text(res::kFmtFooter1), std::string(80, ' '));
    EXPECT_EQ(d.text(res::kFmtFooter2), "Call 555" + std::string(72, ' '));
    d.click(res::kIdCancel);
  });
}

// firstLine quotes the number as the dialog read it, right-aligned to two places: 0 becomes " 0".
// Text without a number and an empty edit are read as 0 too.
struct BadWeeks {
  const char* typed;
  const char* firstLine;
};
void PrintTo(const BadWeeks& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class BadWeeksTest : public FormatDialogTest, public ::testing::WithParamInterface<BadWeeks> {};

TEST_P(BadWeeksTest, IsRefusedWithTwoLinesAndTheDialogStaysOpen) {
  addName("ANNE", false);
  // Keeping the pointer lets the test show that the row was not even reallocated, which comparing
  // the cells alone could not.
  const char* rowBefore = app.ws.row(0);
  bool result = run([](FakeDialog& d) {
    d.type(res::kFmtWeeks, GetParam().typed);
    d.click(res::kIdOk);
    EXPECT_FALSE(d.ended);
    d.click(res::kIdCancel);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(warnings,
            std::vector<std::string>{Warning(GetParam().firstLine, "valid range is 1 to 10")});
  EXPECT_EQ(app.ws.WeekCount, 5);
  EXPECT_EQ(app.ws.DayCount, 35);
  EXPECT_EQ(field(header::kWeeksText, 2), " 5");
  EXPECT_EQ(app.ws.row(0), rowBefore);
  EXPECT_EQ(app.ws.Altered, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, BadWeeksTest,
                         ::testing::Values(BadWeeks{"12", "12 weeks is wrong"},
                                           BadWeeks{"0", " 0 weeks is wrong"},
                                           BadWeeks{"-3", "-3 weeks is wrong"},
                                           BadWeeks{"ab", " 0 weeks is wrong"},
                                           BadWeeks{"", " 0 weeks is wrong"}));

TEST_F(FormatDialogTest, ShrinkingWeeksCutsRowsAndGrowingAddsBlankOrLabelDays) {
  addName("ANNE", false);
  addName("NIGHTS", true);
  addName("BOB", false);
  std::string firstDate(app.ws.dayDate(0), 11);

  auto setWeeks = [this](const char* weeks) {
    return run([weeks](FakeDialog& d) {
      d.type(res::kFmtWeeks, weeks);
      d.click(res::kIdOk);
    });
  };
  // Going from 35 to 21 days and back proves that the cut days are really gone: days 21 to 34 must
  // return blank and not with their old texts.
  ASSERT_TRUE(setWeeks("3"));
  EXPECT_EQ(app.ws.WeekCount, 3);
  EXPECT_EQ(app.ws.DayCount, 21);
  EXPECT_EQ(field(header::kWeeksText, 3), std::string(" 3\0", 3));
  EXPECT_EQ(app.ws.Altered, 1);

  ASSERT_TRUE(setWeeks("5"));
  EXPECT_EQ(app.ws.DayCount, 35);
  for (int n : {0, 2}) {
    for (int d = 0; d < 21; ++d) EXPECT_EQ(cell(n, d), CellText(d)) << n << "," << d;
    for (int d = 21; d < 35; ++d) EXPECT_EQ(cell(n, d), std::string(11, ' ')) << n << "," << d;
  }
  // The label row is filled out with tildes, not blanks, so a row that grows has to respect the
  // kind of its name.
  for (int d = 0; d < 35; ++d) EXPECT_EQ(cell(1, d), std::string(11, '~')) << d;
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(std::string(app.ws.dayDate(0), 11), firstDate);
}

TEST_F(FormatDialogTest, AFailedRowAllocationKeepsTheWorksheetAndTheDialogOpen) {
  addName("ANNE", false);
  addName("NIGHTS", true);
  addName("BOB", false);
  app.ws.HasFileName = 1;
  const char* rows[3] = {app.ws.row(0), app.ws.row(1), app.ws.row(2)};
  int rowRequests = 0;
  bool refuseSecond = true;
  app.memory.gate = [&](int request) {
    if (request != kMemoryRow) return true;
    // Counts row requests and refuses the second of them, when one replacement row has already
    // been granted. Once refuseSecond is false the count is no longer touched and further requests
    // succeed.
    return !(refuseSecond && ++rowRequests == 2);
  };

  bool result = run([&](FakeDialog& d) {
    d.type(res::kFmtWeeks, "3");
    d.click(res::kIdOk);
    EXPECT_FALSE(d.ended);
    EXPECT_EQ(warnings, std::vector<std::string>{Warning("Unable to allocate memory")});
    EXPECT_EQ(app.ws.DayCount, 35);
    EXPECT_EQ(app.ws.WeekCount, 5);
    EXPECT_EQ(app.ws.NameCount, 3);
    EXPECT_EQ(app.ws.Altered, 0);
    // Unchanged pointers for all three rows show that a failure halfway replaces none of them, not
    // even the one whose new row was available.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(app.ws.row(n), rows[n]);
    EXPECT_EQ(cell(2, 34), CellText(34));

    // With memory to spare the same OK goes through.
    refuseSecond = false;
    d.click(res::kIdOk);
  });
  EXPECT_TRUE(result);
  EXPECT_EQ(app.ws.DayCount, 21);
  EXPECT_EQ(cell(2, 20), CellText(20));
  EXPECT_EQ(app.ws.HasFileName, 1);
}

// after is the text once the button is released. Codes other than the two line codes leave it
// alone.
struct ArrowCase {
  const char* before;
  ScrollCode code;
  const char* after;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << '"' << c.before << "\" code " << static_cast<int>(c.code);
}

class WeekArrowTest : public FormatDialogTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(WeekArrowTest, StepsOnceWhenTheButtonIsReleased) {
  run([](FakeDialog& d) {
    d.type(res::kFmtWeeks, GetParam().before);
    // Held down: the arrow sends its code again and again, and nothing moves yet.
    d.events->onScroll(d, res::kFmtWeeksScroll, GetParam().code, 0);
    // Sending the code twice before the release checks that repeats do not add up: " 5" becomes "
    // 6" and not " 7".
    d.events->onScroll(d, res::kFmtWeeksScroll, GetParam().code, 0);
    EXPECT_EQ(d.text(res::kFmtWeeks), GetParam().before);
    d.events->onScroll(d, res::kFmtWeeksScroll, ScrollCode::EndScroll, 0);
    EXPECT_EQ(d.text(res::kFmtWeeks), GetParam().after);
    // A second release without a new code changes nothing.
    d.events->onScroll(d, res::kFmtWeeksScroll, ScrollCode::EndScroll, 0);
    EXPECT_EQ(d.text(res::kFmtWeeks), GetParam().after);
    d.click(res::kIdCancel);
  });
  // The arrows change only the edit's text; after Cancel the worksheet still has its five weeks.
  EXPECT_EQ(app.ws.WeekCount, 5);
}

// LineUp raises the number, unlike in the calendar, where it goes back a month. Steps stop at 10
// and at 1, but a typed -3 goes up by one to -2 and does not jump into the valid range. The result
// is always rewritten to two places, so "1" comes back as " 1".
INSTANTIATE_TEST_SUITE_P(Arrows, WeekArrowTest,
                         ::testing::Values(ArrowCase{" 5", ScrollCode::LineUp, " 6"},
                                           ArrowCase{" 5", ScrollCode::LineDown, " 4"},
                                           ArrowCase{"10", ScrollCode::LineUp, "10"},
                                           ArrowCase{"1", ScrollCode::LineDown, " 1"},
                                           ArrowCase{"9", ScrollCode::LineUp, "10"},
                                           ArrowCase{"-3", ScrollCode::LineUp, "-2"},
                                           ArrowCase{" 5", ScrollCode::PageUp, " 5"},
                                           ArrowCase{" 5", ScrollCode::ThumbTrack, " 5"}));

// weekday is the digit expected in the header, '6' for a Saturday; it is not looked at when stored
// is null.
struct DateCase {
  const char* typed;
  const char* stored;  // null when refused
  char weekday;
};
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class StartDateTest : public FormatDialogTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(StartDateTest, IsAcceptedUpToTheLastWeekThatHoldsTenWeeks) {
  const DateCase& c = GetParam();
  std::string before = field(header::kStartDate, 11);
  bool result = run([](FakeDialog& d) {
    d.type(res::kFmtStartDate, GetParam().typed);
    d.click(res::kIdOk);
    // A refused date leaves the dialog open, so the script has to close it itself.
    if (!d.ended) d.click(res::kIdCancel);
  });
  if (c.stored) {
    EXPECT_TRUE(result);
    EXPECT_TRUE(warnings.empty());
    // Twelve bytes take in the terminator after the eleven characters, in the header as well as in
    // the expected text.
    EXPECT_EQ(field(header::kStartDate, 12), std::string(c.stored, 12));
    EXPECT_EQ(std::string(app.ws.dayDate(0), 11), c.stored);
    EXPECT_EQ(app.ws.headerField(header::kStartWeekday)[0], c.weekday);
  } else {
    EXPECT_FALSE(result);
    EXPECT_EQ(warnings, std::vector<std::string>{Warning("Date is invalid")});
    EXPECT_EQ(field(header::kStartDate, 11), before);
  }
}

// The limit is counted in whole weeks from Sunday. 29 October 2072 is a Saturday in the week of
// the 23rd, and ten weeks from there end on 31 December. The 30th starts the next week and is
// refused, although the five weeks in force would end on 3 December.
INSTANTIATE_TEST_SUITE_P(
    Dates, StartDateTest,
    ::testing::Values(DateCase{"29-Oct-2072", "29-Oct-2072", '6'},
                      DateCase{"30-Oct-2072", nullptr, 0}, DateCase{"31-Dec-2072", nullptr, 0},
                      DateCase{"01-jan-2000", "01-Jan-2000", '6'},
                      DateCase{"31-Apr-1990", nullptr, 0}, DateCase{"31-Dec-1983", nullptr, 0},
                      DateCase{"05-Mar-96", nullptr, 0}, DateCase{"", nullptr, 0}));

TEST_F(FormatDialogTest, ANewStartDateRelabelsTheDaysWithoutMovingCells) {
  addName("ANNE", false);
  run([](FakeDialog& d) {
    d.type(res::kFmtStartDate, "27-Feb-1988");
    d.click(res::kIdOk);
  });
  // 1988 is a leap year, so day 2 after 27 February is the 29th and day 3 is 1 March. The cells
  // stay at their day index and simply get a new date.
  EXPECT_EQ(std::string(app.ws.dayDate(2), 11), "29-Feb-1988");
  EXPECT_EQ(std::string(app.ws.dayDate(3), 11), "01-Mar-1988");
  EXPECT_EQ(cell(0, 3), CellText(3));
}

TEST_F(FormatDialogTest, AWeekChangeStaysWhenTheDateThatFollowsIsRefused) {
  addName("ANNE", false);
  bool result = run([this](FakeDialog& d) {
    d.type(res::kFmtWeeks, "3");
    d.type(res::kFmtStartDate, "31-Dec-2072");
    d.click(res::kIdOk);
    EXPECT_FALSE(d.ended);
    // The rows have already been cut to 21 days when the date is refused, and the Cancel that
    // follows does not bring them back. The false result therefore does not mean that the
    // worksheet is unchanged.
    EXPECT_EQ(app.ws.DayCount, 21);
    d.click(res::kIdCancel);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(warnings, std::vector<std::string>{Warning("Date is invalid")});
  EXPECT_EQ(app.ws.WeekCount, 3);
  EXPECT_EQ(app.ws.DayCount, 21);
}

struct TitleCase {
  std::string typed;
  std::string stored;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class TitleTest : public FormatDialogTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTest, IsCentredInSixtyCharactersAndShownTrimmed) {
  run([](FakeDialog& d) {
    d.type(res::kFmtTitle, GetParam().typed);
    d.click(res::kIdOk);
  });
  // Guards the table itself: an expected text of the wrong width would make the comparison below
  // misleading.
  ASSERT_EQ(GetParam().stored.size(), 60u);
  EXPECT_EQ(field(header::kTitle, 61), GetParam().stored + '\0');
  // Storing sixty spaces over a title that is already blank is no change, so Altered stays 0 in
  // that case.
  EXPECT_EQ(app.ws.Altered, GetParam().stored == std::string(60, ' ') ? 0 : 1);

  std::string shown;
  // A second run reads the stored title back and shows that the centring spaces are removed again
  // for editing.
  run([&shown](FakeDialog& d) {
    shown = d.text(res::kFmtTitle);
    d.click(res::kIdCancel);
  });
  std::string trimmed = GetParam().typed;
  // toupper() needs a value in the range of unsigned char, hence the inner cast.
  for (char& c : trimmed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(shown, trimmed);
}

// When the spare space is odd, the additional blank goes to the right: "ABC" leaves 57, split into
// 28 and 29. A title of 60 characters fills the field without padding.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    ::testing::Values(TitleCase{"rota", std::string(28, ' ') + "ROTA" + std::string(28, ' ')},
                      TitleCase{"ABC", std::string(28, ' ') + "ABC" + std::string(29, ' ')},
                      TitleCase{std::string(60, 'X'), std::string(60, 'X')},
                      TitleCase{"", std::string(60, ' ')}));

TEST_F(FormatDialogTest, TheTitleEditTypesInCapitals) {
  const DialogTemplate& t = res::FormatDialog();
  // Goes through the template's edits so that the title alone may force capitals; footers and
  // dates keep their case.
  for (const ControlTemplate& c : t.controls) {
    if (c.kind == ControlKind::Edit) {
      EXPECT_EQ(c.upperCase, c.id == res::kFmtTitle) << c.id;
    }
  }
}

TEST_F(FormatDialogTest, FootersArePaddedToEightyCharacters) {
  run([](FakeDialog& d) {
    d.type(res::kFmtFooter1, "Night shift starts 22:00");
    d.click(res::kIdOk);
  });
  // The typed text has 24 characters, so 56 spaces fill it up to 80 before the terminator. The
  // second footer, at offset 81, must stay blank.
  EXPECT_EQ(std::string(app.ws.Footers->data(), 81),
            "Night shift starts 22:00" + std::string(56, ' ') + '\0');
  EXPECT_EQ(std::string(app.ws.Footers->data() + 81, 81), std::string(80, ' ') + '\0');
  EXPECT_EQ(app.ws.Altered, 1);
}

TEST_F(FormatDialogTest, OkWithoutChangesLeavesAlteredToTheMenuCommand) {
  addName("ANNE", false);
  auto pressOk = [](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.click(res::kIdOk);
  };
  host.expect(pressOk);
  // Run directly, an OK without edits leaves Altered at 0. The same OK through the menu command
  // sets it to 1, so that mark comes from the command and not from the dialog.
  EXPECT_TRUE(RunFormatDialog(app));
  EXPECT_EQ(app.ws.Altered, 0);

  host.expect(pressOk);
  DispatchCommand(app, res::kCmdFormat);
  EXPECT_EQ(app.ws.Altered, 1);
  EXPECT_EQ(cell(0, 0), CellText(0));
}

TEST_F(FormatDialogTest, HelpOpensItsPageAndLeavesTheDialogOpen) {
  run([](FakeDialog& d) {
    d.click(res::kFmtHelp);
    EXPECT_FALSE(d.ended);
    d.click(res::kIdCancel);
  });
  EXPECT_EQ(s.fakes.help.opened, std::vector<int>{102});
}

TEST_F(FormatDialogTest, TheCalendarFillsTheDateEditButOnlyOkStoresIt) {
  bool result = run([this](FakeDialog& d) {
    // The script for the calendar is queued while the format dialog's own script is running, and
    // it has to be there before the calendar button is clicked.
    host.expect([](FakeDialog& c, DialogEvents& e) {
      e.onInit(c);
      e.onButtonUp(c, {30, 55}, {});  // cell 0: Sunday 25-Feb-1996
      c.click(res::kCalSelectDate);
    });
    d.click(res::kFmtCalendar);
    EXPECT_EQ(d.text(res::kFmtStartDate), "25-Feb-1996");
    // Choosing a date fills only the edit; the header still holds the old start date until OK.
    EXPECT_EQ(field(header::kStartDate, 11), "05-Mar-1996");

    host.expect([](FakeDialog& c, DialogEvents& e) {
      e.onInit(c);
      // Selects another date and then cancels, so the edit keeping 20 March shows that a mere
      // selection does not travel back.
      e.onButtonUp(c, {30, 55}, {});
      c.click(res::kIdCancel);
    });
    d.type(res::kFmtStartDate, "20-Mar-1996");
    d.click(res::kFmtCalendar);
    EXPECT_EQ(d.text(res::kFmtStartDate), "20-Mar-1996");
    d.type(res::kFmtStartDate, "25-Feb-1996");
    d.click(res::kIdOk);
  });
  EXPECT_TRUE(result);
  EXPECT_EQ(host.shown,
            (std::vector<std::string>{"format_dialog", "calendar_dialog", "calendar_dialog"}));
  EXPECT_EQ(field(header::kStartDate, 11), "25-Feb-1996");
}

// The menu command around the dialog.
class FormatCommandTest : public FormatDialogTest {
 protected:
  // Gives position and edit buffer values that differ from the reset state, otherwise the tests
  // could not tell a reset from doing nothing.
  void SetUp() override {
    addName("ANNE", false);
    addName("NIGHTS", true);
    app.view.SelectorName = 1;
    app.view.SelectorDay = 9;
    app.view.FirstVisibleName = 1;
    app.view.FirstVisibleDay = 7;
    std::memcpy(app.ws.EditBuffer.data(), "EARLY      ", 11);
  }
  void command(std::function<void(FakeDialog&)> script) {
    host.expect([script](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      script(d);
    });
    DispatchCommand(app, res::kCmdFormat);
    // Painting is carried out after the command, so the repaint count covers what the command
    // asked for.
    PaintPendingDamage(app);
  }
  test::FakeWindow& window = s.fakes.window;
};

TEST_F(FormatCommandTest, ResetsThePositionBufferScrollRangeAndRepaints) {
  command([this](FakeDialog& d) {
    // Checked while the dialog is open: the position is already back at the start before the user
    // has decided anything.
    EXPECT_EQ(app.view.SelectorName, 0);
    EXPECT_EQ(app.view.SelectorDay, 0);
    EXPECT_EQ(app.view.FirstVisibleName, 0);
    EXPECT_EQ(app.view.FirstVisibleDay, 0);
    d.type(res::kFmtWeeks, "2");
    d.click(res::kIdOk);
  });
  EXPECT_EQ(std::string(app.ws.EditBuffer.data(), 12), std::string(11, ' ') + '\0');
  EXPECT_EQ(window.horizontal.minimum, 0);
  // The horizontal range follows the new number of days, two weeks of seven.
  EXPECT_EQ(window.horizontal.maximum, 14);
  EXPECT_EQ(window.fullRepaints, 1);
}

TEST_F(FormatCommandTest, CancelStillResetsButLeavesAlteredAlone) {
  command([](FakeDialog& d) { d.click(res::kIdCancel); });
  EXPECT_EQ(app.ws.Altered, 0);
  EXPECT_EQ(app.ws.EditBuffer[0], ' ');
  // The range is set after Cancel as well, from the unchanged 35 days.
  EXPECT_EQ(window.horizontal.maximum, 35);
  EXPECT_EQ(window.fullRepaints, 1);
}

TEST_F(FormatCommandTest, IsRefusedWhileABlockIsTagged) {
  app.view.BlockTagged = 1;
  // Dispatched without a queued script, since no dialog may open. Position and buffer must keep
  // their SetUp values, so the check for a tagged block has to come before the reset.
  DispatchCommand(app, res::kCmdFormat);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(app.view.SelectorDay, 9);
  EXPECT_EQ(app.ws.EditBuffer[0], 'E');
  EXPECT_EQ(window.fullRepaints, 0);
}

// marks tells whether filled person cells are expected to turn into "#".
struct FieldSizeCase {
  int16_t before;
  int click;  // radio button pressed, or Cancel
  int16_t after;
  bool marks;
};
void PrintTo(const FieldSizeCase& c, std::ostream* os) {
  *os << "from " << c.before << " pressing " << c.click;
}

class FieldSizeTest : public FormatCommandTest,
                      public ::testing::WithParamInterface<FieldSizeCase> {};

TEST_P(FieldSizeTest, TurnsCellsIntoMarksOnlyWhenSwitchedToZero) {
  const FieldSizeCase& c = GetParam();
  app.ws.FieldSize = c.before;
  // The size exists twice, as a number and as a digit in the header, and both must agree before
  // the dialog starts.
  app.ws.headerField(header::kFieldSizeDigit)[0] = static_cast<char>('0' + c.before);
  // This cell has text but begins with a space, and it must keep its content even when the others
  // become marks.
  std::memcpy(app.ws.cell(0, 1), " X         ", 11);
  command([](FakeDialog& d) {
    d.click(GetParam().click);
    // Cancel has already ended the dialog, so OK is pressed only after a radio button.
    if (!d.ended) d.click(res::kIdOk);
  });
  EXPECT_EQ(app.ws.FieldSize, c.after);
  EXPECT_EQ(app.ws.headerField(header::kFieldSizeDigit)[0], '0' + c.after);
  EXPECT_EQ(cell(0, 0), c.marks ? "#" + std::string(10, ' ') : CellText(0));
  EXPECT_EQ(cell(0, 1), " X         ");
  EXPECT_EQ(cell(1, 0), std::string(11, '~'));
}

// Only a change from another size to 0 makes marks; choosing 0 when it is already 0 leaves the
// texts alone, as do switches to 2 or 3.
INSTANTIATE_TEST_SUITE_P(Modes, FieldSizeTest,
                         ::testing::Values(FieldSizeCase{2, res::kFmtFieldSize0, 0, true},
                                           FieldSizeCase{3, res::kFmtFieldSize0, 0, true},
                                           FieldSizeCase{0, res::kFmtFieldSize0, 0, false},
                                           FieldSizeCase{0, res::kFmtFieldSize3, 3, false},
                                           FieldSizeCase{1, res::kFmtFieldSize2, 2, false},
                                           FieldSizeCase{2, res::kIdCancel, 2, false}));

}  // namespace
}  // namespace dl
