#include "platform/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace dl {
namespace {

constexpr Colour kUntouched = Rgb(255, 0, 255);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr Font kScreen{11, 400, false, false, "MS Sans Serif"};

// A canvas over a fresh image in a colour no drawing uses, so that untouched pixels show.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : image(80, 60, QImage::Format_RGB32) {
    image.fill(QColor::fromRgb(0xff000000u | kUntouched));
    painter = std::make_unique<QPainter>(&image);
    canvas = std::make_unique<QtCanvas>(*painter);
  }
  // Ends the drawing so that the image can be read.
  void finish() {
    canvas.reset();
    painter.reset();
  }
  Colour at(int x, int y) const { return image.pixel(x, y) & 0xffffff; }
  // The smallest rectangle holding every pixel of colour c, or an empty one.
  Rect boundsOf(Colour c) const {
    Rect r{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (at(x, y) != c) continue;
        r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
             std::max(r.bottom, y + 1)};
      }
    }
    return r.right == 0 ? Rect{} : r;
  }

  QImage image;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<QtCanvas> canvas;
};

struct LineCase {
  const char* name;
  Point from, to;
  Rect covered;  // the pixels the line must cover, and no others
};

TEST_F(CanvasTest, OnePixelLinesLeaveOutTheirEndInEveryDirection) {
  const LineCase cases[] = {
      {"right", {10, 10}, {20, 10}, {10, 10, 20, 11}},
      {"left", {20, 12}, {10, 12}, {11, 12, 21, 13}},
      {"down", {30, 5}, {30, 15}, {30, 5, 31, 15}},
      {"up", {32, 15}, {32, 5}, {32, 6, 33, 16}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    image.fill(QColor::fromRgb(0xff000000u | kUntouched));
    canvas = std::make_unique<QtCanvas>(*painter);
    canvas->setPen({PenStyle::Solid, 1, kRed});
    canvas->moveTo(c.from.x, c.from.y);
    canvas->lineTo(c.to.x, c.to.y);
    painter->end();
    EXPECT_EQ(boundsOf(kRed), c.covered);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += at(x, y) == kRed;
    EXPECT_EQ(count, c.covered.width() * c.covered.height());
    painter->begin(&image);
  }
}

TEST_F(CanvasTest, DiagonalAndJoinedLines) {
  canvas->setPen({PenStyle::Solid, 1, kRed});
  canvas->moveTo(5, 5);
  canvas->lineTo(10, 10);
  canvas->setPen({PenStyle::Solid, 1, kBlue});
  // A bevel-like corner: up the left side, then along the top.
  canvas->moveTo(20, 30);
  canvas->lineTo(20, 20);
  canvas->lineTo(30, 20);
  finish();
  for (int i = 5; i < 10; ++i) EXPECT_EQ(at(i, i), kRed) << i;
  EXPECT_EQ(at(10, 10), kUntouched);
  EXPECT_EQ(at(20, 30), kBlue);  // the start is drawn
  EXPECT_EQ(at(20, 20), kBlue);  // the corner comes from the second line's start
  EXPECT_EQ(at(29, 20), kBlue);
  EXPECT_EQ(at(30, 20), kUntouched);
}

TEST_F(CanvasTest, WidePensAreCentredAndCloseTheirCorners) {
  canvas->setPen({PenStyle::Solid, 2, kBlue});
  canvas->moveTo(10, 10);
  canvas->lineTo(10, 30);
  canvas->lineTo(40, 30);
  finish();
  // Two pixels across, x 9 and 10, from one pixel before the start to the end.
  EXPECT_EQ(at(8, 20), kUntouched);
  EXPECT_EQ(at(9, 20), kBlue);
  EXPECT_EQ(at(10, 20), kBlue);
  EXPECT_EQ(at(11, 20), kUntouched);
  EXPECT_EQ(at(9, 9), kBlue);
  EXPECT_EQ(at(9, 8), kUntouched);
  // The corner is closed and the horizontal line covers rows 29 and 30.
  EXPECT_EQ(at(9, 30), kBlue);
  EXPECT_EQ(at(40, 29), kBlue);
  EXPECT_EQ(at(40, 31), kUntouched);
  EXPECT_EQ(at(41, 30), kUntouched);
}

TEST_F(CanvasTest, DottedPenFillsItsGapsOnlyWhenOpaque) {
  canvas->setPen({PenStyle::Dot, 1, kRed});
  canvas->setBackgroundColour(kBlue);
  canvas->moveTo(0, 5);
  canvas->lineTo(12, 5);
  canvas->setBackgroundOpaque(false);
  canvas->moveTo(0, 7);
  canvas->lineTo(12, 7);
  finish();
  const Colour opaqueRow[12] = {kRed, kRed, kRed, kBlue, kBlue, kBlue,
                                kRed, kRed, kRed, kBlue, kBlue, kBlue};
  for (int x = 0; x < 12; ++x) {
    EXPECT_EQ(at(x, 5), opaqueRow[x]) << x;
    EXPECT_EQ(at(x, 7), opaqueRow[x] == kRed ? kRed : kUntouched) << x;
  }
  EXPECT_EQ(at(12, 5), kUntouched);
}

TEST_F(CanvasTest, RectangleEdgesWithAndWithoutPen) {
  canvas->setPen({PenStyle::Null, 1, kBlack});
  canvas->setBrush(Brush::solid(kRed));
  canvas->rectangle({5, 5, 15, 12});
  canvas->setPen({PenStyle::Solid, 1, kBlack});
  canvas->setBrush(Brush::solid(kYellow));
  canvas->rectangle({30, 5, 40, 12});
  canvas->setBrush(Brush::none());
  canvas->rectangle({50, 5, 60, 12});
  canvas->fillRect({5, 30, 15, 37}, Brush::solid(kBlue));
  finish();

  // Without a pen: one pixel less to the right and bottom.
  EXPECT_EQ(boundsOf(kRed), (Rect{5, 5, 14, 11}));
  // With a pen: the outline on the outermost pixels, the brush inside.
  EXPECT_EQ(boundsOf(kYellow), (Rect{31, 6, 39, 11}));
  for (Point p : {Point{30, 5}, Point{39, 5}, Point{30, 11}, Point{39, 11}, Point{35, 5},
                  Point{35, 11}, Point{30, 8}, Point{39, 8}}) {
    EXPECT_EQ(at(p.x, p.y), kBlack) << p.x << "," << p.y;
  }
  EXPECT_EQ(at(40, 8), kUntouched);
  EXPECT_EQ(at(35, 12), kUntouched);
  // A hollow brush leaves the inside alone.
  EXPECT_EQ(at(50, 5), kBlack);
  EXPECT_EQ(at(59, 11), kBlack);
  EXPECT_EQ(at(55, 8), kUntouched);
  // A plain fill covers exactly its rectangle.
  EXPECT_EQ(boundsOf(kBlue), (Rect{5, 30, 15, 37}));
}

TEST_F(CanvasTest, PatternBrushTakesTextAndBackgroundColoursAnchoredAtTheOrigin) {
  const Pattern8 pattern = {0b11011101, 0b01110111, 0b11101110, 0b10111011,
                            0b11011101, 0b01110111, 0b11101110, 0b10000001};
  canvas->setTextColour(kRed);
  canvas->setBackgroundColour(kBlue);
  // The background mode has no say in a pattern's colours.
  canvas->setBackgroundOpaque(false);
  canvas->fillRect({3, 5, 30, 27}, Brush::hatch(pattern));
  canvas->setPen({PenStyle::Null, 1, kBlack});
  canvas->setBrush(Brush::hatch(pattern));
  canvas->setTextColour(kYellow);
  canvas->rectangle({41, 13, 60, 30});
  finish();

  auto expected = [&](int x, int y, Colour zero) {
    bool one = (pattern[y % 8] >> (7 - x % 8)) & 1;
    return one ? kBlue : zero;
  };
  for (int y = 5; y < 27; ++y) {
    for (int x = 3; x < 30; ++x) ASSERT_EQ(at(x, y), expected(x, y, kRed)) << x << "," << y;
  }
  for (int y = 13; y < 29; ++y) {
    for (int x = 41; x < 59; ++x) ASSERT_EQ(at(x, y), expected(x, y, kYellow)) << x << "," << y;
  }
  EXPECT_EQ(at(2, 5), kUntouched);
  EXPECT_EQ(at(30, 26), kUntouched);
}

TEST(QtCanvasFont, PicksTheLargestSizeWhoseCellFitsTheHeight) {
  QImage device(4, 4, QImage::Format_RGB32);
  for (int height : {8, 11, 13, 16, 24, 40}) {
    SCOPED_TRACE(height);
    QFont f = QtCanvas::qtFont({height, 400, false, false, "MS Sans Serif"}, &device);
    EXPECT_EQ(f.family(), "Liberation Sans");
    QFontMetrics m(f, &device);
    EXPECT_LE(m.ascent() + m.descent(), height);
    QFont bigger = f;
    bigger.setPixelSize(f.pixelSize() + 1);
    QFontMetrics mb(bigger, &device);
    EXPECT_GT(mb.ascent() + mb.descent(), height);
  }
  // Paper sizes run to hundreds of pixels, found from a few measures rather than by trying
  // every size down from the height.
  QPdfWriter paper(QDir::temp().filePath("dutyloom-canvas-font-test.pdf"));
  paper.setResolution(1200);
  for (int height : {149, 167, 225, 242, 300}) {
    for (int weight : {400, 700, 900}) {
      SCOPED_TRACE(testing::Message() << "paper " << height << " weight " << weight);
      QFont f = QtCanvas::qtFont({height, weight, false, false, "MS Sans Serif"}, &paper);
      QFontMetrics m(f, &paper);
      EXPECT_LE(m.ascent() + m.descent(), height);
      QFont bigger = f;
      bigger.setPixelSize(f.pixelSize() + 1);
      QFontMetrics mb(bigger, &paper);
      EXPECT_GT(mb.ascent() + mb.descent(), height);
    }
  }
  for (const char* face : {"Helv", "Arial", "Sans"}) {
    EXPECT_EQ(QtCanvas::qtFont({11, 400, false, false, face}, &device).family(), "Liberation Sans");
  }
  EXPECT_EQ(QtCanvas::qtFont({-12, 700, false, false, "Arial"}, &device).pixelSize(), 12);
  EXPECT_EQ(QtCanvas::qtFont({11, 700, false, false, "Arial"}, &device).weight(), QFont::Bold);
}

// Screen text stands in character cells: each character is Qt's hinted glyph, moved right
// when its ink would start left of its cell, in a cell at least one column wider than its ink.
// Text placed by the canvas must land where Qt draws the same glyphs in such cells, when the
// first cell's top left corner is at the position the integer rules give.
class TextPlacementTest : public CanvasTest {
 protected:
  struct CharCell {
    int shift = 0, advance = 0;
  };
  static QFont screenFont(QPaintDevice* device) { return QtCanvas::qtFont(kScreen, device); }
  CharCell cellOf(QChar c) {
    QFont f = screenFont(&image);
    QFontMetrics m(f, &image);
    QImage alone(60, 40, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
      QPainter p(&alone);
      p.setFont(f);
      p.setPen(Qt::black);
      p.drawText(QPoint(20, 10 + m.ascent()), QString(c));
    }
    int left = 99, right = -99;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x)
        if ((alone.pixel(x, y) & 0xffffff) != 0xffffff) {
          left = std::min(left, x - 20);
          right = std::max(right, x - 20);
        }
    CharCell cell{0, m.horizontalAdvance(c)};
    if (right < left) return cell;
    cell.shift = std::max(0, -left);
    cell.advance = std::max(cell.advance + cell.shift, right + cell.shift + 2);
    return cell;
  }
  int width(const QString& text) {
    int w = 0;
    for (QChar c : text) w += cellOf(c).advance;
    return w;
  }
  int cellHeight() {
    QFontMetrics m(screenFont(&image), &image);
    return m.ascent() + m.descent();
  }
  QImage reference(const QString& text, int x, int y, Colour ink) {
    QImage ref(image.size(), QImage::Format_RGB32);
    ref.fill(QColor::fromRgb(0xff000000u | kUntouched));
    QPainter p(&ref);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont f = screenFont(&ref);
    p.setFont(f);
    p.setPen(QColor::fromRgb(0xff000000u | ink));
    int ascent = QFontMetrics(f, &ref).ascent();
    for (QChar c : text) {
      CharCell cell = cellOf(c);
      p.drawText(QPoint(x + cell.shift, y + ascent), QString(c));
      x += cell.advance;
    }
    return ref;
  }
};

