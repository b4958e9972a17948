#pragma once
// The two preferences kept in the settings file, and the configuration dialog that edits them.
#include <cstdint>
#include <string>

namespace dl {

struct Settings {
  int16_t MacroRowsOnScreen = 1;
  int16_t SelectorAutoMove = 0;
};

struct App;

// The settings file: DUTYLOOM.ini in the per-user configuration directory.
std::string SettingsFilePath(App& app);
// Fills the settings from the file; missing or malformed values give the defaults.
void ReadSettings(App& app);
// Writes both settings; a failure is not reported.
void WriteSettings(App& app);
// Runs the configuration dialog; 1 when it ended with OK (the settings were written), else 0.
int EditSettings(App& app);

}  // namespace dl
