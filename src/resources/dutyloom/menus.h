#pragma once
// The scheduler's menus.
#include "platform/menu.h"

namespace dl::res {

// The main window's menu bar, "DUTYLOOM", and the shortcut keys of its commands.
const MenuTemplate& MainMenu();
// The personnel dialog's menu bar: its seven commands stand on the bar itself.
const MenuTemplate& PersonnelMenu();

}  // namespace dl::res
