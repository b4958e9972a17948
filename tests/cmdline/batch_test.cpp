// Batch mode over the fakes: what it writes, what it refuses, and that it never touches the
// worksheet file.
#include "cmdline/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "files/file_object.h"
#include "files/files_fixture.h"
#include "files/worksheet_io.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/private_profile.h"
#include "print/print_page.h"
#include "shell/settings.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"

namespace dl::test {
namespace {

// The constructor of BatchRun makes /plans, and the tests add the file themselves. The path sorts
// after everything under /out, so it stands last wherever a test lists all paths in order.
constexpr const char* kWorksheet = "/plans/june.QD_";

// One batch run over fakes of its own. A test first arranges files, settings, clock or printer in
// fakes, then calls run() once, then looks at what the fakes recorded. Failures set with failOn
// must be arranged before run(), because they count the calls of one operation, such as the second
// Write.
struct BatchRun {
  // /out and /plans are there before the run, but /out/cal is not, so a test that sends calendars
  // there without adding it also goes through the making of the directory.
  BatchRun() {
    fakes.files.directories["/plans"] = true;
    fakes.files.directories["/out"] = true;
  }

  // The arguments go through the real parser, so a test covers the options' spelling as well. The
  // check on the action is an EXPECT because a fatal ASSERT can't be used in a function that
  // returns a value; after a mismatch the batch still runs.
  int run(const std::vector<std::string>& args) {
    CommandLine c = ParseCommandLine(args);
    EXPECT_EQ(c.action, CommandLine::Action::Run);
    // The settings path is worked out from the same fake files that the hours tests use when they
    // store shift codes, so both sides meet at one key. The result is the exit code the tests
    // compare.
    return RunBatch(
        BatchServices{fakes.files, fakes.profile, SettingsFilePath(fakes.files), fakes.clock,
                      fakes.printing, fakes.boxes, memory, stdout, nullptr, nullptr},
        c);
  }
  // The warnings in the order they were raised, each folded by OneLine, so a warning of several
  // lines counts as one entry. An empty result is how a test shows that the run had nothing to
  // complain of.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const std::string& w : fakes.boxes.warnings) out.push_back(OneLine(w));
    return out;
  }
  // The files are kept in a std::map, so the paths come out in byte order whatever order they were
  // written in; expected lists must be sorted the same way.
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const auto& [path, data] : fakes.files.files) out.push_back(path);
    return out;
  }

  FakePlatform fakes;
  // Its gate is left unset except in the case that refuses memory for a row, which makes loading
  // fail on request.
  Memory memory;
};

// The image holds three names and one week from 5 March 1996, and the cell of person n on day d
// reads n/d. That is why P1's calendar must contain 1/6, the last day of the week.
TEST(Batch, WritesTheTableAndTheCalendarsAndLeavesTheWorksheetAlone) {
  BatchRun b;
  std::string image = CurrentImage("5.07", 3, 1, "05-Mar-1996", '3');
  b.fakes.files.addFile(kWorksheet, image);
  // A file already in the calendar directory under a name no person has. It must survive, which
  // shows that calendars are added to the directory without emptying it first.
  b.fakes.files.addFile("/out/cal/OLD.ics", "kept");
  EXPECT_EQ(b.run({"--csv", "/out/june.csv", "--ics", "/out/cal", kWorksheet}), 0);
  EXPECT_EQ(b.lines(), std::vector<std::string>{});
  EXPECT_EQ(b.paths(),
            (std::vector<std::string>{"/out/cal/OLD.ics", "/out/cal/P0.ics", "/out/cal/P1.ics",
                                      "/out/cal/P2.ics", "/out/june.csv", kWorksheet}));
  EXPECT_EQ(b.fakes.files.contents(kWorksheet), image);
  // The 19 bytes are the three of the UTF-8 byte order mark, "Name," with five, the date with ten
  // and a comma. The literal works because N is no hexadecimal digit and so ends the last escape;
  // a heading starting with A to F would be swallowed by it.
  EXPECT_EQ(b.fakes.files.contents("/out/june.csv").substr(0, 19), "\xEF\xBB\xBFName,1996-03-05,");
  EXPECT_NE(b.fakes.files.contents("/out/cal/P1.ics").find("SUMMARY:1/6\r\n"), std::string::npos);
  EXPECT_EQ(b.fakes.files.contents("/out/cal/OLD.ics"), "kept");
  // Nothing of the settings is read back or written.
  EXPECT_TRUE(b.fakes.profile.values.empty());
  EXPECT_EQ(b.fakes.files.openHandles(), 0);
}

