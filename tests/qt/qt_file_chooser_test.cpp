#include "platform/qt/qt_file_chooser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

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

struct StartCase {
  const char* name;
  std::string start;     // the request's start directory
  std::string proposed;  // the proposed name
  std::string shown;     // the directory the dialog must show
  QString nameField;     // what the name field must hold
};

// The dialog starts in the requested directory, else in that of a proposed full path, else at
// home, never in the working directory; the name field holds the proposed name alone.
TEST(QtFileChooser, TheDialogStartsWhereItIsToldElseAtHome) {
  test::TempDirectory home, plans, archive, work;
  QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path()));
  QString oldWork = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(work.path()));
  const StartCase cases[] = {
      {"requested", archive.path(), plans / "JUNE.QD_", archive.path(), "JUNE.QD_"},
      {"requested, no name", archive.path(), "", archive.path(), ""},
      {"the proposed path's", "", plans / "JUNE.QD_", plans.path(), "JUNE.QD_"},
      {"a requested one that is gone", archive / "gone", plans / "JUNE.QD_", plans.path(),
       "JUNE.QD_"},
      {"home", "", "UNTITLED", home.path(), "UNTITLED"},
      {"home, no name", "", "", home.path(), ""},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    QString shown, field;
    WhenTheDialogIsUp([&](QFileDialog& d) {
      shown = d.directory().absolutePath();
      if (auto* edit = d.findChild<QLineEdit*>("fileNameEdit")) field = edit->text();
      d.reject();
    });
    FileChooserRequest r = WorksheetRequest();
    r.startDirectory = c.start;
    r.proposedName = c.proposed;
    QtFileChooser chooser(nullptr);
    EXPECT_FALSE(chooser.chooseSave(r));
    EXPECT_EQ(shown, QDir(QString::fromStdString(c.shown)).absolutePath());
    EXPECT_EQ(field, c.nameField);
  }
  QDir::setCurrent(oldWork);
  qputenv("HOME", oldHome);
}

TEST(QtFileChooser, ACancelledDialogChoosesNothing) {
  WhenTheDialogIsUp([](QFileDialog& d) { Button(d, QDialogButtonBox::Cancel).click(); });
  QtFileChooser chooser(nullptr);
  FileChooserRequest r = WorksheetRequest();
  r.title = "Load Work Sheet";
  EXPECT_FALSE(chooser.chooseOpen(r));
}

// A file that may not be written is refused by the save dialog for everyone, the superuser too,
// and the dialog stays up until the user gives up.
TEST(QtFileChooser, TheSaveDialogRefusesAFileWithoutAWriteBit) {
  for (mode_t mode : {0444, 0400}) {
    SCOPED_TRACE(mode);
    test::TempDirectory dir;
    dir.write("ro.QD_", "published roster");
    ASSERT_EQ(::chmod((dir / "ro.QD_").c_str(), mode), 0);
    std::vector<QString> said;
    bool typed = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        said.push_back(box->text());
        // The overwrite question is answered Yes, the refusal taken note of.
        QAbstractButton* button = box->button(QMessageBox::Yes);
        if (!button) button = box->button(QMessageBox::Ok);
        // Clicked once this timer's call has returned, as the click runs a loop of its own.
        if (button) QTimer::singleShot(0, button, [button] { button->click(); });
      } else if (auto* d = qobject_cast<QFileDialog*>(modal)) {
        if (!typed) {
          typed = true;
          QTimer::singleShot(0, d, [d] { TypeNameAndPress(*d, "ro.QD_", QDialogButtonBox::Save); });
        } else if (!said.empty() && said.back().contains("cannot be used")) {
          timer->stop();
          timer->deleteLater();
          d->reject();
        }
      }
    });
    timer->start(10);
    FileChooserRequest r = WorksheetRequest();
    r.proposedName = dir / "UNTITLED";
    QtFileChooser chooser(nullptr);
    EXPECT_FALSE(chooser.chooseSave(r));
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said.back().contains("cannot be used")) << said.back().toStdString();
    EXPECT_EQ(dir.read("ro.QD_"), "published roster");
  }
}

}  // namespace
}  // namespace dl::qt
