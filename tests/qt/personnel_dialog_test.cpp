// The personnel dialog on real Qt widgets: its layout, its colours and its hit test as painted.
#include "personnel/personnel_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <string>

#include "platform/qt/qt_dialog_host.h"
#include "resources/dutyloom/ids.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"

namespace dl::qt {
namespace {

using test::FakePlatform;

constexpr int kWidth = 14 + 152 * 4;
constexpr int kHeight = 64 + 15 * 20;

const QColor kLightGrey(192, 192, 192);
const QColor kOlive(128, 128, 0);
const QColor kCyan(0, 255, 255);
const QColor kDarkBlue(0, 0, 128);

// A scheduler whose dialogs are real Qt dialogs; everything else is faked.
struct QtPersonnel {
  QtPersonnel()
      : app(Platform{fakes.window, host, fakes.boxes, fakes.files, fakes.profile, fakes.clock,
                     fakes.help, fakes.chooser, fakes.printing, fakes.clipboard}) {
    AllocateWorksheet(app);
    ResetWorksheet(app.ws, app.view, app.platform.clock);
  }
  ~QtPersonnel() { FreeWorksheet(app); }

  void add(const std::string& name, bool label) {
    Worksheet& ws = app.ws;
    int i = ws.NameCount;
    char* entry = ws.nameEntry(i);
    entry[0] = label ? kLabelKind : kPersonKind;
    std::memset(entry + 1, ' ', kCellLength);
    std::memcpy(entry + 1, name.data(), name.size());
    entry[12] = ' ';
    (*ws.Rows)[i] = NewRow(app, ws.DayCount, label);
    ws.NameCount = static_cast<int16_t>(i + 1);
    StoreNameCountText(ws);
  }

  FakePlatform fakes;
  QtDialogHost host{nullptr};
  App app;
  PersonnelSession session{{app.ws, app.history, app.view},
                           app.personnel,
                           host,
                           fakes.boxes,
                           fakes.help,
                           app.memory,
                           fakes.clipboard};
};

// Waits by polling; the limit only ends a wait for what never comes, so it is generous enough
// for a machine whose every CPU is busy.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > 30000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Opens the dialog, brings its client area to kWidth x kHeight, acts, then quits it.
void WithDialog(QtPersonnel& s, const std::function<void(QtDialog&)>& act) {
  QTimer poll;
  bool acted = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    if (!d || acted || !d->painted()) return;
    acted = true;
    d->setWindowState(Qt::WindowNoState);
    d->setGeometry(Rect{0, 40, kWidth, 40 + kHeight});
    ASSERT_TRUE(WaitFor([&] { return d->clientSize() == Size{kWidth, kHeight}; }));
    ASSERT_TRUE(WaitFor([&] { return s.app.personnel.PersonnelRowsPerColumn == 20; }));
    act(*d);
    PersonnelCommand(s.session, *d, res::kPersonnelQuit);
  });
  poll.start(10);
  // A dialog nobody closes must not hang the run; ending it earlier would fail a slow run.
  QTimer::singleShot(60000, [] {
    if (auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget())) d->end(-99);
  });
  OpenPersonnelDialog(s.app);
  EXPECT_TRUE(acted);
}

QColor At(QtDialog& d, int x, int y) {
  return d.face()->image().pixelColor(x, y);
}

// Slot i of the first page: its column's left edge and its name box's top.
int X0(int i) {
  return 10 + 152 * (i / 20);
}
int Top(int i) {
  return 58 + 15 * (i % 20);
}

void Click(QtDialog& d, int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::mouseClick(d.face(), Qt::LeftButton, m, QPoint(x, y));
}

int CountColour(QtDialog& d, const QRect& r, const QColor& c) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) n += At(d, x, y) == c;
  }
  return n;
}

