#pragma once
// The open and save dialogs on this host: Qt's own file dialog, so that filters and the default
// suffix behave the same on every desktop.
#include <QStringList>

#include "platform/file_chooser.h"

class QWidget;
class QFileDialog;

namespace dl::qt {

class QtFileChooser : public FileChooser {
 public:
  explicit QtFileChooser(QWidget* owner) : owner_(owner) {}
  std::optional<std::string> chooseOpen(const FileChooserRequest& request) override;
  std::optional<std::string> chooseSave(const FileChooserRequest& request) override;

  // The name filters the dialog shows for a request, one per filter pair, each pattern in both
  // cases: "QD Files (*.QD_) (*.qd_ *.QD_)".
  static QStringList NameFilters(const FileChooserRequest& request);

 private:
  std::optional<std::string> run(const FileChooserRequest& request, bool save);
  QWidget* owner_;
};

}  // namespace dl::qt
