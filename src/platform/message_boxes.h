#pragma once
// The warning box and the Yes/No question.
#include <string_view>

namespace dl {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal warning with an exclamation icon and OK, under the platform's default caption.
  virtual void warning(std::string_view text) = 0;
  // A modal question with Yes and No; true for Yes. Closing the box otherwise answers No.
  virtual bool question(std::string_view text, std::string_view caption, bool yesIsDefault) = 0;
  // Whether the lines of a warning may be as long as they are: a box has room for 31
  // characters a line, a terminal has room for a whole path.
  virtual bool keepsWholeLines() const { return false; }
};

}  // namespace dl
