#include "print/print_job.h"

namespace dl {

// One entry per line, so that each style joins the table on a line of its own.
const PrintStyleRoutine PrintStyleTable[kPrintStyleCount] = {
    // The master calendar.
    nullptr,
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

// In the same order, each style's check that its layout fits the page.
const PrintStyleFits PrintStyleFitsTable[kPrintStyleCount] = {
    // The master calendar.
    nullptr,
    // The master matrix.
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
