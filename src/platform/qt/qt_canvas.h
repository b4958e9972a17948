#pragma once
// A Canvas that draws with a QPainter: the screen window's client image, or a printer page.
// It gives the painters the pixel rules they were written for, which differ from Qt's own in
// line ends, rectangle edges, pattern brushes, text placement and font sizes. On the screen,
// text is set in character cells as a screen font sets it, so that letters never touch. A screen
// of several device pixels per pixel keeps the program's coordinates, and gets its lines and
// letters drawn in its own finer pixels.
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace dl {

class QtCanvas : public Canvas {
 public:
  // Draws with painter, which must stay active while the canvas lives; antialiasing is turned
  // off, since every drawing here is placed on whole pixels. On a screen device, scale is the
  // number of the device's pixels to one of the program's (a fractional one too): an edge at x
  // lands on device pixel edge qRound(x * scale), and text and lines are drawn in the device's
  // pixels, while every measure the canvas reports stays in the program's pixels.
  explicit QtCanvas(QPainter& painter, double scale = 1.0);
  // Draws what is still held back.
  ~QtCanvas() override;

  void setPen(const Pen& pen) override { pen_ = pen; }
  void setBrush(const Brush& brush) override { brush_ = brush; }
  void setFont(const Font& font) override;
  void setTextColour(Colour colour) override { text_ = colour; }
  void setBackgroundColour(Colour colour) override { background_ = colour; }
  void setBackgroundOpaque(bool opaque) override { opaque_ = opaque; }

  void moveTo(int x, int y) override { at_ = {x, y}; }
  void lineTo(int x, int y) override;
  void rectangle(const Rect& r) override;
  void fillRect(const Rect& r, const Brush& brush) override;
  void drawText(const Rect& r, std::string_view text, unsigned flags) override;
  Size textExtent(std::string_view text) override;
  FontMetrics fontMetrics() override;
  void drawBitmap(const Bitmap& bitmap, int x, int y) override;

  // The Qt font that a font request gets on device: the family that stands in for the face,
  // at the largest pixel size whose ascent + descent fits a positive (cell) height, and on a
  // screen device fully hinted, with whole-pixel advances.
  static QFont qtFont(const Font& font, QPaintDevice* device);

  // The smallest rectangle holding every pixel drawn so far, in the device's pixels, so that a
  // window can copy just that part of its image to the screen.
  QRect touched() const { return touched_; }

  // Draws on paper what is held back; the painter's page must not change, nor the painter
  // end, before this.
  void flush();

 private:
  void ensureFont();
  // The device pixel edge of the program's coordinate v, and the device pixels of a rectangle of
  // the program's pixels.
  int toDevice(int v) const { return scaled_ ? qRound(v * scale_) : v; }
  QRect toDevice(const QRect& r) const;
  // The program's pixels that an extent of device pixels needs, rounded up.
  int toProgram(int deviceExtent) const;
  void fill(const QRect& r, const Brush& brush);
  // Fills a rectangle of the program's pixels, or of the device's.
  void fillSolid(const QRect& r, Colour colour);
  void fillDevice(const QRect& r, Colour colour);
  void drawLine(Point from, Point to);
  void drawThinLine(Point from, Point to);
  // A thin line other than a solid straight one, walked in the device's pixels.
  void drawScaledThinLine(Point from, Point to, bool dotted);
  void drawWideLine(Point from, Point to);
  void drawCachedText(const Rect& r, std::string_view text, unsigned flags);
  // A single line of text without prefixes on paper, laid out from its cache.
  void drawPrintedText(const Rect& r, std::string_view text, unsigned flags);
  // Draws a screen text's picture with its cell's top left at (x, y), filling the cell first
  // when the background is opaque.
  void blitText(const Rect& r, bool clipped, int x, int y, int width, const QImage& glyphs,
                QPoint offset);
  // The advance of one line of text in the current font, by the device's layout, in the
  // program's pixels and in the device's.
  int lineWidth(const QString& line);
  int deviceLineWidth(const QString& line);
  void drawTextLine(const Rect& clip, bool clipped, int x, int y, const QString& line,
                    int underlined);

  // A text laid out once in a paper font: its advance, its ink around the origin of its
  // baseline, and its glyphs placed from that origin, so that a text that recurs is drawn
  // again without being shaped and measured again.
  struct PrintedText {
    QString line;
    int width = 0;
    QRect ink;
    bool blank = true;
    bool shaped = false;  // whether runs holds the glyphs yet; measuring alone needs none
    QList<QGlyphRun> runs;
  };
  // The paper layout of a text in the current font, given as Windows-1252 bytes or as the
  // UTF-16 code units of a line already converted.
  PrintedText& printedText(std::string_view bytes, bool utf16);
  // Draws a paper text with its cell's top left at (x, y), filling the cell first when the
  // background is opaque, and underlines its character at underlined unless that is -1.
  void drawPrintedLine(const Rect& clip, bool clipped, int x, int y, PrintedText& t,
                       int underlined);

  QPainter& painter_;
  Pen pen_;
  Brush brush_ = Brush::solid(kWhite);
  Font font_;
  bool fontDirty_ = true;
  // The Qt fonts made so far for this canvas's device, one per request: painters switch
  // between a few fonts many times, and making a Qt font and its metrics anew is costly.
  struct MadeFont {
    Font request;
    std::string face;  // what request.face views
    QFont font;
    QFontMetrics metrics;
    int serial;
    // The cell, ascent, descent and average character width in the program's pixels.
    int cell, ascent, descent, average;
  };
  std::vector<MadeFont> fonts_;
  QFont qfont_;
  int fontSerial_ = 0;
  int cell_ = 0, ascent_ = 0, descent_ = 0, average_ = 0;  // of the current font, as in MadeFont
  bool raster_ = false;
  double scale_ = 1.0;
  bool scaled_ = false;  // a screen whose device pixels are not the program's
  std::optional<QFontMetrics> metrics_;
  Colour text_ = kBlack;
  Colour background_ = kWhite;
  bool opaque_ = true;
  Point at_;
  QRect touched_;
  // On paper every change between a box's brush and a text's pen costs the document a new
  // graphics state, and the painters alternate the two for each text on an opaque background.
  // So boxes and plain texts are held back, and drawn as all the boxes, in order, then all the
  // texts, in order. A box that comes within the margin of a held text first has what is held
  // drawn, so that nothing is drawn over anything it did not cover before, and no pixel of a
  // rendering down to 50 dots per inch holds both; every other drawing also comes after what
  // is held.
  struct HeldBox {
    QRect rect;
    Colour colour;
  };
  struct HeldText {
    QPointF origin;
    const PrintedText* text;
    Colour colour;
    QRect ink;
  };
  static constexpr size_t kMostHeldTexts = 64;
  bool holding_ = false;
  int holdMargin_ = 0;
  std::vector<HeldBox> heldBoxes_;
  std::vector<HeldText> heldTexts_;
  // The paper texts laid out so far, by font serial and text.
  std::unordered_map<std::string, PrintedText> printed_;
  std::string printedKey_;  // kept, so that a lookup needs no allocation

  // The last pattern brush made, since a painter fills many boxes with the same one.
  Pattern8 patternBits_{};
  Colour patternText_ = 0, patternBackground_ = 0;
  QBrush patternBrush_;
  bool havePattern_ = false;
};

}  // namespace dl
