/*
 * Drives real modal Qt dialogs built from templates and checks what they show, what they report
 * and the value they return. A test fills a ScriptedEvents with hooks and hands it to
 * RunWhileActing, whose runModal blocks in the dialog's event loop; a timer in that loop finds the
 * dialog and runs the test's act function on it. Reports collect in the ScriptedEvents, which both
 * act and the code after the run can read. A hook or the act function must call end(), and tests
 * that send keys to the focus widget first wait for the window to become active.
 */
#include "platform/qt/qt_dialog_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <functional>

#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "support/fake_platform.h"

namespace dl::qt {
namespace {

// Records what a dialog reports and lets a test act once it is up.
class ScriptedEvents : public DialogEvents {
 public:
  // The three hooks are optional: one left empty is skipped, while commands and scrolls are still
  // recorded.
  std::function<void(Dialog&)> init;
  std::function<void(Dialog&, int)> command;
  std::function<void(Dialog&)> paint;
  std::vector<int> commands;
  std::vector<std::pair<int, ScrollCode>> scrolls;
  void onInit(Dialog& d) override {
    if (init) init(d);
  }
  void onCommand(Dialog& d, int id) override {
    // The id is recorded before the hook runs, so a hook that ends the dialog still leaves its
    // command in the list.
    commands.push_back(id);
    if (command) command(d, id);
  }
  void onPaint(Dialog& d) override {
    if (paint) paint(d);
  }
  void onScroll(Dialog&, int id, ScrollCode code, int) override { scrolls.push_back({id, code}); }
};

// Runs a modal dialog and acts on it from a timer once it is the active modal widget.
int RunWhileActing(const DialogTemplate& t, ScriptedEvents& events,
                   const std::function<void(QtDialog&)>& act, DialogHelp help = {}) {
  QtDialogHost host(nullptr, help);
  QTimer poll;
  // Set before act runs, because act may wait in an event loop of its own, and the timer would
  // then fire again and start act a second time inside itself.
  bool acted = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    if (!d || acted) return;
    acted = true;
    act(*d);
  });
  poll.start(10);
  // A dialog nobody closes must not hang the run; ending it earlier would fail a slow run.
  QTimer::singleShot(60000, [] {
    // This callback captures nothing and looks the dialog up when it fires, since it can outlive
    // the call that started it.
    if (auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget())) d->end(-99);
  });
  // Blocks until something calls end(); the value given there is the result, for instance 15 in
  // the first test below.
  return host.runModal(t, events);
}

