// Texts that are too wide for their boxes, printed to real PDF files and read back with the
// poppler tools: each reads whole, lies inside its box, and renders the same whether or not the
// printer clips texts to their boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPageSize>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/qt_printing.h"
#include "print/loading_report.h"
#include "print/master_calendar.h"
#include "print/master_matrix.h"
#include "print/print_job.h"
#include "print/print_page.h"
#include "shell/commands.h"
#include "support/command_output.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

using ::testing::HasSubstr;

// A canvas over the printer's own that changes what every text asks for: without clipping to
// its box, or always over its white box, as pages were printed before boxes were left out.
class AlteredCanvas : public Canvas {
 public:
  AlteredCanvas(Canvas& inner, bool noClip, bool alwaysOpaque)
      : inner_(inner), noClip_(noClip), alwaysOpaque_(alwaysOpaque) {}
  void setPen(const Pen& pen) override { inner_.setPen(pen); }
  void setBrush(const Brush& brush) override { inner_.setBrush(brush); }
  void setFont(const Font& font) override { inner_.setFont(font); }
  void setTextColour(Colour c) override { inner_.setTextColour(c); }
  void setBackgroundColour(Colour c) override { inner_.setBackgroundColour(c); }
  void setBackgroundOpaque(bool opaque) override {
    inner_.setBackgroundOpaque(alwaysOpaque_ || opaque);
  }
  void moveTo(int x, int y) override { inner_.moveTo(x, y); }
  void lineTo(int x, int y) override { inner_.lineTo(x, y); }
  void rectangle(const Rect& r) override { inner_.rectangle(r); }
  void fillRect(const Rect& r, const Brush& brush) override { inner_.fillRect(r, brush); }
  void drawText(const Rect& r, std::string_view text, unsigned flags) override {
    inner_.drawText(r, text, noClip_ ? flags | kTextNoClip : flags);
  }
  Size textExtent(std::string_view text) override { return inner_.textExtent(text); }
  FontMetrics fontMetrics() override { return inner_.fontMetrics(); }
  void drawBitmap(const Bitmap& bitmap, int x, int y) override { inner_.drawBitmap(bitmap, x, y); }

 private:
  Canvas& inner_;
  bool noClip_;
  bool alwaysOpaque_;
};

// The Qt printer with its canvas altered.
class AlteredDevice : public PrintDevice {
 public:
  AlteredDevice(PrintDevice& inner, bool noClip, bool alwaysOpaque)
      : inner_(inner), canvas_(inner.canvas(), noClip, alwaysOpaque) {}
  std::string printerName() override { return inner_.printerName(); }
  bool printsToFile() override { return inner_.printsToFile(); }
  std::string outputFile() override { return inner_.outputFile(); }
  bool setLandscape() override { return inner_.setLandscape(); }
  int resolutionX() override { return inner_.resolutionX(); }
  int resolutionY() override { return inner_.resolutionY(); }
  int printableWidthMm() override { return inner_.printableWidthMm(); }
  int printableHeightMm() override { return inner_.printableHeightMm(); }
  bool startDocument(std::string_view name) override { return inner_.startDocument(name); }
  bool startPage() override { return inner_.startPage(); }
  bool endPage() override { return inner_.endPage(); }
  bool endDocument() override { return inner_.endDocument(); }
  void abortDocument() override { inner_.abortDocument(); }
  Canvas& canvas() override { return canvas_; }

 private:
  PrintDevice& inner_;
  AlteredCanvas canvas_;
};

// One word of a page as pdftotext places it, in points from the page's top left.
struct Word {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
  int page = 0;
};

std::vector<Word> Words(const std::string& pdf) {
  std::string html = Output("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  std::vector<Word> words;
  std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
      "</word>");
  int page = 0;
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    std::smatch m;
    if (!std::regex_search(line, m, word)) continue;
    words.push_back(
        {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5].str(), page});
  }
  return words;
}

