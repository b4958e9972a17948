#pragma once
// The last installation steps: whether the desktop allows new program groups, and the group
// with one item per program, made through the program-group service.
#include <string>
#include <string_view>

#include "setup/setup.h"

namespace dl {

// The edit level of the desktop's restrictions (progman.ini, section Restrictions, key
// EditLevel, in the configuration directory): 0 when groups may be made, 1 or 2 when not; a
// value outside 0 to 2, or no configuration directory, counts as 2.
int ReadEditLevel(Setup& setup);
// Creates the script's group, shows it and adds its items; true when done or there was nothing
// to do, false after a reported failure.
bool CreateProgramGroup(Setup& setup);
// A command argument in double quotes, a quote inside it doubled.
std::string QuoteCommandArgument(std::string_view text);

// How long the service may take over one command.
constexpr int kCommandTimeoutMs = 1000;

}  // namespace dl
