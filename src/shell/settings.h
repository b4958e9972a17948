#pragma once
// The two preferences kept in the settings file, the directory the file dialogs come back to,
// and the configuration dialog that edits the preferences.
#include <cstdint>
#include <string>
#include <string_view>

namespace dl {

struct Settings {
  int16_t MacroRowsOnScreen = 1;
  int16_t SelectorAutoMove = 0;
  // The directory of the last worksheet opened or saved; empty when there was none.
  std::string LastWorksheetDirectory;
};

struct App;
class FileSystem;

// The settings file: DUTYLOOM.ini in the per-user configuration directory.
std::string SettingsFilePath(App& app);
// The settings file in the configuration directory of files.
std::string SettingsFilePath(FileSystem& files);
// Fills the settings from the file; missing or malformed values give the defaults.
void ReadSettings(App& app);
// Writes both preferences; a failure is not reported.
void WriteSettings(App& app);
// Keeps directory as the last worksheet directory, in the settings and, when it changed, in
// the file; a failure to write is not reported.
void WriteLastWorksheetDirectory(App& app, std::string_view directory);
// Runs the configuration dialog; true when it ended with OK (the settings were written).
bool EditSettings(App& app);

}  // namespace dl
