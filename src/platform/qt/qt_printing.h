#pragma once
// Printers over Qt: the print dialog and a fresh QPrinter per job. A file is written as every
// other output is, through the file system's replace: a temporary file beside its target that
// takes the old file's permissions and its place only when the document ends well.
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>
#include <string>

#include "platform/posix_file_system.h"
#include "platform/printing.h"
#include "platform/qt/qt_canvas.h"

class QWidget;

namespace dl::qt {

class QtPrintDevice : public PrintDevice {
 public:
  explicit QtPrintDevice(std::unique_ptr<QPrinter> printer);
  ~QtPrintDevice() override;

  std::string printerName() override;
  bool printsToFile() override;
  std::string outputFile() override { return target_; }
  bool setLandscape() override;
  int resolutionX() override;
  int resolutionY() override;
  int printableWidthMm() override;
  int printableHeightMm() override;
  bool startDocument(std::string_view name) override;
  bool startPage() override;
  bool endPage() override;
  bool endDocument() override;
  void abortDocument() override;
  Canvas& canvas() override;

  QPrinter& printer() { return *printer_; }

 private:
  class PageCanvas;
  // Ends the painter and removes the temporary file, keeping whatever stood at the target.
  void discard();

  PosixFileSystem files_;
  Replacement replacement_;
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  std::unique_ptr<PageCanvas> canvas_;
  std::string target_;    // the file the user chose, when printing to a file
  bool started_ = false;  // the first page has begun
  bool finished_ = false;
};

class QtPrinting : public Printing {
 public:
  // The print dialog opens over parent.
  explicit QtPrinting(QWidget* parent) : parent_(parent) {}
  std::unique_ptr<PrintDevice> choosePrinter(const std::string& suggestedFile) override;
  std::unique_ptr<PrintDevice> openPrinter(const std::string& outputFile) override;

 private:
  QWidget* parent_;
};

}  // namespace dl::qt
