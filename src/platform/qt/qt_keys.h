#pragma once
// Translation of Qt's key and mouse events into the program's keys, characters and modifiers.
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/input.h"

namespace dl::qt {

Key KeyOf(int qtKey);
// The character code a key press types: Windows-1252 for text, 1 to 26 for Ctrl+letter,
// 8 for Backspace, 9 for Tab, 13 for Enter, 27 for Escape; -1 when it types nothing.
int CharacterOf(const QKeyEvent& e);
Modifiers ModifiersOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons);
bool IsKeyDown(Key key);

}  // namespace dl::qt
