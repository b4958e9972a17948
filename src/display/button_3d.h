#pragma once
// A small 3-D push button drawn by the program: a raised or sunken face with a caption or a
// bitmap, which can hide itself, answer hit tests and play a short press animation.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace dl {

class Window;
class Clock;

class Button3D {
 public:
  // Replaces the caption with a copy of text.
  void setCaption(std::string_view text) { caption = std::string(text); }
  void setBitmap(const Bitmap* image) { bitmap = image; }
  void setRect(const Rect& r) {
    left = static_cast<int16_t>(r.left);
    top = static_cast<int16_t>(r.top);
    right = static_cast<int16_t>(r.right);
    bottom = static_cast<int16_t>(r.bottom);
  }
  // Paints the whole button.
  void draw(Window& window) const;
  // Covers the face and its outline in colour.
  void erase(Window& window, Colour colour) const;
  // True when shown and (x, y) lies on the face, its right and bottom edges included.
  bool hitTest(int x, int y) const {
    return shown && left <= x && x <= right && top <= y && y <= bottom;
  }
  // Shows the button sunken for 150 milliseconds, then raised again.
  void press(Window& window, Clock& clock);

  std::optional<std::string> caption;
  const Bitmap* bitmap = nullptr;  // a resource image; the button never owns it
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  Colour faceColour = 0;
  bool raised = true;
  bool shown = false;
};

// The main window's buttons: the ten macro buttons, then cut, copy and paste.
constexpr int kButtonCount = 13;
using ButtonArray = std::array<Button3D, kButtonCount>;

}  // namespace dl
