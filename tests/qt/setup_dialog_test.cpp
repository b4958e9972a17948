// The installer's directory dialog as a user meets it: real widgets, typed keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_dialog_host.h"
#include "resources/setup/dialogs.h"
#include "setup/destination.h"
#include "setup/setup_fixture.h"

namespace dl::test {
namespace {

// Runs AskDestination on the real dialog host, acting on the dialog once it is up.
bool AskWhileActing(SetupFixture& f, const std::function<void(QDialog&, QLineEdit&)>& act) {
  qt::QtDialogHost host(nullptr);
  // The fixture's own parts are used except for the dialog host, which is the real one, so the
  // files and message boxes stay under the test's control while the widgets are Qt's.
  dl::Setup setup(SetupPlatform{f.window, host, f.boxes, f.files, f.profile, f.dde});
  setup.SetupProgramName = "SETUP";
  setup.SetupDirectory = "/media/disk/";
  QTimer poll;
  bool acted = false;
  // AskDestination blocks until the dialog ends, so the keys must come from a timer that fires
  // inside the dialog's own event loop. Until the dialog and its edit field are up, a tick does
  // nothing and the next one tries again.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || acted) return;
    auto* edit = d->findChild<QLineEdit*>();
    if (!edit) return;
    // Set before act runs, so that no later tick, even one during act, sends the keys again.
    acted = true;
    act(*d, *edit);
  });
  poll.start(10);
  // Closes a dialog that act left open, so that a failing test ends instead of hanging.
  QTimer::singleShot(60000, [] {
    if (QWidget* d = QApplication::activeModalWidget()) d->close();
  });
  bool chosen = AskDestination(setup);
  // The local setup ends with this function, so the result is handed back through the fixture for
  // the tests to read.
  f.setup.DestinationDirectory = setup.DestinationDirectory;
  return chosen;
}

TEST(SetupDialog, TypingAndEnterTakeTheDirectoryAndAltTypesNothing) {
  SetupFixture f;
  f.files.directories["/home/user/Duty Loom"] = true;
  f.script("DEFAULTS", "dirfold", "~/dutyloom");
  std::string proposed;
  bool chosen = AskWhileActing(f, [&](QDialog&, QLineEdit& edit) {
    proposed = edit.text().toStdString();
    // Selects the proposed directory so that the typed one replaces it.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, "~/Duty Loom");
    QTest::keyClick(&edit, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_Return);
  });
  EXPECT_EQ(proposed, "~/dutyloom");
  EXPECT_TRUE(chosen);
  // The tilde has become the home directory and a slash closes the path. Had Alt+X or Alt+O typed
  // its letter, the name would end in more than "Loom".
  EXPECT_EQ(f.setup.DestinationDirectory, "/home/user/Duty Loom/");
}

TEST(SetupDialog, EscapeCancels) {
  SetupFixture f;
  bool chosen = AskWhileActing(f, [](QDialog&, QLineEdit& edit) {
    QTest::keyClicks(&edit, "/opt/x");
    QTest::keyClick(&edit, Qt::Key_Escape);
  });
  EXPECT_FALSE(chosen);
  // Escape drops the typed path without putting a question to the user.
  EXPECT_TRUE(f.boxes.questions.empty());
}

}  // namespace
}  // namespace dl::test
