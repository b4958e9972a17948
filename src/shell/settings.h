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

class DialogHost;
class FileSystem;
class Help;
class Profile;

// The settings file: DUTYLOOM.ini in the configuration directory of files.
std::string SettingsFilePath(FileSystem& files);

// Where the settings are kept: the private-profile file and its path.
struct SettingsFile {
  Profile& profile;
  std::string path;
};

// Fills the settings from the file; missing or malformed values give the defaults.
void ReadSettings(Settings& settings, const SettingsFile& file);
// Writes both preferences; a failure is not reported.
void WriteSettings(const Settings& settings, const SettingsFile& file);
// Keeps directory as the last worksheet directory, in the settings and, when it changed, in
// the file; a failure to write is not reported.
void WriteLastWorksheetDirectory(Settings& settings, const SettingsFile& file,
                                 std::string_view directory);
// Runs the configuration dialog; true when it ended with OK (the settings were written).
bool EditSettings(Settings& settings, const SettingsFile& file, DialogHost& dialogs, Help& help);

}  // namespace dl
