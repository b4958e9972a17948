#pragma once
// The installer's dialog template and the ids of its controls.
#include "platform/dialog_template.h"

namespace dl::res::setup {

constexpr int kDirOk = 1;
constexpr int kDirCancel = 2;
constexpr int kDirEdit = 1000;
// The longest directory the edit field takes.
constexpr int kDirLength = 67;

// Asks for the directory the files are installed in.
const DialogTemplate& DirOrFolderDialog();

}  // namespace dl::res::setup
