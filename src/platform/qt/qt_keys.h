#pragma once
// Translation of Qt's key and mouse events into the program's keys, characters and modifiers.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>

#include "platform/input.h"

namespace dl::qt {

// What one key press delivers to the program: the key it reacts to by itself, and the character
// the press types, or -1 when it types none.
struct KeyStroke {
  Key key = Key::Other;
  int character = -1;
  bool operator==(const KeyStroke&) const = default;
};

Key KeyOf(int qtKey);
// The one table of what a key press delivers. Only keys that make a character give one:
// the typable Windows-1252 characters (32 to 126 and 128 to 255 but the five undefined bytes),
// Backspace 8, Tab and Shift+Tab 9, Ctrl+Enter
// 10, Enter 13, Escape 27 and Ctrl+letter 1 to 26. Delete, Insert, the arrows, the function keys
// and every chord with Alt or the Super key type nothing, whatever text Qt attaches to them.
KeyStroke TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
KeyStroke TranslateKey(const QKeyEvent& e);
Modifiers ModifiersOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);
bool IsKeyDown(Key key);

}  // namespace dl::qt
