/*
 * Sends simulated keys, menu triggers, mouse presses and closes to real Qt widgets and compares
 * the program events that come out. Most tests build a QtWindow over the main menu, attach a
 * RecordingEvents as its sink before acting, and then read the recorded lists and counters. The
 * scroll bar test gives its bar a lambda instead, and the test of the menu texts needs no sink.
 * Each test builds its own widgets, so no record carries over from one to the next.
 */
#include "platform/qt/qt_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>

#include "platform/qt/qt_scroll_bar.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/menus.h"

namespace dl::qt {
namespace {

// Stores what a window sends, one list or counter per kind of event. Order holds within a list but
// not between lists: a key and the character it makes land in different vectors, and nothing tells
// which came first.
class RecordingEvents : public WindowEvents {
 public:
  void onPaint() override { ++paints; }
  void onCommand(int id) override { commands.push_back(id); }
  // The third argument is dropped, so a press and its release differ only in the flag: {Right,
  // true}, then {Right, false}.
  void onKey(Key key, bool down, bool) override { keys.push_back({key, down}); }
  void onCharacter(int code) override { characters.push_back(code); }
  void onScroll(ScrollBar, ScrollCode code, int position) override {
    scrolls.push_back({code, position});
  }
  // Of the modifiers only Shift is kept, as the second half of the pair.
  void onButtonDown(Point p, Modifiers m) override { downs.push_back({p, m.shift}); }
  void onButtonUp(Point, Modifiers) override { ++ups; }
  void onDoubleClick(Point, Modifiers) override { ++doubles; }
  void onRightButtonUp(Point, Modifiers) override { ++rights; }
  void onTimer(int id) override { timers.push_back(id); }
  void onClose() override { ++closes; }
  void onDestroy() override { ++destroys; }

