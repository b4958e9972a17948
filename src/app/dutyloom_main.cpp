// The scheduler: builds the host's services and the main window, then runs the message loop.
#include <QApplication>
#include <QIcon>
#include <QImage>

#include "platform/posix_file_system.h"
#include "platform/private_profile.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_file_chooser.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_window.h"
#include "resources/dutyloom/bitmaps.h"
#include "resources/dutyloom/menus.h"
#include "shell/app.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // No display name: Qt would append it to every caption. The application name is what an
  // untitled message box shows as its caption.
  QApplication::setApplicationName("DUTYLOOM");
  const dl::Bitmap& icon = dl::res::ProgramIcon();
  QImage iconImage(icon.width, icon.height, QImage::Format_RGB32);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) iconImage.setPixel(x, y, 0xff000000u | icon.at(x, y));
  }
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(iconImage)));

  dl::qt::QtWindow window(dl::res::MainMenu());
  dl::qt::QtDialogHost dialogs(&window);
  dl::qt::QtMessageBoxes boxes(&window);
  dl::PosixFileSystem files;
  dl::PrivateProfile profile(files);
  dl::qt::QtClock clock;
  dl::qt::QtHelp help(&window);
  dl::qt::QtFileChooser chooser(&window);
  dl::qt::QtPrinting printing(&window);

  dl::App app(dl::Platform{window, dialogs, boxes, files, profile, clock, help, chooser, printing});
  dl::MainWindowEvents events(app);
  window.setEventSink(&events);
  if (dl::StartMainWindow(app) != 0) return 0;
  window.showMaximized();
  window.repaintAll();
  return QApplication::exec();
}