// Screen text reads evenly: across words of the kind the grid, the personnel list and the
// loading dialog show, the ink of neighbouring characters never touches (a blank column at
// least between them), the widest gap exceeds the narrowest by at most one pixel, and each
// word's ink stays within the width the canvas measures for it, which the painters use to
// place it.
TEST(QtCanvasScreenText, LettersStandApartEvenlyWithinTheirMeasuredWidth) {
  const char* words[] = {"BAKER",    "ADAMS", "\xC9LODIE", "Assignment", "7:00A-3:00P",
                         "TRAINING", "AVA",   "Kay",       "jKj"};
  // The screen font, and the loading dialog's font of 11-pixel characters.
  for (Font font : {kScreen, Font{-11, 400, false, false, "MS Sans Serif"}}) {
    SCOPED_TRACE(font.height);
    int narrowest = 99, widest = -1;
    for (const char* word : words) {
      SCOPED_TRACE(word);
      QImage image(120, 30, QImage::Format_RGB32);
      image.fill(Qt::white);
      int measured = 0;
      {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.setFont(font);
        canvas.setBackgroundOpaque(false);
        canvas.drawText({10, 5, 120, 25}, word, kTextSingleLine);
        measured = canvas.textExtent(word).width;
      }
      std::vector<bool> inked(image.width());
      for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
          if ((image.pixel(x, y) & 0xffffff) != 0xffffff) inked[x] = true;
      // The columns of ink fall into one run per character, the runs apart by the gaps.
      std::vector<int> gaps;
      int runs = 0, first = -1, last = -1;
      for (int x = 0; x < image.width(); ++x) {
        if (!inked[x]) continue;
        if (last < 0 || x > last + 1) ++runs;
        if (last >= 0 && x > last + 1) gaps.push_back(x - last - 1);
        if (first < 0) first = x;
        last = x;
      }
      EXPECT_EQ(runs, static_cast<int>(std::strlen(word))) << "neighbouring letters touch";
      for (int gap : gaps) {
        narrowest = std::min(narrowest, gap);
        widest = std::max(widest, gap);
      }
      EXPECT_GE(first, 10);
      EXPECT_LT(last, 10 + measured);
    }
    EXPECT_GE(narrowest, 1);
    EXPECT_LE(widest - narrowest, 1) << "gaps from " << narrowest << " to " << widest;
  }
}