  int paints = 0, ups = 0, doubles = 0, rights = 0, closes = 0, destroys = 0;
  std::vector<int> commands, characters, timers;
  std::vector<std::pair<Key, bool>> keys;
  std::vector<std::pair<ScrollCode, int>> scrolls;
  std::vector<std::pair<Point, bool>> downs;
};

// Matches the whole text, with the & marks and the shortcut after the tab, so "Cut" does not find
// "Cu&t\tShift+Del". It looks one level below the menu bar, skips top items without a menu, and
// gives nullptr when nothing matches, which callers must check before use.
QAction* FindAction(QMenuBar* bar, const QString& menu, const QString& item) {
  for (QAction* top : bar->actions()) {
    if (top->text() != menu || !top->menu()) continue;
    for (QAction* a : top->menu()->actions()) {
      if (a->text() == item) return a;
    }
  }
  return nullptr;
}

TEST(QtWindow, MenuItemsSendTheirCommandsAndCanBeGrayed) {
  QtWindow w(res::MainMenu());
  RecordingEvents events;
  w.setEventSink(&events);
  QAction* exit = FindAction(w.menuBar(), "&File", "E&xit");
  ASSERT_NE(exit, nullptr);
  // Triggering the action runs it as a click would, without opening the menu.
  exit->trigger();
  EXPECT_EQ(events.commands, std::vector<int>{res::kCmdExit});
  QAction* cut = FindAction(w.menuBar(), "&Edit", "Cu&t\tShift+Del");
  ASSERT_NE(cut, nullptr);
  w.setMenuItemEnabled(res::kCmdCut, false);
  EXPECT_FALSE(cut->isEnabled());
  QStringList tops;
  for (QAction* a : w.menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops, (QStringList{"&File", "&Print", "&Edit", "&Loading", "&Setup", "&Help"}));
}

TEST(QtWindow, CanvasDrawsIntoTheClientImageAndResizeAsksForAPaint) {
  QtWindow w(res::MainMenu());
  RecordingEvents events;
  w.setEventSink(&events);
  w.resize(500, 400);
  w.show();
  // Runs the event loop so that the pending resize, show and paint events are delivered before the
  // paints are counted and the client size is read.
  QApplication::processEvents();
  EXPECT_GT(events.paints, 0);
  Size size = w.clientSize();
  EXPECT_EQ(w.client()->image().size(), QSize(size.width, size.height));
  w.canvas()->fillRect({5, 5, 9, 9}, Brush::solid(Rgb(128, 0, 0)));
  // The rectangle's right and bottom edges lie outside it: a fill from 5 to 9 colours pixels 5 to
  // 8, so (8, 8) is the last one filled and (9, 9) keeps the gray background.
  EXPECT_EQ(w.client()->image().pixelColor(8, 8), QColor(128, 0, 0));
  EXPECT_EQ(w.client()->image().pixelColor(9, 9), QColor(192, 192, 192));
}

TEST(QtWindow, KeysArriveAsKeysThenCharacters) {
  QtWindow w(res::MainMenu());
  RecordingEvents events;
  w.setEventSink(&events);
  QTest::keyClick(w.client(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w.client(), Qt::Key_Tab);
  QTest::keyClick(w.client(), Qt::Key_Backspace);
  QTest::keyClick(w.client(), 'k');
  QTest::keyClick(w.client(), Qt::Key_Right);
  // Ctrl+A gives 1, the letter's place in the alphabet; Tab gives 9 and Backspace 8, their ASCII
  // codes. The Right arrow gives no character, so four entries come from five clicks.
  EXPECT_EQ(events.characters, (std::vector<int>{1, 9, 8, 'k'}));
  ASSERT_FALSE(events.keys.empty());
  // A click is a press and then a release, so the entry before the last is the press of the Right
  // arrow, the last key clicked.
  EXPECT_EQ(events.keys[events.keys.size() - 2], (std::pair<Key, bool>{Key::Right, true}));
}

// The main menu's shortcuts run their commands in place of the key, and take no character a
// Ctrl+letter already means in the grid.
TEST(QtWindow, ShortcutsRunTheirCommandsAndLeaveTheGridItsKeys) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int command;    // 0: no command
    int character;  // -1: none
  };
  const Case cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, res::kCmdUndo, -1},
      {Qt::Key_Y, Qt::ControlModifier, res::kCmdRedo, -1},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, res::kCmdRedo, -1},
      {Qt::Key_N, Qt::ControlModifier, res::kCmdNew, -1},
      {Qt::Key_O, Qt::ControlModifier, res::kCmdOpen, -1},
      {Qt::Key_S, Qt::ControlModifier, res::kCmdSave, -1},
      {Qt::Key_P, Qt::ControlModifier, res::kCmdPrintMasterCalendar, -1},
      {Qt::Key_F1, Qt::NoModifier, res::kCmdHelpContents, -1},
      // Cut, copy and paste by the keys of the common user access.
      {Qt::Key_Delete, Qt::ShiftModifier, res::kCmdCut, -1},
      {Qt::Key_Insert, Qt::ControlModifier, res::kCmdCopy, -1},
      {Qt::Key_Insert, Qt::ShiftModifier, res::kCmdPaste, -1},
      // Delete and Insert alone, and with the other modifier, stay keys of the grid.
      {Qt::Key_Delete, Qt::NoModifier, 0, -1},
      {Qt::Key_Insert, Qt::NoModifier, 0, -1},
      {Qt::Key_Delete, Qt::ControlModifier, 0, -1},
      {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, 0, -1},
      // The macros ^A to ^J and the buffer write stay characters.
      {Qt::Key_A, Qt::ControlModifier, 0, 1},
      {Qt::Key_C, Qt::ControlModifier, 0, 3},
      {Qt::Key_J, Qt::ControlModifier, 0, 10},
      {Qt::Key_X, Qt::ControlModifier, 0, 24},
      // Other chords are no shortcuts.
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 0, 19},
      {Qt::Key_F1, Qt::ShiftModifier, 0, -1},
      {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, 0, -1},
      {Qt::Key_Z, Qt::NoModifier, 0, 'z'},
  };
  // A new window and recorder for each case let the lists be compared whole: one command or
  // character too many fails as surely as a missing one.
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    QtWindow w(res::MainMenu());
    RecordingEvents events;
    w.setEventSink(&events);
    // Only the press is sent, since a shortcut has to act on it. QTest sends the modifiers as key
    // presses of their own first, which is why Shift and Control are left out of the count below.
    QTest::keyPress(w.client(), c.key, c.modifiers);
    EXPECT_EQ(events.commands, c.command ? std::vector<int>{c.command} : std::vector<int>{});
    EXPECT_EQ(events.characters,
              c.character >= 0 ? std::vector<int>{c.character} : std::vector<int>{});
    // A shortcut is not seen as a key by the grid (only the modifiers pressed before it are),
    // so a tagged block stays tagged.
    size_t keys = std::count_if(events.keys.begin(), events.keys.end(), [](const auto& k) {
      return k.first != Key::Shift && k.first != Key::Control;
    });
    // Holds both ways: a chord that runs a command must leave no key behind, and one that runs
    // none must still reach the grid as a key. Delete alone has neither command nor character, so
    // this is the check that shows it arrived.
    EXPECT_EQ(keys == 0, c.command != 0);
  }
}

