#pragma once
// Runs a print style on a recording canvas at a stated resolution and printable area, and cuts
// what it drew into pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "print/print_page.h"
#include "print/print_style.h"
#include "support/fake_platform.h"
#include "support/print_recorder.h"
#include "support/recording_canvas.h"
#include "support/sample_worksheet.h"

namespace dl::test {

// One printed page: its drawing operations in order.
struct PrintedPage {
  std::vector<DrawOp> ops;
  // The texts of the page in drawing order.
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const DrawOp& op : ops) {
      if (op.kind == DrawOp::Text) t.push_back(op.text);
    }
    return t;
  }
  // The text operations whose text equals s.
  std::vector<DrawOp> find(const std::string& s) const {
    std::vector<DrawOp> found;
    for (const DrawOp& op : ops) {
      if (op.kind == DrawOp::Text && op.text == s) found.push_back(op);
    }
    return found;
  }
  bool has(const std::string& s) const { return !find(s).empty(); }
  std::vector<DrawOp> lines() const {
    std::vector<DrawOp> found;
    for (const DrawOp& op : ops) {
      if (op.kind == DrawOp::Line) found.push_back(op);
    }
    return found;
  }
};

// A started worksheet, a 300 dpi printer with a printable area in millimetres, and the pages a
// style drew on it.
struct StyleBench {
  StartedApp s;
  App& app = s.app;
  std::unique_ptr<PrintRecorder> recorder;
  PrintMeasures measures;
  // The shift codes the hours report counts with.
  ShiftCodeTable codes;
  // The rules the hours report checks the roster by.
  CheckRules rules;

  explicit StyleBench(int widthMm = 203, int heightMm = 271, int dpi = 300) {
    setPage(widthMm, heightMm, dpi);
  }
  void setPage(int widthMm, int heightMm, int dpi = 300) {
    dpi_ = dpi;
    widthMm_ = widthMm;
    heightMm_ = heightMm;
    measures = ComputePrintMeasures(dpi, dpi, widthMm, heightMm);
  }

  // Runs the style on a fresh recorder as the print job hands the canvas over, checks that it
  // balanced its pages and handed the canvas back as it found it, and returns its pages.
  std::vector<PrintedPage> run(PrintStyleRoutine style, uint16_t weekMask = 0xFFFF) {
    recorder = std::make_unique<PrintRecorder>(dpi_, widthMm_, heightMm_);
    recorder->run(app, style, weekMask, codes, rules);
    EXPECT_FALSE(recorder->unbalanced) << "pages started and ended out of turn";
    EXPECT_EQ(recorder->pagesEnded, recorder->pages()) << "the style left a page open";
    const DrawLog& log = recorder->log;
    if (!log.pens.empty()) {
      EXPECT_TRUE(SamePen(log.pens.back(), kDevicePen));
    }
    if (!log.brushes.empty()) {
      EXPECT_EQ(log.brushes.back().kind, kDeviceBrush.kind);
    }
    if (!log.fonts.empty()) {
      EXPECT_EQ(log.fonts.back().height, kDeviceFont.height);
      EXPECT_EQ(log.fonts.back().face, kDeviceFont.face);
    }
    std::vector<PrintedPage> pages;
    for (int i = 0; i < recorder->pages(); ++i) pages.push_back(PrintedPage{recorder->page(i)});
    return pages;
  }
  const DrawLog& log() const { return recorder->log; }

 private:
  static bool SamePen(const Pen& a, const Pen& b) {
    return a.style == b.style && a.width == b.width && a.colour == b.colour;
  }
  int dpi_ = 300, widthMm_ = 203, heightMm_ = 271;
};

}  // namespace dl::test
