#include "files/file_commands.h"

#include <cstring>
#include <string_view>

#include "display/reset_view.h"
#include "display/window_title.h"
#include "files/file_object.h"
#include "files/worksheet_file.h"
#include "model/dates.h"
#include "model/text.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

namespace {

// Asks for the name to save under, proposing the given one in the dialog that starts in
// directory; 0 when one was chosen (the worksheet then has it, and the caption shows it), 1
// when the dialog was cancelled.
int AskWorksheetName(App& app, const std::string& proposed, const std::string& directory) {
  FileObject& file = *app.WorksheetFile;
  PrepareWorksheetDialog(file, res::kWorksheetFilter, res::String(res::kSaveWorkSheetAs));
  file.dialogRecord.initialDirectory = directory;
  file.setFileName(proposed);
  if (file.chooseSaveName() != 0) return 1;
  app.ws.HasFileName = true;
  ShowWindowTitle(app);
  return 0;
}

void SaveUnderItsName(App& app) {
  if (SaveWorksheet(app) != 0) return;
  app.history.markSaved(app.ws);
  RememberWorksheetDirectory(app);
}

FileObject FreshFile(App& app) {
  return FileObject(app.platform.files, app.platform.boxes, &app.platform.chooser);
}

// Reads what the information dialog shows; false when the file cannot be read or is not a
// worksheet file (a failure to open or read has been reported by the file object).
bool ReadFileInfo(FileObject& file, FileInfoRecord& info) {
  if (file.open(FileOpenMode::ReadShared) != 0) return false;
  char h[kHeaderSize] = {};
  int got = file.read(h, kHeaderSize);
  if (got < 0) return false;
  int16_t version = ParseFileVersion(h);
  if (version == 0 || CheckFileHeader(h, got, version) != 0) return false;

  // Whatever the file does not hold stays blank.
  info.title.fill(' ');
  info.firstFooter.fill(' ');
  info.secondFooter.fill(' ');
  if (version < 200) {
    info.fieldSizeDigit = '1';
    std::memcpy(info.weeks.data(), " 5", 2);
    OldestStartDate(h, info.startDate.data());
    char oldTitle[kOldestTitleLength];
    std::memset(oldTitle, ' ', sizeof oldTitle);
    if (file.read(oldTitle, kOldestTitleLength) < 0) return false;
    std::memcpy(info.title.data() + 8, oldTitle, kOldestTitleLength);
    if (file.seek(oldest::kFooter, kSeekFromStart) < 0 ||
        file.read(info.firstFooter.data(), kFooterLength) < 0) {
      return false;
    }
  } else {
    info.fieldSizeDigit = h[header::kFieldSizeDigit];
    if (version < 400) {
      std::memcpy(info.weeks.data(), " 5", 2);
    } else {
      std::memcpy(info.weeks.data(), h + header::kWeeksText, 2);
    }
    std::memcpy(info.startDate.data(), h + header::kStartDate, 11);
    std::memcpy(info.title.data(), h + header::kTitle, kTitleLength);
    if (version < 400) {
      if (file.seek(kSecondLayoutFooter, kSeekFromStart) < 0 ||
          file.read(info.firstFooter.data(), kFooterLength) < 0) {
        return false;
      }
    } else {
      int names = LeadingNumber({h + header::kNameCountText, 3});
      if (file.seek(kHeaderSize + kNameEntrySize * names, kSeekFromStart) < 0 ||
          file.read(info.firstFooter.data(), 81) < 0 ||
          file.read(info.secondFooter.data(), 81) < 0) {
        return false;
      }
    }
  }
  info.weeks[2] = 0;
  info.startDate[11] = 0;
  info.title[kTitleLength] = 0;
  info.firstFooter[kFooterLength] = 0;
  info.secondFooter[kFooterLength] = 0;

  // The title without the spaces around it.
  char* title = info.title.data();
  std::string_view trimmed = TrimSpaces({title, std::strlen(title)});
  std::memmove(title, trimmed.data(), trimmed.size());
  title[trimmed.size()] = 0;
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

}  // namespace

int AskSaveChanges(App& app) {
  Worksheet& ws = app.ws;
  if (!ws.Altered) return 0;
  // Cancel goes back to the worksheet with nothing changed; the caller stops.
  MessageBoxes::Answer answer = app.platform.boxes.questionOrCancel(
      res::String(res::kWorksheetAltered), res::String(res::kQuestion), true);
  if (answer == MessageBoxes::Answer::Cancel) return 1;
  if (answer == MessageBoxes::Answer::No) return 0;
  if (!ws.HasFileName && AskWorksheetName(app, std::string(res::String(res::kUntitled)),
                                          DialogStartDirectory(app)) != 0) {
    return 1;
  }
  int result = SaveWorksheet(app);
  if (result == 0) {
    app.history.markSaved(ws);
    RememberWorksheetDirectory(app);
  }
  return result;
}

void DeleteWorksheetFile(App& app) {
  FileObject file = FreshFile(app);
  PrepareWorksheetDialog(file, res::kDeleteFilter, res::String(res::kDeleteWorkSheet));
  file.dialogRecord.initialDirectory = DialogStartDirectory(app);
  if (file.chooseOpenName() != 0) return;
  std::string question = std::string(res::String(res::kOkToDelete)) + file.fileName;
  if (app.platform.boxes.question(question.c_str(), res::String(res::kQuestion), false)) {
    app.platform.files.remove(file.fileName);
  }
}

void ShowFileInfo(App& app) {
  FileObject file = FreshFile(app);
  PrepareWorksheetDialog(file, res::kWorksheetFilter, res::String(res::kFileInfoTitle));
  file.dialogRecord.initialDirectory = DialogStartDirectory(app);
  if (file.chooseOpenName() != 0) return;
  FileInfoRecord info;
  info.bareName = file.bareName();
  if (!ReadFileInfo(file, info)) return;
  file.close();

  DialogTemplate dialog = res::FileInfoDialog();
  dialog.caption = info.bareName;
  FileInfoEvents events(info);
  app.platform.dialogs.runModal(dialog, events);
}

void NewWorksheetCommand(App& app) {
  if (app.view.BlockTagged) return;
  if (AskSaveChanges(app) != 0) return;
  ResetWorksheet(app.ws, app.view, app.platform.clock);
  app.ws.HasFileName = false;
  app.history.reset();
  ResetView(app.ws, app.view, app.history, app.platform.window, TitleFileName(app));
  app.damage.markWholeWindow(app.view);
}

namespace {

// What Open does once the load has run: a new worksheet after a failure, the selector and view
// at the start after a success, then the view reset and the whole window painted.
void FinishOpen(App& app, int loadResult) {
  if (loadResult != 0) {
    ResetWorksheet(app.ws, app.view, app.platform.clock);
    app.ws.HasFileName = false;
  } else {
    app.ws.HasFileName = true;
    RememberWorksheetDirectory(app);
    app.view.SelectorName = app.view.SelectorDay = 0;
    app.view.FirstVisibleName = app.view.FirstVisibleDay = 0;
  }
  // Loaded or new, the worksheet is another one: no step leads back to the old.
  app.history.reset();
  ResetView(app.ws, app.view, app.history, app.platform.window, TitleFileName(app));
  app.damage.markWholeWindow(app.view);
}

}  // namespace

void OpenWorksheetCommand(App& app) {
  if (app.view.BlockTagged) return;
  if (AskSaveChanges(app) != 0) return;
  FinishOpen(app, LoadWorksheet(app));
}

void OpenNamedWorksheet(App& app, const std::string& path) {
  app.WorksheetFile->setFileName(path);
  FinishOpen(app, ReadWorksheetFile(app));
}

void SaveWorksheetCommand(App& app) {
  if (!app.ws.HasFileName && AskWorksheetName(app, std::string(res::String(res::kUntitled)),
                                              DialogStartDirectory(app)) != 0) {
    return;
  }
  SaveUnderItsName(app);
}

void SaveWorksheetAsCommand(App& app) {
  Worksheet& ws = app.ws;
  bool hadName = ws.HasFileName;
  std::string directory = DialogStartDirectory(app);
  ws.HasFileName = false;
  std::string proposed =
      hadName == 1 ? app.WorksheetFile->fileName : std::string(res::String(res::kUntitled));
  if (AskWorksheetName(app, proposed, directory) != 0) {
    // A cancelled dialog leaves the worksheet with the name it had.
    ws.HasFileName = hadName;
    return;
  }
  SaveUnderItsName(app);
}

std::string DialogStartDirectory(App& app) {
  FileSystem& files = app.platform.files;
  if (app.ws.HasFileName) {
    std::string current = app.WorksheetFile->directoryName();
    if (files.isDirectory(current)) return current;
  }
  const std::string& last = app.settings.LastWorksheetDirectory;
  if (!last.empty() && files.isDirectory(last)) return last;
  return files.environment("HOME");
}

void RememberWorksheetDirectory(App& app) {
  std::string directory = app.WorksheetFile->directoryName();
  // Only a full path says where the file is whatever the working directory.
  if (directory.empty() || directory[0] != '/') return;
  WriteLastWorksheetDirectory(app, directory);
}

}  // namespace dl
