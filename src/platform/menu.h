#pragma once
// A menu bar described as data, so that a window or dialog can be built from a resource.
#include <string_view>
#include <utility>
#include <vector>

namespace dl {

// One menu entry: a command (id > 0), a separator (id 0, no text) or a popup with children.
struct MenuItem {
  MenuItem() = default;
  MenuItem(std::string_view text, int id, std::vector<MenuItem> children = {})
      : text(text), id(id), children(std::move(children)) {}

  std::string_view text;
  int id = 0;
  std::vector<MenuItem> children;
  bool isSeparator() const { return id == 0 && text.empty() && children.empty(); }
};

struct MenuTemplate {
  std::string_view name;
  std::vector<MenuItem> items;
};

}  // namespace dl
