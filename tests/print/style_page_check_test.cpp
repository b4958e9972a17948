// The print job refuses the matrix, individual, loading and hours styles on a page their layout
// cannot hold, before it starts the document, with the page message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "print/print_job.h"
#include "shell/commands.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// One style on one page size, and whether it must print. Most sizes come in pairs a millimetre
// apart, so a small change to a layout shows up. The width of 7.5 inches is 190.5 mm, which puts
// the limit between 190 and 191; 7.75 inches is 196.85 mm, between 196 and 197.
struct PageCase {
  // Also the source of the test's name, so it has to differ from case to case.
  const char* what;
  int style;
  int fieldSize;
  // For the matrix the width given here becomes the height, which is why its cases vary the first
  // number. A4 landscape is wide enough for the fixed layouts, but its 200 mm fall short of their
  // lowest line.
  int widthMm, heightMm;  // portrait; the matrix turns them
  bool printed;
};

class StylePageCheck : public ::testing::TestWithParam<PageCase> {};

// Calls PrintDocument directly, so the answer comes back as an outcome and no printer dialog is
// involved. One week, one person and one entry are enough content, since the limits tested are
// those of the page.
TEST_P(StylePageCheck, RefusesBeforeTheDocument) {
  const PageCase& c = GetParam();
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
  AddName(app, "Ann");
  SetCell(app, 0, 0, "D");
  FakePrinting& printing = s.fakes.printing;
  // The size is set before openPrinter, which opens the printer with these settings.
  printing.next.widthMm = c.widthMm;
  printing.next.heightMm = c.heightMm;
  std::unique_ptr<PrintDevice> device = printing.openPrinter("");
  // Stops here if no printer was opened, as the next line dereferences it.
  ASSERT_TRUE(device);
  PrintOutcome outcome = PrintDocument(PrintSourceOf(app), *device, c.style, kAllWeeks, nullptr);
  const FakePrintRecord& job = *printing.jobs.back();
  if (c.printed) {
    EXPECT_EQ(outcome, PrintOutcome::Printed);
    EXPECT_TRUE(s.fakes.boxes.warnings.empty());
    // A started page shows that the style really ran and that the document was not merely opened.
    EXPECT_THAT(job.calls, Contains("startPage"));
  } else {
    EXPECT_EQ(outcome, PrintOutcome::Refused);
    EXPECT_THAT(s.fakes.boxes.warnings, ElementsAre(StartsWith("Printable area is too small")));
    // The calls are searched for startDoc and not required to be empty, because a matrix job turns
    // the page before anything else.
    for (const std::string& call : job.calls) {
      EXPECT_THAT(call, ::testing::Not(StartsWith("startDoc")));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StylePageCheck,
    ::testing::Values(
        // The matrix needs room for one name row: 62 mm high leaves none.
        PageCase{"matrix 62 mm high", kPrintMasterMatrix, 2, 62, 271, false},
        PageCase{"matrix 63 mm high", kPrintMasterMatrix, 2, 63, 271, true},
        PageCase{"five-week matrix 62 mm high", kPrintMasterMatrix, 0, 62, 271, false},
        // The individual calendar needs four lines a week row.
        PageCase{"calendar 176 mm high", kPrintIndividualCalendar, 2, 203, 176, false},
        PageCase{"calendar 177 mm high", kPrintIndividualCalendar, 2, 203, 177, true},
        // The fixed layouts need 7.5 inches across and their lowest line.
        PageCase{"list 190 mm wide", kPrintIndividualList, 2, 190, 271, false},
        PageCase{"list 191 mm wide", kPrintIndividualList, 2, 191, 271, true},
        PageCase{"list 250 mm high", kPrintIndividualList, 2, 203, 250, false},
        PageCase{"list 251 mm high", kPrintIndividualList, 2, 203, 251, true},
        PageCase{"list on A4 landscape", kPrintIndividualList, 2, 287, 200, false},
        PageCase{"by day 251 mm high", kPrintLoadingByDay, 2, 203, 251, false},
        PageCase{"by day 252 mm high", kPrintLoadingByDay, 2, 203, 252, true},
        PageCase{"by person 190 mm wide", kPrintLoadingByPerson, 2, 190, 271, false},
        PageCase{"by person 252 mm high", kPrintLoadingByPerson, 2, 203, 252, true},
        PageCase{"by day on A4 landscape", kPrintLoadingByDay, 2, 287, 200, false},
        PageCase{"by person on A4 landscape", kPrintLoadingByPerson, 2, 287, 200, false},
        // The hours need 7.75 inches across.
        PageCase{"hours 196 mm wide", kPrintHours, 2, 196, 271, false},
        PageCase{"hours 197 mm wide", kPrintHours, 2, 197, 271, true},
        PageCase{"hours 250 mm high", kPrintHours, 2, 203, 250, false},
        PageCase{"hours 251 mm high", kPrintHours, 2, 203, 251, true},
        PageCase{"hours on A4 landscape", kPrintHours, 2, 287, 200, false}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
      // Test names may hold only letters, digits and underscores, so every other character is
      // replaced: "five-week matrix 62 mm high" becomes five_week_matrix_62_mm_high.
      std::string name = info.param.what;
      for (char& ch : name) {
        // isalnum is undefined for negative values, which a plain char can have, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace dl::test
