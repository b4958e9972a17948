/*
 * Maps text one character at a time through the lookups in cp1252.h.
 */
#include "platform/qt/qt_text.h"

#include <QList>

#include "platform/cp1252.h"

namespace dl::qt {

QString FromCp1252(std::string_view bytes) {
  QString s;
  s.reserve(static_cast<qsizetype>(bytes.size()));
  for (char b : bytes) {
    s.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(b)))));
  }
  return s;
}

std::string ToCp1252(const QString& text) {
  std::string out;
  // Goes by code points, so a surrogate pair becomes one '?' and not two.
  for (char32_t c : text.toUcs4()) {
    int b = UnicodeToCp1252(c);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

}  // namespace dl::qt
