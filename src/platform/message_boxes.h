#pragma once
// The warning box and the questions.
#include <string_view>

namespace dl {

class MessageBoxes {
 public:
  enum class Answer { Yes, No, Cancel };

  virtual ~MessageBoxes() = default;
  // A modal warning with an exclamation icon and OK, under the program's name as its caption.
  virtual void warning(std::string_view text) = 0;
  // A modal question with Yes and No; true for Yes. The user must answer: Escape and the close
  // box do nothing.
  virtual bool question(std::string_view text, std::string_view caption, bool yesIsDefault) = 0;
  // A modal question with Yes, No and Cancel; Escape and the close box answer Cancel.
  virtual Answer questionOrCancel(std::string_view text, std::string_view caption,
                                  bool yesIsDefault) = 0;
  // A modal question whose three buttons carry the given words, answered Yes, No and Cancel in
  // that order; the first is the default, and Escape and the close box answer Cancel.
  virtual Answer questionWithButtons(std::string_view text, std::string_view caption,
                                     std::string_view yes, std::string_view no,
                                     std::string_view cancel) = 0;
  // Whether the lines of a warning may be as long as they are: a box has room for 31
  // characters a line, a terminal has room for a whole path.
  virtual bool keepsWholeLines() const { return false; }
};

// Shows a warning of up to three lines, each cut at 31 characters unless the boxes keep whole
// lines; an absent line is empty.
void ShowAlert(MessageBoxes& boxes, const char* line1, const char* line2 = nullptr,
               const char* line3 = nullptr);

}  // namespace dl
