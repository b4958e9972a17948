// The master matrix, the individual styles, the loading reports and the hours printed to real PDF
// files through the Qt printer, read back with the poppler tools.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPageSize>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/qt/qt_printing.h"
#include "print/print_job.h"
#include "shell/commands.h"
#include "shell/settings.h"
#include "support/command_output.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

using ::testing::HasSubstr;

// Everything starts at zero, so when pdfinfo prints no matching line the page count stays 0 and
// the size 0 x 0, and a test's page count check fails on it.
struct PdfInfo {
  int pages = 0;
  double width = 0, height = 0;  // of the first page, in points
};

PdfInfo Info(const std::string& path) {
  PdfInfo info;
  std::string out = Output("pdfinfo '" + path + "' 2>/dev/null");
  size_t at = out.find("Pages:");
  // Skips the six characters of "Pages:"; std::stoi passes over the blanks that follow and stops
  // after the digits.
  if (at != std::string::npos) info.pages = std::stoi(out.substr(at + 6));
  at = out.find("Page size:");
  // A blank in the sscanf format matches any run of blanks, so the padding after the label does
  // not matter.
  if (at != std::string::npos)
    std::sscanf(out.c_str() + at, "Page size: %lf x %lf", &info.width, &info.height);
  return info;
}

// The text of one page (from 1), or of the whole document for page 0.
std::string Text(const std::string& path, int page = 0) {
  // First and last page get the same number, so page 3 becomes " -f 3 -l 3"; page 0 adds no range
  // and pdftotext then reads the whole document.
  std::string range = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  // -layout keeps the words of one printed row on one line, which the patterns for the hours table
  // need; the lone "-" sends the text to standard output.
  return Output("pdftotext -layout" + range + " '" + path + "' - 2>/dev/null");
}

// Ties one started app to one directory: a test fills the worksheet through app, calls print, then
// reads the returned path with Info and Text. The app reference is bound to a member of s, so s
// has to stay declared before it.
struct PdfBench {
  StartedApp s;
  App& app = s.app;
  TempDirectory dir;

  PdfBench(int weeks, const char* start, int fieldSize) {
    SetWeekCount(app, weeks);
    SetStartDate(app, start);
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
  }
  // Prints the style to out.pdf as a print job does after its dialogs, and returns its path.
  std::string print(int style, uint16_t weekMask = kAllWeeks) {
    // Each call uses the same file name, so a test that prints twice must read the first text
    // before the second print.
    std::string path = dir / "out.pdf";
    qt::QtPrinting printing(nullptr);
    std::unique_ptr<PrintDevice> device = printing.openPrinter(path);
    EXPECT_TRUE(device);
    // The expectation above only records the failure; this return keeps a null device from being
    // used and leaves outcome as it was.
    if (!device) return path;
    // The paper is set before printing because page counts and sizes depend on it. The cast is
    // unchecked and relies on the device coming from QtPrinting.
    static_cast<qt::QtPrintDevice&>(*device).printer().setPageSize(QPageSize(QPageSize::A4));
    outcome = PrintDocument(PrintSourceOf(app), *device, style, weekMask, nullptr);
    return path;
  }
  // Starts as Failed so that a print which never reached PrintDocument cannot pass for a printed
  // one.
  PrintOutcome outcome = PrintOutcome::Failed;
};

TEST(PrintStylesPdf, WeeklyMatrixOnLandscapePages) {
  PdfBench b(5, "03-Mar-1996", 2);
  for (int i = 0; i < 40; ++i) AddName(b.app, "Person" + std::to_string(i + 1));
  SetCell(b.app, 0, 0, "NIGHT");
  // The mask 0b01101 has three bits set, so three of the five weeks print; forty names need two
  // pages for each, which makes 3 x 2 = 6 pages.
  std::string pdf = b.print(kPrintMasterMatrix, 0b01101);
  EXPECT_EQ(b.outcome, PrintOutcome::Printed);
  PdfInfo info = Info(pdf);
  EXPECT_EQ(info.pages, 6);
  // A4 turned to landscape.
  EXPECT_NEAR(info.width, 842, 1);
  // 210 mm is 210 / 25.4 x 72 = 595.3 points, so a tolerance of one point covers the rounding.
  EXPECT_NEAR(info.height, 595, 1);
  std::string first = Text(pdf, 1);
  EXPECT_THAT(first, HasSubstr("Page: 1 of 6"));
  EXPECT_THAT(first, HasSubstr("03-Mar-1996"));
  EXPECT_THAT(first, HasSubstr("Person1"));
  EXPECT_THAT(first, HasSubstr("NIGHT"));
  EXPECT_THAT(Text(pdf, 4), HasSubstr("Person40"));
  EXPECT_THAT(Text(pdf, 6), HasSubstr("Page: 6 of 6"));
}