TEST(Batch, PrintsEveryWeekOnAFreshPrinterWithoutADialog) {
  BatchRun b;
  b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 3, 2, "06-Mar-1996", '3'));
  // The path given with --pdf must arrive as the job's output file, and the whole print must go
  // through without the print dialog, any other dialog or a change to the window's enabled state.
  EXPECT_EQ(b.run({"--print", "master-matrix", "--pdf", "/out/june.pdf", kWorksheet}), 0);
  EXPECT_EQ(b.lines(), std::vector<std::string>{});
  ASSERT_EQ(b.fakes.printing.jobs.size(), 1u);
  const FakePrintRecord& job = *b.fakes.printing.jobs[0];
  EXPECT_EQ(job.settings.file, "/out/june.pdf");
  EXPECT_TRUE(job.landscape);
  // Both weeks of the weekly matrix: every week is printed.
  EXPECT_EQ(job.pages(), 2);
  EXPECT_EQ(b.fakes.printing.dialogsShown, 0);
  EXPECT_EQ(b.fakes.dialogs.shown, std::vector<std::string>{});
  EXPECT_TRUE(b.fakes.window.enableHistory.empty());
}

TEST(Batch, ForcesTheCalendarDirectoryToTheDiskOnceAfterTheLastCalendar) {
  BatchRun b;
  // Six names, the fifth a label row: five calendars.
  b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 6, 1));
  EXPECT_EQ(b.run({"--ics", "/out/cal", "--ics-ward", "/out/ward.ics", kWorksheet}), 0);
  // Each output is put in place by one rename: five calendars and the ward calendar make six. A
  // count of renames therefore also shows that no file was written twice.
  EXPECT_EQ(b.fakes.files.callCount(FakeFileSystem::Rename), 6);
  // One flush of the calendar directory for its five files, one for the ward calendar's.
  EXPECT_EQ(b.fakes.files.flushedDirectories, (std::vector<std::string>{"/out/cal", "/out"}));
  // The ward calendar holds everyone in one file, so its summaries carry the person's name before
  // the code. P5 is the sixth name, at index 5, and 5/0 is that person's first day; the label row
  // at index 4 does not shift the numbering.
  std::string ward = b.fakes.files.contents("/out/ward.ics");
  EXPECT_NE(ward.find("SUMMARY:P5: 5/0\r\n"), std::string::npos);
  EXPECT_NE(ward.find("@ward.dutyloom"), std::string::npos);
}

TEST(Batch, MakesTheCalendarDirectory) {
  BatchRun b;
  b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 1, 1));
  // /out/new is unknown to the fake files before the run, so success here depends on the batch
  // making it before the first calendar is written.
  EXPECT_EQ(b.run({"--ics", "/out/new", kWorksheet}), 0);
  EXPECT_TRUE(b.fakes.files.hasFile("/out/new/P0.ics"));
}

