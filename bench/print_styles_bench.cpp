// How long the master matrix, the individual styles and the loading reports take to print the
// largest worksheet (128 names, ten weeks, every cell filled) to an A4 PDF file in-process,
// through the same printer and canvas as a real print job.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QPageSize>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/qt/qt_printing.h"
#include "print/print_job.h"
#include "shell/commands.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl {
namespace {

struct LargestWorksheet {
  explicit LargestWorksheet(int fieldSize) {
    App& app = started.app;
    test::SetWeekCount(app, kMaxWeeks);
    test::SetStartDate(app, "06-Mar-1996");
    const char* shifts[] = {"7:00A-3:00P", "3:00P-11:0P", "11:0P-7:00A", "NIGHT",  "DAY",
                            "OFF",         "TRAINING",    "LEAVE",       "ON CALL"};
    for (int n = 0; n < kMaxNames; ++n) {
      bool label = n % 16 == 0;
      test::AddName(app, (label ? "Ward " : "Person ") + std::to_string(n), label);
      if (label) continue;
      for (int d = 0; d < kMaxDays; ++d) test::SetCell(app, n, d, shifts[(n * 7 + d) % 9]);
    }
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
  }
  test::StartedApp started;
};

// A printer that counts the pages it is asked to start and passes everything on.
class CountingDevice : public PrintDevice {
 public:
  explicit CountingDevice(PrintDevice& inner) : inner_(inner) {}
  std::string printerName() override { return inner_.printerName(); }
  bool printsToFile() override { return inner_.printsToFile(); }
  std::string outputFile() override { return inner_.outputFile(); }
  bool setLandscape() override { return inner_.setLandscape(); }
  int resolutionX() override { return inner_.resolutionX(); }
  int resolutionY() override { return inner_.resolutionY(); }
  int printableWidthMm() override { return inner_.printableWidthMm(); }
  int printableHeightMm() override { return inner_.printableHeightMm(); }
  bool startDocument(std::string_view name) override { return inner_.startDocument(name); }
  bool startPage() override {
    ++pages;
    return inner_.startPage();
  }
  bool endPage() override { return inner_.endPage(); }
  bool endDocument() override { return inner_.endDocument(); }
  void abortDocument() override { inner_.abortDocument(); }
  Canvas& canvas() override { return inner_.canvas(); }
  int pages = 0;

 private:
  PrintDevice& inner_;
};

// Prints one style per iteration into a PDF in the temporary directory; args: style, field
// size.
void BM_PrintStyleToPdf(benchmark::State& state) {
  int style = static_cast<int>(state.range(0));
  LargestWorksheet w(static_cast<int>(state.range(1)));
  std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/dutyloom_print_bench_" + std::to_string(getpid()) + ".pdf";
  qt::QtPrinting printing(nullptr);
  long bytes = 0;
  int pages = 0;
  for (auto _ : state) {
    std::unique_ptr<PrintDevice> device = printing.openPrinter(path);
    static_cast<qt::QtPrintDevice&>(*device).printer().setPageSize(QPageSize(QPageSize::A4));
    CountingDevice counting(*device);
    PrintOutcome outcome =
        PrintDocument(PrintSourceOf(w.started.app), counting, style, kAllWeeks, nullptr);
    pages = counting.pages;
    if (outcome != PrintOutcome::Printed) {
      state.SkipWithError("the document was not printed");
      break;
    }
    device.reset();
    state.PauseTiming();
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      std::fseek(f, 0, SEEK_END);
      bytes = std::ftell(f);
      std::fclose(f);
    }
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  state.counters["pages"] = pages;
  state.counters["pdf_kib"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PrintStyleToPdf)
    ->ArgNames({"style", "field_size"})
    ->Args({kPrintMasterMatrix, 3})
    ->Args({kPrintMasterMatrix, 1})
    ->Args({kPrintIndividualCalendar, 3})
    ->Args({kPrintIndividualList, 3})
    ->Args({kPrintLoadingByDay, 3})
    ->Args({kPrintLoadingByPerson, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dl
