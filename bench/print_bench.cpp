// How long the master calendar of the largest worksheet takes to print to a PDF file through
// QPrinter, in the program's own process: 128 people over 10 weeks starting on a Thursday (eleven
// calendar weeks), every cell filled, field size 3.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QPageSize>
#include <cstdio>
#include <string>

#include "platform/qt/qt_printing.h"
#include "print/print_job.h"
#include "shell/commands.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"
#include "support/temp_directory.h"

namespace {

void BM_MasterCalendarToPdf(benchmark::State& state) {
  dl::test::StartedApp started;
  dl::App& app = started.app;
  dl::qt::QtPrinting printing(nullptr);
  dl::test::SetStartDate(app, "11-Jan-1996");  // a Thursday
  dl::test::SetWeekCount(app, 10);
  app.ws.FieldSize = 3;
  for (int p = 0; p < dl::kMaxNames; ++p) {
    bool label = p % 16 == 0;
    dl::test::AddName(app, (label ? "WARD " : "NURSE ") + std::to_string(p), label);
    if (label) continue;
    for (int d = 0; d < app.ws.DayCount; ++d) dl::test::SetCell(app, p, d, "7:00A-3:00P");
  }
  dl::test::TempDirectory dir;
  std::string file = dir / "largest.pdf";
  long pages = 0;
  for (auto _ : state) {
    std::unique_ptr<dl::PrintDevice> device = printing.openPrinter(file);
    static_cast<dl::qt::QtPrintDevice&>(*device).printer().setPageSize(QPageSize(QPageSize::A4));
    dl::PrintOutcome outcome = dl::PrintDocument(PrintSourceOf(app), *device,
                                                 dl::kPrintMasterCalendar, dl::kAllWeeks, nullptr);
    if (outcome != dl::PrintOutcome::Printed) state.SkipWithError("the document did not print");
  }
  struct stat st {};
  if (stat(file.c_str(), &st) == 0) state.counters["bytes"] = static_cast<double>(st.st_size);
  std::string command = "pdfinfo '" + file + "' 2>/dev/null";
  if (FILE* p = popen(command.c_str(), "r")) {
    char line[256];
    while (fgets(line, sizeof line, p)) {
      if (std::sscanf(line, "Pages: %ld", &pages) == 1) break;
    }
    pclose(p);
  }
  state.counters["pages"] = static_cast<double>(pages);
  // Texts over blank paper go without their white boxes, which keeps the file under this.
  if (st.st_size > 280 * 1024) state.SkipWithError("the PDF is larger than 280 KB");
}
BENCHMARK(BM_MasterCalendarToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
