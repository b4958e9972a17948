#include "setup/setup_window.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/canvas.h"
#include "platform/message_boxes.h"
#include "resources/setup/strings.h"
#include "setup/copy_progress.h"
#include "setup/destination.h"
#include "setup/manifest.h"
#include "setup/program_group.h"

namespace dl {

namespace rs = res::setup;

namespace {

constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr size_t kLongestCaption = 40;
constexpr size_t kLongestDescription = 34;

// Set by a termination signal while files are being copied.
volatile std::sig_atomic_t TerminationAsked = 0;

void AskTermination(int) {
  TerminationAsked = 1;
}

}  // namespace

bool StartSetup(Setup& setup) {
  setup.SetupProgramName = std::string(rs::String(rs::kProgramName));
  if (!setup.memory.available(kMemoryDirectories)) {
    setup.platform.window.destroy();
    return false;
  }
  setup.ScriptText.reset();
  std::string program = setup.platform.files.moduleFileName();
  size_t slash = program.find_last_of('/');
  setup.SetupDirectory = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
  std::string caption = std::string(rs::String(rs::kCaptionPrefix)) +
                        ReadScript(setup, kProgramSection, "progdesc", "", kLongestDescription);
  // The window's caption is Windows-1252, the script's UTF-8.
  setup.platform.window.setCaption(Utf8ToCp1252(Utf8Prefix(caption, kLongestCaption)));
  setup.platform.window.startTimer(kInstallTimer, kInstallDelayMs);
  return true;
}

void RunInstallation(Setup& setup) {
  // A script that cannot be installed is refused before anything is made.
  if (!CheckScript(setup)) return;
  if (!AskDestination(setup)) return;
  // The copy runs without the message loop, so the window is drawn afresh first where the
  // dialogs stood.
  setup.platform.window.repaintAll();
  if (!CopyFiles(setup)) {
    RecordCopiedFiles(setup);
    return;
  }
  FinishInstallation(setup);
}

void RecordCopiedFiles(Setup& setup) {
  if (!setup.CopiedFiles.empty()) WriteManifest(setup);
}

void FinishInstallation(Setup& setup) {
  bool grouped = ReadEditLevel(setup) == 0;
  bool made = !grouped || CreateProgramGroup(setup);
  // The record lists what was written, the menu files of a group only partly made included.
  WriteManifest(setup);
  if (!made) {
    ShowAlert(setup.platform.boxes, rs::Text(rs::kUnableToProvideGroup),
              rs::Text(rs::kGroupWithProgramItems), rs::Text(rs::kStartUsingRun));
    return;
  }
  // The closing word names the directory whole, which a line of a warning would cut, and the
  // menu group when one was made.
  std::string directory = setup.DestinationDirectory;
  if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  std::string text = std::string(rs::String(rs::kInstalledIn)) + "\r\n" + directory;
  if (grouped && ReadScriptCount(setup, kDefaultsSection, "no_items") > 0) {
    text += "\r\n" + std::string(rs::String(rs::kInMenuGroup)) +
            ReadScript(setup, kDefaultsSection, "group", "UNTITLED", 19);
  }
  // A command name that something else holds is left to it, and the user hears why the
  // command does not start the program.
  for (const MenuServiceReport& report : setup.ServiceReports) {
    if (report.kind == MenuServiceReport::Kind::CommandTaken) {
      text += "\r\n" + std::string(rs::String(rs::kCommandTaken)) + report.path;
    }
  }
  setup.platform.boxes.warning(text);
}

SetupWindowEvents::~SetupWindowEvents() {
  if (job_) std::signal(SIGTERM, SIG_DFL);
}

void SetupWindowEvents::onPaint() {
  Window& window = setup_.platform.window;
  Size client = window.clientSize();
  std::unique_ptr<Canvas> canvas = window.canvas();
  canvas->fillRect({0, 0, client.width, client.height}, Brush::solid(kCyan));
  canvas->setPen(Pen{PenStyle::Solid, 1, kBlack});
  canvas->moveTo(0, client.height - 1);
  canvas->lineTo(client.width - 1, client.height - 1);
  canvas->lineTo(client.width - 1, -1);
  canvas.reset();
  if (!setup_.ProgressName.empty()) ShowCopyProgress(setup_, setup_.ProgressName, false);
}

void SetupWindowEvents::onTimer(int id) {
  if (id == kCopyTimer) {
    copyTick();
    return;
  }
  if (id != kInstallTimer || installing_) return;
  Window& window = setup_.platform.window;
  window.stopTimer(kInstallTimer);
  installing_ = true;
  if (!CheckScript(setup_) || !AskDestination(setup_)) {
    window.destroy();
    return;
  }
  // The window is drawn afresh where the dialogs stood before the copy names its first file.
  window.repaintAll();
  job_ = std::make_unique<CopyJob>(setup_);
  if (!job_->start()) {
    job_.reset();
    window.destroy();
    return;
  }
  TerminationAsked = 0;
  std::signal(SIGTERM, AskTermination);
  startCopyTimer();
}

void SetupWindowEvents::startCopyTimer() {
  std::string tick = setup_.platform.files.environment(kCopyTickVariable);
  int milliseconds = tick.empty() ? 0 : std::max(0, std::atoi(tick.c_str()));
  setup_.platform.window.startTimer(kCopyTimer, milliseconds);
}

void SetupWindowEvents::copyTick() {
  Window& window = setup_.platform.window;
  if (!job_ || inTick_) return;
  // The timer waits while the tick runs: a message box of a failure runs the message loop.
  window.stopTimer(kCopyTimer);
  if (TerminationAsked) {
    stopCopy(false);
    return;
  }
  inTick_ = true;
  CopyJob::Step step = job_->step(kBlocksPerTick);
  inTick_ = false;
  if (step == CopyJob::Step::More) {
    startCopyTimer();
    return;
  }
  job_.reset();
  std::signal(SIGTERM, SIG_DFL);
  if (step == CopyJob::Step::Done) {
    FinishInstallation(setup_);
  } else {
    RecordCopiedFiles(setup_);
  }
  window.destroy();
}

void SetupWindowEvents::stopCopy(bool tell) {
  size_t copied = job_->filesCopied(), count = job_->fileCount();
  job_->stop();
  job_.reset();
  std::signal(SIGTERM, SIG_DFL);
  ShowCopyProgress(setup_, "", true);
  RecordCopiedFiles(setup_);
  if (tell) {
    char line[64];
    std::snprintf(line, sizeof line, rs::Text(rs::kFilesCopied), copied, count);
    ShowAlert(setup_.platform.boxes, rs::Text(rs::kInstallationStopped), line);
  }
  setup_.platform.window.destroy();
}

void SetupWindowEvents::onClose() {
  // While a dialog of the installation is up it decides; during the copy the user is asked
  // first; before and after the installation the window goes at once.
  if (!installing_) {
    setup_.platform.window.destroy();
    return;
  }
  if (!job_ || inTick_) return;
  Window& window = setup_.platform.window;
  window.stopTimer(kCopyTimer);
  if (setup_.platform.boxes.question(rs::String(rs::kStopQuestion), rs::String(rs::kQuestion),
                                     false)) {
    stopCopy(true);
  } else {
    startCopyTimer();
  }
}

}  // namespace dl
