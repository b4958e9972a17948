#include "platform/qt/qt_printing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <vector>

namespace dl::qt {

// The pages' canvas for the whole document. Before the first page there is no painter yet, so
// it keeps what it is given and hands it on once the painter begins; drawing lands nowhere.
class QtPrintDevice::PageCanvas : public Canvas {
 public:
  void attach(QPainter& painter) {
    inner_.emplace(painter);
    inner_->setPen(pen_);
    inner_->setBrush(brush_);
    inner_->setFont(font_);
    inner_->setTextColour(text_);
    inner_->setBackgroundColour(background_);
    inner_->setBackgroundOpaque(opaque_);
    inner_->moveTo(at_.x, at_.y);
  }
  void detach() { inner_.reset(); }
  // Draws what the page's canvas holds back, before the page ends.
  void flush() {
    if (inner_) inner_->flush();
  }

  void setPen(const Pen& pen) override {
    pen_ = pen;
    if (inner_) inner_->setPen(pen);
  }
  void setBrush(const Brush& brush) override {
    brush_ = brush;
    if (inner_) inner_->setBrush(brush);
  }
  void setFont(const Font& font) override {
    font_ = font;
    if (inner_) inner_->setFont(font);
  }
  void setTextColour(Colour c) override {
    text_ = c;
    if (inner_) inner_->setTextColour(c);
  }
  void setBackgroundColour(Colour c) override {
    background_ = c;
    if (inner_) inner_->setBackgroundColour(c);
  }
  void setBackgroundOpaque(bool opaque) override {
    opaque_ = opaque;
    if (inner_) inner_->setBackgroundOpaque(opaque);
  }
  void moveTo(int x, int y) override {
    at_ = {x, y};
    if (inner_) inner_->moveTo(x, y);
  }
  void lineTo(int x, int y) override {
    at_ = {x, y};
    if (inner_) inner_->lineTo(x, y);
  }
  void rectangle(const Rect& r) override {
    if (inner_) inner_->rectangle(r);
  }
  void fillRect(const Rect& r, const Brush& brush) override {
    if (inner_) inner_->fillRect(r, brush);
  }
  void drawText(const Rect& r, std::string_view text, unsigned flags) override {
    if (inner_) inner_->drawText(r, text, flags);
  }
  Size textExtent(std::string_view text) override {
    return inner_ ? inner_->textExtent(text) : Size{};
  }
  FontMetrics fontMetrics() override { return inner_ ? inner_->fontMetrics() : FontMetrics{}; }
  void drawBitmap(const Bitmap& bitmap, int x, int y) override {
    if (inner_) inner_->drawBitmap(bitmap, x, y);
  }

 private:
  std::optional<QtCanvas> inner_;
  Pen pen_;
  Brush brush_ = Brush::solid(kWhite);
  Font font_;
  Colour text_ = kBlack;
  Colour background_ = kWhite;
  bool opaque_ = true;
  Point at_;
};

namespace {

std::string Local(const QString& s) {
  return QFile::encodeName(s).toStdString();
}

// Whether a finished PDF file is whole: written out to its end-of-file mark.
bool PdfIsComplete(int fd) {
  char tail[32] = {};
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(sizeof tail)) return false;
  bool ok = ::pread(fd, tail, sizeof tail, st.st_size - static_cast<off_t>(sizeof tail)) ==
            static_cast<ssize_t>(sizeof tail);
  return ok && std::string_view(tail, sizeof tail).find("%%EOF") != std::string_view::npos;
}

}  // namespace

QtPrintDevice::QtPrintDevice(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), canvas_(std::make_unique<PageCanvas>()) {
  if (printer_->outputFormat() == QPrinter::PdfFormat) target_ = Local(printer_->outputFileName());
}

QtPrintDevice::~QtPrintDevice() {
  if (!finished_) abortDocument();
}

std::string QtPrintDevice::printerName() {
  return printer_->printerName().toStdString();
}

bool QtPrintDevice::printsToFile() {
  return printer_->outputFormat() == QPrinter::PdfFormat;
}

bool QtPrintDevice::setLandscape() {
  return printer_->setPageOrientation(QPageLayout::Landscape);
}

int QtPrintDevice::resolutionX() {
  return printer_->logicalDpiX();
}

int QtPrintDevice::resolutionY() {
  return printer_->logicalDpiY();
}

int QtPrintDevice::printableWidthMm() {
  return static_cast<int>(printer_->pageLayout().paintRect(QPageLayout::Millimeter).width());
}

int QtPrintDevice::printableHeightMm() {
  return static_cast<int>(printer_->pageLayout().paintRect(QPageLayout::Millimeter).height());
}

bool QtPrintDevice::startDocument(std::string_view name) {
  printer_->setDocName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  return true;
}

bool QtPrintDevice::startPage() {
  if (started_) {
    canvas_->flush();
    return printer_->newPage();
  }
  if (printsToFile()) {
    replacement_ = files_.beginReplace(target_);
    if (replacement_.handle == kNoFile) return false;
    // Qt writes the file by a name of its own; the descriptor's name reaches the very file made,
    // whatever is done meanwhile to the temporary name in the directory.
    std::string byDescriptor = "/proc/self/fd/" + std::to_string(replacement_.handle);
    printer_->setOutputFileName(QFile::decodeName(byDescriptor.c_str()));
  }
  if (!painter_.begin(printer_.get())) {
    discard();
    return false;
  }
  started_ = true;
  canvas_->attach(painter_);
  return true;
}

bool QtPrintDevice::endPage() {
  // Qt finishes a page when the next one begins or the document ends.
  return printer_->printerState() != QPrinter::Error;
}

bool QtPrintDevice::endDocument() {
  finished_ = true;
  if (!started_) return true;
  canvas_->detach();
  bool ok = painter_.end() && printer_->printerState() != QPrinter::Error;
  if (!printsToFile()) return ok;
  ok = ok && PdfIsComplete(replacement_.handle);
  if (!ok) {
    files_.abandonReplace(replacement_);
    return false;
  }
  return files_.commitReplace(replacement_) == ReplaceFailure::None;
}

void QtPrintDevice::abortDocument() {
  finished_ = true;
  printer_->abort();
  discard();
}

void QtPrintDevice::discard() {
  canvas_->detach();
  if (painter_.isActive()) painter_.end();
  if (replacement_.slot >= 0) files_.abandonReplace(replacement_);
}

Canvas& QtPrintDevice::canvas() {
  return *canvas_;
}

std::unique_ptr<PrintDevice> QtPrinting::choosePrinter(const std::string& suggestedFile) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The dialog proposes the printer's file name for printing to a file; naming a file turns the
  // printer into a PDF writer, so a system with a default printer is turned back to it, keeping
  // the proposal for when the user picks the file.
  printer->setOutputFileName(QFile::decodeName(suggestedFile.c_str()));
  if (!QPrinterInfo::defaultPrinterName().isEmpty())
    printer->setOutputFormat(QPrinter::NativeFormat);
  QPrintDialog dialog(printer.get(), parent_);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return std::make_unique<QtPrintDevice>(std::move(printer));
}

std::unique_ptr<PrintDevice> QtPrinting::openPrinter(const std::string& outputFile) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!outputFile.empty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QFile::decodeName(outputFile.c_str()));
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    return nullptr;
  }
  return std::make_unique<QtPrintDevice>(std::move(printer));
}

}  // namespace dl::qt
