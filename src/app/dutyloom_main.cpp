// The scheduler: reads the command line, builds the host's services and either the main window
// with its message loop or, when an output is asked for, batch mode without a window.
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmdline/batch.h"
#include "cmdline/command_line.h"
#include "platform/posix_file_system.h"
#include "platform/private_profile.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_file_chooser.h"
#include "platform/qt/qt_http.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_window.h"
#include "resources/dutyloom/bitmaps.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/menus.h"
#include "resources/version.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "shell/settings.h"

namespace {

std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

// Help, the version and wrong arguments end the program before Qt starts.
int FinishWithoutWindow(const dl::CommandLine& c) {
  switch (c.action) {
    case dl::CommandLine::Action::Help:
      std::fputs(dl::UsageText().c_str(), stdout);
      return dl::kExitDone;
    case dl::CommandLine::Action::Version:
      std::printf("%s\n", dl::ProgramVersion);
      return dl::kExitDone;
    default:
      std::fprintf(stderr, "dutyloom: %s\n", c.error.c_str());
      return dl::kExitUsage;
  }
}

// Batch mode's standard error carries the program's own messages only; Qt's notes about the
// session (no runtime directory, no display) are no concern of its user.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "dutyloom: %s\n", message.toLocal8Bit().constData());
    std::abort();
  }
}

}  // namespace

int main(int argc, char** argv) {
  dl::CommandLine commandLine =
      dl::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.action != dl::CommandLine::Action::Run) return FinishWithoutWindow(commandLine);
  dl::MakePathsAbsolute(commandLine, WorkingDirectory());
  // Batch mode needs no display, and the usual platform aborts without one.
  if (commandLine.batch()) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
  }

  // Qt sees only the program's name: the arguments are the program's own, and a worksheet
  // called "-style" must not restyle the window.
  int qtArgc = 1;
  QApplication qapp(qtArgc, argv);
  // No display name: Qt would append it to every caption. The application name is what an
  // untitled message box shows as its caption.
  QApplication::setApplicationName("DUTYLOOM");

  dl::PosixFileSystem files;
  dl::qt::QtClock clock;

  if (commandLine.batch()) {
    // No window at all: the printer opens no dialog, and messages go to standard error.
    dl::qt::QtPrinting printing(nullptr);
    dl::StreamMessageBoxes boxes(stderr);
    dl::Memory memory;
    dl::PrivateProfile profile(files);
    dl::qt::QtHttp http;
    auto print = [](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    };
    return dl::RunBatch(dl::BatchServices{files, profile, dl::SettingsFilePath(files), clock,
                                          printing, boxes, memory, stdout, &http, print},
                        commandLine);
  }

  dl::qt::QtWindow window(dl::res::MainMenu());
  dl::qt::QtHelp help(&window);
  // F1 in a dialog without a Help button of its own opens the main help.
  dl::qt::QtDialogHost dialogs(&window, {&help, dl::res::kHelpContents});
  dl::qt::HelpKey helpKey(help, dl::res::kHelpContents);
  dl::PrivateProfile profile(files);
  dl::qt::QtFileChooser chooser(&window);
  dl::qt::QtPrinting printing(&window);

  const dl::Bitmap& icon = dl::res::ProgramIcon();
  QImage iconImage(icon.width, icon.height, QImage::Format_RGB32);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) iconImage.setPixel(x, y, 0xff000000u | icon.at(x, y));
  }
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(iconImage)));

  dl::qt::QtMessageBoxes boxes(&window);
  dl::qt::QtClipboard clipboard;
  dl::qt::QtHttp http;
  dl::App app(dl::Platform{window, dialogs, boxes, files, profile, clock, help, chooser, printing,
                           clipboard, &http});
  dl::MainWindowEvents events(app);
  window.setEventSink(&events);
  if (dl::StartMainWindow(app) != 0) return 0;
  window.showMaximized();
  window.repaintAll();
  if (!commandLine.file.empty()) dl::OpenStartupFile(app, commandLine.file);
  return QApplication::exec();
}