// Every place where the words of text follow each other on one line, as one box.
std::vector<Word> Find(const std::vector<Word>& words, const std::string& text) {
  std::vector<std::string> wanted;
  std::istringstream split(text);
  for (std::string w; split >> w;) wanted.push_back(w);
  std::vector<Word> found;
  for (size_t i = 0; i + wanted.size() <= words.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < wanted.size() && match; ++k) {
      const Word& w = words[i + k];
      match =
          w.text == wanted[k] && w.page == words[i].page && std::abs(w.yMin - words[i].yMin) < 0.5;
    }
    if (!match) continue;
    Word all = words[i];
    all.text = text;
    all.xMax = words[i + wanted.size() - 1].xMax;
    found.push_back(all);
  }
  return found;
}

// The pages rendered at dpi, each as the bytes of its grey image.
std::vector<std::string> Render(const std::string& pdf, const std::string& prefix, int dpi) {
  Output("pdftoppm -gray -r " + std::to_string(dpi) + " '" + pdf + "' '" + prefix + "'");
  std::vector<std::string> pages;
  std::string list = Output("ls '" + prefix + "'-*.pgm 2>/dev/null");
  std::istringstream files(list);
  for (std::string file; std::getline(files, file);) {
    std::ifstream in(file, std::ios::binary);
    pages.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return pages;
}

// Where the printable area lies on the page and how device units become points.
struct Placement {
  double left = 0, top = 0;  // of the printable area, in points
  double pointsPerUnitX = 0;
  PrintMeasures measures;
  // A device x in points from the page's left edge.
  double x(int units) const { return left + units * pointsPerUnitX; }
};

struct PaperBench {
  StartedApp s;
  App& app = s.app;
  TempDirectory dir;

  PaperBench(int weeks, const char* start, int fieldSize) {
    SetWeekCount(app, weeks);
    SetStartDate(app, start);
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
  }
  void title(const std::string& text) {
    std::memset(app.ws.headerField(header::kTitle), ' ', kTitleLength);
    std::memcpy(app.ws.headerField(header::kTitle), text.data(), text.size());
  }
  // Prints the style on paper of the size to name.pdf, its canvas altered or not, and notes
  // where the printable area lay.
  std::string print(int style, const std::string& name, QPageSize::PageSizeId size,
                    bool noClip = false, bool alwaysOpaque = false) {
    std::string path = dir / (name + ".pdf");
    qt::QtPrinting printing(nullptr);
    std::unique_ptr<PrintDevice> device = printing.openPrinter(path);
    EXPECT_TRUE(device);
    if (!device) return path;
    QPrinter& printer = static_cast<qt::QtPrintDevice&>(*device).printer();
    printer.setPageSize(QPageSize(size));
    AlteredDevice altered(*device, noClip, alwaysOpaque);
    EXPECT_EQ(PrintDocument(PrintSourceOf(app), altered, style, kAllWeeks, nullptr),
              PrintOutcome::Printed);
    QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    placement.left = area.left();
    placement.top = area.top();
    placement.pointsPerUnitX = 72.0 / device->resolutionX();
    placement.measures =
        ComputePrintMeasures(device->resolutionX(), device->resolutionY(),
                             device->printableWidthMm(), device->printableHeightMm());
    return path;
  }
  Placement placement;
};

// The names the printer font makes widest for their boxes, and a title of all 60 characters.
const char* const kWideNames[] = {"MCCORMACK W", "HAMMERSMITH", "MONTGOMERYS", "BOWMAN-WARD",
                                  "MMMMMMMMMMM"};
const std::string kLongTitle = "WARD SEVEN NIGHT AND DAY DUTY ROSTER FOR THE SPRING OF 1996M";

struct Expected {
  std::string text;
  int left, right;  // the box across, in device units
};

// Checks that every expected text reads whole, at least once, and always inside its box.
void ExpectWholeInBoxes(const std::string& pdf, const Placement& at,
                        const std::vector<Expected>& expected) {
  std::string plain = Output("pdftotext '" + pdf + "' - 2>/dev/null");
  std::vector<Word> words = Words(pdf);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    EXPECT_THAT(plain, HasSubstr(e.text));
    std::vector<Word> found = Find(words, e.text);
    ASSERT_FALSE(found.empty());
    for (const Word& w : found) {
      EXPECT_GE(w.xMin, at.x(e.left) - 0.25);
      EXPECT_LE(w.xMax, at.x(e.right) + 0.25);
    }
  }
}

