#pragma once
// Fakes of every platform service, so that the system runs in tests with no display, no disk
// and a fixed clock. FakePlatform bundles one of each.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dialog_host.h"
#include "platform/file_chooser.h"
#include "platform/file_system.h"
#include "platform/help.h"
#include "platform/message_boxes.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "shell/app.h"
#include "support/fake_accessibility.h"
#include "support/fake_clock.h"
#include "support/recording_canvas.h"

namespace dl::test {

class FakeWindow : public Window {
 public:
  void setEventSink(WindowEvents* events) override { sink = events; }
  Size clientSize() override { return size; }
  std::unique_ptr<Canvas> canvas() override;
  void setCaption(std::string_view text) override { caption = std::string(text); }
  void setScrollRange(ScrollBar bar, int minimum, int maximum, bool redraw) override;
  void setScrollPosition(ScrollBar bar, int position, bool redraw) override;
  void setMenuItemEnabled(int id, bool enabled) override { menuEnabled[id] = enabled; }
  void startTimer(int id, int milliseconds) override { timers[id] = milliseconds; }
  void stopTimer(int id) override { timers.erase(id); }
  bool isKeyDown(Key key) override { return keysDown.count(key) != 0; }
  Point clientToScreen(Point client) override {
    return {client.x + screenOrigin.x, client.y + screenOrigin.y};
  }
  void repaintAll() override {
    ++fullRepaints;
    if (sink) sink->onPaint();
  }
  void showMaximized() override { maximized = true; }
  void destroy() override;
  Rect frameRect() override { return frame; }
  void setEnabled(bool on) override {
    enabled = on;
    enableHistory.push_back(on);
  }
  Accessibility* accessibility() override { return channel; }

  bool isEnabled(int id) const {
    auto it = menuEnabled.find(id);
    return it == menuEnabled.end() || it->second;
  }

  WindowEvents* sink = nullptr;
  Size size{1024, 700};
  Point screenOrigin{4, 42};
  std::string caption;
  std::map<int, bool> menuEnabled;
  std::map<int, int> timers;
  std::set<Key> keysDown;
  struct ScrollState {
    int minimum = 0, maximum = 0, position = 0;
  };
  ScrollState horizontal, vertical;
  int fullRepaints = 0;
  bool maximized = false;
  bool destroyed = false;
  Rect frame{0, 0, 1032, 768};
  bool enabled = true;
  std::vector<bool> enableHistory;
  // Every canvas handed out draws into this log unless a test supplies its own canvases.
  DrawLog drawLog;
  std::function<std::unique_ptr<Canvas>()> canvasFactory;
  // What the window told assistive technology; nothing listens unless a test says so.
  FakeAccessibility accessible;
  // The channel the window hands out: the recording one unless a test brings another.
  Accessibility* channel = &accessible;
};

// The state of one control of a fake dialog.
struct FakeControl {
  ControlKind kind = ControlKind::TextLeft;
  std::string text;
  int limit = 0;
  bool checked = false;
  bool enabled = true;
  int group = 0;
  int scrollMin = 0, scrollMax = 0, scrollPos = 0;
  Rect geometry;
  int selectionStart = 0, selectionEnd = 0;
  bool upperCase = false;
  bool readOnly = false;
  // A list's rows, which of them are grey, and its selected row (-1 for none).
  std::vector<std::string> items;
  std::vector<bool> greyed;
  int selected = -1;
};

class FakeDialog : public FloatingDialog {
 public:
  explicit FakeDialog(const DialogTemplate& t);
  void setCaption(std::string_view text) override { caption = std::string(text); }
  void setText(int id, std::string_view text) override;
  std::string text(int id) override { return control(id).text; }
  void setTextLimit(int id, int characters) override { control(id).limit = characters; }
  void setChecked(int id, bool checked) override;
  bool isChecked(int id) override { return control(id).checked; }
  void setEnabled(int id, bool enabled) override { control(id).enabled = enabled; }
  void setFocus(int id) override { focus = id; }
  void setSelection(int id, int start, int end) override;
  void setScrollRange(int id, int minimum, int maximum) override;
  void setScrollPosition(int id, int position) override { control(id).scrollPos = position; }
  void setMenuItemEnabled(int id, bool enabled) override { menuEnabled[id] = enabled; }
  void setListItems(int id, const std::vector<std::string>& items) override;
  void setListSelection(int id, int index) override { control(id).selected = index; }
  int listSelection(int id) override { return control(id).selected; }
  void setListRowGreyed(int id, int index, bool greyed) override;
  void setGeometry(const Rect& r) override { geometry = r; }
  void setControlGeometry(int id, const Rect& r) override { control(id).geometry = r; }
  Size clientSize() override { return size; }
  Point clientToScreen(Point client) override {
    return {client.x + geometry.left, client.y + geometry.top};
  }
  std::unique_ptr<Canvas> canvas() override;
  void repaintAll() override;
  bool isKeyDown(Key key) override { return keysDown.count(key) != 0; }
  void end(int r) override {
    ended = true;
    result = r;
  }
  Rect frameRect() override { return geometry; }
  void moveFrame(Point p) override {
    geometry = {p.x, p.y, p.x + geometry.width(), p.y + geometry.height()};
    ++moves;
  }
  void show() override {
    shownAt = geometry;
    visible = true;
  }
  Accessibility* accessibility() override { return &accessible; }

