#include "print/print_page.h"

#include <cstring>

#include "model/dates.h"
#include "resources/dutyloom/bitmaps.h"
#include "resources/dutyloom/strings.h"

namespace dl {

int Truncated(double points, double scale) {
  return static_cast<int>(points * scale);
}

int Rounded(double points, double scale) {
  return static_cast<int>(points * scale + 0.5);
}

PrintMeasures ComputePrintMeasures(int dotsPerInchX, int dotsPerInchY, int widthMm, int heightMm) {
  PrintMeasures m;
  m.DeviceScaleX = dotsPerInchX / 72.0;
  m.DeviceScaleY = dotsPerInchY / 72.0;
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

int PrintFontHeight(PrintFontRole role, const PrintMeasures& m) {
  return role == PrintFontRole::Title || role == PrintFontRole::Heading ? m.TitleHeight
                                                                        : m.TextHeight;
}

void SelectDeviceDefaults(Canvas& canvas) {
  canvas.setPen(kDevicePen);
  canvas.setBrush(kDeviceBrush);
  canvas.setFont(kDeviceFont);
  canvas.setTextColour(kBlack);
  canvas.setBackgroundColour(kWhite);
  canvas.setBackgroundOpaque(true);
}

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

void ShadedRectangle(PrintSelection& selection, const Rect& r, int penWidth) {
  selection.selectPen(NullPen());
  selection.selectBrush(ShadeBrush());
  selection.canvas().rectangle(r);
  selection.selectPen(SolidPen(penWidth));
}

void PrintText(Canvas& canvas, const Rect& r, std::string_view text, unsigned align) {
  canvas.drawText(r, text, kTextSingleLine | kTextVCentre | kTextNoPrefix | align);
}

void PrintRule(Canvas& canvas, int x0, int x1, int y) {
  Line(canvas, x0, y, x1, y);
}

namespace {

// A fixed-width field up to its zero byte.
std::string_view Field(const char* text, size_t width) {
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

std::string FormatNumbers(std::string_view pattern, std::initializer_list<int> numbers) {
  std::string out;
  const int* next = numbers.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 'd') {
        out += next != numbers.end() ? std::to_string(*next++) : std::string();
        ++i;
        continue;
      }
      if (pattern[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string PageText(int page) {
  return FormatNumbers(res::String(res::kPageNumber), {page});
}

std::string PageOfText(int page, int total) {
  return FormatNumbers(res::String(res::kPageOfPages), {page, total});
}

std::string_view FooterText(const Worksheet& ws, int line) {
  return Field(ws.Footers->data() + 81 * line, kFooterLength);
}

std::string_view NameText(const Worksheet& ws, int name) {
  return std::string_view(ws.nameEntry(name) + 1, kCellLength);
}

std::string_view TrimmedNameText(const Worksheet& ws, int name) {
  std::string_view t = NameText(ws, name);
  while (!t.empty() && static_cast<unsigned char>(t.back()) < '!') t.remove_suffix(1);
  return t;
}

bool CellEmpty(const Worksheet& ws, int name, int day) {
  return ws.cell(name, day)[0] == ' ';
}

std::string_view CellText(const Worksheet& ws, int name, int day) {
  return std::string_view(ws.cell(name, day),
                          static_cast<size_t>(CellTextLength[static_cast<size_t>(ws.FieldSize)]));
}

std::string CellPlaceholder(const Worksheet& ws, int name, int day) {
  if (ws.FieldSize == 0) return "<<+++++>>";
  std::string text = "<<   >>";
  text[3] = ws.cell(name, day)[0];
  return text;
}

std::string WeekdayText(int weekday, bool upperCase) {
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
  return digit >= 0 && digit <= 6 ? digit : 0;
}

CalendarWeeks CalendarWeek(const Worksheet& ws) {
  char start[kDateTextLength + 1];
  std::memcpy(start, ws.headerField(header::kStartDate), kDateTextLength);
  start[kDateTextLength] = 0;
  CalendarWeeks weeks;
  weeks.FirstWeek = DateTextToWeek(start, &weeks.StartWeekday);
  weeks.Count = ws.WeekCount + (weeks.StartWeekday != 0 ? 1 : 0);
  return weeks;
}

int CalendarWeekDay(const CalendarWeeks& weeks, int k, int c) {
  return 7 * k - weeks.StartWeekday + c;
}

bool DayInRange(const Worksheet& ws, int day) {
  return day >= 0 && day < ws.DayCount;
}

std::string CalendarWeekDates(const CalendarWeeks& weeks, int k) {
  char texts[77];
  WeekDateTexts(weeks.FirstWeek + k, texts);
  return std::string(texts, sizeof texts);
}

}  // namespace dl
