#include "print/print_job.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/dialog_host.h"
#include "platform/message_boxes.h"
#include "print/master_calendar.h"
#include "print/weeks_dialog.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

const char* Text(int id) {
  return res::String(id).data();
}

// What printing to a file proposes: the worksheet's own name with ".pdf" beside it, or
// "untitled.pdf" in the home directory.
std::string SuggestedFile(const PrintJobContext& context) {
  if (!context.worksheetPath.empty()) {
    std::string name = context.worksheetPath;
    size_t slash = name.find_last_of('/');
    size_t bare = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > bare) name.resize(dot);
    return name + ".pdf";
  }
  std::string home = context.files.environment("HOME");
  return home.empty() ? "untitled.pdf" : home + "/untitled.pdf";
}

// The cancel dialog: any command in it, Cancel, Enter or Escape, asks the job to stop.
class CancelDialogEvents : public DialogEvents {
 public:
  CancelDialogEvents(bool& cancelRequested, std::string deviceText)
      : cancelRequested_(cancelRequested), deviceText_(std::move(deviceText)) {}
  void onInit(Dialog& d) override { d.setText(res::kPrintDeviceText, deviceText_); }
  void onCommand(Dialog&, int) override { cancelRequested_ = true; }

 private:
  bool& cancelRequested_;
  std::string deviceText_;
};

// The pages and canvas a style draws on during a job. Once the job is cancelled or its output
// fails, pages are no longer started or ended and nothing more is drawn, while the style runs
// on to its end.
class JobPages : public PrintPages, public PaperCanvas {
 public:
  JobPages(DialogHost* dialogs, PrintDevice& device, const bool& cancelRequested,
           Dialog* cancelDialog)
      : PaperCanvas(device.canvas()),
        dialogs_(dialogs),
        device_(device),
        cancelRequested_(cancelRequested),
        cancelDialog_(cancelDialog) {}

  void StartPage() override {
    if (!live()) return;
    if (!PrintAbortProc()) {
      cancel();
      return;
    }
    if (!device_.startPage()) fail();
    newPage();
  }
  void EndPage() override {
    if (!live()) return;
    if (!device_.endPage()) {
      fail();
      return;
    }
    if (!PrintAbortProc()) cancel();
  }

  // Lets the cancel dialog and the windows behind it handle what waits for them, before each
  // page and after it; false once the user asked to cancel.
  bool PrintAbortProc() {
    if (!cancelDialog_) return true;
    if (!cancelRequested_) dialogs_->processPendingMessages();
    return !cancelRequested_;
  }

  bool live() const { return !cancelled_ && !failed_; }
  bool cancelled() const { return cancelled_; }
  bool failed() const { return failed_; }
  void fail() {
    failed_ = true;
    device_.abortDocument();
  }
  void cancel() {
    cancelled_ = true;
    device_.abortDocument();
  }
  // The document's end failed; the device has already dropped what it wrote.
  void markFailed() { failed_ = true; }

  // The canvas: pens, brushes and fonts always reach the device, drawing only while live.
  void lineTo(int x, int y) override {
    if (live()) {
      PaperCanvas::lineTo(x, y);
    } else {
      PaperCanvas::moveTo(x, y);
    }
  }
  void rectangle(const Rect& r) override {
    if (live()) PaperCanvas::rectangle(r);
  }
  void fillRect(const Rect& r, const Brush& brush) override {
    if (live()) PaperCanvas::fillRect(r, brush);
  }
  void drawText(const Rect& r, std::string_view text, unsigned flags) override {
    if (live()) PaperCanvas::drawText(r, text, flags);
  }
  void drawClipped(const Rect& r, std::string_view text, unsigned flags) override {
    if (live()) PaperCanvas::drawClipped(r, text, flags);
  }
  void drawBitmap(const Bitmap& bitmap, int x, int y) override {
    if (live()) PaperCanvas::drawBitmap(bitmap, x, y);
  }

 private:
  DialogHost* dialogs_;
  PrintDevice& device_;
  const bool& cancelRequested_;
  Dialog* cancelDialog_;
  bool cancelled_ = false;
  bool failed_ = false;
};

// Whether a style can lay out a page of these measures: the style's own check from the table,
// and for the master calendar room for a date band and the entries that stay together.
bool StyleFitsPage(const Worksheet& ws, int style, const PrintMeasures& m) {
  PrintStyleFits fits = PrintStyleFitsTable[style];
  if (fits && !fits(m, ws)) return false;
  if (style != kPrintMasterCalendar) return true;
  int fieldSize = ws.FieldSize;
  return ComputeMasterCalendarGeometry(m).LinesPerPage >=
         KeepTogetherEntries(fieldSize) * LinesPerEntry(fieldSize) + 2;
}