  // What a user does: clicking a radio button checks it and clears the rest of its group;
  // typing replaces an edit field's text within its limit, in capitals where the field says so.
  void click(int id);
  void type(int id, std::string_view text);
  // Selects a row of a list, as the arrow keys or a click do, and reports it.
  void choose(int id, int row);
  // Double-clicks a row of a list: selects it, reports the selection, then the double click.
  void activate(int id, int row);
  FakeControl& control(int id);

  const DialogTemplate& tmpl;
  DialogEvents* events = nullptr;
  std::string caption;
  std::map<int, FakeControl> controls;
  std::map<int, bool> menuEnabled;
  std::set<Key> keysDown;
  int focus = 0;
  Rect geometry;
  Size size{600, 400};
  bool ended = false;
  int result = 0;
  int paints = 0;
  int moves = 0;
  bool visible = false;
  Rect shownAt;  // where the dialog first appeared
  DrawLog drawLog;
  // What the dialog told assistive technology; nothing listens unless a script says so.
  FakeAccessibility accessible;
  std::function<std::unique_ptr<Canvas>()> canvasFactory;
};

// Runs dialogs by script: each runModal takes the next script in line (or the default, which
// initialises the dialog and cancels it) and returns the result the dialog ended with.
class FakeDialogHost : public DialogHost {
 public:
  using Script = std::function<void(FakeDialog&, DialogEvents&)>;
  int runModal(const DialogTemplate& dialog, DialogEvents& events) override;
  std::unique_ptr<Dialog> openModeless(const DialogTemplate& dialog, DialogEvents& events) override;
  void processPendingMessages() override {
    ++pumps;
    if (onPump) onPump();
  }
  // Hidden dialogs come with a frame of this size at the screen's corner.
  std::unique_ptr<FloatingDialog> openModelessHidden(const DialogTemplate& dialog,
                                                     DialogEvents& events) override;

  void expect(Script script) { scripts.push_back(std::move(script)); }

  std::deque<Script> scripts;
  std::vector<std::string> shown;  // template names in the order they ran
  int pumps = 0;
  // Runs on every pump, as a user acting while a long job goes on.
  std::function<void()> onPump;
  // The modeless dialogs open now, newest last.
  std::vector<FakeDialog*> modeless;
  Size hiddenFrameSize{240, 110};
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  void warning(std::string_view text) override { warnings.emplace_back(text); }
  bool question(std::string_view text, std::string_view caption, bool yesIsDefault) override;
  Answer questionOrCancel(std::string_view text, std::string_view caption,
                          bool yesIsDefault) override;
  // Takes its answer from choices (Cancel when none is left) and records the buttons' words.
  Answer questionWithButtons(std::string_view text, std::string_view caption, std::string_view yes,
                             std::string_view no, std::string_view cancel) override;

  std::vector<std::string> warnings;
  struct Asked {
    std::string text, caption;
    bool yesIsDefault;
    bool withCancel = false;
    std::vector<std::string> buttons;  // the words of a question's own buttons
  };
  std::vector<Asked> questions;
  std::deque<bool> answers;  // empty: No, as a user pressing Enter on a No default would
  // Answers to the questions that offer Cancel; when empty they take Yes or No from answers.
  std::deque<Answer> choices;
};

class FakeHelp : public Help {
 public:
  void open(int context) override { opened.push_back(context); }
  std::vector<int> opened;
};

// Answers file dialogs by script: each dialog takes the next answer in line (a path, or nothing
// for a cancelled dialog; no answer left also cancels) and adds the default extension to it as a
// real dialog adds it to a typed name.
class FakeFileChooser : public FileChooser {
 public:
  std::optional<std::string> chooseOpen(const FileChooserRequest& request) override;
  std::optional<std::string> chooseSave(const FileChooserRequest& request) override;

  struct Asked {
    bool save;
    FileChooserRequest request;
  };
  std::vector<Asked> asked;
  std::deque<std::optional<std::string>> answers;

 private:
  std::optional<std::string> answer(bool save, const FileChooserRequest& request);
};

// A settings store in memory with case-insensitive sections and keys.
class FakeProfile : public Profile {
 public:
  std::string readString(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view fallback, size_t maxLength) override;
  bool writeString(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) override;
  // The section's "key=value" lines with the keys in lower case, as the store keeps them.
  std::vector<std::string> readSection(const std::string& path, std::string_view section) override;
  bool removeKey(const std::string& path, std::string_view section, std::string_view key) override;
  static std::string keyOf(const std::string& path, std::string_view section, std::string_view key);
  std::map<std::string, std::string> values;
  bool failWrites = false;
};

}  // namespace dl::test

#include "support/fake_clipboard.h"
#include "support/fake_file_system.h"
#include "support/fake_printing.h"

namespace dl::test {

// One of each fake, wired into a Platform.
struct FakePlatform {
  FakeWindow window;
  FakeDialogHost dialogs;
  FakeMessageBoxes boxes;
  FakeFileSystem files;
  FakeProfile profile;
  FakeClock clock;
  FakeHelp help;
  FakeFileChooser chooser;
  FakePrinting printing;
  FakeClipboard clipboard;
  Platform platform() {
    return Platform{window, dialogs, boxes,   files,    profile,
                    clock,  help,    chooser, printing, clipboard};
  }
};

// A started scheduler over fakes: the worksheet is allocated and reset, as after start-up.
struct StartedApp {
  StartedApp();
  ~StartedApp();
  FakePlatform fakes;
  App app;
};

}  // namespace dl::test