struct AlignCase {
  const char* name;
  unsigned flags;
};

TEST_F(TextPlacementTest, AlignmentUsesIntegerMetrics) {
  const AlignCase cases[] = {
      {"left top", kTextSingleLine},
      {"centre", kTextSingleLine | kTextCentre | kTextVCentre},
      {"right bottom", kTextSingleLine | kTextRight | kTextBottom},
  };
  int w = width("Wg7");
  int h = cellHeight();
  ASSERT_LE(h, 11);
  // Boxes of both parities, so that a rounded half pixel would show.
  for (Rect box : {Rect{10, 10, 57, 31}, Rect{10, 10, 58, 32}})
    for (const AlignCase& c : cases) {
      SCOPED_TRACE(c.name + std::string(" in a box ") + std::to_string(box.right));
      image.fill(QColor::fromRgb(0xff000000u | kUntouched));
      canvas = std::make_unique<QtCanvas>(*painter);
      canvas->setFont(kScreen);
      canvas->setBackgroundOpaque(false);
      canvas->setTextColour(kBlack);
      canvas->drawText(box, "Wg7", c.flags);
      painter->end();
      int x = box.left, y = box.top;
      if (c.flags & kTextCentre) x = (box.left + box.right - w) / 2;
      if (c.flags & kTextRight) x = box.right - w;
      if (c.flags & kTextVCentre) y = (box.top + box.bottom - h) / 2;
      if (c.flags & kTextBottom) y = box.bottom - h;
      EXPECT_EQ(image, reference("Wg7", x, y, kBlack));
      EXPECT_NE(boundsOf(kBlack), Rect{});
      painter->begin(&image);
    }
}