// Prints the style twice, clipped and not, and expects the same pixels at 150 dpi.
void ExpectNothingClipped(PaperBench& b, int style, QPageSize::PageSizeId size) {
  std::string clipped = b.print(style, "clipped", size);
  std::string whole = b.print(style, "unclipped", size, true);
  std::vector<std::string> a = Render(clipped, b.dir / "clipped", 150);
  std::vector<std::string> c = Render(whole, b.dir / "unclipped", 150);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), c.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i] == c[i]) << "page " << i + 1;
}

TEST(PaperFitPdf, LoadingByPersonHeadingsAndTextsReadWhole) {
  PaperBench b(1, "03-Mar-1996", 3);
  b.title(kLongTitle);
  for (const char* name : kWideNames) AddName(b.app, name);
  for (int d = 0; d < 3; ++d) SetCell(b.app, 4, d, "WWWWWWWWWWW");
  std::string pdf = b.print(kPrintLoadingByPerson, "loading", QPageSize::A4);
  LoadingReportGeometry g = ComputeLoadingReportGeometry(b.placement.measures, true);
  std::vector<Expected> expected{
      {kLongTitle, g.LeftEdge, g.RightEdge},
      {"WWWWWWWWWWW", g.LeftEdge + g.EntryGap, g.CountMark - g.EntryGap}};
  for (const char* name : kWideNames) expected.push_back({name, g.LeftEdge, g.HeadingRight});
  ExpectWholeInBoxes(pdf, b.placement, expected);
  EXPECT_THAT(Output("pdftotext -layout '" + pdf + "' - 2>/dev/null"),
              ::testing::ContainsRegex("WWWWWWWWWWW +> +3"));
  ExpectNothingClipped(b, kPrintLoadingByPerson, QPageSize::A4);
}

TEST(PaperFitPdf, MasterCalendarNamesAndAssignmentsReadWhole) {
  PaperBench b(1, "03-Mar-1996", 3);  // a Sunday: day 0 is the first column
  b.title(kLongTitle);
  for (int n = 0; n < 5; ++n) {
    AddName(b.app, kWideNames[n]);
    SetCell(b.app, n, 0, "MMMMMMMMMMM");
  }
  std::string pdf = b.print(kPrintMasterCalendar, "calendar", QPageSize::A4);
  MasterCalendarGeometry g = ComputeMasterCalendarGeometry(b.placement.measures);
  Rect column = g.columnText(0, 0, 1);
  std::vector<Expected> expected{{kLongTitle, g.LeftEdge, g.RightEdge},
                                 {"MMMMMMMMMMM", column.left, column.right}};
  for (const char* name : kWideNames) expected.push_back({name, column.left, column.right});
  ExpectWholeInBoxes(pdf, b.placement, expected);
  ExpectNothingClipped(b, kPrintMasterCalendar, QPageSize::A4);
}

TEST(PaperFitPdf, MatrixNamesKeepTheirStart) {
  PaperBench b(1, "03-Mar-1996", 3);
  b.title(kLongTitle);
  for (const char* name : kWideNames) AddName(b.app, name);
  SetCell(b.app, 0, 0, "WWWWWWWWWWW");
  std::string pdf = b.print(kPrintMasterMatrix, "matrix", QPageSize::A4);
  MatrixGeometry g = ComputeMatrixGeometry(b.placement.measures, 7);
  std::vector<Expected> expected{{kLongTitle, g.LeftEdge, g.RightEdge},
                                 {"WWWWWWWWWWW", g.FirstColumnLeft + g.CellPad,
                                  g.FirstColumnLeft + g.ColumnWidth - g.CellPad}};
  for (const char* name : kWideNames)
    expected.push_back({name, g.LeftEdge, g.NameColumnEdge - g.CellPad});
  ExpectWholeInBoxes(pdf, b.placement, expected);
  ExpectNothingClipped(b, kPrintMasterMatrix, QPageSize::A4);
}