TEST(PrintStylesPdf, FiveWeekMatrix) {
  PdfBench b(7, "03-Mar-1996", 1);
  AddName(b.app, "Ann");
  std::string pdf = b.print(kPrintMasterMatrix);
  PdfInfo info = Info(pdf);
  EXPECT_EQ(info.pages, 2);
  EXPECT_GT(info.width, info.height);
  EXPECT_THAT(Text(pdf, 1), HasSubstr("Start date"));
  // Five weeks fill the first page, so the second starts 35 days after 3 March, on 7 April, with
  // the two weeks left over.
  EXPECT_THAT(Text(pdf, 2), HasSubstr("07-Apr-1996"));
}

TEST(PrintStylesPdf, IndividualCalendar) {
  PdfBench b(10, "05-Mar-1996", 3);
  AddName(b.app, "Ann");
  AddName(b.app, "Bob");
  SetCell(b.app, 1, 0, "7:00A-3:00P");
  std::string pdf = b.print(kPrintIndividualCalendar);
  PdfInfo info = Info(pdf);
  // Ten weeks take two pages per person, and the page numbers start again with each person: the
  // second sheet reads "2 of 2" and Bob begins on the third.
  EXPECT_EQ(info.pages, 4);
  EXPECT_LT(info.width, info.height);
  EXPECT_THAT(Text(pdf, 1), HasSubstr("Ann"));
  EXPECT_THAT(Text(pdf, 2), HasSubstr("Page: 2 of 2"));
  EXPECT_THAT(Text(pdf, 3), HasSubstr("Bob"));
  EXPECT_THAT(Text(pdf, 3), HasSubstr("7:00A-3:00P"));
}

TEST(PrintStylesPdf, IndividualList) {
  PdfBench b(2, "03-Mar-1996", 2);
  AddName(b.app, "Ann");
  AddName(b.app, "Bob");
  SetCell(b.app, 0, 1, "DAY");
  // Days count from 0 at the start date, so day 13 is the last of the two weeks and falls on 16
  // March.
  SetCell(b.app, 1, 13, "NIGHT");
  std::string pdf = b.print(kPrintIndividualList);
  EXPECT_EQ(Info(pdf).pages, 2);
  std::string first = Text(pdf, 1);
  EXPECT_THAT(first, HasSubstr("Ann"));
  EXPECT_THAT(first, HasSubstr("Mon"));
  EXPECT_THAT(first, HasSubstr("04-Mar-1996"));
  EXPECT_THAT(first, HasSubstr("DAY"));
  EXPECT_THAT(Text(pdf, 2), HasSubstr("16-Mar-1996"));
}

TEST(PrintStylesPdf, LoadingReports) {
  PdfBench b(1, "03-Mar-1996", 2);
  AddName(b.app, "Ann");
  AddName(b.app, "Bob");
  SetCell(b.app, 0, 0, "DAY");
  SetCell(b.app, 1, 0, "DAY");
  std::string pdf = b.print(kPrintLoadingByDay);
  EXPECT_EQ(Info(pdf).pages, 1);
  std::string text = Text(pdf);
  EXPECT_THAT(text, HasSubstr("Loading by Day"));
  EXPECT_THAT(text, HasSubstr("(Day 0)"));
  EXPECT_THAT(text, HasSubstr("(Day 6)"));
  // Both people have DAY on day 0, so the count by day is 2, while the report by person below
  // counts 1 for each.
  EXPECT_THAT(text, HasSubstr("DAY > 2"));

  pdf = b.print(kPrintLoadingByPerson);
  EXPECT_EQ(Info(pdf).pages, 1);
  text = Text(pdf);
  EXPECT_THAT(text, HasSubstr("Loading by Person"));
  EXPECT_THAT(text, HasSubstr("Bob"));
  EXPECT_THAT(text, HasSubstr("DAY > 1"));
}

