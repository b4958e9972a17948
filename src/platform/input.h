#pragma once
// Keys, mouse modifiers and scroll-bar codes as the platform reports them to the system.

namespace dl {

// The keys the system reacts to by themselves; typed characters arrive separately.
enum class Key {
  Other,
  Shift,
  Control,
  PageUp,
  PageDown,
  End,
  Home,
  Left,
  Up,
  Right,
  Down,
  Insert,
  Delete,
  Return,
  Escape,
  F1,
};

// Modifier and button state carried by a mouse or key message.
struct Modifiers {
  bool shift = false;
  bool control = false;
  bool leftButton = false;
};

enum class ScrollBar { Horizontal, Vertical };

// What the user did to a scroll bar. Line and page codes name the top or left end as "Up".
enum class ScrollCode {
  LineUp,
  LineDown,
  PageUp,
  PageDown,
  ThumbPosition,
  ThumbTrack,
  Top,
  Bottom,
  EndScroll,
};

}  // namespace dl
