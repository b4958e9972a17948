#include "platform/qt/qt_file_chooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "support/temp_directory.h"

namespace dl::qt {
namespace {

FileChooserRequest WorksheetRequest() {
  FileChooserRequest r;
  r.title = "Save Work Sheet As";
  r.filters = {{"QD Files (*.QD_)", "*.qd_"}, {"All (*.*)", "*.*"}};
  r.filterIndex = 1;
  r.defaultExtension = "QD_";
  r.flags = kChooseHideReadOnly | kChooseKeepDirectory | kChoosePathMustExist |
            kChooseNoReadOnlyResult | kChooseOverwritePrompt;
  return r;
}

TEST(QtFileChooser, EachPatternMatchesBothCases) {
  QStringList filters = QtFileChooser::NameFilters(WorksheetRequest());
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], "QD Files (*.QD_) (*.qd_ *.QD_)");
  EXPECT_EQ(filters[1], "All (*.*) (*)");
}

// Runs `act` on Qt's own file dialog once it is up, then lets the chooser finish.
void WhenTheDialogIsUp(std::function<void(QFileDialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      timer->stop();
      timer->deleteLater();
      act(*d);
    });
    timer->start(10);
  });
}

QLineEdit& NameEdit(QFileDialog& d) {
  auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
  if (!edit) throw std::runtime_error("the dialog has no name edit");
  return *edit;
}

QPushButton& Button(QFileDialog& d, QDialogButtonBox::StandardButton which) {
  auto* box = d.findChild<QDialogButtonBox*>("buttonBox");
  QPushButton* button = box ? box->button(which) : nullptr;
  if (!button) throw std::runtime_error("the dialog lacks a button");
  return *button;
}

// What a user does: replaces the text of the name edit by typing, then presses the button.
void TypeNameAndPress(QFileDialog& d, const QString& name, QDialogButtonBox::StandardButton which) {
  QLineEdit& edit = NameEdit(d);
  edit.selectAll();
  QTest::keyClicks(&edit, name);
  Button(d, which).click();
}

// The dialog is driven the same way whether or not its window has been activated and its name
// edit has taken the focus before the user types; once it has, Qt ignores selectFile().
TEST(QtFileChooser, TheSaveDialogAddsTheDefaultExtensionToABareName) {
  for (bool activatedFirst : {false, true}) {
    SCOPED_TRACE(activatedFirst ? "activated first" : "as soon as it is up");
    test::TempDirectory dir;
    FileChooserRequest r = WorksheetRequest();
    r.proposedName = dir / "UNTITLED";
    QString title, filter, proposed;
    bool native = true, focused = false;
    WhenTheDialogIsUp([&](QFileDialog& d) {
      title = d.windowTitle();
      filter = d.selectedNameFilter();
      native = !d.testOption(QFileDialog::DontUseNativeDialog);
      proposed = NameEdit(d).text();
      if (activatedFirst) {
        d.activateWindow();
        NameEdit(d).setFocus();
        focused = QTest::qWaitFor([&] { return NameEdit(d).hasFocus(); }, 30000);
      }
      TypeNameAndPress(d, "june", QDialogButtonBox::Save);
    });
    QtFileChooser chooser(nullptr);
    std::optional<std::string> chosen = chooser.chooseSave(r);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, dir / "june.QD_");
    EXPECT_EQ(title, "Save Work Sheet As");
    EXPECT_EQ(filter, "QD Files (*.QD_) (*.qd_ *.QD_)");
    EXPECT_EQ(proposed, "UNTITLED");
    EXPECT_FALSE(native);
    EXPECT_EQ(focused, activatedFirst);
  }
}

TEST(QtFileChooser, ACancelledDialogChoosesNothing) {
  WhenTheDialogIsUp([](QFileDialog& d) { Button(d, QDialogButtonBox::Cancel).click(); });
  QtFileChooser chooser(nullptr);
  FileChooserRequest r = WorksheetRequest();
  r.title = "Load Work Sheet";
  EXPECT_FALSE(chooser.chooseOpen(r));
}

}  // namespace
}  // namespace dl::qt
