// The hours table as a spreadsheet reads it.
#include "export/hours_csv.h"

#include <gtest/gtest.h>

#include "shifts/hours.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

// The start plus 20 days is 17 March and plus 15 is 12 March, the dates expected in the second
// table. 7A-3:20P lasts 8 hours 20 minutes, written as 8.33, and 11P-7A gives 8 hours and one
// night. Texts that are not read as shifts add nothing to the totals and are listed after the
// blank line, with the same guards and quotes as names.
TEST(HoursCsv, GuardsNamesAndTextsAndWritesEveryWeek) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 3);
  SetStartDate(app, "26-Feb-1996");
  app.ws.FieldSize = 3;
  AddName(app, "=CMD|' /C");
  AddName(app, "ANN, RN");
  SetCell(app, 0, 0, "7A-3:20P");
  SetCell(app, 0, 20, "@SUM(A1)");
  SetCell(app, 1, 14, "11P-7A");
  SetCell(app, 1, 15, "-2+3");
  WorksheetHours hours;
  ComputeHours(app.ws, ShiftCodeTable{}, hours);
  EXPECT_EQ(HoursCsv(app.ws, hours),
            "Name,Week 26-Feb-1996,Week 04-Mar-1996,Week 11-Mar-1996,Total,Nights,Weekends\r\n"
            "'=CMD|' /C,8.33,0,0,8.33,0,0\r\n"
            "\"ANN, RN\",0,0,8,8,1,0\r\n"
            "\r\n"
            "Name,Date,Not counted\r\n"
            "'=CMD|' /C,17-Mar-1996,'@SUM(A1)\r\n"
            "\"ANN, RN\",12-Mar-1996,'-2+3\r\n");
}

}  // namespace
}  // namespace dl::test
