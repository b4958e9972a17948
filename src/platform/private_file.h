#pragma once
// Reading a file that holds secrets, such as a password file, only when it is its owner's alone.
#include <string>

namespace dl {

enum class PrivateFileRead {
  Read,         // the text was read
  Missing,      // no such file
  Unreadable,   // it exists but could not be read
  OpenToOthers  // its group or other users may read or write it, so it was not read
};

// Reads the whole file at path into text when neither its group nor other users have any right
// to it; the rights are those of the file opened, so a swap of the file between check and read
// cannot slip another one in.
PrivateFileRead ReadPrivateFile(const std::string& path, std::string* text);

}  // namespace dl