// Delivers a lone key press straight to the widget, before returning and without a release, so it
// needs neither an active window nor the focus.
void Press(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// The result closes the loop: 15 comes back only if the click on OK reaches the command hook and
// the radio button chosen by the earlier click is still checked then.
TEST(QtDialogHost, BuildsControlsInDialogUnitsAndGroupsRadioButtons) {
  ScriptedEvents events;
  // One button of the group starts checked, so that the later click on another has something to
  // clear.
  events.init = [](Dialog& d) { d.setChecked(res::kCfgMoveVertical, true); };
  events.command = [](Dialog& d, int id) {
    if (id == res::kIdOk) d.end(d.isChecked(res::kCfgMoveBoth) ? 15 : 0);
  };
  int result = RunWhileActing(res::ConfigDialog(), events, [](QtDialog& d) {
    EXPECT_EQ(d.windowTitle(), "DUTYLOOM CONFIGURATION");
    // A horizontal dialog unit is 6/4 of a pixel and a vertical one 13/8, rounded down: 182 by 108
    // units give 273 by 175 pixels.
    EXPECT_EQ(d.clientSize(), (Size{182 * 6 / 4, 108 * 13 / 8}));
    QWidget* ok = d.control(res::kIdOk);
    ASSERT_NE(ok, nullptr);
    // In pixels this is 9, 139, 78, 22; the products are taken before the division, so 86 * 13 / 8
    // is 1118 / 8, cut to 139.
    EXPECT_EQ(ok->geometry(), QRect(6 * 6 / 4, 86 * 13 / 8, 52 * 6 / 4, 14 * 13 / 8));
    auto* both = qobject_cast<QRadioButton*>(d.control(res::kCfgMoveBoth));
    ASSERT_NE(both, nullptr);
    both->click();
    EXPECT_TRUE(d.isChecked(res::kCfgMoveBoth));
    EXPECT_FALSE(d.isChecked(res::kCfgMoveVertical)) << "one group, one choice";
    d.setChecked(res::kCfgTwoRows, true);
    EXPECT_TRUE(d.isChecked(res::kCfgMoveBoth)) << "the second group is separate";
    qobject_cast<QPushButton*>(ok)->click();
  });
  EXPECT_EQ(result, 15);
}

TEST(QtDialogHost, EnterSendsTheDefaultButtonAndEscapeSendsCancel) {
  ScriptedEvents events;
  // OK is recorded but does not end the dialog, so the same run can go on to press Escape after
  // Enter. Only Cancel ends it, with a value no other path here returns.
  events.command = [](Dialog& d, int id) {
    if (id == res::kIdCancel) d.end(7);
  };
  int result = RunWhileActing(res::ConfigDialog(), events, [&](QtDialog& d) {
    Press(&d, Qt::Key_Return);
    EXPECT_EQ(events.commands, std::vector<int>{res::kIdOk});
    Press(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(events.commands, (std::vector<int>{res::kIdOk, res::kIdCancel}));
}

TEST(QtDialogHost, EditFieldKeepsItsLimitAndWindows1252Text) {
  // The template holds no button at all, yet Enter must still send a command. The hook does not
  // look at which id arrives; it reads the field and ends the dialog.
  static const DialogTemplate t{
      "edit", "Edit", 0, 0, 100, 40, kDialogCaption, {{ControlKind::Edit, 50, "", 4, 4, 90, 12}}};
  ScriptedEvents events;
  std::string read;
  events.init = [](Dialog& d) {
    d.setTextLimit(50, 6);
    // Dialog text is one byte a character: 0xE9 is é in Windows-1252, and the widget must show it
    // as the Unicode letter.
    d.setText(50, "caf\xE9");
  };
  events.command = [&](Dialog& d, int id) {
    read = d.text(50);
    d.end(id);
  };
  RunWhileActing(t, events, [](QtDialog& d) {
    auto* e = qobject_cast<QLineEdit*>(d.control(50));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QString::fromUtf8("café"));
    EXPECT_EQ(e->selectedText(), QString::fromUtf8("café")) << "entering the field selects it";
    // Set on the widget itself and not through the dialog's setText, so the limit of 6 applies and
    // nine digits read back as 123456.
    e->setText("123456789");
    Press(&d, Qt::Key_Return);
  });
  EXPECT_EQ(read, "123456");
}

// The limit bounds typing only: a longer text set by the program shows whole and comes back
// whole, and typing is refused until the text is back within the limit.
TEST(QtDialogHost, EditLimitDoesNotCutATextTheProgramSets) {
  static const DialogTemplate t{
      "edit", "Edit", 0, 0, 100, 40, kDialogCaption, {{ControlKind::Edit, 50, "", 4, 4, 90, 12}}};
  ScriptedEvents events;
  std::string untouched;
  std::string retyped;
  events.init = [](Dialog& d) {
    d.setTextLimit(50, 6);
    // Eleven characters against a limit of 6, set after the limit is in force.
    d.setText(50, "NIGHT SHIFT");
  };
  RunWhileActing(t, events, [&](QtDialog& d) {
    auto* e = qobject_cast<QLineEdit*>(d.control(50));
    ASSERT_NE(e, nullptr);
    untouched = d.text(50);
    // Moves the cursor to the end and drops any selection; with the text still selected, the X
    // would replace it instead of running into the limit.
    e->end(false);
    QTest::keyClicks(e, "X");
    EXPECT_EQ(d.text(50), "NIGHT SHIFT") << "no typing past the limit";
    // The first letter typed replaces the whole selection, which brings the text back under the
    // limit. Typing then goes on until six letters are in: AFTERNOONS stops at AFTERN.
    e->selectAll();
    QTest::keyClicks(e, "AFTERNOONS");
    retyped = d.text(50);
    d.end(1);
  });
  EXPECT_EQ(untouched, "NIGHT SHIFT");
  EXPECT_EQ(retyped, "AFTERN");
}

// The format dialog's keyboard: label mnemonics move the focus to the control after them,
// Alt+letter never types, Tab follows the template, the default frame follows a focused push
// button, and a bare letter is a mnemonic wherever the focus cannot take text.
TEST(QtDialogHost, KeysMoveThroughTheFormatDialogAsTheTemplateOrdersIt) {
  ScriptedEvents events;
  // At 78 characters the footer fits its limit of 80, so the later comparison can expect it back
  // unchanged.
  const std::string footer =
      "Posted on the ward board each Monday; swaps need the sister's "
      "signature first.";
  events.init = [&](Dialog& d) {
    d.setChecked(res::kFmtFieldSize2, true);
    d.setTextLimit(res::kFmtWeeks, 2);
    // The leading space is part of the text and must come back from the field as it was set.
    d.setText(res::kFmtWeeks, " 5");
    d.setTextLimit(res::kFmtTitle, 60);
    d.setText(res::kFmtTitle, "ROTA");
    d.setTextLimit(res::kFmtFooter1, 80);
    d.setText(res::kFmtFooter1, footer);
  };
  RunWhileActing(res::FormatDialog(), events, [&](QtDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "keys go to the active window";
    auto edit = [&](int id) { return qobject_cast<QLineEdit*>(d.control(id)); };
    auto button = [&](int id) { return qobject_cast<QPushButton*>(d.control(id)); };
    // Looks up the focus widget at each call, so a key goes wherever the previous one left the
    // focus, as it does for a user.
    auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    };
    EXPECT_EQ(edit(res::kFmtFooter1)->cursorPosition(), 0) << "a set text shows its start";
    EXPECT_FALSE(edit(res::kFmtFooter1)->hasSelectedText());
    EXPECT_EQ(d.focusWidget(), d.control(res::kFmtFieldSize2)) << "the group's checked button";

    struct Step {
      const char* keys;
      int key;
      Qt::KeyboardModifiers modifiers;
      int focus;  // the control that has the focus afterwards
    };
    // The steps form a chain and their order matters: each starts from the focus the one before it
    // left. The bare T works because the Tab before it reached the calendar button, where a letter
    // cannot be typed, and Alt+F has to return to the group's checked button, not simply to its
    // first. Inserting or removing a step changes the starting point of those after it.
    const Step steps[] = {
        {"Alt+T", Qt::Key_T, Qt::AltModifier, res::kFmtTitle},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, res::kFmtFooter1},
        {"Alt+Q, no mnemonic", Qt::Key_Q, Qt::AltModifier, res::kFmtFooter1},
        {"Alt+W", Qt::Key_W, Qt::AltModifier, res::kFmtWeeks},
        {"Alt+Shift+D", Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, res::kFmtStartDate},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, res::kFmtCalendar},
        {"T on a button", Qt::Key_T, Qt::NoModifier, res::kFmtTitle},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, res::kFmtCalendar},
        {"Alt+2", Qt::Key_2, Qt::AltModifier, res::kFmtFooter2},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, res::kIdOk},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, res::kIdCancel},
        {"Alt+F", Qt::Key_F, Qt::AltModifier, res::kFmtFieldSize2},
        {"W on a radio button", Qt::Key_W, Qt::NoModifier, res::kFmtWeeks},
        {"Shift+Tab over the scroll bar and the radio group", Qt::Key_Backtab, Qt::ShiftModifier,
         res::kFmtFieldSize2},
    };
    for (const Step& s : steps) {
      key(s.key, s.modifiers);
      EXPECT_EQ(QApplication::focusWidget(), d.control(s.focus)) << s.keys;
      // Cancel takes the default frame while it has the focus. The radio button step that follows
      // must hand the frame back to OK, which the next check covers.
      if (s.focus == res::kIdCancel) {
        EXPECT_TRUE(button(res::kIdCancel)->isDefault()) << "the focused button is drawn default";
        EXPECT_FALSE(button(res::kIdOk)->isDefault());
      }
      if (s.focus == res::kFmtFieldSize2) {
        EXPECT_TRUE(button(res::kIdOk)->isDefault()) << "the template's default is back";
      }
    }
    EXPECT_EQ(d.text(res::kFmtWeeks), " 5") << "no Alt+letter was typed";
    EXPECT_EQ(d.text(res::kFmtTitle), "ROTA");
    EXPECT_EQ(d.text(res::kFmtFooter1), footer);
    EXPECT_EQ(d.text(res::kFmtFooter2), "");
    EXPECT_TRUE(d.isChecked(res::kFmtFieldSize2)) << "focusing a group checks nothing";

    // Alt+letter over an edit that has no mnemonic still types nothing, and what a key makes
    // no character for (an l with stroke, which the set has no byte for) is not typed either;
    // Delete still deletes.
    key(Qt::Key_T, Qt::AltModifier);
    // Alt+T has just given the title the focus with its text selected, so N replaces ROTA, the
    // second key adds nothing and W follows, leaving NW. The text is passed separately from the
    // key code because the l with stroke has no key code here.
    for (auto [code, text] : {std::pair{Qt::Key_N, QString("N")},
                              {Qt::Key_unknown, QString(QChar(0x0142))},
                              {Qt::Key_W, QString("W")}}) {
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), code, text, Qt::NoModifier);
    }
    EXPECT_EQ(d.text(res::kFmtTitle), "NW");
    // Home puts the cursor before the N, so Delete removes that letter and leaves W.
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    EXPECT_EQ(d.text(res::kFmtTitle), "W");
    d.end(0);
  });
}

