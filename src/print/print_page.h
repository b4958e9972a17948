#pragma once
// The rules every print style shares: page measures in points turned into device units, the
// one font description and its four roles, pens and the light shading, single-line text in a
// rectangle, the page furniture texts and the texts taken from the worksheet.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/worksheet.h"
#include "platform/canvas.h"

namespace dl {

// Points per millimetre (72 / 25.4).
constexpr double kPointsPerMillimetre = 2.834645669291339;

// A length in points scaled to device units and cut toward zero.
int Truncated(double points, double scale);
// A length in points scaled to device units with 0.5 added before it is cut.
int Rounded(double points, double scale);

// The printable page and the measures every style computes from the device's resolution.
struct PrintMeasures {
  // Device units per point across and down.
  double DeviceScaleX = 0;
  double DeviceScaleY = 0;
  // The printable area in device units.
  int PageWidth = 0;
  int PageHeight = 0;
  int RowHeight = 0;
  int TextHeight = 0;
  int BandHeight = 0;
  int TitleHeight = 0;
  int RowTextOffset = 0;
  int BandTextOffset = 0;
  int ThickPenWidth = 0;
  int PageTopMargin = 0;
};

// The measures of a device with dotsPerInchX by dotsPerInchY and a printable area of widthMm by
// heightMm whole millimetres.
PrintMeasures ComputePrintMeasures(int dotsPerInchX, int dotsPerInchY, int widthMm, int heightMm);

// The one font description of printed pages; every style rewrites it before a font change.
struct PrintFont {
  int height = 0;  // positive: the cell height in device units
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 0;
  int outPrecision = 0;
  int clipPrecision = 0;
  int quality = 0;
  int pitchAndFamily = 0;
  std::string_view faceName;
};

// Writes weight and height into font and sets every fixed field.
void SetPrintFont(PrintFont& font, int weight, int height);
// What the canvas is asked for to get the font that a description stands for.
Font CanvasFont(const PrintFont& font);

enum class PrintFontRole { Title, Heading, BoldText, Text };
// The weight and height of a role under the measures.
int PrintFontWeight(PrintFontRole role);
int PrintFontHeight(PrintFontRole role, const PrintMeasures& m);

// What a page's canvas has selected before a style runs, which the style puts back at its end.
inline const Pen kDevicePen{PenStyle::Solid, 1, kBlack};
inline const Brush kDeviceBrush = Brush::solid(kWhite);
inline const Font kDeviceFont{0, 400, false, false, "System"};
// Gives the canvas the device's own objects and colours: black text on an opaque white
// background.
void SelectDeviceDefaults(Canvas& canvas);

// A solid black pen; widths below 1 draw 1 wide.
Pen SolidPen(int width);
// The dotted black pen of width 1.
Pen DottedPen();
Pen NullPen();
// The pattern brush of the light shading (the LTSHADE bitmap): a 25 % dither whose black
// pixels print in the text colour and white ones in the background colour.
Brush ShadeBrush();

// The pen, brush and font a style has selected, with the ones it found, so that the style
// hands the canvas back as it got it.
class PrintSelection {
 public:
  PrintSelection(Canvas& canvas, const PrintMeasures& measures);
  void selectPen(const Pen& pen);
  void selectBrush(const Brush& brush);
  void selectFont(PrintFontRole role);
  // Selects what the style found: the device's pen, brush and font.
  void restore();
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  PrintFontRole font() const { return role_; }
  Canvas& canvas() { return canvas_; }

 private:
  Canvas& canvas_;
  const PrintMeasures& measures_;
  PrintFont font_;
  Pen pen_ = kDevicePen;
  Brush brush_ = kDeviceBrush;
  PrintFontRole role_ = PrintFontRole::Text;
};

// Fills r with the shading and no outline, then selects a new solid pen of penWidth.
void ShadedRectangle(PrintSelection& selection, const Rect& r, int penWidth);

// Draws one line of text inside r, clipped to it, vertically centred; align is kTextLeft,
// kTextCentre or kTextRight. On a PaperCanvas a text too wide for r is narrowed or cut first.
void PrintText(Canvas& canvas, const Rect& r, std::string_view text, unsigned align = kTextLeft);
// Draws a pattern meant to run to the edge of r, such as a row of tildes, clipped to r as it
// comes: on paper it is neither narrowed nor cut after a whole character.
void PrintFiller(Canvas& canvas, const Rect& r, std::string_view text);

// Draws left left-aligned and right right-aligned on one line of r in the selected font; when
// the two would meet, each gets its half of r instead.
void PrintSides(Canvas& canvas, const Rect& r, std::string_view left, std::string_view right);
// Draws a page head's band: heading centred in the heading font, then left and right as
// PrintSides does in the text font, which stays selected. A heading that would reach into the
// side texts is drawn in the room between them instead, so that no text's box covers another.
void PrintHeadingBand(PrintSelection& selection, const Rect& band, std::string_view heading,
                      std::string_view left, std::string_view right);

// The narrowest a text is drawn, in percent of its font's width, before it is cut instead.
constexpr int kNarrowestStretch = 60;

// The canvas of paper, over the device's canvas. A single-line text wider than its box is
// drawn in its font narrowed (in steps of 5 % down to kNarrowestStretch) until it fits whole;
// when even that does not fit, it is cut after a whole character, a right-aligned text keeping
// its end and any other its start. A text that fits is passed on as it came. An opaque text
// whose background box covers nothing drawn before it on the page is drawn without the box,
// since white on blank paper shows nothing.
class PaperCanvas : public Canvas {
 public:
  explicit PaperCanvas(Canvas& inner) : inner_(inner) {}

