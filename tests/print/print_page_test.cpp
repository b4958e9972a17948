/*
 * Checks the building blocks the print styles share: measures in device units, fonts, the shading
 * brush, and the texts taken from the worksheet. The measures come first in the chain, since font
 * heights and page sizes are read from them. Drawing helpers run on a recording canvas, whose log
 * holds each operation with the pen and brush in force. The worksheet texts are read from
 * fixed-width fields, so the tests look at padding and lengths as well as content.
 */
#include "print/print_page.h"

#include <gtest/gtest.h>

#include <cstring>

#include "resources/dutyloom/bitmaps.h"
#include "resources/dutyloom/strings.h"
#include "support/fake_platform.h"
#include "support/recording_canvas.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

// One resolution and the sizes expected at it, all in device units.
struct MeasureCase {
  int dpi;
  int rowHeight, textHeight, rowTextOffset, bandHeight, titleHeight, bandTextOffset, thickPen,
      topMargin;
};

// The row height is a sixth of an inch at each resolution: 50 at 300 dpi, 100 at 600 and 12 at 72.
// Both text offsets equal half the room left over, rounded down: (100 - 83) / 2 = 8 in a row and
// (180 - 135) / 2 = 22 in a band. A change to a height therefore moves its offset too.
TEST(PrintMeasuresTest, SharedMeasuresFollowTheResolution) {
  const MeasureCase cases[] = {
      {300, 50, 42, 4, 90, 68, 11, 6, 180},
      {600, 100, 83, 8, 180, 135, 22, 12, 360},
      {72, 12, 10, 1, 22, 16, 3, 1, 43},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.dpi);
    PrintMeasures m = ComputePrintMeasures(c.dpi, c.dpi, 203, 271);
    EXPECT_EQ(m.RowHeight, c.rowHeight);
    EXPECT_EQ(m.TextHeight, c.textHeight);
    EXPECT_EQ(m.RowTextOffset, c.rowTextOffset);
    EXPECT_EQ(m.BandHeight, c.bandHeight);
    EXPECT_EQ(m.TitleHeight, c.titleHeight);
    EXPECT_EQ(m.BandTextOffset, c.bandTextOffset);
    EXPECT_EQ(m.ThickPenWidth, c.thickPen);
    EXPECT_EQ(m.PageTopMargin, c.topMargin);
  }
}

TEST(PrintMeasuresTest, PageSizeIsTheMillimetresTruncatedInDeviceUnits) {
  // Both results have a large fraction, so rounding would give 2398 and 3201. Truncating keeps the
  // page within the area the printer reports.
  PrintMeasures m = ComputePrintMeasures(300, 300, 203, 271);
  EXPECT_EQ(m.PageWidth, 2397);   // 203 x 72 / 25.4 x 300 / 72 = 2397.6
  EXPECT_EQ(m.PageHeight, 3200);  // 3200.8
  // Across and down have their own scales.
  PrintMeasures wide = ComputePrintMeasures(600, 300, 100, 100);
  EXPECT_EQ(wide.PageWidth, 2362);
  EXPECT_EQ(wide.PageHeight, 1181);
  // Heights follow the vertical resolution: 50 is the value for 300 dpi, although the horizontal
  // one is 600.
  EXPECT_EQ(wide.RowHeight, 50);
}

// 0.36 x 300 / 72 is 1.5, where the two functions part: 1 and 2. The other products are whole
// numbers on paper, 60 and 360, but 14.4 and 43.2 have no exact binary form, so these lines also
// prove that truncation does not lose a unit there.
TEST(PrintMeasuresTest, TruncatedAndRoundedDiffer) {
  EXPECT_EQ(Truncated(14.4, 300 / 72.0), 60);
  EXPECT_EQ(Truncated(0.36, 300 / 72.0), 1);  // 1.5
  EXPECT_EQ(Rounded(0.36, 300 / 72.0), 2);
  EXPECT_EQ(Truncated(43.2, 600 / 72.0), 360);
}

// Title and heading share the title height of 68 and differ only in weight; the two text roles do
// the same at 42. The heights come from the measures, so the expected values hold for 300 dpi
// only.
TEST(PrintFontTest, RolesGiveWeightsAndHeightsInTheOneFace) {
  PrintMeasures m = ComputePrintMeasures(300, 300, 203, 271);
  struct Case {
    PrintFontRole role;
    int weight, height;
  } cases[] = {{PrintFontRole::Title, 900, 68},
               {PrintFontRole::Heading, 400, 68},
               {PrintFontRole::BoldText, 700, 42},
               {PrintFontRole::Text, 400, 42}};
  for (const Case& c : cases) {
    PrintFont f;
    SetPrintFont(f, PrintFontWeight(c.role), PrintFontHeight(c.role, m));
    EXPECT_EQ(f.weight, c.weight);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.outPrecision, 4);
    EXPECT_EQ(f.quality, 2);
    EXPECT_EQ(f.pitchAndFamily, 0x20);
    EXPECT_EQ(f.faceName, "MS Sans Serif");
    // The canvas font has to carry over the height and weight set on the print font.
    Font asked = CanvasFont(f);
    EXPECT_EQ(asked.height, c.height);
    EXPECT_EQ(asked.weight, c.weight);
    EXPECT_FALSE(asked.italic);
  }
}

