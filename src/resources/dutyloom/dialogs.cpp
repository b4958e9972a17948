#include "resources/dutyloom/dialogs.h"

#include "resources/dutyloom/ids.h"

namespace dl::res {

using K = ControlKind;

const DialogTemplate& AboutDialog() {
  static const DialogTemplate t{
      "about_dialog",
      "About DUTYLOOM",
      40, 30, 160, 96,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::Icon, -1, "qd_icon", 10, 10, 20, 20},
          {K::TextCentre, -1, "DUTYLOOM", 36, 10, 88, 10},
          {K::TextCentre, -1, "Duty roster scheduler", 20, 24, 120, 10},
          {K::TextCentre, kAboutVersionText, "", 20, 40, 120, 10},
          {K::DefaultPushButton, kIdOk, "OK", 55, 70, 50, 14},
      }};
  return t;
}

const DialogTemplate& ConfigDialog() {
  static const DialogTemplate t{
      "qd_cfg_dialog",
      "DUTYLOOM CONFIGURATION",
      40, 30, 182, 108,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::GroupBox, -1, "Selector auto move", 6, 4, 82, 72},
          {K::RadioButton, kCfgMoveNone, "None", 14, 18, 66, 12, true},
          {K::RadioButton, kCfgMoveHorizontal, "Horizontal", 14, 32, 66, 12},
          {K::RadioButton, kCfgMoveVertical, "Vertical", 14, 46, 66, 12},
          {K::RadioButton, kCfgMoveBoth, "Both", 14, 60, 66, 12},
          {K::GroupBox, kCfgMacroRowsGroup, "Macro rows on screen", 94, 4, 82, 46},
          {K::RadioButton, kCfgOneRow, "1 row", 102, 18, 66, 12, true},
          {K::RadioButton, kCfgTwoRows, "2 rows", 102, 32, 66, 12},
          {K::DefaultPushButton, kIdOk, "OK", 6, 86, 52, 14},
          {K::PushButton, kIdCancel, "Cancel", 65, 86, 52, 14},
          {K::PushButton, kCfgHelp, "Help", 124, 86, 52, 14},
      }};
  return t;
}

const DialogTemplate& GeneralInputDialog() {
  static const DialogTemplate t{"general_input",
                                "",
                                0, 0, 0, 0,
                                kDialogNoBorder,
                                {
                                    {K::Edit, kInputEdit, "", 0, 0, 0, 0},
                                }};
  return t;
}

}  // namespace dl::res
