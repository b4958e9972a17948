#include "setup/setup_window.h"

#include "platform/canvas.h"
#include "platform/message_boxes.h"
#include "resources/setup/strings.h"
#include "setup/copy_files.h"
#include "setup/destination.h"
#include "setup/program_group.h"

namespace dl {

namespace rs = res::setup;

namespace {

constexpr Colour kCyan = Rgb(0, 255, 255);
constexpr size_t kLongestCaption = 40;
constexpr size_t kLongestDescription = 34;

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
  if (!CopyFiles(setup)) return;
  if (ReadEditLevel(setup) > 0) return;
  if (!CreateProgramGroup(setup)) {
    ShowAlert(setup.platform.boxes, rs::Text(rs::kUnableToProvideGroup),
              rs::Text(rs::kGroupWithProgramItems), rs::Text(rs::kStartUsingRun));
  }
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
}

void SetupWindowEvents::onTimer(int id) {
  if (id != kInstallTimer || installing_) return;
  setup_.platform.window.stopTimer(kInstallTimer);
  installing_ = true;
  RunInstallation(setup_);
  setup_.platform.window.destroy();
}

void SetupWindowEvents::onClose() {
  // While the installation runs its own dialogs decide; afterwards the window goes at once.
  if (!installing_) setup_.platform.window.destroy();
}

}  // namespace dl