TEST(ShadeBrushTest, IsTheLightDitherWithWhiteOnSetBits) {
  Brush b = ShadeBrush();
  EXPECT_EQ(b.kind, BrushKind::Pattern);
  const Pattern8 rows = {0xDD, 0x77, 0xEE, 0xBB, 0xDD, 0x77, 0xEE, 0xBB};
  EXPECT_EQ(b.pattern, rows);
  int black = 0;
  // Set bits are white, so the clear bits of each row are counted as black. Two in each of eight
  // rows make 16.
  for (uint8_t row : b.pattern) black += 8 - __builtin_popcount(row);
  EXPECT_EQ(black, 16);  // a quarter of the 64 pixels
}

TEST(PrintSelectionTest, ShadedRectangleFillsWithoutOutlineThenTakesAFreshPen) {
  DrawLog log;
  RecordingCanvas canvas(log);
  PrintMeasures m = ComputePrintMeasures(300, 300, 203, 271);
  // The defaults are selected before anything else, so the first entry of each log is the state
  // that restore() must bring back.
  SelectDeviceDefaults(canvas);
  PrintSelection sel(canvas, m);
  sel.selectPen(SolidPen(6));
  sel.selectFont(PrintFontRole::BoldText);
  ShadedRectangle(sel, {10, 20, 110, 70}, 6);
  ASSERT_EQ(log.ops.size(), 1u);
  EXPECT_EQ(log.ops[0].kind, DrawOp::Rectangle);
  // The null pen keeps an outline from being drawn round the shading.
  EXPECT_EQ(log.ops[0].pen.style, PenStyle::Null);
  EXPECT_EQ(log.ops[0].brush.pattern, res::LightShade());
  EXPECT_EQ(log.pens.back().style, PenStyle::Solid);
  // The pen left selected has the width passed as the last argument, so lines drawn next need no
  // new selection.
  EXPECT_EQ(log.pens.back().width, 6);

  sel.restore();
  EXPECT_EQ(log.pens.back().width, log.pens.front().width);
  EXPECT_EQ(log.pens.back().style, log.pens.front().style);
  EXPECT_EQ(log.brushes.back().kind, log.brushes.front().kind);
  EXPECT_EQ(log.fonts.back().height, log.fonts.front().height);
  EXPECT_EQ(log.fonts.back().face, log.fonts.front().face);
}

TEST(PrintTextTest, IsOneClippedCentredLineWithoutPrefixes) {
  DrawLog log;
  RecordingCanvas canvas(log);
  PrintText(canvas, {0, 0, 100, 10}, "A&B", kTextRight);
  ASSERT_EQ(log.ops.size(), 1u);
  // The caller's alignment is added to the fixed flags. The no-prefix flag keeps the ampersand of
  // A&B as a character to be drawn.
  EXPECT_EQ(log.ops[0].flags, kTextSingleLine | kTextVCentre | kTextNoPrefix | kTextRight);
  EXPECT_EQ(log.ops[0].flags & kTextNoClip, 0u);
}

// Only the %d markers take numbers. In the longer text below, the first becomes 5, the second has
// no number left and becomes empty, %s stays as it is, and %% gives a single percent sign.
TEST(PageTextsTest, NumbersGoIntoTheTableTexts) {
  EXPECT_EQ(PageText(1), "Page: 1");
  EXPECT_EQ(PageText(12), "Page: 12");
  EXPECT_EQ(PageOfText(3, 17), "Page: 3 of 17");
  // The text is never read as a format: stray or extra markers stay harmless.
  EXPECT_EQ(res::FormatNumbers("%s %d %d %%", {5}), "%s 5  %");
  EXPECT_EQ(res::FormatNumbers("100%", {}), "100%");
}

class WorksheetTextsTest : public ::testing::Test {
 protected:
  StartedApp started;
  App& app = started.app;
  Worksheet& ws = app.ws;
};

