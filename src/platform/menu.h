#pragma once
// A menu bar described as data, so that a window or dialog can be built from a resource.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace dl {

// One menu entry: a command (id > 0), a separator (id 0, no text) or a popup with children.
// A tab in the text sets off the shortcut shown at the item's right.
struct MenuItem {
  MenuItem() = default;
  MenuItem(std::string_view text, int id, std::vector<MenuItem> children = {})
      : text(text), id(id), children(std::move(children)) {}

  std::string_view text;
  int id = 0;
  std::vector<MenuItem> children;
  bool isSeparator() const { return id == 0 && text.empty() && children.empty(); }
};

// A key press that runs a menu command in the window: either a typed character (Ctrl+letter
// types 1 to 26) or a key that types none, with Shift held or not, and for a key Ctrl held or
// not.
struct Accelerator {
  int character = -1;
  Key key = Key::Other;
  bool shift = false;
  int id = 0;
  bool control = false;
};

struct MenuTemplate {
  std::string_view name;
  std::vector<MenuItem> items;
  // Taken before the window's own key handling sees the press.
  std::vector<Accelerator> accelerators;
};

// The command a key press runs, or 0 when it is no accelerator of the table: its character
// when it types one, else its key with the state of Ctrl; the state of Shift must match.
inline int AcceleratorCommand(const std::vector<Accelerator>& table, Key key, int character,
                              bool shift, bool control = false) {
  for (const Accelerator& a : table) {
    if (a.shift != shift) continue;
    bool matches = a.character >= 0 ? a.character == character
                                    : character < 0 && a.key != Key::Other && a.key == key &&
                                          a.control == control;
    if (matches) return a.id;
  }
  return 0;
}

}  // namespace dl