TEST(Batch, WritesTheHoursByTheSettingsFilesCodesAndNamesTheLinesNotRead) {
  BatchRun b;
  b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 2, 1));
  std::string settings = SettingsFilePath(b.fakes.files);
  // Four kinds of entry: 7A-3P gives 8 hours; 11P-7A,30 gives 8 hours less a 30 minute break, 7.5,
  // and counts as a night; off is read but adds no hours; 25-3 can't be read, since there is no
  // hour 25.
  b.fakes.profile.writeString(settings, "Shift codes", "0/0", "7A-3P");
  b.fakes.profile.writeString(settings, "Shift codes", "1/6", "11P-7A,30");
  b.fakes.profile.writeString(settings, "Shift codes", "0/1", "off");
  b.fakes.profile.writeString(settings, "Shift codes", "X", "25-3");
  // Taken after the codes are stored and compared at the end, so a run that rewrote, tidied or
  // dropped an entry, even the unreadable one, would fail the test.
  std::map<std::string, std::string> stored = b.fakes.profile.values;
  EXPECT_EQ(b.run({"--hours", "/out/hours.csv", kWorksheet}), 0);
  // An unreadable code is only a warning: the exit code stays 0 and the hours are still written.
  // The key stored as X is reported as x.
  EXPECT_EQ(b.lines(), std::vector<std::string>{"shift code not read, left out: x=25-3"});
  std::string csv = b.fakes.files.contents("/out/hours.csv");
  // The first block ends at the first empty line, and the cut leaves off the last row's line
  // ending. Unlike the table of --csv, this file starts with no byte order mark. P1's 1/6 falls on
  // Monday 11 March, so the night adds nothing to Weekends.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n\r\n")),
            "Name,Week 05-Mar-1996,Total,Nights,Weekends\r\n"
            "P0,8,8,0,0\r\n"
            "P1,7.5,7.5,1,0");
  // Five cells of P0 and six of P1 are not counted; 0/1 is a day off.
  EXPECT_NE(csv.find("\r\n\r\nName,Date,Not counted\r\nP0,07-Mar-1996,0/2\r\n"), std::string::npos);
  // Three lines of hours, one empty line, one heading and eleven cells make 16 line ends. P0 has
  // seven cells less 0/0 and 0/1, leaving five; P1 has seven less 1/6, leaving six. The last line
  // must be ended too for the count to hold.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3 + 1 + 1 + 5 + 6);
  EXPECT_EQ(b.fakes.profile.values, stored);
}

// Both styles meet the same settings with one unreadable code. Only the hours style needs the
// codes, so only it may warn; a warning from loading-person would show that the settings were read
// without need.
TEST(Batch, PrintsTheHoursByTheSettingsFilesCodesAndOnlyThenReadsThem) {
  for (const char* style : {"hours", "loading-person"}) {
    SCOPED_TRACE(style);
    BatchRun b;
    b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 2, 1));
    std::string settings = SettingsFilePath(b.fakes.files);
    b.fakes.profile.writeString(settings, "Shift codes", "1/6", "11P-7A,30");
    b.fakes.profile.writeString(settings, "Shift codes", "X", "25-3");
    EXPECT_EQ(b.run({"--print", style, "--pdf", "/out/hours.pdf", kWorksheet}), 0);
    bool hours = std::string(style) == "hours";
    EXPECT_EQ(b.lines(), hours ? std::vector<std::string>{"shift code not read, left out: x=25-3"}
                               : std::vector<std::string>{});
    ASSERT_EQ(b.fakes.printing.jobs.size(), 1u);
    const FakePrintRecord& job = *b.fakes.printing.jobs[0];
    EXPECT_FALSE(job.landscape);
    if (!hours) continue;
    // P1's code of 8 hours less its break is counted.
    std::vector<std::string> texts;
    for (const DrawOp& op : job.page(0)) {
      if (op.kind == DrawOp::Text) texts.push_back(op.text);
    }
    // The cells of a row are drawn from left to right straight after the name, so the five texts
    // from P1 on are name, week, total, nights and weekends. A change in drawing order would break
    // this even if the page looked the same.
    auto p1 = std::find(texts.begin(), texts.end(), "P1");
    ASSERT_NE(p1, texts.end());
    EXPECT_EQ(std::vector<std::string>(p1, p1 + 5),
              (std::vector<std::string>{"P1", "7.5", "7.5", "1", "0"}));
  }
}

// One failing run: what names the case in test output, arrange changes the fakes before the run,
// and code and line are the expected exit code and sole warning. In the table, 3 goes with a
// worksheet that could not be loaded, 2 with output paths that clash, and 1 with the other
// failures.
struct FailureCase {
  const char* what;
  std::vector<std::string> args;
  std::function<void(BatchRun&)> arrange;
  int code;
  std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. Without it a failing case would be shown as raw bytes instead of by name.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.what;
}

class BatchFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(BatchFailures, EachFailureIsOneLineAndWritesNothing) {
  const FailureCase& c = GetParam();
  BatchRun b;
  b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 3, 1));
  b.fakes.files.addFile("/out/old.csv", "old");
  c.arrange(b);
  std::map<std::string, std::string> before = b.fakes.files.files;
  EXPECT_EQ(b.run(c.args), c.code);
  EXPECT_EQ(b.lines(), std::vector<std::string>{c.line});
  // Every file, the worksheet included, holds what it held, and no file was added.
  EXPECT_EQ(b.fakes.files.files, before);
  EXPECT_EQ(b.fakes.files.openHandles(), 0);
}

