#pragma once
// A dialog described as data, in dialog units (a quarter of the average character width across,
// an eighth of the character height down), so that the platform can build the real dialog.
#include <string_view>
#include <vector>

#include "platform/menu.h"

namespace dl {

enum class ControlKind {
  PushButton,
  DefaultPushButton,
  RadioButton,  // checks itself and clears the others of its group
  CheckBox,
  GroupBox,
  TextLeft,
  TextCentre,
  TextRight,
  Edit,  // single line, one-pixel border
  HorizontalScrollBar,
  VerticalScrollBar,
  Icon,
  // An invisible control that only holds the keyboard focus for the dialog itself.
  FocusHolder,
  // A list of text rows, one of which may be selected, with a scroll bar when they overflow.
  ListBox,
};

struct ControlTemplate {
  ControlKind kind;
  int id;
  std::string_view text;
  int x, y, width, height;
  // The first control of a group of radio buttons starts a new group.
  bool startsGroup = false;
  // An edit field that turns every letter typed into it into a capital.
  bool upperCase = false;
  // An edit field whose text the user can select and scroll but not change.
  bool readOnly = false;
  // A scroll bar that Tab stops at and the keys then drive; other kinds take the focus by kind.
  bool tabStop = false;
};

enum DialogStyle : unsigned {
  kDialogCaption = 0x01,
  kDialogSystemMenu = 0x02,
  kDialogSizing = 0x04,
  kDialogNoBorder = 0x08,  // a bare popup, as the in-place editor uses
  kDialogMaximized = 0x10,
  kDialogCentred = 0x20,
  // The dialog has a horizontal scroll bar of its own along the bottom, outside its client area;
  // it is reached by the id kDialogScrollBar.
  kDialogHorizontalScroll = 0x40,
};

// The id under which a dialog's own scroll bar is set and reports.
constexpr int kDialogScrollBar = -2;

struct DialogTemplate {
  std::string_view name;
  std::string_view caption;
  int x, y, width, height;
  unsigned style = kDialogCaption | kDialogSystemMenu;
  std::vector<ControlTemplate> controls;
  const MenuTemplate* menu = nullptr;
  // The id of the Help button or menu item that F1 presses; 0 for a dialog without one, where
  // F1 opens the help at helpPage instead.
  int helpCommand = 0;
  // The help page F1 opens in a dialog without a Help button; 0 for the program's main help.
  int helpPage = 0;
};

}  // namespace dl
