#include "support/qt_client_image.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QString>
#include <cstdlib>

#include "display/screen_font.h"
#include "platform/qt/qt_canvas.h"

namespace dl::test {

namespace {

QColor ToQColor(Colour c) {
  return QColor::fromRgb(0xff000000u | c);
}

// The painter must exist before the canvas that draws with it, so it lives in a base class
// that is built first and destroyed last.
struct PainterHolder {
  explicit PainterHolder(QImage& image) : painter(&image) {}
  QPainter painter;
};

}  // namespace

class QtClientImage::ImageCanvas : private PainterHolder, public QtCanvas {
 public:
  explicit ImageCanvas(QtClientImage& owner)
      : PainterHolder(owner.image_), QtCanvas(painter), owner_(owner) {
    ++owner_.open_;
  }
  ~ImageCanvas() override { --owner_.open_; }

 private:
  QtClientImage& owner_;
};

QtClientImage::QtClientImage(FakeWindow& window) : window_(window) {
  window_.canvasFactory = [this]() -> std::unique_ptr<Canvas> {
    // One painter at a time can draw on an image, as on the real window's client image.
    if (open_ != 0) ADD_FAILURE() << "a canvas was asked for while another was open";
    QSize size(window_.size.width, window_.size.height);
    if (image_.size() != size) {
      image_ = QImage(size, QImage::Format_RGB32);
      image_.fill(ToQColor(kUnpainted));
    }
    ++made_;
    return std::make_unique<ImageCanvas>(*this);
  };
}

QtClientImage::~QtClientImage() {
  window_.canvasFactory = nullptr;
  // For a look at what a test painted: DUTYLOOM_SCREEN_DIR names a directory for the images.
  const char* dir = std::getenv("DUTYLOOM_SCREEN_DIR");
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (dir && test && !image_.isNull()) {
    image_.save(QString("%1/%2.%3.png")
                    .arg(QString::fromUtf8(dir), QString::fromUtf8(test->test_suite_name()),
                         QString::fromUtf8(test->name())));
  }
}

Colour QtClientImage::at(int x, int y) const {
  if (!image_.valid(x, y)) {
    ADD_FAILURE() << "pixel " << x << "," << y << " lies outside the client image";
    return kUnpainted;
  }
  return image_.pixel(x, y) & 0xffffff;
}

void QtClientImage::clear() {
  image_.fill(ToQColor(kUnpainted));
}

QImage Region(const QImage& image, const Rect& r) {
  return image.copy(r.left, r.top, r.width(), r.height());
}

QImage RenderedText(const Rect& r, std::string_view text, unsigned flags, Colour background,
                    Colour ink) {
  QImage image(r.right + 1, r.bottom + 1, QImage::Format_RGB32);
  image.fill(ToQColor(background));
  {
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.setFont(ScreenFont);
    canvas.setTextColour(ink);
    canvas.setBackgroundColour(background);
    canvas.drawText(r, text, flags);
  }
  return Region(image, r);
}

}  // namespace dl::test