TEST_F(TextPlacementTest, OpaqueBackgroundFillsTheTextCell) {
  const Rect box{10, 10, 70, 40};
  canvas->setFont(kScreen);
  canvas->setBackgroundColour(kYellow);
  canvas->setTextColour(kBlack);
  canvas->drawText(box, "Ab", kTextSingleLine | kTextCentre | kTextVCentre);
  finish();
  int w = width("Ab");
  int h = cellHeight();
  int x = (box.left + box.right - w) / 2, y = (box.top + box.bottom - h) / 2;
  // Every pixel of the cell is ink or background; nothing outside it was touched.
  for (int py = 0; py < image.height(); ++py) {
    for (int px = 0; px < image.width(); ++px) {
      bool inside = px >= x && px < x + w && py >= y && py < y + h;
      Colour c = at(px, py);
      if (inside) {
        ASSERT_TRUE(c == kYellow || c == kBlack) << px << "," << py;
      } else {
        ASSERT_EQ(c, kUntouched) << px << "," << py;
      }
    }
  }
  EXPECT_NE(boundsOf(kBlack), Rect{});
}

TEST_F(TextPlacementTest, TextIsClippedToItsBoxUnlessAskedNotTo) {
  canvas->setFont(kScreen);
  canvas->setBackgroundColour(kYellow);
  canvas->drawText({10, 5, 16, 25}, "WWWW", kTextSingleLine);
  canvas->drawText({10, 35, 16, 55}, "WWWW", kTextSingleLine | kTextNoClip);
  finish();
  int w = width("WWWW");
  ASSERT_GT(w, 20);
  auto rightmostTouched = [&](int top, int bottom) {
    int right = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.width(); ++x)
        if (at(x, y) != kUntouched) right = std::max(right, x + 1);
    return right;
  };
  EXPECT_EQ(rightmostTouched(0, 30), 16);
  EXPECT_EQ(rightmostTouched(30, 60), 10 + w);
}

