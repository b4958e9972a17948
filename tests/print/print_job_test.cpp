/*
 * Runs whole print jobs on fake dialogs, message boxes and a fake printer, then reads back what
 * each of them recorded. A test sets up the worksheet, the printer settings and a script for the
 * weeks dialog before it calls PrintJob, because the script runs inside that call. A job can pass
 * through the weeks dialog, the printer dialog, a check of the page and the modeless cancel
 * dialog, and the tests stop it at each of these points. The fakes keep their records from job to
 * job, so tests with several jobs clear them or note the job count first.
 */
#include "print/print_job.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Gives each test a newly started app with its own fakes. The app and fakes members are references
// into started, so started has to stay declared ahead of them.
class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest() {
    // With a Sunday start the calendar has as many rows as the worksheet has weeks: five weeks
    // give the Sundays 07-Jan to 04-Feb. A midweek start would add a row.
    SetStartDate(app, "07-Jan-1996");  // a Sunday
    setWeeks(5);
  }
  // Looks through every dialog recorded since the list was last cleared, not just the latest
  // job's. A test that asks about one job out of several clears the list first.
  bool shown(std::string_view name) const {
    const auto& s = fakes.dialogs.shown;
    return std::find(s.begin(), s.end(), name) != s.end();
  }
  // Gives the worksheet a number of weeks and that many people working every day.
  void setWeeks(int weeks, int people = 1) {
    Worksheet& ws = app.ws;
    // The rows are emptied and the name count set to zero before names are added, so the new
    // people start again at row 0 and p is the row SetCell fills.
    for (auto& row : *ws.Rows) row.reset();
    ws.NameCount = 0;
    SetWeekCount(app, weeks);
    for (int p = 0; p < people; ++p) {
      AddName(app, "P" + std::to_string(p));
      // DayCount is read after SetWeekCount has changed it, so every day is filled: five weeks
      // give each person 35 entries.
      for (int d = 0; d < ws.DayCount; ++d) SetCell(app, p, d, "D");
    }
  }
  // Jobs are numbered from 0 in the order they were opened. at() throws when there is no such job,
  // so a job that never started fails the test instead of reading past the list.
  FakePrintRecord& job(size_t i = 0) { return *fakes.printing.jobs.at(i); }

  StartedApp started;
  App& app = started.app;
  FakePlatform& fakes = started.fakes;
};

TEST_F(PrintJobTest, WhenTheWeeksDialogIsShown) {
  struct Case {
    int weeks, style, fieldSize;
    bool dialog;
  } cases[] = {
      {1, kPrintMasterCalendar, 1, false},     {1, kPrintMasterMatrix, 2, false},
      {5, kPrintMasterMatrix, 0, false},       {5, kPrintMasterMatrix, 1, false},
      {5, kPrintMasterCalendar, 1, true},      {5, kPrintMasterCalendar, 0, true},
      {2, kPrintMasterMatrix, 2, true},        {5, kPrintMasterMatrix, 3, true},
      {5, kPrintIndividualCalendar, 3, false}, {5, kPrintIndividualList, 3, false},
      {5, kPrintLoadingByDay, 3, false},       {5, kPrintLoadingByPerson, 3, false},
  };
  // The cases show that the calendar asks as soon as there is more than one week, at either field
  // size tried. The matrix prints five weeks unasked at field sizes 0 and 1, but asks at size 2
  // with two weeks. The individual and loading styles do not ask even with five weeks.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.weeks << " weeks, style " << c.style << ", field size " << c.fieldSize);
    setWeeks(c.weeks);
    app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    // Both lists are cleared for each case, since shown() must see this job only and exactly one
    // job is expected below.
    fakes.dialogs.shown.clear();
    fakes.printing.jobs.clear();
    // The weeks dialog, when it comes, prints what it offers.
    fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
      // The script raises the init event itself. This comes before the click, so OK acts on a
      // dialog that has been set up.
      e.onInit(d);
      d.click(res::kIdOk);
    });
    PrintJob(PrintJobContextOf(app), c.style);
    EXPECT_EQ(shown("weeks_to_print"), c.dialog);
    // Without a dialog the queued script is still waiting. It is dropped here so that it cannot
    // answer the dialog of a later case.
    if (!c.dialog) fakes.dialogs.scripts.clear();
    // Every job reaches the printer dialog and its document.
    ASSERT_EQ(fakes.printing.jobs.size(), 1u);
    EXPECT_THAT(job().calls, Contains("startDoc DUTYLOOM"));
    EXPECT_TRUE(job().released);
  }
}