TEST(QtWindow, TheEditMenuOpensWithUndoAndRedoAndTheMenusShowTheirShortcuts) {
  QtWindow w(res::MainMenu());
  QStringList edit;
  for (QAction* top : w.menuBar()->actions()) {
    if (top->text() != "&Edit") continue;
    // Separators have no text to compare, so a dash stands for each and the grouping of the items
    // is checked along with their order.
    for (QAction* a : top->menu()->actions()) edit << (a->isSeparator() ? "-" : a->text());
  }
  EXPECT_EQ(edit, (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tShift+Del",
                               "&Copy\tCtrl+Ins", "&Paste\tShift+Ins", "-", "C&lear Worksheet"}));
  EXPECT_NE(FindAction(w.menuBar(), "&File", "&New\tCtrl+N"), nullptr);
  EXPECT_NE(FindAction(w.menuBar(), "&File", "&Open...\tCtrl+O"), nullptr);
  EXPECT_NE(FindAction(w.menuBar(), "&File", "&Save\tCtrl+S"), nullptr);
  EXPECT_NE(FindAction(w.menuBar(), "&Help", "Table of Contents\tF1"), nullptr);
  // Qt itself binds no key to any item: every key reaches the window's own handling first.
  for (QAction* a : w.menuBar()->findChildren<QAction*>()) EXPECT_TRUE(a->shortcut().isEmpty());
  // Graying goes by command id and must leave the text alone, or the lookup by the same text on
  // the next line would find nothing.
  w.setMenuItemEnabled(res::kCmdUndo, false);
  EXPECT_FALSE(FindAction(w.menuBar(), "&Edit", "&Undo\tCtrl+Z")->isEnabled());
}

TEST(QtWindow, ScrollBarReportsOnReleaseAndDoesNotMoveItself) {
  std::vector<std::pair<ScrollCode, int>> reports;
  ProgramScrollBar bar(Qt::Vertical, nullptr, [&](ScrollCode c, int p) {
    reports.push_back({c, p});
  });
  bar.resize(16, 200);
  bar.setRange(0, 10);
  bar.setValue(3);
  bar.show();
  // The bar is 200 pixels long, so y 195 is five pixels from its lower end.
  QPoint p = QPoint(8, 195);  // on the arrow at the bottom end
  QTest::mousePress(&bar, Qt::LeftButton, {}, p);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, p);
  // The reports are indexed next, so a wrong count has to stop the test here. One press and
  // release makes exactly two: the step, then the end of the scroll.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].first, ScrollCode::EndScroll);
  EXPECT_EQ(reports[0].first, ScrollCode::LineDown);
  EXPECT_EQ(bar.value(), 3) << "the position comes only from the program";
}

TEST(QtWindow, CloseAsksTheProgramAndDestroyEndsIt) {
  QtWindow w(res::MainMenu());
  RecordingEvents events;
  w.setEventSink(&events);
  w.show();
  // Closing only asks: the sink hears onClose, does nothing about it, and the window has to stay
  // on screen.
  w.close();
  EXPECT_EQ(events.closes, 1);
  EXPECT_TRUE(w.isVisible()) << "only the program destroys the window";
  w.destroy();
  EXPECT_EQ(events.destroys, 1);
  EXPECT_FALSE(w.isVisible());
  // A second destroy must be harmless and silent, leaving the count at one, so that the program's
  // clean-up in onDestroy does not run twice.
  w.destroy();
  EXPECT_EQ(events.destroys, 1);
}

}  // namespace
}  // namespace dl::qt