// A text drawn many times (as the grid draws its cells) must come out the same each time,
// in the colour and clip of each call, and the same as a text laid out afresh.
TEST_F(TextPlacementTest, RepeatedTextsKeepTheirColourAndClip) {
  canvas->setFont(kScreen);
  canvas->setBackgroundOpaque(false);
  for (int i = 0; i < 3; ++i) canvas->drawText({10, 10, 70, 30}, "Day", kTextSingleLine);
  canvas->setTextColour(kRed);
  canvas->drawText({10, 10, 70, 30}, "Day", kTextSingleLine);
  finish();
  EXPECT_EQ(image, reference("Day", 10, 10, kRed));

  // Clipped to a narrow box after an unclipped use of the same text.
  image.fill(QColor::fromRgb(0xff000000u | kUntouched));
  painter = std::make_unique<QPainter>(&image);
  canvas = std::make_unique<QtCanvas>(*painter);
  canvas->setFont(kScreen);
  canvas->setBackgroundOpaque(false);
  canvas->setTextColour(kRed);
  canvas->drawText({10, 10, 14, 30}, "Day", kTextSingleLine);
  finish();
  QImage ref = reference("Day", 10, 10, kRed);
  for (int y = 0; y < ref.height(); ++y)
    for (int x = 0; x < ref.width(); ++x) {
      Colour want =
          x >= 10 && x < 14 && y >= 10 && y < 30 ? ref.pixel(x, y) & 0xffffff : kUntouched;
      ASSERT_EQ(at(x, y), want) << x << "," << y;
    }
  EXPECT_NE(boundsOf(kRed), Rect{});
}

TEST_F(TextPlacementTest, WordBreakStacksLinesOneCellApart) {
  canvas->setFont(kScreen);
  canvas->setBackgroundColour(kYellow);
  int h = cellHeight();
  int room = width("abc") + 2;  // room for one word a line
  canvas->drawText({5, 5, 5 + room, 55}, "abc abc abc", kTextWordBreak);
  finish();
  EXPECT_EQ(boundsOf(kYellow).top, 5);
  EXPECT_EQ(boundsOf(kYellow).bottom, 5 + 3 * h);
  EXPECT_EQ(boundsOf(kYellow).left, 5);
}

