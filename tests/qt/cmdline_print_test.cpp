// The program's batch mode prints each style to PDF as a real process without a display, and its
// file has the pages, the page size and the text of the same worksheet printed in the process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cmdline/command_line.h"
#include "files/files_fixture.h"
#include "platform/qt/qt_printing.h"
#include "print/print_job.h"
#include "shell/commands.h"
#include "support/command_output.h"
#include "support/fake_platform.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

using ::testing::HasSubstr;

// pdfinfo's page count and page size lines.
std::string PagesAndSize(const std::string& pdf) {
  std::string info = Output("pdfinfo '" + pdf + "' 2>/dev/null");
  std::string lines;
  for (const char* key : {"Pages:", "Page size:"}) {
    size_t at = info.find(key);
    if (at != std::string::npos) lines += info.substr(at, info.find('\n', at) - at) + "\n";
  }
  return lines;
}

std::string Text(const std::string& pdf) {
  return Output("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

struct StyleCase {
  int style;
  const char* shows;  // a text the style's pages carry
  bool landscape = false;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
  *os << PrintStyleNames[c.style];
}

// Whether pdfinfo's page size is wider than high.
bool Landscape(const std::string& pagesAndSize) {
  double width = 0, height = 0;
  size_t at = pagesAndSize.find("Page size:");
  return at != std::string::npos &&
         std::sscanf(pagesAndSize.c_str() + at, "Page size: %lf x %lf", &width, &height) == 2 &&
         width > height;
}

class CommandLinePrint : public ::testing::TestWithParam<StyleCase> {};

TEST_P(CommandLinePrint, SamePagesAsThePrintInTheProcess) {
  const StyleCase& c = GetParam();
  TempDirectory dir;
  // Six names, the fifth a label row, over two weeks from a Wednesday; cell (n, d) holds "n/d".
  std::string image = CurrentImage("5.07", 6, 2, "06-Mar-1996", '3');
  dir.write("ward.QD_", image);

  std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + DUTYLOOM_PROGRAM +
                        "' --print " + PrintStyleNames[c.style] + " --pdf '" + (dir / "cli.pdf") +
                        "' '" + (dir / "ward.QD_") + "' 2>'" + (dir / "err") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.read("err");
  EXPECT_EQ(dir.read("err"), "");
  EXPECT_EQ(dir.read("ward.QD_"), image);

  StartedApp s;
  s.fakes.files.addFile("/w/ward.QD_", image);
  s.app.WorksheetFile->setFileName("/w/ward.QD_");
  ASSERT_TRUE(ReadWorksheetFile(*s.app.WorksheetFile, s.app.ws, s.app.view, s.app.platform.boxes,
                                s.app.memory));
  qt::QtPrinting printing(nullptr);
  std::unique_ptr<PrintDevice> device = printing.openPrinter(dir / "in.pdf");
  ASSERT_TRUE(device);
  ASSERT_EQ(PrintDocument(PrintSourceOf(s.app), *device, c.style, kAllWeeks, nullptr),
            PrintOutcome::Printed);

  std::string pages = PagesAndSize(dir / "cli.pdf");
  EXPECT_THAT(pages, HasSubstr("Pages:"));
  EXPECT_EQ(pages, PagesAndSize(dir / "in.pdf"));
  EXPECT_EQ(Landscape(pages), c.landscape) << pages;
  std::string text = Text(dir / "cli.pdf");
  EXPECT_THAT(text, HasSubstr(c.shows));
  EXPECT_EQ(text, Text(dir / "in.pdf"));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLinePrint,
                         ::testing::Values(StyleCase{kPrintMasterCalendar, "Master Schedule"},
                                           StyleCase{kPrintMasterMatrix, "3/13", true},
                                           StyleCase{kPrintIndividualCalendar, "19-Mar-1996"},
                                           StyleCase{kPrintIndividualList, "5/13"},
                                           StyleCase{kPrintLoadingByDay, "Loading by Day"},
                                           StyleCase{kPrintLoadingByPerson, "Loading by Person"},
                                           StyleCase{kPrintHours, "Not counted"}),
                         [](const ::testing::TestParamInfo<StyleCase>& info) {
                           std::string name = PrintStyleNames[info.param.style];
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace dl::test
