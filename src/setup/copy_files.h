#pragma once
// The second installation step: every file the script lists, copied from the setup directory
// into the destination directory.
#include <string>

#include "setup/setup.h"

namespace dl {

// Copies the script's FILES in order, each through a temporary file that takes the destination
// file's place only once it is complete; true when all were copied, false after a reported
// failure.
// Every file name of the script (FILES and the program items) is checked first, and a bad one
// refuses the whole copy before anything is written.
bool CopyFiles(Setup& setup);
// Whether a file name of the script may be used below the given directories: relative, of
// non-empty components that are neither "." nor "..", without a backslash, drive prefix or
// control character, each component within the system's limit, and with no link on the way
// that leads out of a directory.
bool IsAllowedFileName(FileSystem& files, const std::string& name,
                       std::initializer_list<const std::string*> directories);

// The longest component of a path the host takes.
constexpr size_t kLongestNameComponent = 255;
// The block in which files are copied.
constexpr int kCopyBufferSize = 2048;

}  // namespace dl