TEST_F(TextPlacementTest, BytesAreWindows1252) {
  canvas->setFont(kScreen);
  canvas->setBackgroundOpaque(false);
  canvas->drawText({10, 10, 60, 30}, "\x80\xE9", kTextSingleLine);
  finish();
  EXPECT_EQ(image, reference(QString::fromUtf8("\u20AC\u00E9"), 10, 10, kBlack));
}

// The window copies only what a canvas touched to the screen, so every drawn pixel must lie
// inside the canvas's touched rectangle.
TEST_F(CanvasTest, TouchedRectangleHoldsEveryDrawnPixel) {
  EXPECT_TRUE(canvas->touched().isEmpty());
  canvas->setPen({PenStyle::Solid, 1, kRed});
  canvas->moveTo(5, 5);
  canvas->lineTo(12, 5);
  EXPECT_EQ(canvas->touched(), QRect(5, 5, 7, 1));
  canvas->setPen({PenStyle::Null, 1, kRed});
  canvas->setBrush(Brush::solid(kBlue));
  canvas->rectangle({20, 20, 30, 25});
  EXPECT_EQ(canvas->touched(), QRect(QPoint(5, 5), QPoint(28, 23)));
  canvas->setFont(kScreen);
  canvas->setBackgroundOpaque(false);
  canvas->drawText({40, 40, 79, 59}, "Wg", kTextSingleLine | kTextCentre);
  canvas->drawText({2, 45, 30, 58}, "Wg", kTextWordBreak);
  canvas->setPen({PenStyle::Solid, 3, kRed});
  canvas->moveTo(60, 10);
  canvas->lineTo(70, 20);
  QRect touched = canvas->touched();
  finish();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (at(x, y) != kUntouched) {
        ASSERT_TRUE(touched.contains(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(CanvasTest, BitmapIsCopiedAtItsPlace) {
  Bitmap b{3, 2, {kRed, kBlue, kYellow, kBlack, kWhite, kRed}};
  canvas->drawBitmap(b, 7, 9);
  finish();
  EXPECT_EQ(at(7, 9), kRed);
  EXPECT_EQ(at(8, 9), kBlue);
  EXPECT_EQ(at(9, 9), kYellow);
  EXPECT_EQ(at(7, 10), kBlack);
  EXPECT_EQ(at(8, 10), kWhite);
  EXPECT_EQ(at(9, 10), kRed);
  EXPECT_EQ(boundsOf(kRed), (Rect{7, 9, 10, 11}));
  EXPECT_EQ(at(6, 9), kUntouched);
  EXPECT_EQ(at(10, 9), kUntouched);
  EXPECT_EQ(at(7, 11), kUntouched);
}

// A screen of several device pixels per pixel: what is drawn there against what the same drawing
// leaves at one device pixel per pixel.
class ScaledCanvasTest : public ::testing::TestWithParam<double> {
 protected:
  static constexpr int kWidth = 70, kHeight = 50;
  double scale() const { return GetParam(); }
  int device(int v) const { return qRound(v * scale()); }
  // Draws with draw on a fresh image in kUntouched, at the scale given.
  template <class Draw>
  QImage render(double scale, Draw draw) const {
    QImage image(QSize(kWidth, kHeight) * scale, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(0xff000000u | kUntouched));
    QPainter painter(&image);
    {
      QtCanvas canvas(painter, scale);
      draw(canvas);
    }
    return image;
  }
  // The program's pixel whose device pixels hold device pixel d.
  int programPixel(int d) const {
    int v = static_cast<int>(d / scale());
    while (device(v + 1) <= d) ++v;
    while (v > 0 && device(v) > d) --v;
    return v;
  }
};

// Every box, straight line, outline, dot and pattern lands on the device pixels of the program's
// pixels it covers, its edges where Qt rounds the scaled coordinates, the patterns' bits each on
// its own program pixel and anchored at the origin.
TEST_P(ScaledCanvasTest, StraightDrawingsCoverTheDevicePixelsOfTheirProgramPixels) {
  const Pattern8 pattern = {0b11011101, 0b01110111, 0b11101110, 0b10111011,
                            0b11011101, 0b01110111, 0b11101110, 0b10000001};
  auto scene = [&](QtCanvas& c) {
    c.fillRect({3, 5, 17, 11}, Brush::solid(kBlue));
    c.setPen({PenStyle::Solid, 1, kRed});
    c.moveTo(2, 14);
    c.lineTo(31, 14);
    c.moveTo(33, 40);
    c.lineTo(33, 3);
    c.setPen({PenStyle::Solid, 3, kBlack});
    c.moveTo(40, 4);
    c.lineTo(60, 4);
    c.setPen({PenStyle::Dot, 1, kBlack});
    c.setBackgroundColour(kYellow);
    c.moveTo(2, 44);
    c.lineTo(29, 44);
    c.setPen({PenStyle::Solid, 1, kBlack});
    c.setBrush(Brush::solid(kWhite));
    c.rectangle({37, 9, 51, 21});
    c.setTextColour(kRed);
    c.setBackgroundColour(kBlue);
    c.fillRect({3, 18, 30, 41}, Brush::hatch(pattern));
    c.drawBitmap(Bitmap{3, 2, {kRed, kBlue, kYellow, kBlack, kWhite, kRed}}, 55, 30);
  };
  QImage one = render(1.0, scene);
  QImage scaled = render(scale(), scene);
  ASSERT_EQ(scaled.size(), QSize(device(kWidth), device(kHeight)));
  for (int y = 0; y < scaled.height(); ++y) {
    for (int x = 0; x < scaled.width(); ++x) {
      ASSERT_EQ(scaled.pixel(x, y), one.pixel(programPixel(x), programPixel(y)))
          << "device pixel " << x << "," << y;
    }
  }
}

// A slanted line is walked in the device's pixels: it leaves out its end, stays within its ends'
// device pixels and a pen's width, and at twice the pixels is no doubled staircase.
TEST_P(ScaledCanvasTest, SlantedLinesAreDrawnInTheDevicesPixels) {
  QImage image = render(scale(), [](QtCanvas& c) {
    c.setPen({PenStyle::Solid, 1, kBlack});
    c.moveTo(5, 5);
    c.lineTo(40, 30);
  });
  int pen = std::max(1, device(1));
  Rect reach{device(5), device(5), device(40) + pen, device(30) + pen};
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xffffff) != kBlack) continue;
      ++inked;
      ASSERT_TRUE(x >= reach.left && x < reach.right && y >= reach.top && y < reach.bottom)
          << x << "," << y;
    }
  }
  EXPECT_EQ(image.pixel(device(5), device(5)) & 0xffffff, kBlack);
  // The end is left out: nothing at the end's device pixel beyond the walk's last step.
  EXPECT_EQ(image.pixel(device(40) + pen - 1, device(30) + pen - 1) & 0xffffff, kUntouched);
  EXPECT_GE(inked, device(40) - device(5));
  if (scale() == 2.0) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
      for (int x = 0; x + 1 < image.width(); x += 2)
        if (image.pixel(x, y) != image.pixel(x + 1, y + 1) ||
            image.pixel(x, y) != image.pixel(x + 1, y))
          ++mixed;
    EXPECT_GT(mixed, 0) << "the line is the one-pixel line enlarged";
  }
}

