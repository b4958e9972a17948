/*
 * Puts the same HTML table on the system clipboard as raw bytes in three encodings and expects
 * QtClipboard to give it back as UTF-8, then checks that what it writes reads back in both forms.
 * The application has one clipboard, so each step replaces its contents before reading.
 */
#include "platform/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace dl::qt {
namespace {

// Puts HTML bytes on the clipboard as another program's data would arrive.
void PutHtml(const QByteArray& bytes) {
  // The clipboard takes ownership of this object in setMimeData, so it is not deleted here.
  auto* data = new QMimeData;
  data->setData("text/html", bytes);
  QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

TEST(QtClipboard, HtmlArrivesAsUtf8WhateverItsEncoding) {
  QtClipboard clipboard;
  const std::string table = "<table><tr><td>Zo\xC3\xAB</td></tr></table>";
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  QString text = QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size()));
  // The byte order mark comes first, then two bytes a unit: ë (0x00EB) is EB 00 in little and 00
  // EB in big.
  QByteArray little("\xFF\xFE", 2), big("\xFE\xFF", 2);
  for (QChar c : text) {
    little.append(static_cast<char>(c.unicode() & 0xFF))
        .append(static_cast<char>(c.unicode() >> 8));
    big.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
  }
  const Case cases[] = {
      {"UTF-8", QByteArray(table.data(), static_cast<qsizetype>(table.size()))},
      {"UTF-16, little end first", little},
      {"UTF-16, big end first", big},
  };
  for (const Case& c : cases) {
    PutHtml(c.bytes);
    EXPECT_EQ(clipboard.html(), table) << c.name;
  }
}

TEST(QtClipboard, WhatItWritesComesBackInBothForms) {
  QtClipboard clipboard;
  clipboard.write("a\tcaf\xC3\xA9\n", "<table><tr><td>a</td></tr></table>");
  EXPECT_EQ(clipboard.plainText(), "a\tcaf\xC3\xA9\n");
  EXPECT_EQ(clipboard.html(), "<table><tr><td>a</td></tr></table>");
  EXPECT_FALSE(clipboard.hasForeignText());
}

}  // namespace
}  // namespace dl::qt
