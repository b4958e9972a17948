/*
 * Joins three optional lines with CRLF into one warning text.
 */
#include "platform/message_boxes.h"

#include <cstring>
#include <string>

namespace dl {

void ShowAlert(MessageBoxes& boxes, const char* line1, const char* line2, const char* line3) {
  std::string message;
  size_t limit = boxes.keepsWholeLines() ? std::string::npos : 31;
  auto add = [&message, limit](const char* line) {
    // strnlen stops at the terminator or the limit: a 40-byte line keeps 31 bytes, or all 40 under
    // npos.
    if (line) message.append(line, strnlen(line, limit));
  };
  add(line1);
  message += "\r\n";
  add(line2);
  message += "\r\n";
  add(line3);
  boxes.warning(message);
}

}  // namespace dl
