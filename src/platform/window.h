#pragma once
// The main window as the system sees it: a client area it paints itself, a caption, two scroll
// bars, a menu, timers and the input messages that come back through WindowEvents.
#include <memory>
#include <string_view>

#include "platform/accessibility.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace dl {

// The messages a window delivers to the system, all on the one thread. Every handler has an
// empty default.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The client area must be redrawn completely (it was shown, uncovered or resized).
  virtual void onPaint() {}
  virtual void onCommand(int id) {}
  virtual void onKey(Key key, bool down, bool altHeld) {}
  // A typed character as a Windows-1252 code; Ctrl+letter arrives as 1 to 26.
  virtual void onCharacter(int code) {}
  virtual void onScroll(ScrollBar bar, ScrollCode code, int position) {}
  virtual void onMouseMove(Point p, Modifiers m) {}
  virtual void onButtonDown(Point p, Modifiers m) {}
  virtual void onButtonUp(Point p, Modifiers m) {}
  virtual void onDoubleClick(Point p, Modifiers m) {}
  virtual void onRightButtonUp(Point p, Modifiers m) {}
  virtual void onTimer(int id) {}
  // The user asked to close the window; the system decides whether to call destroy().
  virtual void onClose() {}
  // The window is being destroyed; the message loop ends afterwards.
  virtual void onDestroy() {}
};

class Window {
 public:
  virtual ~Window() = default;

  virtual void setEventSink(WindowEvents* events) = 0;
  virtual Size clientSize() = 0;
  // A canvas on the client area for immediate drawing; what it draws reaches the screen when
  // the canvas is released.
  virtual std::unique_ptr<Canvas> canvas() = 0;
  virtual void setCaption(std::string_view text) = 0;
  virtual void setScrollRange(ScrollBar bar, int minimum, int maximum, bool redraw) = 0;
  virtual void setScrollPosition(ScrollBar bar, int position, bool redraw) = 0;
  virtual void setMenuItemEnabled(int id, bool enabled) = 0;
  virtual void startTimer(int id, int milliseconds) = 0;
  virtual void stopTimer(int id) = 0;
  // Whether Shift or Control is held down right now.
  virtual bool isKeyDown(Key key) = 0;
  // The screen position of a client-area point.
  virtual Point clientToScreen(Point client) = 0;
  // Redraws the whole client area at once through WindowEvents::onPaint.
  virtual void repaintAll() = 0;
  virtual void showMaximized() = 0;
  // Destroys the window: onDestroy runs, then the message loop ends.
  virtual void destroy() = 0;
  // The window's outer rectangle on the screen, frame and caption included.
  virtual Rect frameRect() = 0;
  // Lets the user reach the window with the mouse and the keyboard, or stops it; a disabled
  // window also ignores requests to close it.
  virtual void setEnabled(bool enabled) = 0;
  // The channel through which the window tells assistive technology what it paints; null where
  // the host has none.
  virtual Accessibility* accessibility() { return nullptr; }
};

}  // namespace dl
