#pragma once
// The dialog that edits the roster check's rules in the settings file.
#include <string>

#include "platform/dialog_host.h"
#include "platform/help.h"
#include "platform/message_boxes.h"
#include "platform/profile.h"

namespace dl {

// What the rules dialog works with: the host's dialogs, message boxes and help, and the
// settings file the rules live in.
struct CheckRulesServices {
  DialogHost& dialogs;
  MessageBoxes& boxes;
  Help& help;
  Profile& profile;
  std::string settingsPath;
};

// Shows the seven rules of the settings file and, on OK, writes back those that changed (and
// those whose line did not read), every other line left as it was. OK refuses a number outside
// 0 to 168 with a message and puts the focus on it. True when OK wrote the rules.
bool EditCheckRules(const CheckRulesServices& services);

}  // namespace dl