// Ten weeks from Wednesday 10-Jan end on Tuesday 19-Mar. The calendar counts from the Sunday
// before, 07-Jan, and needs an eleventh row for the week of 17-Mar. The matrix counts from the
// start date itself, so its tenth row begins 63 days later, on 13-Mar.
TEST_F(PrintJobTest, WeekRowsAreSundaysForTheCalendarAndFirstDaysForTheMatrix) {
  SetStartDate(app, "10-Jan-1996");  // a Wednesday
  setWeeks(10);
  struct Case {
    int style, fieldSize, rows;
    const char* first;
    const char* last;
  } cases[] = {{kPrintMasterCalendar, 1, 11, "07-Jan-1996", "17-Mar-1996"},
               {kPrintMasterMatrix, 2, 10, "10-Jan-1996", "13-Mar-1996"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    fakes.dialogs.expect([&c](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      // The loop covers all the rows the dialog has, so the rows past the last week are proved
      // disabled and unchecked too.
      for (int row = 0; row < res::kWeeksRows; ++row) {
        bool listed = row < c.rows;
        EXPECT_EQ(d.control(res::kWeeksFirstPrint + row).enabled, listed) << row;
        EXPECT_EQ(d.control(res::kWeeksFirstOmit + row).enabled, listed) << row;
        EXPECT_EQ(d.isChecked(res::kWeeksFirstPrint + row), listed) << row;
        EXPECT_FALSE(d.isChecked(res::kWeeksFirstOmit + row));
      }
      EXPECT_EQ(d.text(res::kWeeksFirstPrint), c.first);
      EXPECT_EQ(d.text(res::kWeeksFirstPrint + c.rows - 1), c.last);
      d.click(res::kIdCancel);
    });
    PrintJob(PrintJobContextOf(app), c.style);
    // An empty script list proves that the dialog came up. Without this check a job that skipped
    // the dialog would pass, as the expectations in the script would not have run.
    EXPECT_TRUE(fakes.dialogs.scripts.empty());
  }
}

TEST_F(PrintJobTest, OmitAndPrintChooseTheWeekMask) {
  setWeeks(5);
  // act holds the clicks made after init, and sundays the week dates expected on paper. When
  // printed is false the job must end before the printer dialog.
  struct Case {
    const char* what;
    std::function<void(FakeDialog&)> act;
    bool printed;
    std::vector<std::string> sundays;
  } cases[] = {
      {"all printed",
       [](FakeDialog& d) { d.click(res::kIdOk); },
       true,
       {"07-Jan-1996", "14-Jan-1996", "21-Jan-1996", "28-Jan-1996", "04-Feb-1996"}},
      {"two omitted",
       [](FakeDialog& d) {
         // Rows count from 0, so omitting rows 1 and 3 drops 14-Jan and 28-Jan and leaves three
         // Sundays.
         d.click(res::kWeeksFirstOmit + 1);
         d.click(res::kWeeksFirstOmit + 3);
         d.click(res::kIdOk);
       },
       true,
       {"07-Jan-1996", "21-Jan-1996", "04-Feb-1996"}},
      {"All under Omit, then one row printed",
       [](FakeDialog& d) {
         d.click(res::kWeeksOmitAll);
         for (int row = 0; row < 5; ++row) {
           EXPECT_TRUE(d.isChecked(res::kWeeksFirstOmit + row));
           EXPECT_FALSE(d.isChecked(res::kWeeksFirstPrint + row));
         }
         // Print on a single row takes back the omission for that row alone, so only 21-Jan is
         // left.
         d.click(res::kWeeksFirstPrint + 2);
         d.click(res::kIdOk);
       },
       true,
       {"21-Jan-1996"}},
      {"All under Omit, All under Print",
       [](FakeDialog& d) {
         d.click(res::kWeeksOmitAll);
         d.click(res::kWeeksPrintAll);
         EXPECT_FALSE(d.isChecked(res::kWeeksFirstOmit + 4));
         EXPECT_TRUE(d.isChecked(res::kWeeksFirstPrint + 4));
         EXPECT_FALSE(d.control(res::kWeeksFirstPrint + 5).checked);  // unlisted rows stay
         d.click(res::kIdOk);
       },
       true,
       {"07-Jan-1996", "14-Jan-1996", "21-Jan-1996", "28-Jan-1996", "04-Feb-1996"}},
      {"every row omitted",
       [](FakeDialog& d) {
         // OK with no week left ends like Cancel: no printer dialog and no job.
         d.click(res::kWeeksOmitAll);
         d.click(res::kIdOk);
       },
       false,
       {}},
      {"Cancel", [](FakeDialog& d) { d.click(res::kIdCancel); }, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes.printing.jobs.clear();
    fakes.printing.dialogsShown = 0;
    fakes.dialogs.shown.clear();
    fakes.dialogs.expect([&c](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      c.act(d);
    });
    PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
    EXPECT_EQ(fakes.printing.dialogsShown, c.printed ? 1 : 0);
    EXPECT_EQ(shown("cancel_print_dialog"), c.printed);
    // A case that prints nothing has opened no job, so job() below would throw.
    if (!c.printed) continue;
    std::vector<std::string> sundays;
    for (const DrawOp& op : job().log.ops) {
      // Picks the week dates out of all the text drawn: they start at 75 from the left, are 11
      // characters long and have a dash third, as in 07-Jan-1996. The length is tested first,
      // which keeps text[2] inside the string.
      if (op.kind == DrawOp::Text && op.rect.left == 75 && op.text.size() == 11 &&
          op.text[2] == '-') {
        sundays.push_back(op.text);
      }
    }
    EXPECT_EQ(sundays, c.sundays);
  }
}

TEST_F(PrintJobTest, WeeksHelpOpensItsPage) {
  setWeeks(3);
  fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.click(res::kWeeksHelp);
    // Help does not end the dialog, so the script still has to cancel it.
    d.click(res::kIdCancel);
  });
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  EXPECT_THAT(fakes.help.opened, ElementsAre(123));
}

