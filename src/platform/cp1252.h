#pragma once
// The Windows-1252 character set of cells, names, titles and footers, converted to and from
// Unicode at the display and editing boundary.
#include <string>
#include <string_view>

namespace dl {

// The Unicode character of a Windows-1252 byte; the five bytes the set leaves undefined stand
// for themselves.
char32_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a Unicode character, or -1 when the set has none for it.
int UnicodeToCp1252(char32_t character);
// Whether a Windows-1252 byte is a character a user can type and keep: 32 to 126 and 128 to 255,
// except the control characters below 32, 127 and the five bytes the set leaves undefined.
// Inline, since the model that keeps typed text links none of the platform.
inline bool IsTypableCp1252(unsigned char byte) {
  return byte >= 0x20 && byte != 0x7F && byte != 0x81 && byte != 0x8D && byte != 0x8F &&
         byte != 0x90 && byte != 0x9D;
}
// Appends the UTF-8 bytes of a Unicode character.
void AppendUtf8(std::string& out, char32_t character);

// The Unicode text of Windows-1252 bytes, as UTF-16 code units.
std::u16string Cp1252ToUtf16(std::string_view bytes);

}  // namespace dl
