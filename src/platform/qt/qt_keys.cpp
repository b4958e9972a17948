#include "platform/qt/qt_keys.h"

#include <QGuiApplication>

#include "platform/qt/qt_text.h"

namespace dl::qt {

Key KeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
      return Key::Shift;
    case Qt::Key_Control:
      return Key::Control;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Insert:
      return Key::Insert;
    case Qt::Key_Delete:
      return Key::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Return;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_F1:
      return Key::F1;
    default:
      return Key::Other;
  }
}

int CharacterOf(const QKeyEvent& e) {
  int key = e.key();
  if (e.modifiers() & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    return -1;
  }
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  QString text = e.text();
  if (text.isEmpty()) return -1;
  std::string bytes = ToCp1252(text.left(1));
  unsigned char c = static_cast<unsigned char>(bytes[0]);
  return c >= 32 ? c : -1;
}

Modifiers ModifiersOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons) {
  return Modifiers{(keys & Qt::ShiftModifier) != 0, (keys & Qt::ControlModifier) != 0,
                   (buttons & Qt::LeftButton) != 0};
}

bool IsKeyDown(Key key) {
  Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  if (key == Key::Shift) return m & Qt::ShiftModifier;
  if (key == Key::Control) return m & Qt::ControlModifier;
  return false;
}

}  // namespace dl::qt