// The calendar's month bar is the last stop of Tab; focused, each of its keys reports the code a
// click on the bar would and the end of the scroll on its release, a held key repeats the code
// and ends once, and the keys it does not know go on to the dialog.
TEST(QtDialogHost, TabReachesAScrollBarWhoseKeysReportAsItsClicksDo) {
  ScriptedEvents events;
  events.init = [](Dialog& d) { d.setScrollRange(res::kCalMonthScroll, 0, 72); };
  // Only the select button ends the dialog with 1, so the result at the end shows which button
  // Enter on the bar pressed.
  events.command = [](Dialog& d, int id) {
    if (id == res::kCalSelectDate) d.end(1);
  };
  int result = RunWhileActing(res::CalendarDialog(), events, [&](QtDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "keys go to the active window";
    QWidget* bar = d.control(res::kCalMonthScroll);
    // Three Tabs from where the dialog opens pass Cancel and Help and end on the bar, where the
    // key checks below need the focus to be.
    for (int id : {res::kIdCancel, res::kCalHelp, res::kCalMonthScroll}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), d.control(id)) << id;
    }
    ASSERT_EQ(QApplication::focusWidget(), bar);

    using SC = ScrollCode;
    const std::pair<Qt::Key, ScrollCode> keys[] = {
        {Qt::Key_Left, SC::LineUp},    {Qt::Key_Up, SC::LineUp},
        {Qt::Key_Right, SC::LineDown}, {Qt::Key_Down, SC::LineDown},
        {Qt::Key_PageUp, SC::PageUp},  {Qt::Key_PageDown, SC::PageDown},
        {Qt::Key_Home, SC::Top},       {Qt::Key_End, SC::Bottom},
    };
    // Kept to compare after all the keys. The hook only records the codes and nobody sets a new
    // position, so a changed value would mean that the bar had scrolled on its own.
    int value = qobject_cast<QScrollBar*>(bar)->value();
    for (auto [key, code] : keys) {
      events.scrolls.clear();
      QTest::keyPress(bar, key);
      // Checked between press and release: the list was just cleared, so it must hold exactly one
      // entry now and two after the release.
      EXPECT_EQ(events.scrolls, (std::vector<std::pair<int, SC>>{{res::kCalMonthScroll, code}}))
          << "the press sends the code, key " << key;
      QTest::keyRelease(bar, key);
      EXPECT_EQ(events.scrolls.back(), (std::pair<int, SC>{res::kCalMonthScroll, SC::EndScroll}))
          << "the release ends the scroll, key " << key;
      EXPECT_EQ(events.scrolls.size(), 2u);
    }
    EXPECT_EQ(qobject_cast<QScrollBar*>(bar)->value(), value) << "the bar never moves itself";

    events.scrolls.clear();
    QTest::keyPress(bar, Qt::Key_Right);
    // A held key arrives as pairs of release and press, both flagged as auto-repeat by the last
    // argument. Two pairs after the first press make three LineDown codes; the flagged releases
    // must not end the scroll, so the single EndScroll comes from the real release after the loop.
    for (int i = 0; i < 2; ++i) {
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(bar, &up);
      QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(bar, &down);
    }
    QTest::keyRelease(bar, Qt::Key_Right);
    EXPECT_EQ(events.scrolls,
              (std::vector<std::pair<int, SC>>{{res::kCalMonthScroll, SC::LineDown},
                                               {res::kCalMonthScroll, SC::LineDown},
                                               {res::kCalMonthScroll, SC::LineDown},
                                               {res::kCalMonthScroll, SC::EndScroll}}));

    // Cleared once for all the keys that follow: Tab, Shift+Tab and Enter belong to the dialog,
    // and none of them may leave a scroll code behind.
    events.scrolls.clear();
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.control(res::kCalSelectDate)) << "Tab wraps";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_TRUE(events.scrolls.empty());
  });
  EXPECT_EQ(result, 1) << "Enter on the bar presses the default button";
}