TEST_F(PrintJobTest, CancelInThePrintDialogOpensNothingMore) {
  setWeeks(1);
  // The printer dialog takes its answers from this list, and false stands for Cancel. No job is
  // opened then, and the main window is never disabled.
  fakes.printing.answers = {false};
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  EXPECT_EQ(fakes.printing.dialogsShown, 1);
  EXPECT_TRUE(fakes.printing.jobs.empty());
  EXPECT_FALSE(shown("cancel_print_dialog"));
  EXPECT_THAT(fakes.window.enableHistory, IsEmpty());
}

TEST_F(PrintJobTest, TheMatrixRefusesAPrinterThatCannotTurn) {
  setWeeks(1);
  app.ws.FieldSize = 0;
  // The settings in next go to the printers opened from here on. The refused job still gets a
  // record, but with no calls in it, because the check comes before the document is started.
  fakes.printing.next.canRotate = false;
  PrintJob(PrintJobContextOf(app), kPrintMasterMatrix);
  EXPECT_THAT(fakes.boxes.warnings,
              ElementsAre(StartsWith("Printer does not support\r\nrotated printing")));
  EXPECT_THAT(job().calls, IsEmpty());
  EXPECT_TRUE(job().released);
  EXPECT_FALSE(shown("cancel_print_dialog"));

  // A printer that turns is turned before anything else, and the next job starts portrait.
  fakes.printing.next.canRotate = true;
  PrintJob(PrintJobContextOf(app), kPrintMasterMatrix);
  EXPECT_EQ(job(1).calls.front(), "landscape");
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  // Turning the page belongs to one job: the calendar printed after a landscape matrix gets a
  // printer that is upright again.
  EXPECT_FALSE(job(2).landscape);
}

