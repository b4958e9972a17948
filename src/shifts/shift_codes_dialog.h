#pragma once
// The dialog in which the ward's shift codes are added, changed and deleted, written back to the
// settings file's section of codes with every other line of the file kept.
#include <string>

#include "platform/dialog_host.h"
#include "platform/help.h"
#include "platform/message_boxes.h"
#include "platform/profile.h"

namespace dl {

// What the shift codes dialog works with: where it opens, tells and helps, and the settings file
// it reads the codes from and writes them to.
struct ShiftCodesDialogContext {
  DialogHost& dialogs;
  MessageBoxes& boxes;
  Help& help;
  Profile& profile;
  std::string settingsPath;
};

// Runs the dialog over the codes the settings file holds now; true when it ended with OK and
// the changes (if any) were written.
bool EditShiftCodes(const ShiftCodesDialogContext& context);

}  // namespace dl
