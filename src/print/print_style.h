#pragma once
// What a print style is handed by the print job, and the one signature all the styles share.
#include <cstdint>

#include "loading/loading.h"
#include "model/worksheet.h"
#include "platform/canvas.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "print/print_page.h"
#include "shifts/roster_check.h"
#include "shifts/shift_codes.h"

namespace dl {

// What a document is printed from: the worksheet, the loading state the loading reports count
// with, the message boxes and the memory the styles report and ask through, and the shift codes
// and check rules the hours pages count and check with.
struct PrintSource {
  const Worksheet& ws;
  Loading& loading;
  MessageBoxes& boxes;
  const Memory& memory;
  ShiftCodeTable codes;
  CheckRules rules;
};

// The pages of the job's document. A style starts and ends each page it draws; it never starts
// or ends the document. After a cancel or a failed write both do nothing and the canvas draws
// nothing, so a style simply runs to its end.
class PrintPages {
 public:
  virtual ~PrintPages() = default;
  virtual void StartPage() = 0;
  virtual void EndPage() = 0;
};

// One run of a style: where it draws, what it measures with and what it prints.
struct PrintStyleRun {
  // The page canvas, holding the device's pen, brush and font when the style starts.
  Canvas& canvas;
  PrintPages& pages;
  const PrintMeasures& measures;
  // What is printed; styles only read it.
  const Worksheet& ws;
  // Bit i set: week i is printed (calendar weeks for the master calendar, worksheet weeks for
  // the weekly matrix); 0xFFFF for all weeks.
  uint16_t WeekMask;
  // Becomes true once the user cancelled the job.
  const bool& CancelRequested;
  // The loading state, which the loading reports leave in their own mode.
  Loading& loading;
  MessageBoxes& boxes;
  const Memory& memory;
  // The shift codes, which the hours report counts with.
  const ShiftCodeTable& codes;
  // The rules the hours report checks the roster by.
  const CheckRules& rules;
};

// A print style: draws its pages and leaves the canvas with the pen, brush and font it found.
using PrintStyleRoutine = void (*)(PrintStyleRun& run);
// Whether a style's layout fits the measured page for this worksheet. The job asks before it
// starts the document and refuses the style with its message when the answer is no.
using PrintStyleFits = bool (*)(const PrintMeasures& measures, const Worksheet& ws);

}  // namespace dl
