/*
 * Turns fixed-width worksheet fields and status numbers into unpadded text for assistive
 * technology.
 */
#include "display/accessible_text.h"

#include "model/text.h"
#include "platform/cp1252.h"

namespace dl {

std::string AccessibleText(std::string_view bytes) {
  // The cut comes first, so that spaces standing before the zero byte count as trailing and are
  // trimmed too.
  size_t end = bytes.find('\0');
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
  // Most texts are plain ASCII, which is its own UTF-8.
  bool ascii = true;
  for (unsigned char byte : bytes) ascii = ascii && byte < 0x80;
  if (ascii) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char byte : bytes) AppendUtf8(out, Cp1252ToUnicode(byte));
  return out;
}

std::string AccessibleNumber(int value) {
  std::string text = NumberText(static_cast<int16_t>(value), true, 3);
  // A text of spaces alone finds no position and is erased whole.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace dl