TEST(PrintStylesPdf, HoursWithTheCodesOfTheSettingsFile) {
  PdfBench b(2, "05-Mar-1996", 3);
  // The print job reads the codes from the settings file as it starts.
  std::string settings = SettingsFilePath(b.s.fakes.files);
  // 23:00 to 07:00 is 8 hours, and the 30 takes off half an hour, which leaves 7.5; three such
  // nights give the 22.5 expected for Ann.
  b.s.fakes.profile.writeString(settings, "Shift codes", "N", "23:00-07:00,30");
  b.s.fakes.profile.writeString(settings, "Shift codes", "AL", "7A-3P,leave");
  AddName(b.app, "Ann");
  AddName(b.app, "Bob");
  for (int d : {0, 1, 2}) SetCell(b.app, 0, d, "N");
  // Day 8 lies in the second week, so the 8 hours from 7A to 3P appear under Wk 2 and bring Ann's
  // total to 30.5.
  SetCell(b.app, 0, 8, "AL");
  // The start date is a Tuesday, so day 4 is a Saturday and counts as Bob's one weekend. The cell
  // holds a time span itself and needs no code.
  SetCell(b.app, 1, 4, "7A-7P");
  // STUDY is neither a code nor a time span, so it adds no hours and is listed with its date, ten
  // days after 5 March.
  SetCell(b.app, 1, 10, "STUDY");
  std::string pdf = b.print(kPrintHours);
  EXPECT_EQ(b.outcome, PrintOutcome::Printed);
  PdfInfo info = Info(pdf);
  EXPECT_EQ(info.pages, 1);
  // A4 portrait.
  EXPECT_NEAR(info.width, 595, 1);
  EXPECT_NEAR(info.height, 842, 1);
  std::string text = Text(pdf);
  EXPECT_THAT(text, HasSubstr("Page: 1 of 1"));
  EXPECT_THAT(text, ::testing::ContainsRegex("Name +Wk 1 +Wk 2 +Total +Nights +Weekends"));
  // Three nights of 7.5 paid hours and a day of leave; a Saturday of 12 hours.
  EXPECT_THAT(text, ::testing::ContainsRegex("Ann +22.5 +8 +30.5 +3 +0"));
  EXPECT_THAT(text, ::testing::ContainsRegex("Bob +12 +0 +12 +0 +1"));
  EXPECT_THAT(text, ::testing::ContainsRegex("Bob +15-Mar-1996 +STUDY"));
}

TEST(PrintStylesPdf, NothingToPrintLeavesNoFile) {
  struct Case {
    const char* what;
    int style;
  } cases[] = {
      {"matrix without names", kPrintMasterMatrix},
      {"calendar with nobody to print", kPrintIndividualCalendar},
      {"list with nobody to print", kPrintIndividualList},
      {"by person without names", kPrintLoadingByPerson},
      {"hours with nobody to count", kPrintHours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new bench for each case keeps the names added for one style from reaching the next.
    PdfBench b(2, "03-Mar-1996", 2);
    // The individual styles skip label rows and names starting with a space, and the list
    // skips a person without entries; the others have no names at all.
    if (c.style == kPrintIndividualCalendar || c.style == kPrintIndividualList ||
        c.style == kPrintHours) {
      AddName(b.app, "Label", true);
      AddName(b.app, " Hidden");
      // The entry makes sure that " Hidden" is left out for its leading space and not for an empty
      // row.
      SetCell(b.app, 1, 0, "D");
    }
    if (c.style == kPrintIndividualList) AddName(b.app, "Idle");
    std::string pdf = b.print(c.style);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(pdf)));
  }
}

}  // namespace
}  // namespace dl::test