TEST_F(PrintJobTest, TheCancelDialogNamesThePrinterOrDiskFile) {
  struct Case {
    bool toFile;
    const char* text;
  } cases[] = {{false, "Office Laser"}, {true, "Disk File"}};
  setWeeks(1);
  for (const Case& c : cases) {
    fakes.printing.next.toFile = c.toFile;
    // The file name is set in both cases, so toFile alone decides which text the dialog shows.
    fakes.printing.next.file = "/home/ward/roster.pdf";
    std::string seen;
    // The dialog exists only while the job runs, so its text is copied out during a pump. After
    // PrintJob returns there is nothing left to read.
    fakes.dialogs.onPump = [&] {
      // A failed ASSERT leaves only this lambda, which is enough to keep back() from being called
      // on an empty list.
      ASSERT_FALSE(fakes.dialogs.modeless.empty());
      seen = fakes.dialogs.modeless.back()->text(res::kPrintDeviceText);
    };
    PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
    EXPECT_EQ(seen, c.text);
    EXPECT_TRUE(fakes.dialogs.modeless.empty());  // gone after the job
  }
}

TEST_F(PrintJobTest, TheCancelDialogIsCentredThenShownOverADisabledMainWindow) {
  setWeeks(1);
  fakes.window.frame = {100, 50, 1100, 800};   // 1001 x 751 counted with both edges
  fakes.dialogs.hiddenFrameSize = {240, 110};  // 241 x 111
  Rect shownAt;
  bool visible = false, enabled = true;
  int moves = 0;
  fakes.dialogs.onPump = [&] {
    FakeDialog* d = fakes.dialogs.modeless.back();
    shownAt = d->shownAt;
    visible = d->visible;
    moves = d->moves;
    enabled = fakes.window.enabled;
  };
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  EXPECT_TRUE(visible);
  EXPECT_EQ(moves, 1);
  // Half the spare room on each axis is added to the window's corner: (1001 - 241) / 2 = 380
  // across and (751 - 111) / 2 = 320 down. From 100, 50 that puts the dialog at 480, 370 to 720,
  // 480.
  EXPECT_EQ(shownAt, (Rect{100 + 380, 50 + 320, 100 + 380 + 240, 50 + 320 + 110}));
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(fakes.window.enabled);
  // The window is disabled once and enabled once. A second pair, or a missing true, would show
  // here although the final state looked right.
  EXPECT_THAT(fakes.window.enableHistory, ElementsAre(false, true));
}