  // Forgets what the last page held: the next texts go on blank paper.
  void newPage() { inked_.clear(); }
  // Draws a text clipped to r as it comes, neither narrowed nor cut; its box is left out on
  // blank paper as any text's is.
  virtual void drawClipped(const Rect& r, std::string_view text, unsigned flags);

  void setPen(const Pen& pen) override;
  void setBrush(const Brush& brush) override;
  void setFont(const Font& font) override;
  void setTextColour(Colour c) override { inner_.setTextColour(c); }
  void setBackgroundColour(Colour c) override { inner_.setBackgroundColour(c); }
  void setBackgroundOpaque(bool opaque) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(const Rect& r) override;
  void fillRect(const Rect& r, const Brush& brush) override;
  void drawText(const Rect& r, std::string_view text, unsigned flags) override;
  Size textExtent(std::string_view text) override { return inner_.textExtent(text); }
  FontMetrics fontMetrics() override { return inner_.fontMetrics(); }
  void drawBitmap(const Bitmap& bitmap, int x, int y) override;

 private:
  // Draws text at r with its box when anything drawn before lies under the box, and notes the
  // box as drawn.
  void drawOnPaper(const Rect& r, std::string_view text, unsigned flags, Size size);
  void ink(const Rect& r);
  bool inked(const Rect& r) const;

  Canvas& inner_;
  Pen pen_;
  Font font_;
  bool opaque_ = true;
  Point at_;
  // What the current page holds: rules, boxes and texts, each by its bounding box.
  std::vector<Rect> inked_;
};

// A rule from (x0, y) to (x1, y) with the selected pen.
void PrintRule(Canvas& canvas, int x0, int x1, int y);

// The title: all 60 characters, or with its leading spaces skipped.
std::string_view TitleText(const Worksheet& ws);
std::string_view TitleSkippingSpaces(const Worksheet& ws);
// "Dated: " and the date of the last save (nothing after it for a worksheet never saved).
std::string DatedText(const Worksheet& ws);
// "Page: n" and "Page: n of total".
std::string PageText(int page);
std::string PageOfText(int page, int total);
// Footer line 0 or 1 as stored, up to its end or its zero byte.
std::string_view FooterText(const Worksheet& ws, int line);

// The 11 characters of a name, and the same without trailing characters below "!".
std::string_view NameText(const Worksheet& ws, int name);
std::string_view TrimmedNameText(const Worksheet& ws, int name);
// Whether a cell is empty: its first character is a space.
bool CellEmpty(const Worksheet& ws, int name, int day);
// The first CellTextLength characters of a cell.
std::string_view CellText(const Worksheet& ws, int name, int day);
// What the individual styles print for a non-empty cell in field size 0 and 1.
std::string CellPlaceholder(const Worksheet& ws, int name, int day);
// Three letters of a weekday (0 Sunday), as stored or in capitals.
std::string WeekdayText(int weekday, bool upperCase);
// The weekday of the first worksheet day, from the header's digit.
int StartWeekdayOf(const Worksheet& ws);

// The calendar weeks (Sunday to Saturday) a worksheet spans.
struct CalendarWeeks {
  int16_t FirstWeek = 0;     // the WeekNumber of the start date
  int16_t StartWeekday = 0;  // the weekday of the start date
  int Count = 0;             // WeekCount, plus 1 when the start is not a Sunday
};
CalendarWeeks CalendarWeek(const Worksheet& ws);
// The worksheet day of column c (0 Sunday) of calendar week k; it may lie outside the worksheet.
int CalendarWeekDay(const CalendarWeeks& weeks, int k, int c);
bool DayInRange(const Worksheet& ws, int day);
// The seven date texts of calendar week k, Sunday first, 77 characters.
std::string CalendarWeekDates(const CalendarWeeks& weeks, int k);

}  // namespace dl
