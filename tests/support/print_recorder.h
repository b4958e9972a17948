#pragma once
// Runs a print style on a recording canvas at a stated resolution and printable area (300 dots
// per inch on 203 x 271 mm unless told), and keeps what each page drew.
#include <cstdint>
#include <string>
#include <vector>

#include "print/print_page.h"
#include "print/print_style.h"
#include "shifts/shift_codes.h"
#include "support/recording_canvas.h"

namespace dl {
struct App;
}

namespace dl::test {

class PrintRecorder : public PrintPages {
 public:
  explicit PrintRecorder(int dotsPerInch = 300, int widthMm = 203, int heightMm = 271);

  // Gives the canvas the device's objects, then runs the style over app's worksheet with the
  // shift codes given.
  void run(App& app, PrintStyleRoutine style, uint16_t weekMask = 0xFFFF,
           const ShiftCodeTable& codes = {}, const CheckRules& rules = {});

  void StartPage() override;
  void EndPage() override;

  int pages() const { return static_cast<int>(pageStarts.size()); }
  // The operations drawn on page p (from 0).
  std::vector<DrawOp> page(int p) const;
  // The texts of page p in drawing order.
  std::vector<std::string> pageTexts(int p) const;

  PrintMeasures measures;
  DrawLog log;
  RecordingCanvas canvas{log};
  std::vector<size_t> pageStarts;
  int pagesEnded = 0;
  // A page started before the previous one ended, or ended while none was open.
  bool unbalanced = false;
  bool CancelRequested = false;

 private:
  bool open_ = false;
};

}  // namespace dl::test