// For the cases where the arguments alone, against the usual files, bring about the failure.
auto Nothing = [](BatchRun&) {};

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchFailures,
    ::testing::Values(
        FailureCase{"missing file",
                    {"--csv", "/out/a.csv", "/plans/none.QD_"},
                    Nothing,
                    3,
                    "no such file: /plans/none.QD_"},
        FailureCase{"directory",
                    {"--csv", "/out/a.csv", "/plans"},
                    Nothing,
                    3,
                    "a directory, not a worksheet file: /plans"},
        FailureCase{"unreadable file",
                    {"--csv", "/out/a.csv", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.failOn(FakeFileSystem::Open, 1); },
                    3,
                    "unable to read file /plans/june.QD_"},
        FailureCase{
            "broken file",
            {"--csv", "/out/a.csv", kWorksheet},
            [](BatchRun& b) { b.fakes.files.addFile(kWorksheet, "JUNK!" + std::string(200, ' ')); },
            3,
            "Unable to read file version: File not loaded"},
        FailureCase{"output is the worksheet",
                    {"--csv", kWorksheet, kWorksheet},
                    Nothing,
                    2,
                    "an output would replace the worksheet file: /plans/june.QD_"},
        FailureCase{"calendar is the worksheet",
                    {"--ics", "/plans", "/plans/P0.ics"},
                    [](BatchRun& b) {
                      // The worksheet itself is moved to the name that the calendar of its only
                      // person, P0, would get in /plans. The clash can't be seen from the
                      // arguments alone; it is found only once the names are known from the loaded
                      // file.
                      b.fakes.files.files.erase(kWorksheet);
                      b.fakes.files.addFile("/plans/P0.ics", CurrentImage("5.07", 1, 1));
                    },
                    2,
                    "an output would replace the worksheet file: /plans/P0.ics"},
        FailureCase{"two outputs on one path",
                    {"--csv", "/out/cal/P1.ics", "--ics", "/out/cal", kWorksheet},
                    Nothing,
                    2,
                    "two outputs name the same file: /out/cal/P1.ics"},
        FailureCase{"the table over the calendar directory",
                    {"--csv", "/out/cal", "--ics", "/out/cal", kWorksheet},
                    Nothing,
                    2,
                    "two outputs name the same file: /out/cal"},
        FailureCase{
            "nobody has an assignment",
            {"--ics", "/out/cal", kWorksheet},
            [](BatchRun& b) { b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 0, 1)); },
            1,
            "nothing to export: nobody has an assignment"},
        FailureCase{"table not written",
                    {"--csv", "/out/old.csv", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.failOn(FakeFileSystem::Write, 1); },
                    1,
                    "unable to write /out/old.csv"},
        FailureCase{"second calendar not written",
                    {"--ics", "/out", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.failOn(FakeFileSystem::Write, 2); },
                    1,
                    "unable to write /out/P1.ics"},
        FailureCase{"calendar not renamed into place",
                    {"--ics", "/out", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.failOn(FakeFileSystem::Rename, 1); },
                    1,
                    "unable to write /out/P0.ics"},
        FailureCase{"hours not written",
                    {"--hours", "/out/old.csv", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.failOn(FakeFileSystem::Rename, 1); },
                    1,
                    "unable to write /out/old.csv"},
        FailureCase{"hours over the worksheet",
                    {"--hours", kWorksheet, kWorksheet},
                    Nothing,
                    2,
                    "an output would replace the worksheet file: /plans/june.QD_"},
        FailureCase{"hours and table on one path",
                    {"--csv", "/out/x", "--hours", "/out/x", kWorksheet},
                    Nothing,
                    2,
                    "two outputs name the same file: /out/x"},
        FailureCase{"calendar directory not made",
                    {"--ics", "/out/old.csv", kWorksheet},
                    Nothing,
                    1,
                    "unable to make directory /out/old.csv"},
        FailureCase{"pdf is the worksheet",
                    {"--print", "master-calendar", "--pdf", kWorksheet, kWorksheet},
                    Nothing,
                    2,
                    "an output would replace the worksheet file: /plans/june.QD_"},
        FailureCase{"pdf and table on one path",
                    {"--print", "loading-day", "--pdf", "/out/x", "--csv", "/out/x", kWorksheet},
                    Nothing,
                    2,
                    "two outputs name the same file: /out/x"},
        FailureCase{
            "no page to print",
            {"--print", "master-matrix", "--pdf", "/out/a.pdf", kWorksheet},
            [](BatchRun& b) { b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 0, 1)); },
            1,
            "no page to print"},
        FailureCase{"style refused by the page",
                    {"--print", "master-calendar", "--pdf", "/out/a.pdf", kWorksheet},
                    [](BatchRun& b) {
                      // A page of 20 by 20 mm for the next print job, too small for the style, so
                      // the refusal comes from the page layout and not from the worksheet or the
                      // output path.
                      b.fakes.printing.next.widthMm = 20;
                      b.fakes.printing.next.heightMm = 20;
                    },
                    1,
                    "Printable area is too small for this print style"},
        FailureCase{"pdf not written",
                    {"--print", "master-calendar", "--pdf", "/out/a.pdf", kWorksheet},
                    [](BatchRun& b) { b.fakes.printing.next.failEndDocument = true; },
                    1,
                    "unable to write /out/a.pdf"},
        FailureCase{"table the user may not write",
                    {"--csv", "/out/old.csv", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.readOnly.insert("/out/old.csv"); },
                    1,
                    "unable to write /out/old.csv"},
        FailureCase{"table's name taken during the rename",
                    {"--csv", "/out/old.csv", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.swapOnRename.insert("/out/old.csv"); },
                    1,
                    "unable to write /out/old.csv"},
        FailureCase{"calendar's name taken during the rename",
                    {"--ics", "/out", kWorksheet},
                    [](BatchRun& b) { b.fakes.files.swapOnRename.insert("/out/P0.ics"); },
                    1,
                    "unable to write /out/P0.ics"},
        FailureCase{
            "no memory for a row",
            {"--csv", "/out/a.csv", kWorksheet},
            [](BatchRun& b) { b.memory.gate = [](int request) { return request != kMemoryRow; }; },
            3,
            "Unable to allocate memory"},
        FailureCase{"clock outside the years",
                    {"--csv", "/out/a.csv", kWorksheet},
                    [](BatchRun& b) {
                      // Only the computer's date is out of range here; the worksheet keeps its
                      // usual dates. The run must stop with one line and leave no table behind.
                      b.fakes.clock.date = {2073, 1, 1};
                    },
                    1,
                    "Computer's date is not correct"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name and needs
      // each name to be unique. So "table's name taken" becomes table_s_name_taken, and two cases
      // must not differ in punctuation alone.
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(*p) ? *p : '_';
      return name;
    });

