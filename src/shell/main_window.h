#pragma once
// Start-up, the main window's message routing and shutdown.
#include <optional>
#include <string>
#include <string_view>

#include "platform/window.h"
#include "shell/paint_step.h"

namespace dl {

struct App;

constexpr int kStartupTimer = 1;

// Runs the start-up of the main window that exists: grays the edit items, starts the About
// timer, checks the clock, builds the worksheet. 0 on success; 1 when the program must end
// (the message has been shown and the window destroyed).
int StartMainWindow(App& app);
// Loads the worksheet file the command line names (a full path) into the shown window, as Open
// loads a chosen one. The About box's second starts once the load is over, so that the box
// never opens over a message about the file.
void OpenStartupFile(App& app, const std::string& path);

// The end of every event that may change the worksheet: paints what it spoiled, shows whether
// there is anything to undo or redo, and brings the Hours and Check Roster windows up to date.
void FinishEvent(App& app);

// Routes the main window's messages to the parts of the program that handle them.
class MainWindowEvents : public WindowEvents {
 public:
  explicit MainWindowEvents(App& app) : app_(app) {}
  void onPaint() override;
  void onCommand(int id) override;
  void onKey(Key key, bool down, bool altHeld) override;
  void onCharacter(int code) override;
  void onScroll(ScrollBar bar, ScrollCode code, int position) override;
  void onMouseMove(Point p, Modifiers m) override;
  void onButtonDown(Point p, Modifiers m) override;
  void onButtonUp(Point p, Modifiers m) override;
  void onDoubleClick(Point p, Modifiers m) override;
  void onRightButtonUp(Point p, Modifiers m) override;
  void onTimer(int id) override;
  void onClose() override;
  void onDestroy() override;

 private:
  bool gridVisible() const;
  App& app_;
};

}  // namespace dl