TEST_F(WorksheetTextsTest, FurnitureTexts) {
  EXPECT_EQ(DatedText(ws), "Dated: ");  // never saved
  // Header fields have a fixed width and no terminator, so exactly the 11 characters of the date
  // are copied.
  std::memcpy(ws.headerField(header::kSavedDate), "05-Mar-1996", 11);
  EXPECT_EQ(DatedText(ws), "Dated: 05-Mar-1996");

  std::memset(ws.headerField(header::kTitle), ' ', 60);
  std::memcpy(ws.headerField(header::kTitle) + 3, "Ward 7", 6);
  EXPECT_EQ(TitleText(ws).size(), 60u);
  EXPECT_EQ(TitleSkippingSpaces(ws).substr(0, 6), "Ward 7");
  // Only the leading spaces are skipped. Three of the 60 characters go, and the padding after the
  // name stays.
  EXPECT_EQ(TitleSkippingSpaces(ws).size(), 57u);

  // Footers lie 81 bytes apart, though a footer text has only 80 characters, so the second begins
  // at offset 81.
  std::memcpy(ws.Footers->data() + 81, "Second", 6);
  EXPECT_EQ(FooterText(ws, 1).substr(0, 6), "Second");
  EXPECT_EQ(FooterText(ws, 1).size(), 80u);
  EXPECT_EQ(FooterText(ws, 0), std::string(80, ' '));
}

TEST_F(WorksheetTextsTest, NamesCellsAndPlaceholders) {
  AddName(app, "ANN");
  AddName(app, "");
  AddName(app, "WARD", true);
  // The stored name is padded with spaces to 11 characters, and the trimmed form drops them.
  EXPECT_EQ(NameText(ws, 0), "ANN        ");
  EXPECT_EQ(TrimmedNameText(ws, 0), "ANN");
  EXPECT_EQ(TrimmedNameText(ws, 1), "");
  ws.nameEntry(0)[4] = 9;  // a control character after the name is trimmed too
  EXPECT_EQ(TrimmedNameText(ws, 0), "ANN");

  SetCell(app, 0, 0, " D");
  // The cell holds " D" but begins with a space, and so counts as empty.
  EXPECT_TRUE(CellEmpty(ws, 0, 0));  // only the first character counts
  SetCell(app, 0, 1, "NIGHTSHIFT1");
  // The field size sets how much of an entry is shown: one character at sizes 0 and 1, six at size
  // 2 and all eleven at size 3.
  struct Case {
    int fieldSize;
    std::string text, placeholder;
  } cases[] = {
      {0, "N", "<<+++++>>"}, {1, "N", "<< N >>"}, {2, "NIGHTS", ""}, {3, "NIGHTSHIFT1", ""}};
  for (const Case& c : cases) {
    ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    EXPECT_EQ(CellText(ws, 0, 1), c.text);
    // Placeholders are asked for at the two one-character sizes only; the empty strings in the
    // other cases are not compared.
    if (c.fieldSize <= 1) {
      EXPECT_EQ(CellPlaceholder(ws, 0, 1), c.placeholder);
    }
  }
}

// A cell's day is week x 7 + weekday - StartWeekday. For a Thursday start, the first Sunday is 0 -
// 4 = -4, which lies before the worksheet and is out of range, and Thursday itself is day 0. The
// four days pushed over at the end need one more week.
TEST_F(WorksheetTextsTest, CalendarWeeksOfSundayAndOtherStarts) {
  SetStartDate(app, "07-Jan-1996");  // a Sunday
  CalendarWeeks sunday = CalendarWeek(ws);
  EXPECT_EQ(sunday.StartWeekday, 0);
  EXPECT_EQ(sunday.Count, ws.WeekCount);
  EXPECT_EQ(CalendarWeekDay(sunday, 1, 0), 7);

  SetStartDate(app, "11-Jan-1996");  // a Thursday
  CalendarWeeks thursday = CalendarWeek(ws);
  EXPECT_EQ(thursday.StartWeekday, 4);
  EXPECT_EQ(thursday.Count, ws.WeekCount + 1);
  EXPECT_EQ(CalendarWeekDay(thursday, 0, 0), -4);
  EXPECT_FALSE(DayInRange(ws, -4));
  EXPECT_EQ(CalendarWeekDay(thursday, 0, 4), 0);
  std::string dates = CalendarWeekDates(thursday, 0);
  EXPECT_EQ(dates.substr(0, 11), "07-Jan-1996");
  // The dates of a week are joined without separators, 11 characters each, so weekday 4 begins at
  // 4 x 11 = 44.
  EXPECT_EQ(dates.substr(44, 11), "11-Jan-1996");
  EXPECT_EQ(StartWeekdayOf(ws), 4);
  EXPECT_EQ(WeekdayText(4, true), "THU");
  EXPECT_EQ(WeekdayText(4, false), "Thu");
}

}  // namespace
}  // namespace dl::test
