#include "shell/settings.h"

#include <string>

#include "model/text.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

namespace {

// The longest directory the settings keep: the longest path the host takes.
constexpr size_t kMaxDirectoryLength = 4096;

}  // namespace

std::string SettingsFilePath(FileSystem& files) {
  return files.configDirectory() + "/" + std::string(res::String(res::kProgramName)) + ".ini";
}

std::string SettingsFilePath(App& app) {
  return SettingsFilePath(app.platform.files);
}

void ReadSettings(App& app) {
  std::string path = SettingsFilePath(app);
  std::string_view section = res::String(res::kProgramName);
  Profile& profile = app.platform.profile;

  int rows =
      LeadingNumber(profile.readString(path, section, res::String(res::kNoMacroRowsKey), "", 5));
  app.settings.MacroRowsOnScreen = static_cast<int16_t>(rows <= 0 || rows > 2 ? 1 : rows);

  int move =
      LeadingNumber(profile.readString(path, section, res::String(res::kSltAutoMoveKey), "", 5));
  app.settings.SelectorAutoMove = static_cast<int16_t>(move);

  app.settings.LastWorksheetDirectory = profile.readString(
      path, section, res::String(res::kLastWorksheetDirKey), "", kMaxDirectoryLength);
}

void WriteSettings(App& app) {
  std::string path = SettingsFilePath(app);
  std::string_view section = res::String(res::kProgramName);
  Profile& profile = app.platform.profile;
  profile.writeString(path, section, res::String(res::kNoMacroRowsKey),
                      std::to_string(app.settings.MacroRowsOnScreen));
  profile.writeString(path, section, res::String(res::kSltAutoMoveKey),
                      std::to_string(app.settings.SelectorAutoMove));
}

void WriteLastWorksheetDirectory(App& app, std::string_view directory) {
  if (directory.empty() || directory.size() > kMaxDirectoryLength ||
      directory == app.settings.LastWorksheetDirectory) {
    return;
  }
  app.settings.LastWorksheetDirectory = std::string(directory);
  app.platform.profile.writeString(SettingsFilePath(app), res::String(res::kProgramName),
                                   res::String(res::kLastWorksheetDirKey), directory);
}

namespace {

class ConfigDialogEvents : public DialogEvents {
 public:
  explicit ConfigDialogEvents(App& app) : app_(app) {}

  void onInit(Dialog& d) override {
    int move = app_.settings.SelectorAutoMove;
    bool vertical = move & (kMoveUp | kMoveDown);
    bool horizontal = move & (kMoveLeft | kMoveRight);
    int checked = vertical && horizontal ? res::kCfgMoveBoth
                  : vertical             ? res::kCfgMoveVertical
                  : horizontal           ? res::kCfgMoveHorizontal
                                         : res::kCfgMoveNone;
    d.setChecked(checked, true);
    if (app_.settings.MacroRowsOnScreen == 1) d.setChecked(res::kCfgOneRow, true);
    if (app_.settings.MacroRowsOnScreen == 2) d.setChecked(res::kCfgTwoRows, true);
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdOk: {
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
        app_.settings.SelectorAutoMove = move;
        app_.settings.MacroRowsOnScreen = d.isChecked(res::kCfgTwoRows) ? 2 : 1;
        d.end(1);
        break;
      }
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kCfgHelp:
        app_.platform.help.open(res::kHelpConfiguration);
        break;
      default:
        break;
    }
  }

 private:
  App& app_;
};

}  // namespace

bool EditSettings(App& app) {
  ConfigDialogEvents events(app);
  int result = app.platform.dialogs.runModal(res::ConfigDialog(), events);
  if (result == 1) {
    WriteSettings(app);
    return true;
  }
  return false;
}

}  // namespace dl
