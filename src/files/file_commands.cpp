#include "files/file_commands.h"

#include <memory>
#include <optional>

#include "files/worksheet_format.h"
#include "files/worksheet_io.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

// Gets a file dialog of a worksheet command ready: the filter list with its first entry chosen,
// the default extension, the title, the flags every worksheet dialog uses and the directory it
// starts in.
void PrepareWorksheetDialog(FileObject& file, int filterId, std::string_view title,
                            const std::string& directory) {
  file.loadFilter(filterId, 1);
  file.dialogRecord.defaultExtension = WorksheetExtension;
  file.dialogRecord.title = std::string(title);
  file.dialogRecord.flags =
      kChooseHideReadOnly | kChooseKeepDirectory | kChoosePathMustExist | kChooseNoReadOnlyResult;
  file.dialogRecord.initialDirectory = directory;
}

// Keeps the directory of the worksheet's file, just opened or saved, for the file dialogs of
// this and later runs.
void RememberWorksheetDirectory(const FileCommandContext& c) {
  std::string directory = c.file.directoryName();
  // Only a full path says where the file is whatever the working directory.
  if (directory.empty() || directory[0] != '/') return;
  c.rememberDirectory(directory);
}

// Asks for the name to save under, proposing the given one in the dialog that starts in
// directory; true when one was chosen (the worksheet then has it, and the caption shows it),
// false when the dialog was cancelled.
bool AskWorksheetName(const FileCommandContext& c, const std::string& proposed,
                      const std::string& directory) {
  PrepareWorksheetDialog(c.file, res::kWorksheetFilter, res::String(res::kSaveWorkSheetAs),
                         directory);
  c.file.setFileName(proposed);
  if (!c.file.chooseSaveName()) return false;
  c.ws.HasFileName = true;
  c.showFileName();
  return true;
}

// Saves the worksheet under the name its file has; true when saved, and the worksheet then
// counts as unaltered.
bool SaveUnderItsName(const FileCommandContext& c) {
  if (!SaveWorksheet(c.ws, c.file, c.files, c.clock)) return false;
  c.history.markSaved(c.ws);
  RememberWorksheetDirectory(c);
  return true;
}

std::string Untitled() {
  return std::string(res::String(res::kUntitled));
}

class FileInfoEvents : public DialogEvents {
 public:
  explicit FileInfoEvents(const FileInfoRecord& info) : info_(info) {}

  void onInit(Dialog& d) override {
    showFieldSize(d);
    set(d, res::kInfoWeeks, 2, info_.weeks.data());
    set(d, res::kInfoStartDate, 11, info_.startDate.data());
    set(d, res::kInfoTitle, kTitleLength, info_.title.data());
    set(d, res::kInfoFirstFooter, kFooterLength, info_.firstFooter.data());
    set(d, res::kInfoSecondFooter, kFooterLength, info_.secondFooter.data());
  }

  void onCommand(Dialog& d, int id) override {
    if (id >= res::kInfoFieldSize0 && id <= res::kInfoFieldSize3) {
      // The buttons show the file's field size and nothing else.
      showFieldSize(d);
    } else if (id == res::kIdOk || id == res::kIdCancel) {
      d.end(id);
    }
  }

 private:
  void showFieldSize(Dialog& d) {
    int shown = res::kInfoFieldSize0 + (info_.fieldSizeDigit - '0');
    for (int id = res::kInfoFieldSize0; id <= res::kInfoFieldSize3; ++id) {
      d.setChecked(id, id == shown);
    }
  }
  static void set(Dialog& d, int id, int limit, const char* text) {
    d.setTextLimit(id, limit);
    d.setText(id, text);
  }

  const FileInfoRecord& info_;
};

// What Open does once the load has run: a new worksheet after a failure, the selector and view
// at the start after a success, then the view put in order and the whole window painted.
void FinishOpen(const FileCommandContext& c, bool loaded) {
  if (!loaded) {
    ResetWorksheet(c.ws, c.view, c.clock);
    c.ws.HasFileName = false;
  } else {
    c.ws.HasFileName = true;
    RememberWorksheetDirectory(c);
    c.view.SelectorName = c.view.SelectorDay = 0;
    c.view.FirstVisibleName = c.view.FirstVisibleDay = 0;
  }
  // Loaded or new, the worksheet is another one: no step leads back to the old.
  c.history.reset();
  c.showOtherWorksheet();
}

}  // namespace