TEST_F(PrintJobTest, AnyCommandInTheCancelDialogStopsTheJob) {
  // Ten weeks of a busy worksheet run to several pages.
  setWeeks(10, 30);
  for (int command : {res::kIdCancel, res::kIdOk}) {  // the button or Escape, and Enter
    SCOPED_TRACE(command);
    fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      d.click(res::kIdOk);
    });
    // The job list is not cleared in this test, so its length before the call is the index of the
    // job about to start.
    size_t before = fakes.printing.jobs.size();
    // The user acts once the first page is done: the second time the job lets the dialog in.
    int pumps = 0;
    fakes.dialogs.onPump = [&] {
      if (++pumps == 2) fakes.dialogs.modeless.back()->click(command);
    };
    PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
    FakePrintRecord& r = job(before);
    // The first page was ended and the job dropped; no page followed and nothing more was
    // drawn, although the style ran to its end.
    EXPECT_EQ(r.pages(), 1);
    size_t drawnOnFirstPage = r.log.ops.size();
    EXPECT_THAT(r.calls, ElementsAre("startDoc DUTYLOOM", "startPage", "endPage", "abort"));
    EXPECT_EQ(r.log.ops.size(), drawnOnFirstPage);
    // The pen chosen last is as wide as the first one, so a dropped job still hands back the pen
    // it found.
    EXPECT_EQ(r.log.pens.back().width, r.log.pens.front().width);
    EXPECT_TRUE(fakes.window.enabled);
    // Stopping a job is the user's own choice and brings no message, unlike an output that fails.
    EXPECT_TRUE(fakes.boxes.warnings.empty());
  }
  // The next job prints all its pages.
  fakes.dialogs.onPump = nullptr;
  fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    d.click(res::kIdOk);
  });
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  // The two stopped jobs are 0 and 1, which makes this one job 2. It shows that a stop does not
  // carry over to the next job.
  EXPECT_GT(job(2).pages(), 1);
  EXPECT_EQ(job(2).calls.back(), "endDoc");
}

// Each pair of heights sits one millimetre either side of the limit: 96 mm is the least for field
// size 0, and 100 mm for sizes 1 and 3.
TEST_F(PrintJobTest, ThePageMustHoldABlockStart) {
  struct Case {
    int fieldSize, heightMm;
    bool printed;
  } cases[] = {{0, 95, false}, {0, 96, true},  {1, 99, false},
               {1, 100, true}, {3, 99, false}, {3, 100, true}};
  setWeeks(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fieldSize << " " << c.heightMm);
    app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    fakes.printing.next.heightMm = c.heightMm;
    fakes.boxes.warnings.clear();
    fakes.dialogs.shown.clear();
    size_t before = fakes.printing.jobs.size();
    PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
    FakePrintRecord& r = job(before);
    if (c.printed) {
      EXPECT_THAT(fakes.boxes.warnings, IsEmpty());
      EXPECT_EQ(r.calls.back(), "endDoc");
      EXPECT_GE(r.pages(), 1);
    } else {
      EXPECT_THAT(fakes.boxes.warnings,
                  ElementsAre(StartsWith("Printable area is too small\r\nfor this print style")));
      // A refused job has a record without calls, so the warning came before startDoc and before
      // the cancel dialog.
      EXPECT_THAT(r.calls, IsEmpty());
      EXPECT_FALSE(shown("cancel_print_dialog"));
    }
  }
}

