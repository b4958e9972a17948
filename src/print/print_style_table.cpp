#include "print/hours_report.h"
#include "print/individual_calendar.h"
#include "print/individual_list.h"
#include "print/loading_report.h"
#include "print/master_calendar.h"
#include "print/master_matrix.h"
#include "print/print_job.h"

namespace dl {

// One entry per line, so that each style joins the table on a line of its own.
const PrintStyleRoutine PrintStyleTable[kPrintStyleCount] = {
    // The master calendar.
    MasterCalendarStyle,
    // The master matrix: weekly or five-week pages.
    MasterMatrixStyle,
    // The individual calendar.
    IndividualCalendarStyle,
    // The individual list.
    IndividualListStyle,
    // Loading by day.
    LoadingByDayReport,
    // Loading by person.
    LoadingByPersonReport,
    // Each person's hours.
    HoursReport,
};

// In the same order, each style's check that its layout fits the page.
const PrintStyleFits PrintStyleFitsTable[kPrintStyleCount] = {
    // The master calendar.
    nullptr,
    // The master matrix.
    MasterMatrixFits,
    // The individual calendar.
    IndividualCalendarFits,
    // The individual list.
    IndividualListFits,
    // Loading by day.
    LoadingReportFits,
    // Loading by person.
    LoadingReportFits,
    // Each person's hours.
    HoursReportFits,
};

}  // namespace dl
