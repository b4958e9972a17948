#pragma once
// Gives a FakeWindow the real window's way of drawing: every canvas it hands out is a QtCanvas
// on one client-sized image, so that tests can read the pixels the painters produced.
#include <QImage>
#include <string_view>

#include "platform/canvas.h"
#include "support/fake_platform.h"

namespace dl::test {

// A colour no painter uses, for pixels nothing has drawn on.
constexpr Colour kUnpainted = Rgb(255, 0, 255);

class QtClientImage {
 public:
  // Installs the canvas factory on window; the image follows window.size.
  explicit QtClientImage(FakeWindow& window);
  ~QtClientImage();
  QtClientImage(const QtClientImage&) = delete;
  QtClientImage& operator=(const QtClientImage&) = delete;

  // The client image; valid while no canvas is open.
  const QImage& image() const { return image_; }
  Colour at(int x, int y) const;
  // How many canvases were handed out, and how many are open now.
  int canvasesMade() const { return made_; }
  int canvasesOpen() const { return open_; }
  // Fills the whole image with kUnpainted.
  void clear();

 private:
  class ImageCanvas;
  FakeWindow& window_;
  QImage image_;
  int made_ = 0;
  int open_ = 0;
};

// The pixels of r in image as a fresh image of their own.
QImage Region(const QImage& image, const Rect& r);
// What the screen font draws for text inside r by flags, on a background of its own colour:
// the pixels of r alone, to compare with a painter's result.
QImage RenderedText(const Rect& r, std::string_view text, unsigned flags, Colour background,
                    Colour ink = kBlack);

}  // namespace dl::test
