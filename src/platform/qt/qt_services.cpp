#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>

#include "platform/qt/qt_dialog_host.h"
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
    // The box disables the window it belongs to, not the help window beside it.
    setWindowModality(Qt::WindowModal);
  }

  void setVisible(bool visible) override {
    // Without an answer that Escape gives, the box has no close button; the flags are set
    // last, since the box sets its own as it gets ready to show.
    if (visible && !escapable_) {
      setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    }
    QMessageBox::setVisible(visible);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!escapable_ && e->key() == Qt::Key_Escape) return;
    if (e->matches(QKeySequence::Copy)) {
      // Ctrl+C copies what the box says, so that it can be pasted into a note or a report.
      QGuiApplication::clipboard()->setText(text());
      return;
    }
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

// Where a help window of about the given size goes: beside the window that opened it, on the
// side with more room, narrowed to that room; when the opener leaves too little room on either
// side, at the screen's right edge below the opener's caption and menu bar, which stay in sight.
QRect HelpGeometry(const QWidget* opener, QSize size) {
  constexpr int kNarrowest = 320;
  QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
  QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  size = size.boundedTo(area.size());
  if (!opener) return QRect(area.topLeft(), size);
  QRect o = opener->frameGeometry();
  int lowest = std::max(area.top(), area.bottom() + 1 - size.height());
  int y = std::clamp(o.top(), area.top(), lowest);
  int right = area.right() - o.right();
  int left = o.left() - area.left();
  if (std::max(right, left) >= kNarrowest) {
    int width = std::min(size.width(), std::max(right, left));
    int x = right >= left ? o.right() + 1 : o.left() - width;
    return QRect(x, y, width, size.height());
  }
  int below = o.top();
  if (const auto* bar = opener->findChild<const QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    below = bar->mapToGlobal(QPoint(0, bar->height())).y();
  }
  below = std::clamp(below, area.top(), lowest);
  int height = std::min(size.height(), area.bottom() + 1 - below);
  return QRect(area.right() + 1 - size.width(), below, size.width(), height);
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

MessageBoxes::Answer QtMessageBoxes::questionWithButtons(std::string_view text,
                                                         std::string_view caption,
                                                         std::string_view yes, std::string_view no,
                                                         std::string_view cancel) {
  MessageBox box(QMessageBox::Question, FromCp1252(caption), BoxText(text),
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner(), true);
  box.setObjectName("question");
  box.button(QMessageBox::Yes)->setText(FromCp1252(yes));
  box.button(QMessageBox::No)->setText(FromCp1252(no));
  box.button(QMessageBox::Cancel)->setText(FromCp1252(cancel));
  box.setDefaultButton(QMessageBox::Yes);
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

UtcTime QtClock::utcNow() {
  QDateTime now = QDateTime::currentDateTimeUtc();
  QDate d = now.date();
  QTime t = now.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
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
  }
  // A window that is closed, or that would hide its opener, moves beside the opener.
  if (!browser_->isVisible() || browser_->frameGeometry().intersects(opener->frameGeometry())) {
    QRect place = HelpGeometry(opener, QSize(640, 560));
    browser_->resize(place.size());
    browser_->move(place.topLeft());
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

HelpKey::HelpKey(Help& help, int page) : help_(help), page_(page) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(e);
  if (key->key() != Qt::Key_F1 || key->modifiers() & ~Qt::KeypadModifier) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  auto* dialog = w ? qobject_cast<QDialog*>(w->window()) : nullptr;
  if (!dialog || dynamic_cast<QtDialog*>(dialog)) return false;
  help_.open(page_);
  return true;
}

}  // namespace dl::qt
