#include "print/master_calendar.h"
#include "print/print_job.h"

namespace dl {

// One entry per line, so that each style joins the table on a line of its own.
const PrintStyleRoutine PrintStyleTable[kPrintStyleCount] = {
    // The master calendar.
    MasterCalendarStyle,
    // The master matrix: weekly or five-week pages.
    nullptr,
    // The individual calendar.
    nullptr,
    // The individual list.
    nullptr,
    // Loading by day.
    nullptr,
    // Loading by person.
    nullptr,
};

}  // namespace dl