// The focused bar's thumb blinks: it is drawn inverted, then plain, then inverted again, and
// plain for good once the focus has gone.
TEST(QtDialogHost, AFocusedScrollBarsThumbBlinks) {
  ScriptedEvents events;
  events.init = [](Dialog& d) {
    d.setScrollRange(res::kCalMonthScroll, 0, 72);
    // Puts the thumb away from the end of its track; its rectangle is worked out below from this
    // position.
    d.setScrollPosition(res::kCalMonthScroll, 12);
  };
  RunWhileActing(res::CalendarDialog(), events, [&](QtDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* bar = qobject_cast<QScrollBar*>(d.control(res::kCalMonthScroll));
    QStyleOptionSlider opt;
    // The option is filled by hand because the scroll bar's own initStyleOption is protected. The
    // style needs the range, the position and the page step to work out where the thumb lies.
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.pageStep = bar->pageStep();
    opt.singleStep = bar->singleStep();
    QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    ASSERT_FALSE(thumb.isEmpty());
    // Grabs the thumb's rectangle alone, so changes elsewhere on the bar do not disturb the
    // comparisons.
    auto picture = [&] { return bar->grab(thumb).toImage(); };
    // Must be taken before the bar gets the focus, as it is the reference for the unmarked look.
    const QImage plain = picture();

    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar->hasFocus());
    QImage inverted = picture();
    EXPECT_NE(inverted, plain) << "the thumb shows the focus at once";
    // The grabbed image starts at the thumb's corner, so the centre is shifted from the bar's
    // coordinates to the image's.
    QPoint middle = thumb.center() - thumb.topLeft();
    QRgb before = plain.pixel(middle), after = inverted.pixel(middle);
    // Inverting maps a red of 192 to 63, for example. One pixel in the middle stands for the thumb
    // here; the whole picture is compared in the waits that follow.
    EXPECT_EQ(qRed(after), 255 - qRed(before)) << "drawn inverted";
    // qWaitFor keeps handling events while it waits, which lets the blink go on; each phase may
    // take up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture() == plain; }, 5000)) << "it blinks off";
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture() == inverted; }, 5000)) << "and on again";

    d.control(res::kIdCancel)->setFocus(Qt::TabFocusReason);
    // Compared at once and without a wait: losing the focus must restore the plain thumb in
    // whatever phase the blink was.
    EXPECT_EQ(picture(), plain) << "no focus, no mark";
    d.end(0);
  });
}

