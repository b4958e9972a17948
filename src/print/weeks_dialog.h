#pragma once
// The dialog that asks which weeks a master schedule prints.
#include <cstdint>

#include "model/worksheet.h"
#include "platform/dialog_host.h"
#include "platform/help.h"

namespace dl {

// Lists the worksheet's weeks, each set to Print, and returns the mask of those left on Print
// (bit i for row i); 0 for Cancel or when every row is set to Omit. With calendarWeeks true the
// rows are calendar weeks labelled by their Sundays (one more than WeekCount when the worksheet
// does not start on a Sunday); with false they are worksheet weeks labelled by their first days.
uint16_t WeeksToPrintDialog(DialogHost& dialogs, Help& help, const Worksheet& ws,
                            bool calendarWeeks);

}  // namespace dl
