/*
 * Puts together short warnings and questions and shows them through the MessageBoxes passed in,
 * keeping nothing between calls.
 */
#include "shell/messages.h"

#include <cstring>
#include <string>

#include "platform/message_boxes.h"
#include "resources/dutyloom/strings.h"

namespace dl {

void ShowAlert(MessageBoxes& boxes, const char* line1, const char* line2, const char* line3) {
  std::string message;
  auto add = [&message](const char* line) {
    // strnlen reads at most 31 characters, so a longer line is cut; a null adds nothing, but both
    // line breaks remain.
    if (line) message.append(line, strnlen(line, 31));
  };
  add(line1);
  message += "\r\n";
  add(line2);
  message += "\r\n";
  add(line3);
  boxes.warning(message);
}

void ShowOutOfMemory(MessageBoxes& boxes) {
  ShowAlert(boxes, res::String(res::kUnableToAllocateMemory).data());
}

int AskQuestion(MessageBoxes& boxes, const char* question, bool defaultYes) {
  return boxes.question(question, res::String(res::kQuestion), defaultYes) ? 1 : 0;
}

}  // namespace dl
