#pragma once
// A printer and print dialog in memory: each job's device records the calls it got and what
// was drawn on each page, and can be told to fail or to have no landscape setting.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/printing.h"
#include "support/recording_canvas.h"

namespace dl::test {

// How the next printer the fake hands out behaves.
struct FakePrinterSettings {
  std::string name = "Office Laser";
  bool toFile = false;
  std::string file;
  bool canRotate = true;
  int dotsPerInchX = 300, dotsPerInchY = 300;
  // Portrait; landscape exchanges them.
  int widthMm = 203, heightMm = 271;
  bool failStartDocument = false;
  int failStartPage = 0;  // the page number whose start fails; 0 never
  bool failEndDocument = false;
};

// What one job's device saw; it outlives the device.
struct FakePrintRecord {
  FakePrinterSettings settings;
  std::string suggestedFile;
  std::vector<std::string> calls;  // "landscape", "startDoc NAME", "startPage", "endPage", ...
  DrawLog log;
  // Where each page's operations begin in log.ops.
  std::vector<size_t> pageStarts;
  bool landscape = false;
  bool released = false;
  int pages() const { return static_cast<int>(pageStarts.size()); }
  // The operations drawn on page p (from 0).
  std::vector<DrawOp> page(int p) const;
};

class FakePrintDevice : public PrintDevice {
 public:
  explicit FakePrintDevice(std::shared_ptr<FakePrintRecord> record);
  ~FakePrintDevice() override { record_->released = true; }
  std::string printerName() override { return record_->settings.name; }
  bool printsToFile() override { return record_->settings.toFile; }
  std::string outputFile() override { return record_->settings.file; }
  bool setLandscape() override;
  int resolutionX() override { return record_->settings.dotsPerInchX; }
  int resolutionY() override { return record_->settings.dotsPerInchY; }
  int printableWidthMm() override;
  int printableHeightMm() override;
  bool startDocument(std::string_view name) override;
  bool startPage() override;
  bool endPage() override;
  bool endDocument() override;
  void abortDocument() override;
  Canvas& canvas() override { return canvas_; }

 private:
  std::shared_ptr<FakePrintRecord> record_;
  RecordingCanvas canvas_;
};

class FakePrinting : public Printing {
 public:
  std::unique_ptr<PrintDevice> choosePrinter(const std::string& suggestedFile) override;
  std::unique_ptr<PrintDevice> openPrinter(const std::string& outputFile) override;

  FakePrinterSettings next;
  // The print dialog's answers in turn: true prints, false cancels; none left prints.
  std::deque<bool> answers;
  int dialogsShown = 0;
  // What each print dialog proposed for printing to a file.
  std::vector<std::string> suggestions;
  std::vector<std::shared_ptr<FakePrintRecord>> jobs;
};

}  // namespace dl::test
