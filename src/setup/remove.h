#pragma once
// The removal of an installation, by the record it left in its directory.
#include <string>

#include "setup/setup.h"

namespace dl {

// Removes what the record in the directory lists, after asking: the files that are still as
// they were written, the links that still lead to their program, the files that serve menu
// entries (a group's menu files, an entry's icons) once no entry they serve is left, then the
// directories inside it and the directory itself where they are empty. Files changed since, and
// everything the record does not list, stay; the closing message says what was removed and what
// stayed. False when there was no record, it could not be read, or something could not be removed
// (already reported); true when done or the user said No.
bool RemoveInstallation(Setup& setup, const std::string& directory);

}  // namespace dl
