#pragma once
// The File menu's commands and their dialogs: the offer to save before a worksheet is thrown
// away, New, Open, Save, Save As, deleting a file and showing a file's settings without loading
// it.
#include <functional>
#include <string>
#include <string_view>

#include "files/file_object.h"
#include "files/worksheet_lock.h"
#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/clock.h"
#include "platform/dialog_host.h"
#include "platform/file_chooser.h"
#include "platform/file_system.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"

namespace dl {

// What a File command touches: the worksheet, its file, its view and its edit history, the
// host's services, and the main window's part when the worksheet gets a name or is replaced.
struct FileCommandContext {
  Worksheet& ws;
  View& view;
  EditHistory& history;
  FileObject& file;
  // The lock of the worksheet's file and what is known of the file since it was opened or saved.
  WorksheetLock& lock;
  FileSystem& files;
  MessageBoxes& boxes;
  FileChooser& chooser;
  DialogHost& dialogs;
  Clock& clock;
  const Memory& memory;
  // The directory of the last worksheet opened or saved, as the settings keep it.
  const std::string& lastDirectory;
  // Keeps the directory of a worksheet just opened or saved for the file dialogs of this and
  // later runs.
  std::function<void(std::string_view directory)> rememberDirectory;
  // Shows the worksheet's new file name in the main window's caption.
  std::function<void()> showFileName;
  // Puts the main window's view in order for a new or loaded worksheet and paints it whole.
  std::function<void()> showOtherWorksheet;
};

// Offers to save an altered worksheet before it is discarded; true when the caller may go
// ahead, false when the user cancelled the question or wanted the worksheet saved and that did
// not happen (the dialog was cancelled or the save failed), in which case the caller keeps it.
bool AskSaveChanges(const FileCommandContext& c);
// Lets the user pick a worksheet or template file and deletes it once the user agrees; the
// worksheet in memory is not touched.
void DeleteWorksheetFile(const FileCommandContext& c);
// Lets the user pick a worksheet file and shows the format settings stored in it.
void ShowFileInfo(const FileCommandContext& c);

// Asks for a file with the open dialog, claims its lock and loads it into the worksheet; true when
// loaded, false when nothing was loaded (cancelled, or a failure that has been reported). After a
// failure the worksheet is consistent but not usable, and the caller starts a new one.
bool LoadWorksheet(const FileCommandContext& c);

// Starts a new worksheet, unless a block is tagged or the user wants the old one saved first
// and that does not happen.
void NewWorksheetCommand(const FileCommandContext& c);
// Loads a worksheet the user picks; when none is loaded, a new worksheet takes the old one's
// place. Refused while a block is tagged.
void OpenWorksheetCommand(const FileCommandContext& c);
// Loads the worksheet file at a full path as Open loads a chosen one: when it does not load, a
// new worksheet takes the old one's place. The program's command line uses it.
void OpenNamedWorksheet(const FileCommandContext& c, const std::string& path);
// Saves the worksheet under its name, asking for one when it has none. A worksheet opened
// read-only is not saved under its name, and one whose file another program wrote since it was
// opened or saved is saved over it only when the user agrees.
void SaveWorksheetCommand(const FileCommandContext& c);
// Saves the worksheet under a name the user chooses, proposing its current one; the lock moves to
// the new name.
void SaveWorksheetAsCommand(const FileCommandContext& c);

// The directory every file dialog starts in: the current worksheet's; without one, that of the
// last worksheet opened or saved, as the settings keep it; else the user's home directory. A
// directory that is gone is passed over.
std::string DialogStartDirectory(const FileCommandContext& c);

}  // namespace dl
