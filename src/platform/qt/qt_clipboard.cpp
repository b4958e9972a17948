#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace dl::qt {

namespace {

constexpr const char* kHtmlType = "text/html";

// HTML from other programs comes as UTF-8, or as UTF-16 with a byte order mark (browsers put it
// so); either way the system gets UTF-8.
std::string HtmlAsUtf8(const QByteArray& bytes) {
  if (bytes.size() >= 2 && ((static_cast<unsigned char>(bytes[0]) == 0xFF &&
                             static_cast<unsigned char>(bytes[1]) == 0xFE) ||
                            (static_cast<unsigned char>(bytes[0]) == 0xFE &&
                             static_cast<unsigned char>(bytes[1]) == 0xFF))) {
    bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
    QString text;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
      auto a = static_cast<unsigned char>(bytes[i]);
      auto b = static_cast<unsigned char>(bytes[i + 1]);
      text += QChar(static_cast<char16_t>(little ? a | (b << 8) : (a << 8) | b));
    }
    return text.toStdString();
  }
  return bytes.toStdString();
}

// Whether the clipboard holds text that another program put there. On X11 this asks the other
// program, so it is asked only when the clipboard changes.
bool ForeignTextNow() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->ownsClipboard()) return false;
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  return data && (data->hasText() || data->hasFormat(kHtmlType));
}

}  // namespace

QtClipboard::QtClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  foreignText_ = ForeignTextNow();
  // Only another program's change is news: this program's own write comes back as a change
  // too, in the middle of the command that made it.
  connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard || clipboard->ownsClipboard()) return;
    foreignText_ = ForeignTextNow();
    if (listener_) listener_();
  });
}

void QtClipboard::write(std::string_view plainText, std::string_view html) {
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8(plainText.data(), static_cast<qsizetype>(plainText.size())));
  // The HTML goes out as the very bytes built, whose fragment declares UTF-8.
  data->setData(kHtmlType, QByteArray(html.data(), static_cast<qsizetype>(html.size())));
  QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
  foreignText_ = false;
}

bool QtClipboard::hasForeignText() {
  // The main window asks after every event: the answer is the one the last change gave.
  return foreignText_ && !QGuiApplication::clipboard()->ownsClipboard();
}

std::string QtClipboard::plainText() {
  return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
}

std::string QtClipboard::html() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || !data->hasFormat(kHtmlType)) return {};
  return HtmlAsUtf8(data->data(kHtmlType));
}

void QtClipboard::setChangeListener(std::function<void()> listener) {
  listener_ = std::move(listener);
}

}  // namespace dl::qt
