#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace dl::qt {

namespace {

QString BoxText(std::string_view text) {
  QString s = FromCp1252(text);
  s.replace("\r\n", "\n");
  return s;
}

// A message box that closes only through one of its buttons unless it has an escape button:
// Escape and the close box then do nothing.
class MessageBox : public QMessageBox {
 public:
  MessageBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
             QWidget* owner, bool escapable)
      : QMessageBox(icon, caption.isEmpty() ? QApplication::applicationName() : caption, text,
                    buttons, owner),
        escapable_(escapable) {
    if (!escapable) {
      setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    // The box disables the window it belongs to, not the help window beside it.
    setWindowModality(Qt::WindowModal);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!escapable_ && e->key() == Qt::Key_Escape) return;
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (!escapable_) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }

 private:
  bool escapable_;
};

// A help browser that Escape closes.
class HelpBrowser : public QTextBrowser {
 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QTextBrowser::keyPressEvent(e);
  }
};

// Where a help window of the given size goes: beside the window that opened it, to its right
// or else to its left; when neither side has room, at the screen's right edge, below the
// opener's caption and menu bar so that they stay in sight.
QPoint HelpPosition(const QWidget* opener, QSize size) {
  QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
  QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  if (!opener) return area.topLeft();
  QRect o = opener->frameGeometry();
  int y = std::clamp(o.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
  if (o.right() + 1 + size.width() <= area.right() + 1) return {o.right() + 1, y};
  if (o.left() - size.width() >= area.left()) return {o.left() - size.width(), y};
  int below = o.top();
  if (const auto* bar = opener->findChild<const QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    below = bar->mapToGlobal(QPoint(0, bar->height())).y();
  } else if (const QWidget* client = opener->childAt(0, 0)) {
    below = client->mapToGlobal(QPoint(0, 0)).y();
  }
  below = std::min(std::max(below, area.top()),
                   std::max(area.top(), area.bottom() + 1 - size.height()));
  return {area.right() + 1 - size.width(), below};
}

}  // namespace

QWidget* QtMessageBoxes::owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainWindow_;
}

void QtMessageBoxes::warning(std::string_view text) {
  MessageBox box(QMessageBox::Warning, QString(), BoxText(text), QMessageBox::Ok, owner(), true);
  box.setObjectName("warning");
  box.exec();
}

bool QtMessageBoxes::question(std::string_view text, std::string_view caption, bool yesIsDefault) {
  MessageBox box(QMessageBox::Question, FromCp1252(caption), BoxText(text),
                 QMessageBox::Yes | QMessageBox::No, owner(), false);
  box.setObjectName("question");
  box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

MessageBoxes::Answer QtMessageBoxes::questionOrCancel(std::string_view text,
                                                      std::string_view caption, bool yesIsDefault) {
  MessageBox box(QMessageBox::Question, FromCp1252(caption), BoxText(text),
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner(), true);
  box.setObjectName("question");
  box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
  box.setEscapeButton(QMessageBox::Cancel);
  int answer = box.exec();
  if (answer == QMessageBox::Yes) return Answer::Yes;
  if (answer == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

LocalDate QtClock::today() {
  QDate d = QDate::currentDate();
  return {d.year(), d.month(), d.day()};
}

uint32_t QtClock::tickCount() {
  return static_cast<uint32_t>(timer_.elapsed());
}

QtHelp::~QtHelp() {
  delete browser_;
}

void QtHelp::open(int context) {
  QWidget* opener = QApplication::activeModalWidget();
  if (!opener) opener = mainWindow_;
  if (!browser_) {
    // No parent: a window owned by the main window would be disabled with it while a dialog
    // is open.
    browser_ = new HelpBrowser();
    browser_->setWindowTitle("DUTYLOOM Help");
    browser_->setObjectName("help");
    browser_->setSearchPaths({":/help"});
    QSize size(640, 560);
    if (QScreen* s = opener ? opener->screen() : QGuiApplication::primaryScreen()) {
      size = size.boundedTo(s->availableGeometry().size() * 9 / 10);
    }
    browser_->resize(size);
    browser_->move(HelpPosition(opener, browser_->frameGeometry().size()));
  }
  browser_->setSource(QUrl(QString("qrc:/help/%1.html").arg(context)));
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

QString QtHelp::currentPage() const {
  return browser_ ? browser_->source().toString() : QString();
}

QWidget* QtHelp::window() const {
  return browser_;
}

}  // namespace dl::qt
