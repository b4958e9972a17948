#pragma once
// The scheduler's dialog templates.
#include "platform/dialog_template.h"

namespace dl::res {

const DialogTemplate& AboutDialog();
const DialogTemplate& ConfigDialog();
// The borderless in-place editor; it always places itself over the box being edited.
const DialogTemplate& GeneralInputDialog();

}  // namespace dl::res
