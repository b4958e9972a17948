#pragma once
// The first installation step: the destination directory, asked for, checked and made.
#include <string>

#include "setup/setup.h"

namespace dl {

// Asks for the destination directory, proposing the script's dirfold; true when
// DestinationDirectory holds it with a trailing '/' (existing, just made, or knowingly
// missing), false when the user cancelled or the path was refused (already reported).
bool AskDestination(Setup& setup);
// Makes every missing directory of a full path ("/..." or "~/..."), from the top down; true
// when all exist now, false when the path is not a full path, a part of it is no directory, or
// a directory cannot be made.
bool MakeDirectoryChain(Setup& setup, const std::string& path);
// The path with a leading "~/" standing for the home directory; empty when it has no home.
std::string ExpandHome(Setup& setup, const std::string& path);

}  // namespace dl
