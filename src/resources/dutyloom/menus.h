#pragma once
// The scheduler's menus.
#include "platform/menu.h"

namespace dl::res {

// The main window's menu bar, "DUTYLOOM".
const MenuTemplate& MainMenu();

}  // namespace dl::res
