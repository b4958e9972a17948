#pragma once
// Menu bars from the program's menu templates, for the main window and for dialogs with menus.
#include <QAction>
#include <functional>
#include <map>

#include "platform/menu.h"

class QMenuBar;

namespace dl::qt {

// Builds a menu bar's popups and actions; triggered actions call command(id).
void BuildMenuBar(QMenuBar* bar, const MenuTemplate& menu, std::map<int, QAction*>& actions,
                  const std::function<void(int)>& command);
// Opens a menu bar from the keyboard, as F10 does: its first menu drops down.
void OpenMenuBarByKeyboard(QMenuBar* bar);

}  // namespace dl::qt
