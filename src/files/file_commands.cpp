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

bool SaveUnderChosenName(const FileCommandContext& c, const std::string& previousName,
                         bool hadName);

// Asks for a name and saves under it; true when saved.
bool SaveAsAsked(const FileCommandContext& c) {
  bool hadName = c.ws.HasFileName;
  std::string previousName = c.file.fileName;
  std::string directory = DialogStartDirectory(c);
  c.ws.HasFileName = false;
  std::string proposed = hadName == 1 ? c.file.fileName : Untitled();
  if (!AskWorksheetName(c, proposed, directory)) {
    // A cancelled dialog leaves the worksheet with the name it had.
    c.ws.HasFileName = hadName;
    return false;
  }
  return SaveUnderChosenName(c, previousName, hadName);
}

// Saves under a name just chosen: its lock is claimed first, and the lock held before goes
// once the save is done. When the user does not want to save there after all, the worksheet
// keeps the name it had.
bool SaveUnderChosenName(const FileCommandContext& c, const std::string& previousName,
                         bool hadName) {
  std::string path = c.file.fileName;
  LockClaimResult claim = c.lock.claimForSave(path, c.boxes);
  bool go = claim.claim != LockClaim::Cancelled;
  if (go && c.lock.changedOnDisk(path)) {
    std::string question = FillText(res::String(res::kLockChangedOnDisk), {c.file.bareName()});
    go = c.boxes.question(question, res::String(res::kQuestion), false);
    if (!go) c.lock.drop(claim);
  }
  if (!go) {
    c.file.setFileName(previousName);
    c.ws.HasFileName = hadName;
    c.showFileName();
    return false;
  }
  if (!SaveUnderItsName(c)) {
    c.lock.drop(claim);
    return false;
  }
  c.lock.adopt(claim, path, c.files.fileStamp(path));
  c.showFileName();
  return true;
}

// Saves the worksheet that has a name: under it when it may be, else as the user chooses.
bool SaveNamed(const FileCommandContext& c) {
  const std::string path = c.file.fileName;
  // A name the lock knows nothing of (no save under it has been done yet) is claimed first.
  if (!c.lock.covers(path)) return SaveUnderChosenName(c, path, true);
  std::string bare = c.file.bareName();
  if (c.lock.readOnly()) {
    std::string question = FillText(res::String(res::kLockReadOnlySave), {bare});
    if (!c.boxes.question(question, res::String(res::kQuestion), true)) return false;
    return SaveAsAsked(c);
  }
  if (c.lock.changedOnDisk(path)) {
    std::string question = FillText(res::String(res::kLockChangedOnDisk), {bare});
    MessageBoxes::Answer answer =
        c.boxes.questionOrCancel(question, res::String(res::kQuestion), false);
    if (answer == MessageBoxes::Answer::Cancel) return false;
    if (answer == MessageBoxes::Answer::No) return SaveAsAsked(c);
  }
  // Whatever the file holds now, this program put it there or left it as it was, so a failed
  // save is no change by another program either.
  bool saved = SaveUnderItsName(c);
  c.lock.remember(path);
  return saved;
}

// Claims the lock of the file the file object names and loads it; true when loaded, and the
// lock and the file's stamp are then the worksheet's.
bool LoadNamed(const FileCommandContext& c, char* buffer) {
  std::string path = c.file.fileName;
  LockClaimResult claim = c.lock.claimForOpen(path, c.boxes);
  if (claim.claim == LockClaim::Cancelled) return false;
  // Taken before the read, so that a write during it shows as a change afterwards.
  std::optional<FileStamp> stamp = c.files.fileStamp(path);
  if (!ReadWorksheetFile(c.file, c.ws, c.view, c.boxes, c.memory, buffer)) {
    c.lock.drop(claim);
    return false;
  }
  c.lock.adopt(claim, path, stamp);
  return true;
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
    c.lock.close();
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
  if (c.ws.HasFileName) return SaveNamed(c);
  std::string previousName = c.file.fileName;
  if (!AskWorksheetName(c, Untitled(), DialogStartDirectory(c))) return false;
  return SaveUnderChosenName(c, previousName, false);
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
  return LoadNamed(c, buffer.get());
}

void NewWorksheetCommand(const FileCommandContext& c) {
  if (c.view.BlockTagged == 1) return;
  if (!AskSaveChanges(c)) return;
  ResetWorksheet(c.ws, c.view, c.clock);
  c.ws.HasFileName = false;
  c.lock.close();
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
  std::unique_ptr<char[]> buffer = NewLoadBuffer(c.memory, c.boxes);
  FinishOpen(c, buffer && LoadNamed(c, buffer.get()));
}

void SaveWorksheetCommand(const FileCommandContext& c) {
  if (c.ws.HasFileName) {
    SaveNamed(c);
    return;
  }
  std::string previousName = c.file.fileName;
  if (!AskWorksheetName(c, Untitled(), DialogStartDirectory(c))) return;
  SaveUnderChosenName(c, previousName, false);
}

void SaveWorksheetAsCommand(const FileCommandContext& c) {
  SaveAsAsked(c);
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
