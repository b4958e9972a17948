/*
 * Serves as the page control for a print style: the style draws on the canvas and calls back to
 * start and end pages, and each start notes how long the log is. Nothing is cleared between runs,
 * so pages and operations add up.
 */
#include "support/print_recorder.h"

#include "shell/app.h"

namespace dl::test {

PrintRecorder::PrintRecorder(int dotsPerInch, int widthMm, int heightMm)
    : measures(ComputePrintMeasures(dotsPerInch, dotsPerInch, widthMm, heightMm)) {}

void PrintRecorder::run(App& app, PrintStyleRoutine style, uint16_t weekMask,
                        const ShiftCodeTable& codes, const CheckRules& rules) {
  SelectDeviceDefaults(canvas);
  PrintStyleRun styleRun{canvas,     *this,           measures,    app.ws,
                         weekMask,   CancelRequested, app.loading, app.platform.boxes,
                         app.memory, codes,           rules};
  style(styleRun);
}

void PrintRecorder::StartPage() {
  // A mismatch only sets the flag and recording goes on, so pages() and pagesEnded may differ
  // afterwards.
  if (open_) unbalanced = true;
  open_ = true;
  pageStarts.push_back(log.ops.size());
}

void PrintRecorder::EndPage() {
  if (!open_) unbalanced = true;
  open_ = false;
  ++pagesEnded;
}

std::vector<DrawOp> PrintRecorder::page(int p) const {
  // Throws for a page never started. Operations drawn after a page's end but before the next start
  // count to the earlier page.
  size_t from = pageStarts.at(static_cast<size_t>(p));
  size_t to = static_cast<size_t>(p) + 1 < pageStarts.size()
                  ? pageStarts[static_cast<size_t>(p) + 1]
                  : log.ops.size();
  return std::vector<DrawOp>(log.ops.begin() + static_cast<long>(from),
                             log.ops.begin() + static_cast<long>(to));
}

std::vector<std::string> PrintRecorder::pageTexts(int p) const {
  std::vector<std::string> texts;
  for (const DrawOp& op : page(p)) {
    if (op.kind == DrawOp::Text) texts.push_back(op.text);
  }
  return texts;
}

}  // namespace dl::test
