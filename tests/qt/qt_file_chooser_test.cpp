#include "platform/qt/qt_file_chooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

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

TEST(QtFileChooser, TheSaveDialogAddsTheDefaultExtensionToABareName) {
  test::TempDirectory dir;
  FileChooserRequest r = WorksheetRequest();
  r.proposedName = dir / "UNTITLED";
  QString title, filter;
  bool native = true;
  WhenTheDialogIsUp([&](QFileDialog& d) {
    title = d.windowTitle();
    filter = d.selectedNameFilter();
    native = !d.testOption(QFileDialog::DontUseNativeDialog);
    d.selectFile("june");
    static_cast<QDialog&>(d).accept();
  });
  QtFileChooser chooser(nullptr);
  std::optional<std::string> chosen = chooser.chooseSave(r);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, dir / "june.QD_");
  EXPECT_EQ(title, "Save Work Sheet As");
  EXPECT_EQ(filter, "QD Files (*.QD_) (*.qd_ *.QD_)");
  EXPECT_FALSE(native);
}

TEST(QtFileChooser, ACancelledDialogChoosesNothing) {
  WhenTheDialogIsUp([](QFileDialog& d) { d.reject(); });
  QtFileChooser chooser(nullptr);
  FileChooserRequest r = WorksheetRequest();
  r.title = "Load Work Sheet";
  EXPECT_FALSE(chooser.chooseOpen(r));
}

}  // namespace
}  // namespace dl::qt
