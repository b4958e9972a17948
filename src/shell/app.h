#pragma once
// Everything one running scheduler owns: the platform services it talks to, the worksheet, the
// view and the settings. Tests build a fresh App over fakes.
#include <functional>
#include <optional>
#include <string>

#include "display/accessible_grid.h"
#include "display/accessible_teller.h"
#include "display/button_3d.h"
#include "display/damage.h"
#include "display/window_title.h"
#include "editing/in_place_input.h"
#include "files/file_object.h"
#include "files/worksheet_lock.h"
#include "loading/loading.h"
#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "personnel/personnel_state.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/dialog_host.h"
#include "platform/file_chooser.h"
#include "platform/file_system.h"
#include "platform/help.h"
#include "platform/http.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/printing.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "resources/dutyloom/strings.h"
#include "shell/settings.h"
#include "shifts/shift_windows.h"

namespace dl {

// The services of the host, each owned elsewhere and outliving the App.
struct Platform {
  Window& window;
  DialogHost& dialogs;
  MessageBoxes& boxes;
  FileSystem& files;
  Profile& profile;
  Clock& clock;
  Help& help;
  FileChooser& chooser;
  Printing& printing;
  Clipboard& clipboard;
  // The transport to calendar servers; null where the host offers none.
  Http* http = nullptr;
};

struct App;

// Opens the in-place editor over the main window once the screen shows what the event spoiled
// before it.
class MainWindowInput : public InPlaceInputHost {
 public:
  explicit MainWindowInput(App& app) : app_(app) {}
  int16_t runInput(int16_t kind, char firstCharacter, int16_t limit,
                   const InPlaceCallbacks& callbacks) override;

 private:
  App& app_;
};

struct App {
  explicit App(const Platform& p) : platform(p), lock(p.files), input(*this) {
    history.memoryAvailable = [this] { return memory.available(kMemoryHistory); };
  }
  // The window outlives the App, and must not read the worksheet once the App is gone.
  ~App() {
    if (Accessibility* channel = platform.window.accessibility()) channel->setContent(nullptr);
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Platform platform;
  Worksheet ws;
  View view;
  Settings settings;
  Loading loading;
  // Every change of the worksheet since it was made new or loaded, for undo and redo.
  EditHistory history;
  Personnel personnel;
  // The file object and the main window's buttons, obtained by start-up stages 0 and 10.
  std::unique_ptr<FileObject> WorksheetFile;
  std::unique_ptr<ButtonArray> Buttons;
  // The lock of the worksheet's file, removed when the worksheet is closed or the App ends.
  WorksheetLock lock;

  // What the event being handled spoiled on the main window, painted when it is over.
  Damage damage;
  // The main window as assistive technology reads it, made once the worksheet stands, and what
  // was last told of it.
  std::unique_ptr<MainWindowContent> accessibleContent;
  AccessibleTeller accessibleTeller;
  // The Hours and Check Roster windows, made when the first of them opens.
  std::unique_ptr<ShiftWindows> shiftWindows;
  // How many commands or in-place editors are running over the main window now; the windows
  // beside it stay usable meanwhile, but must not move the selector under them.
  int busy = 0;
  MainWindowInput input;

  // Says whether a request for memory may succeed; tests make a chosen request fail.
  Memory memory;
  // Told of every start-up stage FreeWorksheet releases, in the order of release.
  std::function<void(int stage)> stageReleased = [](int) {};
  // Told of every mask the main window paints, before it paints it.
  std::function<void(unsigned mask)> repainted = [](unsigned) {};
};

// The file name the caption shows: the bare name of the worksheet's file, marked when it was
// opened read-only, none while it has no file name.
inline std::optional<std::string> TitleFileName(const App& app) {
  if (!app.ws.HasFileName || !app.WorksheetFile) return std::nullopt;
  std::string name = app.WorksheetFile->bareName();
  if (app.lock.readOnly() && app.lock.covers(app.WorksheetFile->fileName)) {
    name += " " + std::string(res::String(res::kLockReadOnlyCaption));
  }
  return name;
}

// The settings file of the App's host.
inline SettingsFile SettingsFileOf(App& app) {
  return SettingsFile{app.platform.profile, SettingsFilePath(app.platform.files)};
}

// Shows the caption for the worksheet's file name.
inline void ShowWindowTitle(App& app) {
  UpdateWindowTitle(app.platform.window, TitleFileName(app), true);
}

}  // namespace dl
