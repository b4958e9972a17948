#include "platform/qt/qt_file_chooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/posix_file_system.h"
#include "platform/qt/qt_text.h"

namespace dl::qt {

QStringList QtFileChooser::NameFilters(const FileChooserRequest& request) {
  QStringList filters;
  for (const FileFilter& f : request.filters) {
    QStringList patterns;
    for (const std::string& p : HostFilterPatterns(f.pattern))
      patterns << QString::fromStdString(p);
    filters << QStringLiteral("%1 (%2)").arg(FromCp1252(f.description), patterns.join(' '));
  }
  return filters;
}

std::optional<std::string> QtFileChooser::run(const FileChooserRequest& request, bool save) {
  QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : owner_;
  QFileDialog dialog(owner, FromCp1252(request.title));
  dialog.setObjectName(save ? "save_file_dialog" : "open_file_dialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The open dialogs take an existing file only; the save dialog any name in an existing
  // directory, which Qt's dialog insists on by itself.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & kChooseOverwritePrompt));
  // Qt adds the extension only to a name that has none, before it asks about overwriting.
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  }

  QStringList filters = NameFilters(request);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                    ? request.filterIndex - 1
                    : 0;
    dialog.selectNameFilter(filters[index]);
  }

  // The dialog starts where the request says, else in the directory of a proposed full path,
  // else in the user's home directory, never in the working directory the program happened to
  // be started from. The name field shows the proposed name without its directory.
  QString proposed = QFile::decodeName(request.proposedName.c_str());
  QString start = QFile::decodeName(request.startDirectory.c_str());
  if (start.isEmpty() || !QFileInfo(start).isDir()) {
    QFileInfo info(proposed);
    start = proposed.contains('/') && info.dir().exists() ? info.absolutePath() : QDir::homePath();
  }
  dialog.setDirectory(start);
  if (!proposed.isEmpty()) dialog.selectFile(QFileInfo(proposed).fileName());

  while (dialog.exec() == QDialog::Accepted) {
    QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    std::string path = WithDefaultExtension(QFile::encodeName(chosen.first()).toStdString(),
                                            request.defaultExtension);
    QFileInfo info(QFile::decodeName(path.c_str()));
    QFileInfo directory(info.absolutePath());
    bool refused = (request.flags & kChoosePathMustExist) && !directory.isDir();
    if (!refused && (request.flags & kChooseNoReadOnlyResult)) {
      // A file is refused by the rule its save would refuse it with, which holds for the
      // superuser too.
      refused =
          info.exists() ? !PosixFileSystem::userMayWrite(path) : save && !directory.isWritable();
    }
    if (!refused) return path;
    // As the system's own dialog does, the dialog stays up until the user picks a usable name.
    QMessageBox::warning(&dialog, dialog.windowTitle(),
                         QFileDialog::tr("%1\nThis file cannot be used.").arg(info.filePath()));
  }
  return std::nullopt;
}

std::optional<std::string> QtFileChooser::chooseOpen(const FileChooserRequest& request) {
  return run(request, false);
}

std::optional<std::string> QtFileChooser::chooseSave(const FileChooserRequest& request) {
  return run(request, true);
}

}  // namespace dl::qt