// Batch mode reads into a worksheet whose tables it obtained at once; every layout must come out
// of it byte for byte as it comes out of the tables the window's start-up stages obtained.
TEST(Batch, AWorksheetOfItsOwnLoadsEveryLayoutAsTheWindowsDoes) {
  struct Layout {
    const char* what;
    std::string image;
  };
  // The sizes differ on purpose of coverage: the first image has 7 names over 3 weeks, the second
  // 2 names over 10 weeks, so both a tall and a long worksheet pass through the reader.
  const Layout layouts[] = {
      {"current", CurrentImage("5.07", 7, 3, "06-Mar-1996", '2')},
      {"four macros", CurrentImage("5.00", 2, 10, "05-Mar-1996", '3')},
      {"second", SecondImage("3.10")},
      {"oldest", OldestImage("1.50", "1991", "02", "12")},
  };
  for (const Layout& layout : layouts) {
    // A new window and new fakes for each layout, so that nothing left by one load can hide a cell
    // the next one fails to fill.
    StartedApp window;
    window.fakes.files.addFile(kWorksheet, layout.image);
    window.app.WorksheetFile->setFileName(kWorksheet);
    ASSERT_TRUE(ReadWorksheetFile(*window.app.WorksheetFile, window.app.ws, window.app.view,
                                  window.fakes.boxes, window.app.memory))
        << layout.what;

    FakePlatform fakes;
    fakes.files.addFile(kWorksheet, layout.image);
    Worksheet ws;
    View view;
    // The order matters: the tables are obtained first, the reset then puts the worksheet in its
    // starting state by the clock, and only then is the file read over it. ASSERT is used because
    // the later steps need the tables.
    ASSERT_TRUE(ObtainWorksheetTables(ws));
    ResetWorksheet(ws, view, fakes.clock);
    FileObject file(fakes.files, fakes.boxes);
    file.setFileName(kWorksheet);
    Memory memory;
    ASSERT_TRUE(ReadWorksheetFile(file, ws, view, fakes.boxes, memory)) << layout.what;

    const Worksheet& want = window.app.ws;
    // Each side has its own message boxes, so this compares the two lists of warnings: an old or
    // short layout must bring the same complaints on both ways in.
    EXPECT_EQ(fakes.boxes.warnings, window.fakes.boxes.warnings) << layout.what;
    EXPECT_EQ(ws.NameCount, want.NameCount) << layout.what;
    EXPECT_EQ(ws.DayCount, want.DayCount) << layout.what;
    EXPECT_EQ(ws.FieldSize, want.FieldSize) << layout.what;
    // These tables are held through pointers, and each worksheet has its own, so what they point
    // to is compared and not the addresses.
    EXPECT_EQ(*ws.Header, *want.Header) << layout.what;
    EXPECT_EQ(*ws.Footers, *want.Footers) << layout.what;
    EXPECT_EQ(*ws.NameList, *want.NameList) << layout.what;
    EXPECT_EQ(*ws.DayDates, *want.DayDates) << layout.what;
    EXPECT_EQ(*ws.Macros, *want.Macros) << layout.what;
    // Each slot is compared over its full size, so bytes after the end of a macro's text must
    // agree as well, not just the text that would be shown.
    for (int k = 0; k < kMacroCount; ++k) {
      EXPECT_EQ(std::string(ws.macro(k), kMacroSlotSize),
                std::string(want.macro(k), kMacroSlotSize))
          << layout.what << " macro " << k;
    }
    for (int n = 0; n < want.NameCount; ++n) {
      EXPECT_EQ(std::string(NameText(ws, n)), std::string(NameText(want, n))) << layout.what;
      for (int d = 0; d < want.DayCount; ++d) {
        // The explicit length takes in the whole cell, including anything after a terminating
        // zero. ASSERT stops at the first differing cell, since one slip in the reader could
        // otherwise bring a failure for hundreds of them.
        ASSERT_EQ(std::string(ws.cell(n, d), kCellLength),
                  std::string(want.cell(n, d), kCellLength))
            << layout.what << " name " << n << " day " << d;
      }
    }
  }
}