// A button's mnemonic presses it, with Alt or, where the focus takes no text, without.
TEST(QtDialogHost, AButtonsMnemonicPressesIt) {
  static const DialogTemplate t{"mnemonics",
                                "Mnemonics",
                                0,
                                0,
                                160,
                                60,
                                kDialogCaption,
                                {{ControlKind::Edit, 50, "", 4, 4, 90, 12},
                                 {ControlKind::CheckBox, 51, "&Keep", 4, 20, 60, 12},
                                 {ControlKind::PushButton, 52, "&Go", 70, 20, 40, 14},
                                 {ControlKind::PushButton, 53, "&Gone", 70, 36, 40, 14}}};
  // Without a command hook the button presses are only recorded and the dialog stays open for the
  // next key.
  ScriptedEvents events;
  RunWhileActing(t, events, [&](QtDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "keys go to the active window";
    // Sent to the edit, so Alt is needed here: the key must check the box and move the focus to it
    // without typing a k.
    QTest::keyClick(d.control(50), Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(d.isChecked(51));
    EXPECT_EQ(QApplication::focusWidget(), d.control(51));
    QTest::keyClick(d.control(51), Qt::Key_K);
    EXPECT_FALSE(d.isChecked(51)) << "a bare letter on a check box is its mnemonic";
    // Go and Gone share the letter G. From the check box it presses 52; pressed again with the
    // focus on 52 it goes on to 53. The two presses of K before it account for the two entries of
    // 51.
    QTest::keyClick(d.control(51), Qt::Key_G);
    QTest::keyClick(d.control(52), Qt::Key_G);
    EXPECT_EQ(events.commands, (std::vector<int>{51, 51, 52, 53}))
        << "a shared letter steps on to the next control that has it";
    EXPECT_EQ(d.text(50), "");
    d.end(0);
  });
}

// The command hook asks for the selection while the report is being delivered, so the new row must
// already be in place when the command is sent.
TEST(QtDialogHost, AListReportsTheRowsTheUserSelectsAndNotThoseTheProgramSets) {
  static const DialogTemplate t{
      "list",
      "List",
      0,
      0,
      160,
      80,
      kDialogCaption,
      {{ControlKind::TextLeft, -1, "&Rows", 4, 4, 60, 8},
       {ControlKind::ListBox, 60, "", 4, 14, 100, 50},
       {ControlKind::DefaultPushButton, res::kIdOk, "OK", 110, 14, 40, 14},
       {ControlKind::Edit, 61, "", 4, 66, 60, 12}}};
  ScriptedEvents events;
  events.init = [](Dialog& d) {
    // The last item begins with Windows-1252 bytes: 0xC9 is É.
    d.setListItems(60, {"D: 7A-3P", "N: 23:00-07:00", "AL: 7A-3P, leave", "\xC9T\xC9: off"});
    d.setListSelection(60, 1);
  };
  std::vector<int> rowsReported;
  events.command = [&](Dialog& d, int id) {
    if (id == 60) rowsReported.push_back(d.listSelection(60));
    // The offset of 10 makes the result tell the row: row 1, selected at the end, gives 11.
    if (id == res::kIdOk) d.end(d.listSelection(60) + 10);
  };
  int result = RunWhileActing(t, events, [&](QtDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "keys go to the active window";
    EXPECT_TRUE(events.commands.empty()) << "rows the program set are not reported";
    EXPECT_EQ(d.listSelection(60), 1);
    auto* list = d.control(60);
    EXPECT_EQ(QApplication::focusWidget(), list) << "the list is the first to take the focus";
    // Starting from row 1, Down, Down and Up lead to rows 2, 3 and 2, one report for each key.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(rowsReported, (std::vector<int>{2, 3, 2}));
    // Replacing the items clears the selection to -1. Neither this nor the selection set after it
    // may add a report, so the count stays at three.
    d.setListItems(60, {"one", "two"});
    EXPECT_EQ(d.listSelection(60), -1);
    d.setListSelection(60, 1);
    EXPECT_EQ(rowsReported.size(), 3u);
    // The mnemonic of the text before the list gives the list the focus; Enter in the list
    // presses the default button.
    QTest::keyClick(d.control(61), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Return);
  });
  EXPECT_EQ(result, 11);
}

// Covers painting and an early end together, since both use the same empty template, whose face
// has no controls over it.
TEST(QtDialogHost, FacePaintsThroughTheCanvasAndEndingInInitSkipsTheLoop) {
  static const DialogTemplate t{"paint", "Paint", 0, 0, 80, 40, kDialogCaption, {}};
  ScriptedEvents events;
  QColor seen;
  events.paint = [](Dialog& d) {
    // The four numbers are edges, not a position and a size: (15, 15) lies inside and is blue,
    // while (25, 25) lies outside and keeps the grey face. With a width of 20 it would have been
    // covered.
    d.canvas()->fillRect({10, 10, 20, 20}, Brush::solid(Rgb(0, 0, 128)));
  };
  RunWhileActing(t, events, [&](QtDialog& d) {
    seen = d.face()->image().pixelColor(15, 15);
    EXPECT_EQ(d.face()->image().pixelColor(25, 25), QColor(192, 192, 192));
    d.end(0);
  });
  EXPECT_EQ(seen, QColor(0, 0, 128));

  ScriptedEvents early;
  // Ends the dialog before its loop starts. The host is then called directly, with no timer to act
  // or to end the dialog, so runModal has to return 42 by itself.
  early.init = [](Dialog& d) { d.end(42); };
  QtDialogHost host(nullptr);
  EXPECT_EQ(host.runModal(t, early), 42);
}

// F1 wherever the focus is presses the dialog's Help, a button or a menu item, and opens no page
// itself; a dialog without a Help opens its own page, or the main help when it names none.
TEST(QtDialogHost, F1PressesTheHelpButtonOrOpensTheHelp) {
  // Static because the templates built by make hold only a pointer to it.
  static const MenuTemplate menu{"menu", {{"&Quit", 70}, {"&Help", 71}}, {}};
  // Gives the cases the same three controls, so they differ only in which id is the Help, which
  // page is named and whether there is a menu. Button 52 counts as the Help through helpCommand,
  // not through its label.
  auto make = [](int helpCommand, int helpPage, const MenuTemplate* m) {
    DialogTemplate t{"help", "Help", 0, 0, 160, 60, kDialogCaption, {}, m, helpCommand, helpPage};
    t.controls = {{ControlKind::Edit, 50, "", 4, 4, 90, 12},
                  {ControlKind::CheckBox, 51, "&Keep", 4, 20, 60, 12},
                  {ControlKind::PushButton, 52, "Help", 70, 20, 40, 14}};
    return t;
  };
  struct Case {
    const char* what;
    DialogTemplate dialog;
    bool helpEnabled;
    std::vector<int> commands;  // what each of the two F1 presses sends
    std::vector<int> pages;     // the help pages opened
  };
  // F1 is pressed twice, in the edit and on the check box, so every expected list has two entries
  // or none. A greyed Help sends nothing and opens no page either: the pages are for dialogs that
  // have no Help at all.
  const Case cases[] = {
      {"a Help button", make(52, 0, nullptr), true, {52, 52}, {}},
      {"a Help menu item", make(71, 0, &menu), true, {71, 71}, {}},
      {"a greyed Help button", make(52, 0, nullptr), false, {}, {}},
      {"no Help, a page of its own", make(0, 124, nullptr), true, {}, {124, 124}},
      {"no Help and no page", make(0, 0, nullptr), true, {}, {119, 119}},
  };
  for (const Case& c : cases) {
    test::FakeHelp help;
    ScriptedEvents events;
    events.init = [&](Dialog& d) {
      // The id may name a button or a menu item, so both calls are made for every case.
      d.setEnabled(c.dialog.helpCommand, c.helpEnabled);
      d.setMenuItemEnabled(c.dialog.helpCommand, c.helpEnabled);
    };
    RunWhileActing(c.dialog, events,
                   [&](QtDialog& d) {
                     ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "keys go to the active window";
                     QTest::keyClick(d.control(50), Qt::Key_F1);
                     QTest::keyClick(d.control(51), Qt::Key_F1);
                     EXPECT_EQ(d.text(50), "") << c.what;
                     d.end(0);
                   },
                   {&help, 119});
    EXPECT_EQ(events.commands, c.commands) << c.what;
    EXPECT_EQ(help.opened, c.pages) << c.what;
  }
}

// What a control shows with the focus differs from what it shows without, as soon as the dialog
// opens and after a mnemonic gave it the focus, with no Tab pressed before.
TEST(QtDialogHost, TheFocusedControlShowsAFocusMark) {
  static const DialogTemplate t{"focus",
                                "Focus",
                                0,
                                0,
                                200,
                                90,
                                kDialogCaption,
                                {{ControlKind::RadioButton, 50, "&Day", 4, 4, 60, 12, true},
                                 {ControlKind::RadioButton, 51, "&Night", 4, 18, 60, 12},
                                 {ControlKind::CheckBox, 52, "&Keep", 4, 32, 60, 12},
                                 {ControlKind::PushButton, 53, "&Go", 70, 4, 40, 14},
                                 {ControlKind::DefaultPushButton, res::kIdOk, "OK", 70, 22, 40, 14},
                                 {ControlKind::ListBox, 54, "", 120, 4, 70, 40},
                                 {ControlKind::Edit, 55, "", 4, 60, 90, 12}}};
  ScriptedEvents events;
  events.init = [](Dialog& d) {
    d.setChecked(50, true);
    d.setListItems(54, {"one", "two"});
  };
  RunWhileActing(t, events, [&](QtDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "the focus is only drawn in the active window";
    // Pictures the control as it is at this moment, so the order of grabbing and moving the focus
    // decides what a comparison means.
    auto look = [&](int id) { return d.control(id)->grab().toImage(); };
    ASSERT_EQ(QApplication::focusWidget(), d.control(50));
    QImage opened = look(50);
    // Without the focus.
    d.control(55)->setFocus(Qt::MouseFocusReason);
    EXPECT_NE(look(50), opened) << "the first control shows no focus mark when the dialog opens";
    struct Step {
      const char* what;
      int key;
      Qt::KeyboardModifiers modifiers;
      int focus;
    };
    // The last step goes back to the Day button, which the first one left unchecked, so it is
    // tested as a key that checks as well.
    const Step steps[] = {
        {"Alt+N on a radio button", Qt::Key_N, Qt::AltModifier, 51},
        {"Alt+K on a check box", Qt::Key_K, Qt::AltModifier, 52},
        {"Alt+D on a radio button", Qt::Key_D, Qt::AltModifier, 50},
    };
    for (const Step& s : steps) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(s.key), s.modifiers);
      ASSERT_EQ(QApplication::focusWidget(), d.control(s.focus)) << s.what;
      // A check box or radio button that the key also checked looks different anyway; its look
      // with the focus taken away again tells the focus mark apart.
      QImage focused = look(s.focus);
      d.control(55)->setFocus(Qt::MouseFocusReason);
      EXPECT_NE(look(s.focus), focused) << s.what << " shows no focus mark";
      // Gives the focus back so that the next key starts from this control, not from the edit
      // where the focus was parked.
      d.control(s.focus)->setFocus(Qt::ShortcutFocusReason);
    }
    // The push button and the list box have no step of their own, so they get the focus directly.
    for (int id : {53, 54}) {
      d.control(id)->setFocus(Qt::OtherFocusReason);
      QImage focused = look(id);
      d.control(55)->setFocus(Qt::MouseFocusReason);
      EXPECT_NE(look(id), focused) << "control " << id << " shows no focus mark";
    }
    d.end(0);
  });
}