// Centres the dialog's frame on the main window's frame, counting each width and height as
// right - left + 1 and bottom - top + 1.
void CentreOnMainWindow(Window& window, FloatingDialog& dialog) {
  Rect main = window.frameRect();
  Rect own = dialog.frameRect();
  int mainWidth = main.right - main.left + 1;
  int mainHeight = main.bottom - main.top + 1;
  int width = own.right - own.left + 1;
  int height = own.bottom - own.top + 1;
  dialog.moveFrame(
      {main.left + ((mainWidth - width) >> 1), main.top + ((mainHeight - height) >> 1)});
}

// Enables the main window again however the job ends.
struct MainWindowDisabled {
  explicit MainWindowDisabled(Window& w) : window(w) { window.setEnabled(false); }
  ~MainWindowDisabled() { window.setEnabled(true); }
  Window& window;
};

std::string OutputName(PrintDevice& device) {
  if (!device.printsToFile()) return device.printerName();
  std::string file = device.outputFile();
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Turns the paper for the matrix style and measures the page; nothing, after the message, when
// the printer or the page does not suit the style.
std::optional<PrintMeasures> MeasureForStyle(const PrintSource& source, PrintDevice& device,
                                             int style) {
  if (style == kPrintMasterMatrix && !device.setLandscape()) {
    ShowAlert(source.boxes, Text(res::kPrinterDoesNotSupport), Text(res::kRotatedPrinting));
    return std::nullopt;
  }
  PrintMeasures measures =
      ComputePrintMeasures(device.resolutionX(), device.resolutionY(), device.printableWidthMm(),
                           device.printableHeightMm());
  if (!StyleFitsPage(source.ws, style, measures)) {
    ShowAlert(source.boxes, Text(res::kPrintableAreaTooSmall), Text(res::kForThisPrintStyle));
    return std::nullopt;
  }
  return measures;
}

}  // namespace

PrintOutcome PrintDocument(const PrintSource& source, PrintDevice& device, int style,
                           uint16_t weekMask, const CancelDialogPlace* cancelPlace) {
  if (style < 0 || style >= kPrintStyleCount) return PrintOutcome::Refused;
  std::optional<PrintMeasures> measured = MeasureForStyle(source, device, style);
  if (!measured) return PrintOutcome::Refused;
  const PrintMeasures& measures = *measured;

  bool CancelRequested = false;
  CancelDialogEvents cancelEvents(CancelRequested, device.printsToFile()
                                                       ? std::string(res::String(res::kDiskFile))
                                                       : device.printerName());
  std::unique_ptr<FloatingDialog> cancelDialog;
  if (cancelPlace) {
    cancelDialog = cancelPlace->dialogs.openModelessHidden(res::CancelPrintDialog(), cancelEvents);
    if (!cancelDialog) return PrintOutcome::Refused;
    CentreOnMainWindow(cancelPlace->window, *cancelDialog);
    cancelDialog->show();
  }
  // Declared after the dialog, so that the window is enabled before the dialog goes.
  std::optional<MainWindowDisabled> disabled;
  if (cancelPlace) disabled.emplace(cancelPlace->window);

  JobPages job(cancelPlace ? &cancelPlace->dialogs : nullptr, device, CancelRequested,
               cancelDialog.get());
  if (!device.startDocument(res::String(res::kProgramName))) job.fail();
  PrintStyleRoutine routine = PrintStyleTable[style];
  if (routine && job.live()) {
    SelectDeviceDefaults(job);
    PrintStyleRun run{job,
                      job,
                      measures,
                      source.ws,
                      weekMask,
                      CancelRequested,
                      source.loading,
                      source.boxes,
                      source.memory,
                      source.codes,
                      source.rules};
    routine(run);
  }
  if (job.live() && !device.endDocument()) job.markFailed();

  disabled.reset();
  cancelDialog.reset();
  if (job.failed()) {
    // Without a window the line names the output file in full, as the other outputs do.
    if (cancelPlace || !device.printsToFile()) {
      ShowAlert(source.boxes, Text(res::kUnableToWriteFile), OutputName(device).c_str());
    } else {
      source.boxes.warning(std::string(Text(res::kCmdUnableToWrite)) + device.outputFile());
    }
    return PrintOutcome::Failed;
  }
  return job.cancelled() ? PrintOutcome::Cancelled : PrintOutcome::Printed;
}

void PrintJob(const PrintJobContext& context, int style) {
  uint16_t weekMask = kAllWeeks;
  const Worksheet& ws = context.source.ws;
  DialogHost& dialogs = context.cancelDialog.dialogs;
  if (ws.WeekCount >= 2 && style == kPrintMasterCalendar) {
    weekMask = WeeksToPrintDialog(dialogs, context.help, ws, true);
  } else if (ws.WeekCount >= 2 && style == kPrintMasterMatrix && ws.FieldSize > 1) {
    weekMask = WeeksToPrintDialog(dialogs, context.help, ws, false);
  }
  if (weekMask == 0) return;
  std::unique_ptr<PrintDevice> device = context.printing.choosePrinter(SuggestedFile(context));
  if (!device) return;
  PrintDocument(context.source, *device, style, weekMask, &context.cancelDialog);
}

}  // namespace dl