// Three small faults of the writers, one row each: a folder made for calendars that cannot be
// written stays behind, error lines name their files in different ways, and a settings file
// whose lines end in a lone carriage return has its keys unseen and gets lines ended otherwise.
TEST(Batch, TheSmallFaultsOfTheWritersStayMended) {
  struct Row {
    const char* what;
    std::function<void()> check;
  } rows[] = {
      {"a folder made for calendars goes when they fail",
       [] {
         BatchRun b;
         b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 3, 1));
         // The first calendar gets through and the second fails, so the run has both a file and a
         // new directory to take back.
         b.fakes.files.failOn(FakeFileSystem::Write, 2);
         EXPECT_EQ(b.run({"--ics", "/out/new", kWorksheet}), 1);
         EXPECT_FALSE(b.fakes.files.isDirectory("/out/new"));
         EXPECT_EQ(b.lines(), std::vector<std::string>{"unable to write /out/new/P1.ics"});
       }},
      {"every output's error line names its file in full",
       [] {
         BatchRun b;
         b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 3, 1));
         b.fakes.printing.next.failEndDocument = true;
         // All three outputs are made to fail, and the run must go on after each one: the PDF, the
         // table and the calendars are reported in that order. The calendars stop at P0, so they
         // give one line and not three.
         b.fakes.files.readOnly = {"/out/t.csv", "/out/cal/P0.ics"};
         b.fakes.files.directories["/out/cal"] = true;
         EXPECT_EQ(b.run({"--print", "master-calendar", "--pdf", "/out/o.pdf", "--csv",
                          "/out/t.csv", "--ics", "/out/cal", kWorksheet}),
                   1);
         EXPECT_EQ(b.lines(), (std::vector<std::string>{"unable to write /out/o.pdf",
                                                        "unable to write /out/t.csv",
                                                        "unable to write /out/cal/P0.ics"}));
       }},
      {"lone carriage returns end lines and are kept",
       [] {
         FakeFileSystem files;
         const std::string path = "/home/ann/.config/dutyloom/DUTYLOOM.ini";
         files.addFile(path, "[DUTYLOOM]\rno_macro_rows=2\r");
         PrivateProfile profile(files);
         // The default passed is 1 while the file holds 2, so getting 2 proves the key was found
         // and the default not used.
         EXPECT_EQ(profile.readString(path, "DUTYLOOM", "no_macro_rows", "1", 8), "2");
         EXPECT_TRUE(profile.writeString(path, "DUTYLOOM", "slt_auto_move", "12"));
         EXPECT_EQ(files.contents(path), "[DUTYLOOM]\rno_macro_rows=2\rslt_auto_move=12\r");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.check();
  }
}

