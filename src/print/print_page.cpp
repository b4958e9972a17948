/*
 * Turns page measures, worksheet fields and text into drawing calls for the print styles.
 * ComputePrintMeasures scales layout sizes given in points to device dots, and PrintSelection uses
 * those sizes when it puts fonts on a canvas. PaperCanvas sits in front of the device canvas and
 * remembers the pen, font, background mode and position, along with the areas already inked. From
 * these it narrows or cuts text that is too wide, and draws text on bare paper without its
 * background. The remaining functions read titles, names, cells and calendar weeks from the
 * worksheet, mostly as views into its own bytes.
 */
#include "print/print_page.h"

#include <algorithm>
#include <cstring>

#include "model/dates.h"
#include "resources/dutyloom/bitmaps.h"
#include "resources/dutyloom/strings.h"

namespace dl {

int Truncated(double points, double scale) {
  return static_cast<int>(points * scale);
}

// Adding a half before the cast rounds to nearest for values from zero up only, because the cast
// drops the fraction towards zero.
int Rounded(double points, double scale) {
  return static_cast<int>(points * scale + 0.5);
}

// The order matters: both scales come first, and the text offsets need the heights before them. At
// 600 dpi the scale is 8.33, so RowHeight is 100 and TextHeight 83, and RowTextOffset is 17 >> 1 =
// 8.
PrintMeasures ComputePrintMeasures(int dotsPerInchX, int dotsPerInchY, int widthMm, int heightMm) {
  PrintMeasures m;
  m.DeviceScaleX = dotsPerInchX / 72.0;
  m.DeviceScaleY = dotsPerInchY / 72.0;
  // Millimetres become points, then dots. The fraction is dropped, so the page is not taken to be
  // larger than the printable area.
  m.PageWidth = static_cast<int>(widthMm * kPointsPerMillimetre * m.DeviceScaleX);
  m.PageHeight = static_cast<int>(heightMm * kPointsPerMillimetre * m.DeviceScaleY);
  // A sixth and five thirty-sixths of an inch, as the layouts were first measured.
  m.RowHeight = Rounded(12.00000000024, m.DeviceScaleY);
  m.TextHeight = Rounded(10.00000000008, m.DeviceScaleY);
  m.BandHeight = Rounded(21.6, m.DeviceScaleY);
  m.TitleHeight = Rounded(16.2, m.DeviceScaleY);
  m.RowTextOffset = (m.RowHeight - m.TextHeight) >> 1;
  m.BandTextOffset = (m.BandHeight - m.TitleHeight) >> 1;
  m.ThickPenWidth = Rounded(1.44, m.DeviceScaleY);
  m.PageTopMargin = Truncated(43.2, m.DeviceScaleY);
  return m;
}

void SetPrintFont(PrintFont& font, int weight, int height) {
  font.height = height;
  font.width = 0;
  font.escapement = 0;
  font.orientation = 0;
  font.weight = weight;
  font.italic = false;
  font.underline = false;
  font.strikeOut = false;
  font.charSet = 0;            // ANSI
  font.outPrecision = 4;       // outline fonts
  font.clipPrecision = 0;      // default clipping
  font.quality = 2;            // proof quality
  font.pitchAndFamily = 0x20;  // default pitch, Swiss
  font.faceName = "MS Sans Serif";
}

// Passes on just the height, weight, italic, underline and face; the other PrintFont fields do not
// reach the canvas.
Font CanvasFont(const PrintFont& font) {
  return Font{font.height, font.weight, font.italic, font.underline, font.faceName};
}

int PrintFontWeight(PrintFontRole role) {
  switch (role) {
    case PrintFontRole::Title:
      return 900;
    case PrintFontRole::BoldText:
      return 700;
    case PrintFontRole::Heading:
    case PrintFontRole::Text:
      break;
  }
  return 400;
}

// A heading has the title's height but the plain text's weight, so it is told from a title by
// weight alone.
int PrintFontHeight(PrintFontRole role, const PrintMeasures& m) {
  return role == PrintFontRole::Title || role == PrintFontRole::Heading ? m.TitleHeight
                                                                        : m.TextHeight;
}

// PrintDocument runs this through the job's canvas before the style's routine, so what PaperCanvas
// remembers agrees with the device from the first page on.
void SelectDeviceDefaults(Canvas& canvas) {
  canvas.setPen(kDevicePen);
  canvas.setBrush(kDeviceBrush);
  canvas.setFont(kDeviceFont);
  canvas.setTextColour(kBlack);
  canvas.setBackgroundColour(kWhite);
  canvas.setBackgroundOpaque(true);
}

// Widths below 1 are raised to 1, so a width that rounds to zero at a low resolution still gives a
// line.
Pen SolidPen(int width) {
  return Pen{PenStyle::Solid, width < 1 ? 1 : width, kBlack};
}

Pen DottedPen() {
  return Pen{PenStyle::Dot, 1, kBlack};
}

Pen NullPen() {
  return Pen{PenStyle::Null, 0, kBlack};
}

Brush ShadeBrush() {
  return Brush::hatch(res::LightShade());
}

PrintSelection::PrintSelection(Canvas& canvas, const PrintMeasures& measures)
    : canvas_(canvas), measures_(measures) {}

// The pen is recorded and set together. Setting a pen on the canvas directly would leave the
// recorded one out of date.
void PrintSelection::selectPen(const Pen& pen) {
  pen_ = pen;
  canvas_.setPen(pen);
}

void PrintSelection::selectBrush(const Brush& brush) {
  brush_ = brush;
  canvas_.setBrush(brush);
}

void PrintSelection::selectFont(PrintFontRole role) {
  role_ = role;
  SetPrintFont(font_, PrintFontWeight(role), PrintFontHeight(role, measures_));
  canvas_.setFont(CanvasFont(font_));
}

void PrintSelection::restore() {
  canvas_.setPen(kDevicePen);
  canvas_.setBrush(kDeviceBrush);
  canvas_.setFont(kDeviceFont);
  pen_ = kDevicePen;
  brush_ = kDeviceBrush;
}

// The null pen keeps an outline off the shade. On return a solid pen of penWidth is selected and
// the shade brush still is, so a later rectangle is shaded too unless another brush is selected
// first.
void ShadedRectangle(PrintSelection& selection, const Rect& r, int penWidth) {
  selection.selectPen(NullPen());
  selection.selectBrush(ShadeBrush());
  selection.canvas().rectangle(r);
  selection.selectPen(SolidPen(penWidth));
}

void PrintText(Canvas& canvas, const Rect& r, std::string_view text, unsigned align) {
  canvas.drawText(r, text, kTextSingleLine | kTextVCentre | kTextNoPrefix | align);
}

void PrintFiller(Canvas& canvas, const Rect& r, std::string_view text) {
  unsigned flags = kTextSingleLine | kTextVCentre | kTextNoPrefix;
  // PaperCanvas::drawText would narrow or shorten a filler that is too wide. drawClipped keeps the
  // font and the whole text and leaves the cutting to the edge of r.
  if (auto* paper = dynamic_cast<PaperCanvas*>(&canvas)) {
    paper->drawClipped(r, text, flags);
  } else {
    canvas.drawText(r, text, flags);
  }
}

namespace {

// Where a single-line text's cell of size lands inside r by the layout flags, centred with
// integer arithmetic as the canvas does it.
Rect TextCell(const Rect& r, unsigned flags, Size size) {
  // With neither centre nor right set, the text starts at the left edge. A width of 31 in 0..100
  // is centred at (100 - 31) / 2 = 34 and ends at 65; a text wider than r starts left of it.
  int x = r.left;
  if (flags & kTextCentre) {
    x = (r.left + r.right - size.width) / 2;
  } else if (flags & kTextRight) {
    x = r.right - size.width;
  }
  int y = r.top;
  if (flags & kTextVCentre) {
    y = (r.top + r.bottom - size.height) / 2;
  } else if (flags & kTextBottom) {
    y = r.bottom - size.height;
  }
  return {x, y, x + size.width, y + size.height};
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// For rectangles that do not meet, the result has left >= right or top >= bottom; drawOnPaper
// tests for this.
Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

Rect Inflated(const Rect& r, int by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Whether the letters of text, placed in r by flags, stay inside r across: the spaces before
// and after them may run over, since they show nothing.
bool LettersFit(Canvas& canvas, const Rect& r, std::string_view text, unsigned flags) {
  // A text of spaces alone fits any width. Otherwise the cell is placed by its full width, spaces
  // included, and then the ends of the letters are measured inside it.
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return true;
  size_t last = text.find_last_not_of(' ');
  int width = canvas.textExtent(text).width;
  Rect cell = TextCell(r, flags, {width, 0});
  int start = first == 0 ? cell.left : cell.left + canvas.textExtent(text.substr(0, first)).width;
  int end = last + 1 == text.size() ? cell.right
                                    : cell.left + canvas.textExtent(text.substr(0, last + 1)).width;
  return start >= r.left && end <= r.right;
}

}  // namespace

namespace {

// How far the letters of a text reach from the edge it is aligned to: a left-aligned text's
// trailing spaces and a right-aligned text's leading spaces show nothing.
int LetterReach(Canvas& canvas, std::string_view text, bool fromRight) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  if (fromRight) return canvas.textExtent(text.substr(first)).width;
  return canvas.textExtent(text.substr(0, text.find_last_not_of(' ') + 1)).width;
}

}  // namespace

// Both texts share the full width while their letters leave room for each other. Otherwise each
// gets half of r, where a PaperCanvas narrows or cuts it. Widths are measured in the font selected
// on the canvas, so the caller selects it first.
void PrintSides(Canvas& canvas, const Rect& r, std::string_view left, std::string_view right) {
  int leftReach = LetterReach(canvas, left, false);
  int rightReach = LetterReach(canvas, right, true);
  if (leftReach + rightReach <= r.right - r.left) {
    PrintText(canvas, r, left);
    PrintText(canvas, r, right, kTextRight);
    return;
  }
  int middle = (r.left + r.right) / 2;
  PrintText(canvas, {r.left, r.top, middle, r.bottom}, left);
  PrintText(canvas, {middle, r.top, r.right, r.bottom}, right, kTextRight);
}

void PrintHeadingBand(PrintSelection& selection, const Rect& band, std::string_view heading,
                      std::string_view left, std::string_view right) {
  Canvas& c = selection.canvas();
  // The side texts and the gap must be measured in the Text font, before the switch to Heading,
  // because the sides are drawn in Text.
  selection.selectFont(PrintFontRole::Text);
  int leftReach = LetterReach(c, left, false);
  int rightReach = LetterReach(c, right, true);
  int gap = c.fontMetrics().averageWidth;
  selection.selectFont(PrintFontRole::Heading);
  int width = c.textExtent(heading).width;
  int start = (band.left + band.right - width) / 2;
  Rect room = band;
  if (leftReach + rightReach <= band.right - band.left &&
      (start < band.left + leftReach + gap || start + width > band.right - rightReach - gap)) {
    // The heading would run into a side text, so it is centred between them instead. In a band
    // 0..1000 with reaches 300 and 100, gap 10 and a heading of 500, the start 250 lies before
    // 310; the room becomes 310..890 and the heading starts at 350.
    room = {band.left + leftReach + gap, band.top, band.right - rightReach - gap, band.bottom};
  } else if (leftReach + rightReach > band.right - band.left) {
    room = {band.left, band.top, band.left, band.bottom};  // the sides take the whole band
  }
  if (room.right > room.left) PrintText(c, room, heading, kTextCentre);
  // PrintSides measures with the selected font, so Text has to be back before the call. It also
  // stays selected on return.
  selection.selectFont(PrintFontRole::Text);
  PrintSides(c, band, left, right);
}

void PaperCanvas::setPen(const Pen& pen) {
  pen_ = pen;
  inner_.setPen(pen);
}

void PaperCanvas::setBrush(const Brush& brush) {
  inner_.setBrush(brush);
}

void PaperCanvas::setFont(const Font& font) {
  font_ = font;
  inner_.setFont(font);
}

void PaperCanvas::setBackgroundOpaque(bool opaque) {
  opaque_ = opaque;
  inner_.setBackgroundOpaque(opaque);
}

void PaperCanvas::moveTo(int x, int y) {
  at_ = {x, y};
  inner_.moveTo(x, y);
}

void PaperCanvas::lineTo(int x, int y) {
  // A null pen leaves no ink, but the position still moves below, since the next line starts
  // there.
  if (pen_.style != PenStyle::Null) {
    // The full pen width is added on each side, and one more dot at the exclusive right and bottom
    // edges. A line of width 1 from (10, 50) to (90, 50) inks 9..92 by 49..52.
    int reach = std::max(pen_.width, 1);
    ink({std::min(at_.x, x) - reach, std::min(at_.y, y) - reach, std::max(at_.x, x) + reach + 1,
         std::max(at_.y, y) + reach + 1});
  }
  at_ = {x, y};
  inner_.lineTo(x, y);
}

void PaperCanvas::rectangle(const Rect& r) {
  ink(Inflated(r, std::max(pen_.width, 1)));
  inner_.rectangle(r);
}

// Any brush counts as ink, a white one too, so later text over the fill keeps its opaque
// background.
void PaperCanvas::fillRect(const Rect& r, const Brush& brush) {
  ink(r);
  inner_.fillRect(r, brush);
}

void PaperCanvas::drawBitmap(const Bitmap& bitmap, int x, int y) {
  ink({x, y, x + bitmap.width, y + bitmap.height});
  inner_.drawBitmap(bitmap, x, y);
}

void PaperCanvas::ink(const Rect& r) {
  // Empty rectangles are left out because Overlap would report one lying inside another area as a
  // hit.
  if (r.left < r.right && r.top < r.bottom) inked_.push_back(r);
}

bool PaperCanvas::inked(const Rect& r) const {
  for (const Rect& i : inked_) {
    if (Overlap(i, r)) return true;
  }
  return false;
}

// Expects size measured in the font now set on inner_, which may be a narrowed one. Without
// kTextNoClip, just the part of the cell inside r counts as drawn.
void PaperCanvas::drawOnPaper(const Rect& r, std::string_view text, unsigned flags, Size size) {
  Rect cell = TextCell(r, flags, size);
  Rect box = (flags & kTextNoClip) ? cell : Intersection(cell, r);
  bool blank = box.left >= box.right || box.top >= box.bottom;
  // This must be asked before the text's own box is recorded below, or the box would always find
  // itself inked. On bare paper the background is switched off for this one text, then on again.
  bool bare = opaque_ && !blank && !inked(box);
  // Letters may reach a little past their cell, mostly sideways; what they reach counts as
  // drawn.
  if (!blank) {
    int height = cell.bottom - cell.top;
    // A cell 40 dots high gets a margin of 4 at each side and 2 above and below; small cells get
    // at least 1.
    int across = std::max(1, height / 10);
    int down = std::max(1, height / 20);
    ink({box.left - across, box.top - down, box.right + across, box.bottom + down});
  }
  if (bare) inner_.setBackgroundOpaque(false);
  inner_.drawText(r, text, flags);
  if (bare) inner_.setBackgroundOpaque(true);
}

void PaperCanvas::drawClipped(const Rect& r, std::string_view text, unsigned flags) {
  drawOnPaper(r, text, flags, inner_.textExtent(text));
}

// Narrowed fonts go straight to inner_, so font_ keeps the font the caller chose and can be set
// again at the end. An early return has changed no font.
void PaperCanvas::drawText(const Rect& r, std::string_view text, unsigned flags) {
  Size size = inner_.textExtent(text);
  int room = std::max(r.right - r.left, 0);
  // Most texts fit with their spaces; the others may still fit by their letters alone.
  if (!(flags & kTextSingleLine) || (flags & kTextNoClip) || size.width <= room ||
      LettersFit(inner_, r, text, flags)) {
    drawOnPaper(r, text, flags, size);
    return;
  }
  // Too wide: the same font narrower, in steps, until the letters fit.
  Font narrow = font_;
  int full = size.width;
  // Starts near the stretch that should fit, rounded down to a multiple of 5: 730 of 1000 dots
  // gives 73, so 70. It is capped at 95, as the full width has already failed.
  int stretch = full > 0 ? std::min(95, 100 * room / full / 5 * 5) : 95;
  stretch = std::max(stretch, kNarrowestStretch);
  for (;; stretch -= 5) {
    narrow.stretch = stretch;
    inner_.setFont(narrow);
    if (LettersFit(inner_, r, text, flags) || stretch <= kNarrowestStretch) break;
  }
  std::string_view shown = text;
  // Cut after a whole character: a right-aligned text keeps its end, any other its start.
  while (!shown.empty() && !LettersFit(inner_, r, shown, flags)) {
    // Reached with letters to cut when even the narrowest font is too wide. If nothing fits, shown
    // ends up empty and no text is drawn.
    if (flags & kTextRight) {
      shown.remove_prefix(1);
    } else {
      shown.remove_suffix(1);
    }
  }
  if (!shown.empty()) drawOnPaper(r, shown, flags, inner_.textExtent(shown));
  inner_.setFont(font_);
}

void PrintRule(Canvas& canvas, int x0, int x1, int y) {
  Line(canvas, x0, y, x1, y);
}

namespace {

// A fixed-width field up to its zero byte.
std::string_view Field(const char* text, size_t width) {
  // strnlen stops at width, so a field filled to its end without a zero byte is not read past.
  return std::string_view(text, strnlen(text, width));
}

}  // namespace

std::string_view TitleText(const Worksheet& ws) {
  return Field(ws.headerField(header::kTitle), kTitleLength);
}

std::string_view TitleSkippingSpaces(const Worksheet& ws) {
  std::string_view t = TitleText(ws);
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  return t.substr(i);
}

std::string DatedText(const Worksheet& ws) {
  std::string text(res::String(res::kDated));
  text += Field(ws.headerField(header::kSavedDate), kDateTextLength);
  return text;
}

std::string PageText(int page) {
  return res::FormatNumbers(res::String(res::kPageNumber), {page});
}

std::string PageOfText(int page, int total) {
  return res::FormatNumbers(res::String(res::kPageOfPages), {page, total});
}

std::string_view FooterText(const Worksheet& ws, int line) {
  return Field(ws.Footers->data() + 81 * line, kFooterLength);
}

std::string_view NameText(const Worksheet& ws, int name) {
  // Skips the entry's first byte and takes a fixed length without looking for a zero byte, so
  // padding is included; TrimmedNameText removes it.
  return std::string_view(ws.nameEntry(name) + 1, kCellLength);
}

std::string_view TrimmedNameText(const Worksheet& ws, int name) {
  // Compared as unsigned, since bytes above 127 would be negative where char is signed and would
  // be trimmed along with spaces and control characters.
  std::string_view t = NameText(ws, name);
  while (!t.empty() && static_cast<unsigned char>(t.back()) < '!') t.remove_suffix(1);
  return t;
}

bool CellEmpty(const Worksheet& ws, int name, int day) {
  return ws.cell(name, day)[0] == ' ';
}

std::string_view CellText(const Worksheet& ws, int name, int day) {
  // The length follows FieldSize, which indexes the table unchecked and so must be a valid size.
  return std::string_view(ws.cell(name, day),
                          static_cast<size_t>(CellTextLength[static_cast<size_t>(ws.FieldSize)]));
}

std::string CellPlaceholder(const Worksheet& ws, int name, int day) {
  if (ws.FieldSize == 0) return "<<+++++>>";
  std::string text = "<<   >>";
  // Index 3 is the middle of the three spaces, so a cell starting with D gives "<< D >>".
  text[3] = ws.cell(name, day)[0];
  return text;
}

std::string WeekdayText(int weekday, bool upperCase) {
  // The names are packed three letters each without separators: weekday 2 takes characters 6 to 8.
  std::string text(WeekdayNames + 3 * weekday, 3);
  if (upperCase) {
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

int StartWeekdayOf(const Worksheet& ws) {
  int digit = ws.headerField(header::kStartWeekday)[0] - '0';
  // Anything but a digit from 0 to 6 counts as weekday 0. CalendarWeek does not use this field; it
  // takes the weekday from the start date.
  return digit >= 0 && digit <= 6 ? digit : 0;
}

CalendarWeeks CalendarWeek(const Worksheet& ws) {
  char start[kDateTextLength + 1];
  // The field is copied to add the closing zero byte before the date is parsed.
  std::memcpy(start, ws.headerField(header::kStartDate), kDateTextLength);
  start[kDateTextLength] = 0;
  CalendarWeeks weeks;
  weeks.FirstWeek = DateTextToWeek(start, &weeks.StartWeekday);
  // A schedule starting in mid-week touches one more calendar week: 5 weeks from weekday 3 cover
  // 6.
  weeks.Count = ws.WeekCount + (weeks.StartWeekday != 0 ? 1 : 0);
  return weeks;
}

int CalendarWeekDay(const CalendarWeeks& weeks, int k, int c) {
  // Days before the start come out negative and those after the end reach DayCount or more, so
  // callers test with DayInRange. With StartWeekday 3, week 0 column 0 is day -3 and week 1 column
  // 0 is day 4.
  return 7 * k - weeks.StartWeekday + c;
}

bool DayInRange(const Worksheet& ws, int day) {
  return day >= 0 && day < ws.DayCount;
}

std::string CalendarWeekDates(const CalendarWeeks& weeks, int k) {
  char texts[77];
  WeekDateTexts(weeks.FirstWeek + k, texts);
  // The explicit length keeps all 77 characters, even if there are zero bytes among them.
  return std::string(texts, sizeof texts);
}

}  // namespace dl
