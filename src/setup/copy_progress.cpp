#include "setup/copy_progress.h"

#include <memory>

#include "platform/canvas.h"
#include "resources/setup/strings.h"

namespace dl {

namespace rs = res::setup;

namespace {

constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr int kBandHeight = 20;
// The font a window draws in unless told otherwise: bold, in a 16-pixel cell.
constexpr Font kSystemFont{16, 700};

}  // namespace

void ShowCopyProgress(Setup& setup, std::string_view name, bool clear) {
  setup.ProgressName = clear ? std::string() : std::string(name);
  Window& window = setup.platform.window;
  Size client = window.clientSize();
  int top = client.height * 3 / 4;
  Rect band{0, top, client.width, top + kBandHeight};
  std::unique_ptr<Canvas> canvas = window.canvas();
  canvas->fillRect(band, Brush::solid(kCyan));
  if (clear) return;
  canvas->setFont(kSystemFont);
  canvas->setBackgroundOpaque(true);
  canvas->setBackgroundColour(kCyan);
  canvas->setTextColour(kBlack);
  unsigned flags = kTextSingleLine | kTextVCentre | kTextNoPrefix;
  int quarter = client.width / 4;
  canvas->drawText({0, band.top, quarter, band.bottom}, rs::String(rs::kCopying),
                   flags | kTextRight);
  // The window's texts are Windows-1252, the script's names UTF-8.
  canvas->drawText({quarter, band.top, client.width, band.bottom}, Utf8ToCp1252(name),
                   flags | kTextLeft);
}

}  // namespace dl
