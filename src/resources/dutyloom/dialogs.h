#pragma once
// The scheduler's dialog templates.
#include "platform/dialog_template.h"

namespace dl::res {

const DialogTemplate& AboutDialog();
const DialogTemplate& ConfigDialog();
// The worksheet's field size, weeks, starting date, title and footers.
const DialogTemplate& FormatDialog();
// The month calendar from which the format dialog's starting date can be picked.
const DialogTemplate& CalendarDialog();

}  // namespace dl::res