// The three failures end differently. A document or page that does not start is aborted, and the
// failed page gets no endPage. When endDoc itself fails, no abort follows it.
TEST_F(PrintJobTest, AnOutputThatCannotBeWrittenIsReported) {
  setWeeks(1);
  struct Case {
    const char* what;
    std::function<void(FakePrinterSettings&)> set;
    std::vector<std::string> calls;
  } cases[] = {
      {"document",
       [](FakePrinterSettings& s) { s.failStartDocument = true; },
       {"startDoc DUTYLOOM", "abort"}},
      {"page",
       [](FakePrinterSettings& s) { s.failStartPage = 1; },
       {"startDoc DUTYLOOM", "startPage", "abort"}},
      {"end",
       [](FakePrinterSettings& s) { s.failEndDocument = true; },
       {"startDoc DUTYLOOM", "startPage", "endPage", "endDoc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from default settings keeps the failure set by one case out of the next.
    fakes.printing.next = FakePrinterSettings{};
    fakes.printing.next.toFile = true;
    fakes.printing.next.file = "/srv/readonly/roster.pdf";
    c.set(fakes.printing.next);
    fakes.boxes.warnings.clear();
    size_t before = fakes.printing.jobs.size();
    PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
    EXPECT_EQ(job(before).calls, c.calls);
    // The message gives the file name without its directory, so /srv/readonly/roster.pdf is
    // reported as roster.pdf.
    EXPECT_THAT(fakes.boxes.warnings,
                ElementsAre(StartsWith("unable to write file\r\nroster.pdf")));
    EXPECT_TRUE(fakes.window.enabled);
    EXPECT_TRUE(fakes.dialogs.modeless.empty());
  }
}

// A worksheet without a file gives untitled.pdf in the home directory. Otherwise the worksheet's
// own path is kept and its extension replaced. In /data/v1.2/ward7 the only dot is in a directory
// name, so nothing is cut and .pdf is added.
TEST_F(PrintJobTest, PrintingToAFileProposesTheWorksheetsName) {
  setWeeks(1);
  fakes.files.env["HOME"] = "/home/ward";
  // Every printer dialog is cancelled, as the name is proposed before the answer and no printing
  // is needed.
  fakes.printing.answers = {false, false, false};
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  app.WorksheetFile->fileName = "/data/rosters/ward7.qd_";
  app.ws.HasFileName = 1;
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  app.WorksheetFile->fileName = "/data/v1.2/ward7";
  PrintJob(PrintJobContextOf(app), kPrintMasterCalendar);
  EXPECT_THAT(
      fakes.printing.suggestions,
      ElementsAre("/home/ward/untitled.pdf", "/data/rosters/ward7.pdf", "/data/v1.2/ward7.pdf"));
}

// With nullptr as its last argument PrintDocument shows no dialogs and leaves the main window
// alone.
TEST_F(PrintJobTest, TheNoDialogPrintUsesAFreshPrinterAndAllWeeks) {
  setWeeks(5);
  std::unique_ptr<PrintDevice> device = fakes.printing.openPrinter("/tmp/out.pdf");
  EXPECT_EQ(PrintDocument(PrintSourceOf(app), *device, kPrintMasterCalendar, kAllWeeks, nullptr),
            PrintOutcome::Printed);
  EXPECT_THAT(fakes.dialogs.shown, IsEmpty());
  EXPECT_THAT(fakes.window.enableHistory, IsEmpty());
  int bands = 0;
  // The comparison adds one for each rectangle drawn. Five weeks with none masked out must give
  // five.
  for (const DrawOp& op : job().log.ops) bands += op.kind == DrawOp::Rectangle;
  EXPECT_EQ(bands, 5);
  EXPECT_EQ(job().calls.back(), "endDoc");
  // A second document goes to a fresh printer of its own: the one person's 35 entries give
  // the list style one page there.
  std::unique_ptr<PrintDevice> other = fakes.printing.openPrinter("/tmp/other.pdf");
  EXPECT_EQ(PrintDocument(PrintSourceOf(app), *other, kPrintIndividualList, kAllWeeks, nullptr),
            PrintOutcome::Printed);
  EXPECT_EQ(job(1).pages(), 1);
  EXPECT_EQ(job(1).calls.back(), "endDoc");
}

// Only two answers are queued because the middle command must not reach the printer dialog: the
// count stays at 1 while a block is tagged and goes to 2 once the tag is gone.
TEST_F(PrintJobTest, ThePrintMenuRunsTheJobUnlessABlockIsTagged) {
  setWeeks(1);
  fakes.printing.answers = {false, false};
  DispatchCommand(app, res::kCmdPrintMasterCalendar);
  EXPECT_EQ(fakes.printing.dialogsShown, 1);
  app.view.BlockTagged = 1;
  DispatchCommand(app, res::kCmdPrintLoadingByPerson);
  EXPECT_EQ(fakes.printing.dialogsShown, 1);
  app.view.BlockTagged = 0;
  DispatchCommand(app, res::kCmdPrintLoadingByPerson);
  EXPECT_EQ(fakes.printing.dialogsShown, 2);
}

}  // namespace
}  // namespace dl::test