// Ctrl+Z and Ctrl+Y in an edit take back and make again its own typing, also in an edit with a
// typing limit and in one that turns letters into capitals, and never in a read-only one.
TEST(QtDialogHost, UndoAndRedoInAnEditActOnItsTyping) {
  // The flags after the size set the edits apart: 52, with the second one set, turns letters into
  // capitals, and 53, with the third, takes no typing.
  static const DialogTemplate t{"undo",
                                "Undo",
                                0,
                                0,
                                160,
                                60,
                                kDialogCaption,
                                {{ControlKind::Edit, 50, "", 4, 4, 90, 12},
                                 {ControlKind::Edit, 51, "", 4, 18, 90, 12},
                                 {ControlKind::Edit, 52, "", 4, 32, 90, 12, false, true},
                                 {ControlKind::Edit, 53, "", 4, 46, 90, 12, false, false, true}}};
  struct Case {
    const char* what;
    int id;
    int limit;  // 0 for none
    const char* typed;
    const char* shown;   // after typing
    const char* undone;  // after Ctrl+Z
  };
  const Case cases[] = {
      {"a plain edit", 50, 0, "ab", "ROTAab", "ROTA"},
      {"an edit with a limit", 51, 11, "ab", "ROTAab", "ROTA"},
      {"a capitals edit", 52, 8, "ab", "ROTAAB", "ROTA"},
      {"a read-only edit", 53, 0, "ab", "ROTA", "ROTA"},
  };
  for (const Case& c : cases) {
    ScriptedEvents events;
    events.init = [&](Dialog& d) {
      if (c.limit) d.setTextLimit(c.id, c.limit);
      // Text set by the program is where undo stops: Ctrl+Z after typing ab gives ROTA, not an
      // empty field.
      d.setText(c.id, "ROTA");
    };
    RunWhileActing(t, events, [&](QtDialog& d) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "keys go to the active window";
      auto* e = qobject_cast<QLineEdit*>(d.control(c.id));
      e->setFocus(Qt::TabFocusReason);
      // Clears any selection made on entering the field, so the letters are added after ROTA and
      // do not replace it.
      e->end(false);
      QTest::keyClicks(e, c.typed);
      EXPECT_EQ(d.text(c.id), c.shown) << c.what;
      QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(d.text(c.id), c.undone) << c.what << ", Ctrl+Z";
      QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
      EXPECT_EQ(d.text(c.id), c.shown) << c.what << ", Ctrl+Y";
      // Undone once more so that Ctrl+Shift+Z has something to make again; it must do the same as
      // Ctrl+Y.
      QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
      QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      EXPECT_EQ(d.text(c.id), c.shown) << c.what << ", Ctrl+Shift+Z";
      // Typing after an undo goes on from what is shown, and the limit still holds.
      QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
      // Nine letters after ROTA would make 13, more than either limit, so the text must stop
      // exactly there: at 11 characters in edit 51 and at 8 in edit 52.
      QTest::keyClicks(e, "xyzxyzxyz");
      if (c.limit) {
        EXPECT_EQ(int(d.text(c.id).size()), c.limit) << c.what;
      }
      d.end(0);
    });
    // The edit must use up the Ctrl keys itself, and in the read-only one too they must cause no
    // command.
    EXPECT_TRUE(events.commands.empty()) << c.what << ": the keys reached the dialog";
  }
}