TEST(PersonnelDialogOnQt, LaysOutFourColumnsOfTwentySlotsWithTheirFrame) {
  QtPersonnel s;
  s.add("ANN", false);
  s.add("BOB", false);
  WithDialog(s, [&](QtDialog& d) {
    const Personnel& p = s.app.personnel;
    EXPECT_EQ(p.PersonnelRowsPerColumn, 20);
    EXPECT_EQ(p.PersonnelColumns, 4);
    EXPECT_EQ(p.PersonnelVisible, 80);
    EXPECT_EQ(d.windowTitle(), "PERSONNEL");
    // Column separators at 10, 162, ..., 618 and the bottom line at 20 x 15 + 59.
    for (int x : {10, 162, 314, 466, 618}) EXPECT_EQ(At(d, x, 200), kDarkBlue) << x;
    EXPECT_EQ(At(d, 300, 359), kDarkBlue);
    EXPECT_EQ(At(d, 300, 23), kDarkBlue);
    EXPECT_EQ(At(d, 300, 55), kDarkBlue);
    EXPECT_EQ(At(d, 620, 200), kLightGrey) << "nothing right of the last column";
    // The groove under the first row: mid grey over white.
    EXPECT_EQ(At(d, 100, 71), QColor(128, 128, 128));
    EXPECT_EQ(At(d, 100, 72), QColor(255, 255, 255));
    // The selected first slot is cyan with a black outline.
    EXPECT_EQ(At(d, X0(0) + 140, Top(0) + 6), kCyan);
    EXPECT_EQ(At(d, X0(0) + 48, Top(0) + 6), QColor(0, 0, 0));
    // A person's label box is an empty check box.
    EXPECT_EQ(At(d, X0(1) + 6, Top(1) + 5), QColor(255, 255, 255));
    // The scroll bar under the face ranges over the slots and stands at the selection.
    auto* bar = qobject_cast<QScrollBar*>(d.control(kDialogScrollBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GE(bar->geometry().top(), d.face()->geometry().bottom());
  });
}

TEST(PersonnelDialogOnQt, ClicksSelectSlotsAndALabelRowShowsItsOliveBand) {
  QtPersonnel s;
  s.add("ANN", false);
  s.add("NIGHTS", true);
  s.add("BOB", false);
  WithDialog(s, [&](QtDialog& d) {
    // The label row: a filled check box, olive behind its characters only.
    EXPECT_EQ(At(d, X0(1) + 6, Top(1) + 5), QColor(0, 0, 0));
    QRect characters(X0(1) + 48, Top(1), 40, 13);
    EXPECT_GT(CountColour(d, characters, kOlive), 20);
    EXPECT_EQ(At(d, X0(1) + 140, Top(1) + 6), kLightGrey);

    Click(d, X0(1) + 100, Top(1) + 6);
    EXPECT_EQ(s.app.personnel.PersonnelCurrent, 1);
    EXPECT_EQ(At(d, X0(1) + 140, Top(1) + 6), kCyan) << "the whole selected box is cyan";
    EXPECT_EQ(At(d, X0(0) + 140, Top(0) + 6), kLightGrey) << "the old selection is plain";

    Click(d, X0(2) + 100, Top(2) + 6);
    EXPECT_EQ(At(d, X0(1) + 140, Top(1) + 6), kOlive) << "left behind, the whole box is olive";

    // Just right of the last column's separator: nothing is selected.
    Click(d, 10 + 152 * 4 + 1, Top(0) + 6);
    EXPECT_EQ(s.app.personnel.PersonnelCurrent, 2);
    // Slot 3 is the end slot; slot 4 lies past it.
    Click(d, X0(4) + 100, Top(4) + 6);
    EXPECT_EQ(s.app.personnel.PersonnelCurrent, 2);
    Click(d, X0(3) + 100, Top(3) + 6);
    EXPECT_EQ(s.app.personnel.PersonnelCurrent, 3);

    // A click on a tag box selects the slot and tags it in one step.
    Click(d, X0(0) + 40, Top(0) + 5);
    EXPECT_EQ(s.app.personnel.PersonnelCurrent, 0);
    EXPECT_EQ(s.app.ws.nameEntry(0)[12], kTagMark);
    EXPECT_EQ(At(d, X0(0) + 44, Top(0) + 8), QColor(0, 0, 0));
    EXPECT_EQ(At(d, X0(0) + 44, Top(0) + 3), QColor(255, 255, 0));
  });
}

TEST(PersonnelDialogOnQt, TypingOpensTheEditorOverTheSelectedName) {
  QtPersonnel s;
  s.add("ANN", false);
  WithDialog(s, [&](QtDialog& d) {
    QWidget* holder = d.control(res::kPersonnelFocus);
    ASSERT_NE(holder, nullptr);
    holder->setFocus();
    QTest::keyClick(holder, Qt::Key_Down);
    EXPECT_EQ(s.app.personnel.PersonnelCurrent, 1);
    // The editor runs modally; it is driven from a timer once it is up.
    QPoint expected = d.face()->mapToGlobal(QPoint(X0(1) + 46, Top(1) - 3));
    QPoint seen;
    QTimer::singleShot(0, [&] {
      ASSERT_TRUE(WaitFor([] {
        return dynamic_cast<QtDialog*>(QApplication::activeModalWidget()) &&
               QApplication::activeModalWidget()->windowFlags() & Qt::FramelessWindowHint;
      }));
      auto* editor = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
      seen = editor->geometry().topLeft();
      auto* edit = qobject_cast<QLineEdit*>(editor->control(res::kInputEdit));
      ASSERT_NE(edit, nullptr);
      // Once active, the typed key stays and the caret stands after it.
      ASSERT_TRUE(WaitFor([&] { return !edit->hasSelectedText() && edit->text() == "b"; }));
      QTest::keyClicks(edit, "ob");
      QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::keyClick(holder, Qt::Key_B);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s.app.ws.NameCount, 2);
    EXPECT_EQ(std::string(s.app.ws.nameEntry(1) + 1, 11), "bob        ");
    EXPECT_EQ(std::string(s.app.ws.headerField(96), 3), "  2");
    // Keys with Alt held are the menu's, never a move.
    QTest::keyClick(holder, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(s.app.personnel.PersonnelCurrent, 1);
  });
}

}  // namespace
}  // namespace dl::qt
