#pragma once
// The installer's one window: its start-up, its painting, the progress band and the order of
// the installation steps, which start one second after the window is shown.
#include "setup/setup.h"

namespace dl {

// Sets up the program in its window: its name, the setup directory, the caption from the
// script, and the timer that starts the installation. True when the window can be shown; false
// when it was destroyed because the program could not start.
bool StartSetup(Setup& setup);
// The installation steps in order, each only after the one before succeeded: the destination,
// the copy, and the program group unless the desktop's restrictions forbid new groups.
void RunInstallation(Setup& setup);

// What the window's messages do: paint it, start the installation from the timer, and end
// the program once the installation is over or the window is closed.
class SetupWindowEvents : public WindowEvents {
 public:
  explicit SetupWindowEvents(Setup& setup) : setup_(setup) {}
  void onPaint() override;
  void onTimer(int id) override;
  void onClose() override;

 private:
  Setup& setup_;
  bool installing_ = false;
};

}  // namespace dl