// Shift+Del, Ctrl+Ins and Shift+Ins cut, copy and paste in every edit; a paste into a capitals
// edit arrives in capitals and is one step of its undo; a read-only edit only copies.
TEST(QtDialogHost, TheBlockKeysCutCopyAndPasteInAnEdit) {
  static const DialogTemplate t{"clip",
                                "Clip",
                                0,
                                0,
                                160,
                                60,
                                kDialogCaption,
                                {{ControlKind::Edit, 50, "", 4, 4, 90, 12},
                                 {ControlKind::Edit, 52, "", 4, 32, 90, 12, false, true},
                                 {ControlKind::Edit, 53, "", 4, 46, 90, 12, false, false, true}}};
  struct Case {
    const char* what;
    int id;
    const char* pasted;  // after Shift+Ins at the end
    const char* cut;     // after Shift+Del of the whole text
  };
  const Case cases[] = {
      {"a plain edit", 50, "ROTAnight", ""},
      {"a capitals edit", 52, "ROTANIGHT", ""},
      {"a read-only edit", 53, "ROTA", "ROTA"},
  };
  for (const Case& c : cases) {
    ScriptedEvents events;
    events.init = [&](Dialog& d) { d.setText(c.id, "ROTA"); };
    RunWhileActing(t, events, [&](QtDialog& d) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << "keys go to the active window";
      auto* e = qobject_cast<QLineEdit*>(d.control(c.id));
      e->setFocus(Qt::TabFocusReason);
      QClipboard* clipboard = QGuiApplication::clipboard();
      // Different from the field's text, so a paste, a copy and a cut can each be told from
      // nothing having happened.
      clipboard->setText("night");
      e->end(false);
      QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
      EXPECT_EQ(d.text(c.id), c.pasted) << c.what;
      // A single Ctrl+Z must remove all five pasted letters, in the capitals edit too, where they
      // were changed on the way in.
      QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(d.text(c.id), "ROTA") << c.what << ": the paste is taken back";
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Insert, Qt::ControlModifier);
      EXPECT_EQ(clipboard->text(), "ROTA") << c.what;
      // The copy above left ROTA on the clipboard. Putting night back first shows whether the cut
      // writes to it.
      clipboard->setText("night");
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Delete, Qt::ShiftModifier);
      EXPECT_EQ(d.text(c.id), c.cut) << c.what;
      // An edit that keeps ROTA after Shift+Del is the read-only one: it must cut nothing and
      // leave night on the clipboard, while the others put ROTA there.
      EXPECT_EQ(clipboard->text(), std::string(c.cut) == "ROTA" ? "night" : "ROTA") << c.what;
      d.end(0);
    });
  }
}

}  // namespace
}  // namespace dl::qt
