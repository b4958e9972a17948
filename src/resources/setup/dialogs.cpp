/*
 * Describes, as constant data, the installer's window with a prompt, an edit field and two
 * buttons.
 */
#include "resources/setup/dialogs.h"

namespace dl::res::setup {

using K = ControlKind;

const DialogTemplate& DirOrFolderDialog() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls share it.
  static const DialogTemplate t{
      "dir_or_folder",
      "DIRECTORY or FOLDER",
      40,
      30,
      200,
      84,
      kDialogCaption | kDialogSystemMenu | kDialogCentred,
      {
          {K::TextCentre, -1,
           "Please enter the name of the directory or folder where the new files should be "
           "located.",
           10, 8, 180, 24},
          {K::Edit, kDirEdit, "", 10, 38, 180, 12},
          {K::DefaultPushButton, kDirOk, "OK", 40, 60, 50, 14},
          {K::PushButton, kDirCancel, "Cancel", 110, 60, 50, 14},
      }};
  return t;
}

}  // namespace dl::res::setup
