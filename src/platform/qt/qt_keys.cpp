/*
 * Turns a Qt key press into two independent results: the key the program reacts to and the
 * character it types. KeyOf supplies the first from the key code alone, and CharacterOf the second
 * from key, modifiers and text, so a press can give either, both or neither. Modifier state comes
 * from an event's flags or, in IsKeyDown, from a direct query.
 */
#include "platform/qt/qt_keys.h"

#include <QGuiApplication>

#include "platform/cp1252.h"

namespace dl::qt {

namespace {

// The character of a key press with neither Alt nor Super held.
int CharacterOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  bool control = modifiers & Qt::ControlModifier;
  switch (qtKey) {
    case Qt::Key_Backspace:
      return control ? -1 : 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return control ? -1 : 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return control ? 10 : 13;
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  // Letters are computed from the key code, not from the text: Ctrl+C gives C - A + 1 = 3. Other
  // Ctrl chords that reach this point type nothing.
  if (control) return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z ? qtKey - Qt::Key_A + 1 : -1;
  // A key that makes a character carries exactly one; dead keys and composed sequences that
  // yield more, and characters the set has no byte for, type nothing.
  QList<uint> characters = text.toUcs4();
  // Counted in code points, so a surrogate pair is one character. The euro sign, U+20AC, passes as
  // byte 128.
  if (characters.size() != 1) return -1;
  int c = UnicodeToCp1252(characters[0]);
  if (c >= 0 && IsTypableCp1252(static_cast<unsigned char>(c))) return c;
  return -1;
}

}  // namespace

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

KeyStroke TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  KeyStroke s;
  s.key = KeyOf(qtKey);
  // With Alt or Super held the key is still reported, but character keeps its default of -1.
  if (!(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
    s.character = CharacterOf(qtKey, modifiers, text);
  }
  return s;
}

KeyStroke TranslateKey(const QKeyEvent& e) {
  return TranslateKey(e.key(), e.modifiers(), e.text());
}

Modifiers ModifiersOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons) {
  return Modifiers{(keys & Qt::ShiftModifier) != 0, (keys & Qt::ControlModifier) != 0,
                   (buttons & Qt::LeftButton) != 0};
}

// Asks for the state at this moment, which may be newer than the event being handled. Keys other
// than Shift and Control report false.
bool IsKeyDown(Key key) {
  Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  if (key == Key::Shift) return m & Qt::ShiftModifier;
  if (key == Key::Control) return m & Qt::ControlModifier;
  return false;
}

}  // namespace dl::qt