// Text is set in the screen font made for the device's pixels: its letters stand apart in cells
// measured at that size, its ink stays inside the cell and the width the canvas reports in the
// program's pixels, the opaque background fills that cell's device pixels, and the reported
// metrics agree with one another and fit the asked height.
TEST_P(ScaledCanvasTest, TextIsSetInTheDevicesPixelsWithinItsReportedCell) {
  const char* words[] = {"BAKER", "ADAMS", "\xC9LODIE", "7:00A-3:00P", "AVA", "jKj"};
  for (const char* word : words) {
    SCOPED_TRACE(word);
    Size extent{};
    FontMetrics metrics{};
    QImage image = render(scale(), [&](QtCanvas& c) {
      c.setFont(kScreen);
      c.setTextColour(kBlack);
      c.setBackgroundColour(kYellow);
      c.drawText({4, 6, 70, 30}, word, kTextSingleLine | kTextNoPrefix);
      extent = c.textExtent(word);
      metrics = c.fontMetrics();
    });
    EXPECT_EQ(metrics.height, extent.height);
    EXPECT_EQ(metrics.ascent + metrics.descent, metrics.height);
    EXPECT_LE(metrics.height, kScreen.height);
    EXPECT_GE(metrics.height, kScreen.height - 2);
    Rect cell{device(4), device(6), device(4 + extent.width), device(6 + extent.height)};
    std::vector<bool> inkedColumn(image.width());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        Colour c = image.pixel(x, y) & 0xffffff;
        bool inside = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
        if (c == kUntouched) {
          ASSERT_FALSE(inside) << "the background leaves " << x << "," << y;
          continue;
        }
        ASSERT_TRUE(inside) << "drawn outside the cell at " << x << "," << y;
        if (c == kBlack) inkedColumn[x] = true;
      }
    }
    int runs = 0;
    for (int x = 0; x < image.width(); ++x)
      if (inkedColumn[x] && (x == 0 || !inkedColumn[x - 1])) ++runs;
    EXPECT_EQ(runs, static_cast<int>(std::strlen(word))) << "neighbouring letters touch";
  }
}