// The table is finished before the calendars are begun, and a later failure does not take it back.
// Undoing reaches only as far as the calendars' own files, while the exit code still reports the
// failure.
TEST(Batch, ACalendarFailingAfterTheTableStillLeavesTheTable) {
  BatchRun b;
  b.fakes.files.addFile(kWorksheet, CurrentImage("5.07", 2, 1));
  b.fakes.files.failOn(FakeFileSystem::MakeDirectory, 1);
  EXPECT_EQ(b.run({"--csv", "/out/t.csv", "--ics", "/out/cal", kWorksheet}), 1);
  EXPECT_TRUE(b.fakes.files.hasFile("/out/t.csv"));
  EXPECT_EQ(b.lines(), std::vector<std::string>{"unable to make directory /out/cal"});
}

TEST(Batch, MessagesAreOneWholeLineEach) {
  // A single line break after a plain word becomes a colon and a space, and breaks at the end are
  // dropped.
  EXPECT_EQ(OneLine("Unable to read file version\r\nFile not loaded\r\n"),
            "Unable to read file version: File not loaded");
  // An empty line between two parts, as before a file name, becomes one space instead of a colon.
  EXPECT_EQ(OneLine("unable to open file\r\n\r\nx.QD_"), "unable to open file x.QD_");
  // After a comma or a full stop a break becomes just a space, since the punctuation already parts
  // the two pieces.
  EXPECT_EQ(OneLine("File is shorter than expected,\r\nwhat is missing is left blank.\r\nCheck it"),
            "File is shorter than expected, what is missing is left blank. Check it");
  EXPECT_EQ(OneLine("one line"), "one line");
  // A long path reaches the terminal whole, where a box would cut it at 31 characters.
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  StreamMessageBoxes boxes(stream);
  std::string name(40, 'n');
  // With the 10 characters of the program's prefix, 21 of message and space, 40 of name and the
  // line end, the line is 72 characters, which fits the buffer of 128 read below.
  ShowAlert(boxes, "unable to write file", name.c_str());
  // Nothing is done on the user's behalf: a question is answered No, or Cancel.
  EXPECT_FALSE(boxes.question("Save it?", "Question", true));
  EXPECT_EQ(boxes.questionOrCancel("Save it?", "Question", true), MessageBoxes::Answer::Cancel);
  // C requires a repositioning between writing to a stream and reading from it, and the reading
  // must start at the first message.
  std::rewind(stream);
  char text[128] = {};
  ASSERT_NE(std::fgets(text, sizeof text, stream), nullptr);
  EXPECT_EQ(std::string(text), "dutyloom: unable to write file " + name + "\n");
  // A question is also written as one line, with its title left out, so a user at the terminal can
  // see what was answered for them.
  ASSERT_NE(std::fgets(text, sizeof text, stream), nullptr);
  EXPECT_EQ(std::string(text), "dutyloom: Save it?\n");
  std::fclose(stream);
}

}  // namespace
}  // namespace dl::test
