#pragma once
// The File menu's commands: the offer to save before a worksheet is thrown away, New, Open,
// Save, Save As, deleting a file and showing a file's settings without loading it.
#include <array>
#include <string>

namespace dl {

struct App;

// What the file information dialog shows of a worksheet file.
struct FileInfoRecord {
  std::string bareName;
  char fieldSizeDigit = '1';
  std::array<char, 3> weeks{};
  std::array<char, 12> startDate{};
  std::array<char, 61> title{};
  std::array<char, 81> firstFooter{};
  std::array<char, 81> secondFooter{};
};

// Offers to save an altered worksheet before it is discarded; 0 when the caller may go ahead,
// non-zero when the user cancelled the question or wanted the worksheet saved and that did not
// happen (the dialog was cancelled or the save failed), in which case the caller keeps it.
int AskSaveChanges(App& app);
// Lets the user pick a worksheet or template file and deletes it once the user agrees; the
// worksheet in memory is not touched.
void DeleteWorksheetFile(App& app);
// Lets the user pick a worksheet file and shows the format settings stored in it.
void ShowFileInfo(App& app);

// Starts a new worksheet, unless a block is tagged or the user wants the old one saved first
// and that does not happen.
void NewWorksheetCommand(App& app);
// Loads a worksheet the user picks; when none is loaded, a new worksheet takes the old one's
// place. Refused while a block is tagged.
void OpenWorksheetCommand(App& app);
// Saves the worksheet under its name, asking for one when it has none.
void SaveWorksheetCommand(App& app);
// Saves the worksheet under a name the user chooses, proposing its current one.
void SaveWorksheetAsCommand(App& app);

// The directory every file dialog starts in: the current worksheet's; without one, that of the
// last worksheet opened or saved, as the settings keep it; else the user's home directory. A
// directory that is gone is passed over.
std::string DialogStartDirectory(App& app);
// Keeps the directory of the worksheet's file, just opened or saved, for the file dialogs of
// this and later runs.
void RememberWorksheetDirectory(App& app);

}  // namespace dl
