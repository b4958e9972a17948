#pragma once
// The small services of the host: message boxes, the clock and the help window.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/clock.h"
#include "platform/help.h"
#include "platform/message_boxes.h"

class QWidget;
class QTextBrowser;

namespace dl::qt {

// Message boxes over the active window. Those without a caption of their own carry the
// application's name, so that window lists and screen readers can name them.
class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* mainWindow) : mainWindow_(mainWindow) {}
  void warning(std::string_view text) override;
  bool question(std::string_view text, std::string_view caption, bool yesIsDefault) override;
  Answer questionOrCancel(std::string_view text, std::string_view caption,
                          bool yesIsDefault) override;
  Answer questionWithButtons(std::string_view text, std::string_view caption, std::string_view yes,
                             std::string_view no, std::string_view cancel) override;

 private:
  QWidget* owner() const;
  QWidget* mainWindow_;
};

class QtClock : public Clock {
 public:
  QtClock() { timer_.start(); }
  LocalDate today() override;
  UtcTime utcNow() override;
  uint32_t tickCount() override;

 private:
  QElapsedTimer timer_;
};

// A help window over the HTML pages built into the program, one page per context number. It is
// a window of its own that no dialog blocks, placed beside the window that asked for it.
class QtHelp : public Help {
 public:
  explicit QtHelp(QWidget* mainWindow) : mainWindow_(mainWindow) {}
  ~QtHelp() override;
  void open(int context) override;
  // The page shown last, for tests.
  QString currentPage() const;
  // The help window, once opened.
  QWidget* window() const;

 private:
  QWidget* mainWindow_;
  QPointer<QTextBrowser> browser_;
};

// F1 in a dialog that has no F1 of its own, a message box or a file or printer dialog, opens the
// help at a page. The main window, the dialogs built from templates and the help window keep
// their own F1. It watches the whole application while it lives.
class HelpKey : public QObject {
 public:
  HelpKey(Help& help, int page);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Help& help_;
  int page_;
};

}  // namespace dl::qt
