#pragma once
// The one way into printing: a job for one of the print styles, from the weeks dialog and
// the print dialog to the finished document.
#include <cstdint>
#include <string>

#include "platform/dialog_host.h"
#include "platform/file_system.h"
#include "platform/help.h"
#include "platform/printing.h"
#include "platform/window.h"
#include "print/print_style.h"

namespace dl {

// The print styles: the first six numbered as the Print menu's items from 2007 on.
enum PrintStyle : int {
  kPrintMasterCalendar = 0,
  kPrintMasterMatrix = 1,
  kPrintIndividualCalendar = 2,
  kPrintIndividualList = 3,
  kPrintLoadingByDay = 4,
  kPrintLoadingByPerson = 5,
  kPrintHours = 6,
};
constexpr int kPrintStyleCount = 7;

// The week mask that prints every week.
constexpr uint16_t kAllWeeks = 0xFFFF;

// The routine of each print style, by PrintStyle. Entry 1 is the master matrix, which itself
// prints weekly pages when FieldSize is 2 or 3 and five-week pages otherwise. An empty entry
// prints no page (the job still runs, and a file job leaves no file).
extern const PrintStyleRoutine PrintStyleTable[kPrintStyleCount];
// The page check of each style, by PrintStyle; an empty entry fits every page.
extern const PrintStyleFits PrintStyleFitsTable[kPrintStyleCount];

// How a document came out.
enum class PrintOutcome {
  Printed,    // the document ended well
  Refused,    // nothing was printed: the printer or the page does not suit the style
  Cancelled,  // the user cancelled; nothing is kept
  Failed,     // the output could not be written; the message has been shown, nothing is kept
};

// Where an interactive job shows its cancel dialog: the host that opens it and the main window
// it is centred on and that stays disabled while the job runs.
struct CancelDialogPlace {
  DialogHost& dialogs;
  Window& window;
};

// Everything a job of the Print menu works with besides its printer.
struct PrintJobContext {
  PrintSource source;
  CancelDialogPlace cancelDialog;
  Help& help;
  Printing& printing;
  // Asked for the home directory that printing to a file proposes for a worksheet without a file.
  FileSystem& files;
  // The path of the worksheet's file; empty while the worksheet has none.
  std::string worksheetPath;
};

// The job of a Print menu item: asks which weeks to print where the style offers a choice, runs
// the print dialog over a fresh printer, then prints with PrintDocument and the cancel dialog.
void PrintJob(const PrintJobContext& context, int style);

// Everything of a job after its dialogs, on a printer the caller made (a fresh one at its
// defaults for each job) and with the weeks chosen (kAllWeeks for all): turns the paper for the
// matrix style, measures the page and refuses a style that cannot fit, shows the cancel dialog
// and disables the main window when cancelDialog is given, prints the document through the
// style's routine, ends it and cleans up. Without cancelDialog no dialog is shown at all
// (messages still go through the source's message boxes) and no window is touched, for printing
// from the command line.
PrintOutcome PrintDocument(const PrintSource& source, PrintDevice& device, int style,
                           uint16_t weekMask, const CancelDialogPlace* cancelDialog);

}  // namespace dl