// The mnemonic's mark lies under its own letter, below the baseline, a program pixel thick.
TEST_P(ScaledCanvasTest, TheMnemonicMarkLiesUnderItsLetter) {
  auto draw = [&](const char* text, unsigned flags) {
    return render(scale(), [&](QtCanvas& c) {
      c.setFont(kScreen);
      c.setBackgroundOpaque(false);
      c.drawText({4, 6, 70, 30}, text, flags);
    });
  };
  QImage marked = draw("A&Wb", 0);
  QImage plain = draw("AWb", kTextNoPrefix);
  int firstWidth = 0, markWidth = 0;
  render(scale(), [&](QtCanvas& c) {
    c.setFont(kScreen);
    firstWidth = c.textExtent("A").width;
    markWidth = c.textExtent("AW").width;
  });
  Rect mark{marked.width(), marked.height(), 0, 0};
  for (int y = 0; y < marked.height(); ++y) {
    for (int x = 0; x < marked.width(); ++x) {
      if (marked.pixel(x, y) == plain.pixel(x, y)) continue;
      ASSERT_EQ(marked.pixel(x, y) & 0xffffff, kBlack) << x << "," << y;
      mark = {std::min(mark.left, x), std::min(mark.top, y), std::max(mark.right, x + 1),
              std::max(mark.bottom, y + 1)};
    }
  }
  ASSERT_LT(mark.left, mark.right) << "no mark";
  EXPECT_EQ(mark.bottom - mark.top, std::max(1, device(1)));
  EXPECT_GE(mark.left, device(4 + firstWidth) - 1);
  EXPECT_LE(mark.right, device(4 + markWidth) + 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledCanvasTest, ::testing::Values(1.25, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

// At twice the pixels a text's edges carry steps of one device pixel, which the text drawn at one
// device pixel per pixel and enlarged cannot: its pixels would come in identical two by two
// blocks.
TEST(QtCanvasScaledText, IsNotTheTextOfOnePixelPerPixelEnlarged) {
  auto render = [](double scale) {
    QImage image(QSize(120, 20) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter, scale);
    canvas.setFont(kScreen);
    canvas.drawText({2, 2, 120, 20}, "BAKER 7:00A-3:00P", kTextSingleLine);
    return image;
  };
  QImage doubled = render(1.0).scaled(240, 40);
  QImage scaled = render(2.0);
  int mixed = 0;
  for (int y = 0; y + 1 < scaled.height(); y += 2) {
    for (int x = 0; x + 1 < scaled.width(); x += 2) {
      QRgb c = scaled.pixel(x, y);
      if (scaled.pixel(x + 1, y) != c || scaled.pixel(x, y + 1) != c ||
          scaled.pixel(x + 1, y + 1) != c)
        ++mixed;
    }
  }
  EXPECT_GT(mixed, 20) << "the text is drawn in blocks of two by two pixels";
  EXPECT_NE(scaled, doubled);
}

}  // namespace
}  // namespace dl
