#pragma once
// The band three quarters down the installer's window that names the file being copied.
#include <string_view>

#include "setup/setup.h"

namespace dl {

// Draws "Copying: " and a file name in the band, or clears the band.
void ShowCopyProgress(Setup& setup, std::string_view name, bool clear);

}  // namespace dl
