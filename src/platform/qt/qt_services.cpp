#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

#include "platform/qt/qt_text.h"

namespace dl::qt {

namespace {
QString BoxText(std::string_view text) {
  QString s = FromCp1252(text);
  s.replace("\r\n", "\n");
  return s;
}
}  // namespace

QWidget* QtMessageBoxes::owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainWindow_;
}

void QtMessageBoxes::warning(std::string_view text) {
  QMessageBox box(QMessageBox::Warning, QString(), BoxText(text), QMessageBox::Ok, owner());
  box.setObjectName("warning");
  box.exec();
}

bool QtMessageBoxes::question(std::string_view text, std::string_view caption, bool yesIsDefault) {
  QMessageBox box(QMessageBox::Question, FromCp1252(caption), BoxText(text),
                  QMessageBox::Yes | QMessageBox::No, owner());
  box.setObjectName("question");
  box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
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
  if (!browser_) {
    browser_ = new QTextBrowser();
    browser_->setWindowTitle("DUTYLOOM Help");
    browser_->setObjectName("help");
    browser_->setSearchPaths({":/help"});
    browser_->resize(640, 560);
  }
  browser_->setSource(QUrl(QString("qrc:/help/%1.html").arg(context)));
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

QString QtHelp::currentPage() const {
  return browser_ ? browser_->source().toString() : QString();
}

}  // namespace dl::qt