TEST(PaperFitPdf, IndividualStylesPrintTheFullTitleAndNames) {
  for (int style : {kPrintIndividualCalendar, kPrintIndividualList}) {
    SCOPED_TRACE(style);
    PaperBench b(1, "03-Mar-1996", 3);
    b.title(kLongTitle);
    for (int n = 0; n < 5; ++n) {
      AddName(b.app, kWideNames[n]);
      SetCell(b.app, n, 1, "MMMMMMMMMMM");
    }
    std::string pdf = b.print(style, "individual", QPageSize::A4);
    int left =
        Truncated(style == kPrintIndividualList ? 72 : 14.4, b.placement.measures.DeviceScaleX);
    std::vector<Expected> expected{{kLongTitle, left, b.placement.measures.PageWidth},
                                   {"MMMMMMMMMMM", left, b.placement.measures.PageWidth}};
    for (const char* name : kWideNames)
      expected.push_back({name, left, b.placement.measures.PageWidth});
    ExpectWholeInBoxes(pdf, b.placement, expected);
    ExpectNothingClipped(b, style, QPageSize::A4);
  }
}

TEST(PaperFitPdf, OnA6NoTextOfThePageHeadCoversAnother) {
  {
    int style = kPrintMasterCalendar;
    PaperBench b(1, "03-Mar-1996", 3);
    b.title("Ward 7");
    AddName(b.app, "MONTGOMERYS");
    SetCell(b.app, 0, 0, "DAY");
    std::string pdf = b.print(style, "a6", QPageSize::A6);
    std::vector<Word> words = Words(pdf);
    std::vector<Word> dated = Find(words, "Dated:");
    ASSERT_EQ(dated.size(), 1u);
    // The band of "Dated:": every word on it keeps clear of the others.
    std::vector<Word> band;
    for (const Word& w : words) {
      if (std::abs((w.yMin + w.yMax) / 2 - (dated[0].yMin + dated[0].yMax) / 2) < 3)
        band.push_back(w);
    }
    std::sort(band.begin(), band.end(),
              [](const Word& a, const Word& c) { return a.xMin < c.xMin; });
    ASSERT_GE(band.size(), 3u);
    for (size_t i = 1; i < band.size(); ++i) {
      EXPECT_LE(band[i - 1].xMax, band[i].xMin) << band[i - 1].text << " / " << band[i].text;
    }
    std::string plain = Output("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_THAT(plain,
                HasSubstr(style == kPrintMasterCalendar ? "Master Schedule" : "MONTGOMERYS"));
    EXPECT_THAT(plain, HasSubstr("Page: 1"));
    for (const char* day : {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"})
      EXPECT_THAT(plain, HasSubstr(day));
    ExpectNothingClipped(b, style, QPageSize::A6);
  }
}

// The largest worksheet's master calendar, whose texts all fit: leaving out the white boxes
// over blank paper changes no pixel and no text's place.
TEST(PaperFitPdf, LargestMasterCalendarLooksAsWithEveryBox) {
  PaperBench b(10, "11-Jan-1996", 3);
  for (int p = 0; p < kMaxNames; ++p) {
    bool label = p % 16 == 0;
    AddName(b.app, (label ? "WARD " : "NURSE ") + std::to_string(p), label);
    if (label) continue;
    for (int d = 0; d < b.app.ws.DayCount; ++d) SetCell(b.app, p, d, "7:00A-3:00P");
  }
  std::string light = b.print(kPrintMasterCalendar, "light", QPageSize::A4);
  std::string boxed = b.print(kPrintMasterCalendar, "boxed", QPageSize::A4, false, true);
  // The words and their places, without the document's creation time.
  auto places = [](const std::string& pdf) {
    std::string html = Output("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    size_t doc = html.find("<doc>");
    return doc == std::string::npos ? std::string() : html.substr(doc);
  };
  std::string words = places(light);
  EXPECT_THAT(words, HasSubstr("NURSE"));
  EXPECT_EQ(words, places(boxed));
  std::vector<std::string> a = Render(light, b.dir / "light", 150);
  std::vector<std::string> c = Render(boxed, b.dir / "boxed", 150);
  ASSERT_GT(a.size(), 10u);
  ASSERT_EQ(a.size(), c.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i] == c[i]) << "page " << i + 1;
}

}  // namespace
}  // namespace dl::test