bool AskSaveChanges(const FileCommandContext& c) {
  if (!c.ws.Altered) return true;
  // Cancel goes back to the worksheet with nothing changed; the caller stops.
  MessageBoxes::Answer answer = c.boxes.questionOrCancel(res::String(res::kWorksheetAltered),
                                                         res::String(res::kQuestion), true);
  if (answer == MessageBoxes::Answer::Cancel) return false;
  if (answer == MessageBoxes::Answer::No) return true;
  if (!c.ws.HasFileName && !AskWorksheetName(c, Untitled(), DialogStartDirectory(c))) {
    return false;
  }
  return SaveUnderItsName(c);
}

void DeleteWorksheetFile(const FileCommandContext& c) {
  FileObject file(c.files, c.boxes, &c.chooser);
  PrepareWorksheetDialog(file, res::kDeleteFilter, res::String(res::kDeleteWorkSheet),
                         DialogStartDirectory(c));
  if (!file.chooseOpenName()) return;
  std::string question = std::string(res::String(res::kOkToDelete)) + file.fileName;
  if (c.boxes.question(question.c_str(), res::String(res::kQuestion), false)) {
    c.files.remove(file.fileName);
  }
}

void ShowFileInfo(const FileCommandContext& c) {
  FileObject file(c.files, c.boxes, &c.chooser);
  PrepareWorksheetDialog(file, res::kWorksheetFilter, res::String(res::kFileInfoTitle),
                         DialogStartDirectory(c));
  if (!file.chooseOpenName()) return;
  std::optional<FileInfoRecord> info = ReadFileInfo(file);
  if (!info) return;
  file.close();
  info->bareName = file.bareName();

  DialogTemplate dialog = res::FileInfoDialog();
  dialog.caption = info->bareName;
  FileInfoEvents events(*info);
  c.dialogs.runModal(dialog, events);
}

bool LoadWorksheet(const FileCommandContext& c) {
  std::unique_ptr<char[]> buffer = NewLoadBuffer(c.memory, c.boxes);
  if (!buffer) return false;
  PrepareWorksheetDialog(c.file, res::kWorksheetFilter, res::String(res::kLoadWorkSheet),
                         DialogStartDirectory(c));
  if (!c.file.chooseOpenName()) return false;
  return ReadWorksheetFile(c.file, c.ws, c.view, c.boxes, c.memory, buffer.get());
}

void NewWorksheetCommand(const FileCommandContext& c) {
  if (c.view.BlockTagged == 1) return;
  if (!AskSaveChanges(c)) return;
  ResetWorksheet(c.ws, c.view, c.clock);
  c.ws.HasFileName = false;
  c.history.reset();
  c.showOtherWorksheet();
}

void OpenWorksheetCommand(const FileCommandContext& c) {
  if (c.view.BlockTagged == 1) return;
  if (!AskSaveChanges(c)) return;
  FinishOpen(c, LoadWorksheet(c));
}

void OpenNamedWorksheet(const FileCommandContext& c, const std::string& path) {
  c.file.setFileName(path);
  FinishOpen(c, ReadWorksheetFile(c.file, c.ws, c.view, c.boxes, c.memory));
}

void SaveWorksheetCommand(const FileCommandContext& c) {
  if (!c.ws.HasFileName && !AskWorksheetName(c, Untitled(), DialogStartDirectory(c))) return;
  SaveUnderItsName(c);
}

void SaveWorksheetAsCommand(const FileCommandContext& c) {
  bool hadName = c.ws.HasFileName;
  std::string directory = DialogStartDirectory(c);
  c.ws.HasFileName = false;
  std::string proposed = hadName == 1 ? c.file.fileName : Untitled();
  if (!AskWorksheetName(c, proposed, directory)) {
    // A cancelled dialog leaves the worksheet with the name it had.
    c.ws.HasFileName = hadName;
    return;
  }
  SaveUnderItsName(c);
}

std::string DialogStartDirectory(const FileCommandContext& c) {
  if (c.ws.HasFileName) {
    std::string current = c.file.directoryName();
    if (c.files.isDirectory(current)) return current;
  }
  const std::string& last = c.lastDirectory;
  if (!last.empty() && c.files.isDirectory(last)) return last;
  return c.files.environment("HOME");
}

}  // namespace dl
