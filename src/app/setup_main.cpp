// The installer: builds the host's services and its one window, then runs the message loop
// until the installation is over or the window is closed. With --remove it removes an
// installation instead, by message boxes alone.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix_file_system.h"
#include "platform/private_profile.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_plain_window.h"
#include "platform/qt/qt_services.h"
#include "platform/xdg_menu_service.h"
#include "resources/setup/strings.h"
#include "setup/remove.h"
#include "setup/setup.h"
#include "setup/setup_window.h"

namespace {

// Before the window exists, a fatal message of Qt means that no display can be reached: the
// user hears that, and the program ends with status 1 instead of a core dump.
void NoDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "%s\n", dl::res::setup::Text(dl::res::setup::kNoDisplay));
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  namespace rs = dl::res::setup;
  bool remove = argc == 3 && std::strcmp(argv[1], "--remove") == 0 && argv[2][0] != '\0';
  if (argc > 1 && !remove) {
    bool help = std::strcmp(argv[1], "--help") == 0 && argc == 2;
    std::fputs(rs::Text(rs::kUsage), help ? stdout : stderr);
    return help ? 0 : 2;
  }
  qInstallMessageHandler(NoDisplay);
  QApplication qapp(argc, argv);
  qInstallMessageHandler(nullptr);
  // The application name is what an untitled message box shows as its caption.
  QApplication::setApplicationName("SETUP");

  dl::qt::QtPlainWindow window(80, 60, 480, 360);
  dl::qt::QtDialogHost dialogs(&window);
  dl::qt::QtMessageBoxes boxes(&window);
  dl::PosixFileSystem files;
  dl::PrivateProfile profile(files);
  std::string home = files.environment("HOME");
  dl::XdgMenuService menus(
      files, dl::XdgMenuService::DataHome(files.environment("XDG_DATA_HOME"), home),
      dl::XdgMenuService::ConfigHome(files.environment("XDG_CONFIG_HOME"), home),
      dl::XdgMenuService::CommandHome(home));

  // Without a window to belong to, the boxes of a removal stand by themselves.
  dl::qt::QtMessageBoxes ownBoxes(nullptr);
  dl::Setup setup(
      dl::SetupPlatform{window, dialogs, remove ? ownBoxes : boxes, files, profile, menus});
  menus.setReportNotification(
      [&setup](const dl::MenuServiceReport& report) { setup.ServiceReports.push_back(report); });
  setup.RefreshDesktop = [&menus] { menus.refreshDesktop(); };
  setup.DesktopFolders = menus.writtenFolders();
  if (remove) {
    setup.SetupProgramName = std::string(rs::String(rs::kProgramName));
    return dl::RemoveInstallation(setup, argv[2]) ? 0 : 1;
  }
  dl::SetupWindowEvents events(setup);
  window.setEventSink(&events);
  if (!dl::StartSetup(setup)) return 0;
  window.show();
  window.repaintAll();
  return QApplication::exec();
}
