/*
 * Keeps the program's settings in an ini file, in one section named after the program.
 * ReadSettings fills a Settings from it, and EditSettings lets a dialog change the selector's
 * movement and the macro rows, writing both after OK. The last worksheet directory takes its own
 * path: it is stored as soon as it changes, without the dialog.
 */
#include "shell/settings.h"

#include <string>

#include "model/text.h"
#include "model/view.h"
#include "platform/dialog_host.h"
#include "platform/file_system.h"
#include "platform/help.h"
#include "platform/profile.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

// The longest directory the settings keep: the longest path the host takes.
constexpr size_t kMaxDirectoryLength = 4096;

}  // namespace

std::string SettingsFilePath(FileSystem& files) {
  return files.configDirectory() + "/" + std::string(res::String(res::kProgramName)) + ".ini";
}

void ReadSettings(Settings& settings, const SettingsFile& file) {
  const std::string& path = file.path;
  std::string_view section = res::String(res::kProgramName);
  Profile& profile = file.profile;

  int rows =
      LeadingNumber(profile.readString(path, section, res::String(res::kNoMacroRowsKey), "", 5));
  // Only 1 and 2 are accepted: 2 stays 2, while 0, -1 and 7 all become 1.
  settings.MacroRowsOnScreen = static_cast<int16_t>(rows <= 0 || rows > 2 ? 1 : rows);

  int move =
      LeadingNumber(profile.readString(path, section, res::String(res::kSltAutoMoveKey), "", 5));
  // Taken as it stands, without a range check; the dialog looks only at the direction bits.
  settings.SelectorAutoMove = static_cast<int16_t>(move);

  settings.LastWorksheetDirectory = profile.readString(
      path, section, res::String(res::kLastWorksheetDirKey), "", kMaxDirectoryLength);
}

// The last worksheet directory is left out, since WriteLastWorksheetDirectory stores it.
void WriteSettings(const Settings& settings, const SettingsFile& file) {
  std::string_view section = res::String(res::kProgramName);
  file.profile.writeString(file.path, section, res::String(res::kNoMacroRowsKey),
                           std::to_string(settings.MacroRowsOnScreen));
  file.profile.writeString(file.path, section, res::String(res::kSltAutoMoveKey),
                           std::to_string(settings.SelectorAutoMove));
}

void WriteLastWorksheetDirectory(Settings& settings, const SettingsFile& file,
                                 std::string_view directory) {
  // An empty or overlong directory leaves the remembered one in place, and an unchanged one saves
  // a write to the file.
  if (directory.empty() || directory.size() > kMaxDirectoryLength ||
      directory == settings.LastWorksheetDirectory) {
    return;
  }
  settings.LastWorksheetDirectory = std::string(directory);
  file.profile.writeString(file.path, res::String(res::kProgramName),
                           res::String(res::kLastWorksheetDirKey), directory);
}

namespace {

class ConfigDialogEvents : public DialogEvents {
 public:
  ConfigDialogEvents(Settings& settings, Help& help) : settings_(settings), help_(help) {}

  void onInit(Dialog& d) override {
    int move = settings_.SelectorAutoMove;
    // One bit of a pair is enough to count for its axis, so a value with a single direction shows
    // as the whole axis, and OK then stores both directions.
    bool vertical = move & (kMoveUp | kMoveDown);
    bool horizontal = move & (kMoveLeft | kMoveRight);
    int checked = vertical && horizontal ? res::kCfgMoveBoth
                  : vertical             ? res::kCfgMoveVertical
                  : horizontal           ? res::kCfgMoveHorizontal
                                         : res::kCfgMoveNone;
    d.setChecked(checked, true);
    if (settings_.MacroRowsOnScreen == 1) d.setChecked(res::kCfgOneRow, true);
    if (settings_.MacroRowsOnScreen == 2) d.setChecked(res::kCfgTwoRows, true);
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdOk: {
        // Each axis has two bits: 3 for horizontal, 12 for vertical, and 3 + 12 = 15 for both.
        // With no button checked the value stays 0, as for none.
        int16_t move = 0;
        if (d.isChecked(res::kCfgMoveNone)) {
          move = 0;
        } else if (d.isChecked(res::kCfgMoveHorizontal)) {
          move = 3;
        } else if (d.isChecked(res::kCfgMoveVertical)) {
          move = 12;
        } else if (d.isChecked(res::kCfgMoveBoth)) {
          move = 15;
        }
        settings_.SelectorAutoMove = move;
        // Whatever is checked, the result is 1 or 2, the range ReadSettings accepts.
        settings_.MacroRowsOnScreen = d.isChecked(res::kCfgTwoRows) ? 2 : 1;
        // EditSettings takes 1 for OK. The settings are changed before the dialog ends, so they
        // are ready to be written when runModal returns.
        d.end(1);
        break;
      }
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kCfgHelp:
        help_.open(res::kHelpConfiguration);
        break;
      default:
        break;
    }
  }

 private:
  Settings& settings_;
  Help& help_;
};

}  // namespace

bool EditSettings(Settings& settings, const SettingsFile& file, DialogHost& dialogs, Help& help) {
  // The dialog works on the caller's Settings directly, not on a copy; Cancel leaves them alone
  // because only OK assigns to them.
  ConfigDialogEvents events(settings, help);
  int result = dialogs.runModal(res::ConfigDialog(), events);
  if (result == 1) {
    WriteSettings(settings, file);
    return true;
  }
  return false;
}

}  // namespace dl
