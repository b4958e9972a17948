#pragma once
// The scheduler's dialog templates.
#include "platform/dialog_template.h"

namespace dl::res {

const DialogTemplate& AboutDialog();
const DialogTemplate& ConfigDialog();

}  // namespace dl::res
