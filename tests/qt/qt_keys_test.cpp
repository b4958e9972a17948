#include "platform/qt/qt_keys.h"

#include <gtest/gtest.h>

namespace dl::qt {
namespace {

struct KeyCase {
  const char* what;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  QString text;  // what Qt attaches to the event on X11
  KeyStroke expected;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kSuper = Qt::MetaModifier;

const KeyCase kCases[] = {
    {"a letter", Qt::Key_K, kNone, "k", {Key::Other, 'k'}},
    {"a capital", Qt::Key_K, kShift, "K", {Key::Other, 'K'}},
    {"the space", Qt::Key_Space, kNone, " ", {Key::Other, 32}},
    {"a tilde, the last of the low range", Qt::Key_AsciiTilde, kShift, "~", {Key::Other, 126}},
    {"a digit on the keypad", Qt::Key_5, Qt::KeypadModifier, "5", {Key::Other, '5'}},
    {"a no-break space", Qt::Key_nobreakspace, kNone, QString(QChar(0xA0)), {Key::Other, 160}},
    {"e acute", Qt::Key_Eacute, kNone, QString(QChar(0xE9)), {Key::Other, 0xE9}},
    {"y diaeresis, the last of the set",
     Qt::Key_ydiaeresis,
     kNone,
     QString(QChar(0xFF)),
     {Key::Other, 0xFF}},
    {"the euro sign, typable at 128",
     Qt::Key_unknown,
     kNone,
     QString(QChar(0x20AC)),
     {Key::Other, 0x80}},
    {"a right single quote from 128 to 159",
     Qt::Key_unknown,
     kNone,
     QString(QChar(0x2019)),
     {Key::Other, 0x92}},
    {"a C1 control, whose byte the set leaves undefined",
     Qt::Key_unknown,
     kNone,
     QString(QChar(0x81)),
     {Key::Other, -1}},
    {"a letter the set has no byte for",
     Qt::Key_unknown,
     kNone,
     QString(QChar(0x0142)),
     {Key::Other, -1}},
    {"two characters from one key", Qt::Key_unknown, kNone, "ab", {Key::Other, -1}},
    {"Backspace", Qt::Key_Backspace, kNone, "\b", {Key::Other, 8}},
    {"Ctrl+Backspace", Qt::Key_Backspace, kCtrl, "\x7f", {Key::Other, -1}},
    {"Tab", Qt::Key_Tab, kNone, "\t", {Key::Other, 9}},
    {"Shift+Tab", Qt::Key_Backtab, kShift, "", {Key::Other, 9}},
    {"Ctrl+Tab", Qt::Key_Tab, kCtrl, "\t", {Key::Other, -1}},
    {"Enter", Qt::Key_Return, kNone, "\r", {Key::Return, 13}},
    {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, "\r", {Key::Return, 13}},
    {"Shift+Enter", Qt::Key_Return, kShift, "\r", {Key::Return, 13}},
    {"Ctrl+Enter", Qt::Key_Return, kCtrl, "\r", {Key::Return, 10}},
    {"Escape", Qt::Key_Escape, kNone, "\x1b", {Key::Escape, 27}},
    {"Ctrl+A", Qt::Key_A, kCtrl, "\x01", {Key::Other, 1}},
    {"Ctrl+J", Qt::Key_J, kCtrl, "\n", {Key::Other, 10}},
    {"Ctrl+Shift+Z", Qt::Key_Z, kCtrl | kShift, "\x1a", {Key::Other, 26}},
    {"Ctrl+digit", Qt::Key_1, kCtrl, "1", {Key::Other, -1}},
    {"Delete, whose text is DEL", Qt::Key_Delete, kNone, "\x7f", {Key::Delete, -1}},
    {"Ctrl+Delete", Qt::Key_Delete, kCtrl, "\x7f", {Key::Delete, -1}},
    {"Insert", Qt::Key_Insert, kNone, "", {Key::Insert, -1}},
    {"Left", Qt::Key_Left, kNone, "", {Key::Left, -1}},
    {"Shift+Down", Qt::Key_Down, kShift, "", {Key::Down, -1}},
    {"Page Up", Qt::Key_PageUp, kNone, "", {Key::PageUp, -1}},
    {"Ctrl+End", Qt::Key_End, kCtrl, "", {Key::End, -1}},
    {"Home", Qt::Key_Home, kNone, "", {Key::Home, -1}},
    {"F1", Qt::Key_F1, kNone, "", {Key::F1, -1}},
    {"F2", Qt::Key_F2, kNone, "", {Key::Other, -1}},
    {"F12", Qt::Key_F12, kNone, "", {Key::Other, -1}},
    {"Shift alone", Qt::Key_Shift, kShift, "", {Key::Shift, -1}},
    {"Ctrl alone", Qt::Key_Control, kCtrl, "", {Key::Control, -1}},
    {"Alt+letter", Qt::Key_T, kAlt, "t", {Key::Other, -1}},
    {"Alt+Shift+letter", Qt::Key_T, kAlt | kShift, "T", {Key::Other, -1}},
    {"Alt+Enter", Qt::Key_Return, kAlt, "\r", {Key::Return, -1}},
    {"Ctrl+Alt+letter", Qt::Key_A, kCtrl | kAlt, "\x01", {Key::Other, -1}},
    {"Super+letter", Qt::Key_A, kSuper, "a", {Key::Other, -1}},
    {"Super+Left", Qt::Key_Left, kSuper, "", {Key::Left, -1}},
};

TEST(KeyTranslation, DeliversACharacterOnlyForKeysThatMakeOne) {
  for (const KeyCase& c : kCases) {
    KeyStroke got = TranslateKey(c.qtKey, c.modifiers, c.text);
    EXPECT_EQ(got.key, c.expected.key) << c.what;
    EXPECT_EQ(got.character, c.expected.character) << c.what;
  }
}

TEST(KeyTranslation, ReadsTheEventItself) {
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, "\r");
  EXPECT_EQ(TranslateKey(e), (KeyStroke{Key::Return, 10}));
}

}  // namespace
}  // namespace dl::qt
