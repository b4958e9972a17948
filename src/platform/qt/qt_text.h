#pragma once
// Conversions between the program's Windows-1252 bytes and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace dl::qt {

QString FromCp1252(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string ToCp1252(const QString& text);

}  // namespace dl::qt
