#pragma once
// The installer's one window: its start-up, its painting, the progress band and the order of
// the installation steps, which start one second after the window is shown.
#include <memory>

#include "setup/copy_files.h"
#include "setup/setup.h"

namespace dl {

// The timer that copies the next blocks while the message loop runs between them.
constexpr int kCopyTimer = 2;
// How many blocks one tick of the copy timer copies.
constexpr int kBlocksPerTick = 64;
// The environment variable that slows the copy for tests: the milliseconds between ticks.
inline constexpr const char* kCopyTickVariable = "DUTYLOOM_SETUP_TICK_MS";

// Sets up the program in its window: its name, the setup directory, the caption from the
// script, and the timer that starts the installation. True when the window can be shown; false
// when it was destroyed because the program could not start.
bool StartSetup(Setup& setup);
// The installation steps in order, each only after the one before succeeded: the check of the
// script, the destination, the copy, and the program group unless the desktop's restrictions
// forbid new groups. The window runs the same steps with the copy spread over its timer.
void RunInstallation(Setup& setup);
// The steps after the copy: the program group unless the desktop forbids new groups, the record
// of what was written, and the message when the group could not be made, or else the closing
// message of where the program is.
void FinishInstallation(Setup& setup);
// Writes the record of the files a copy that did not finish put in the destination, when it
// put any there, so that they can be removed with the rest.
void RecordCopiedFiles(Setup& setup);

// What the window's messages do: paint it, start the installation from the timer, copy a few
// blocks at each tick of the copy timer, ask before a close stops the copy, and end the program
// once the installation is over or the window is closed. A termination signal during the copy
// stops it at the next tick, so that no temporary file is left.
class SetupWindowEvents : public WindowEvents {
 public:
  explicit SetupWindowEvents(Setup& setup) : setup_(setup) {}
  ~SetupWindowEvents() override;
  void onPaint() override;
  void onTimer(int id) override;
  void onClose() override;

 private:
  void copyTick();
  void startCopyTimer();
  // Stops the copy with a message of what was copied, and ends the program.
  void stopCopy(bool tell);

  Setup& setup_;
  bool installing_ = false;
  // Set while a tick runs, whose messages run the message loop again.
  bool inTick_ = false;
  std::unique_ptr<CopyJob> job_;
};

}  // namespace dl
