#pragma once
// The one file class of both programs: a file by handle with its messages, its name, and the
// open and save dialogs.
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/message_boxes.h"

namespace dl {

class FILECLAS {
 public:
  FILECLAS(FileSystem& files, MessageBoxes& boxes) : files_(files), boxes_(boxes) {}

  // Stores the full path of the file and returns the offset of its bare name.
  int setFileName(std::string_view text) {
    fileName = std::string(text);
    return bareNameOffset();
  }
  // The position of the first character after the last '/'.
  int bareNameOffset() const {
    size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? 0 : static_cast<int>(slash + 1);
  }
  std::string bareName() const { return fileName.substr(static_cast<size_t>(bareNameOffset())); }

  std::string fileName;

 private:
  FileSystem& files_;
  MessageBoxes& boxes_;
};

}  // namespace dl
