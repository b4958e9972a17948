// The worksheet as comma-separated values.
#include "export/csv_export.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

// The bytes are a field as the worksheet holds it, in Windows-1252, and the field is the UTF-8
// text expected in the file: the single byte E9 comes out as the two bytes C3 A9.
struct FieldCase {
  const char* bytes;
  const char* field;
};

class CsvFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFields, QuotesAndGuardsAField) {
  EXPECT_EQ(CsvField(GetParam().bytes), GetParam().field) << GetParam().bytes;
}

// The guard goes on before the quotes, so "=a,b" ends as an apostrophe inside the quoted field. A
// minus sign passes unguarded when digits follow it, with at most one point that has digits on
// both sides: "-3.25" stays as it is, while "-3." and "-.5" get the apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Csv, CsvFields,
    ::testing::Values(FieldCase{"", ""}, FieldCase{"DAY", "DAY"}, FieldCase{"a,b", "\"a,b\""},
                      FieldCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                      FieldCase{"caf\xE9", "caf\xC3\xA9"}, FieldCase{"\x80", "\xE2\x82\xAC"},
                      // Formula starters get an apostrophe; plain numbers stay numbers.
                      FieldCase{"=SUM(A1)", "'=SUM(A1)"}, FieldCase{"+1", "'+1"},
                      FieldCase{"-", "'-"}, FieldCase{"-3", "-3"}, FieldCase{"-3.25", "-3.25"},
                      FieldCase{"3.", "3."}, FieldCase{"-3.", "'-3."}, FieldCase{"-.5", "'-.5"},
                      FieldCase{"-A1", "'-A1"}, FieldCase{"@x", "'@x"}, FieldCase{"-1+2", "'-1+2"},
                      FieldCase{"=a,b", "\"'=a,b\""}, FieldCase{"a=b", "a=b"},
                      // Control bytes and undefined bytes cannot be carried; a leading tab or
                      // CR still marks a formula.
                      FieldCase{"\tx", "'\xEF\xBF\xBDx"}, FieldCase{"\rx", "'\xEF\xBF\xBDx"},
                      FieldCase{"a\nb",
                                "a\xEF\xBF\xBD"
                                "b"},
                      FieldCase{"\x81\x8D\x8F\x90\x9D",
                                "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                "\xEF\xBF\xBD\xEF\xBF\xBD"}));

// The start lies two days before a leap day, so the seven date columns must include 29 February
// before going on to March.
TEST(Csv, TableHasADateHeaderAndOneRowPerName) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  SetStartDate(app, "27-Feb-1988");
  app.ws.FieldSize = 2;
  AddName(app, "  ANN  ");
  AddName(app, "WARD 3", true);
  AddName(app, "=BOB");
  SetCell(app, 0, 0, "ABCDEFGH");  // six characters show in this field size
  SetCell(app, 0, 1, "N  ");
  SetCell(app, 0, 2, " hidden");  // a cell starting with a space is empty
  SetCell(app, 0, 6, "-");
  SetCell(app, 2, 3, "a,b");
  // The byte order mark stands once, before the header. The row of WARD 3 still has its seven
  // commas, so its empty days keep their columns.
  EXPECT_EQ(WorksheetCsv(app.ws),
            "\xEF\xBB\xBFName,1988-02-27,1988-02-28,1988-02-29,1988-03-01,1988-03-02,1988-03-03,"
            "1988-03-04\r\n"
            "ANN,ABCDEF,N,,,,,'-\r\n"
            "WARD 3,,,,,,,\r\n"
            "'=BOB,,,,\"a,b\",,,\r\n");
}

TEST(Csv, DatesGoOnPastTheLastStartYear) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  SetStartDate(app, "30-Dec-2072");
  AddName(app, "ANN");
  std::string csv = WorksheetCsv(app.ws);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "\xEF\xBB\xBFName,2072-12-30,2072-12-31,2073-01-01,2073-01-02,2073-01-03,2073-01-04,"
            "2073-01-05");
}

// With no rows to follow, the header still ends in CRLF.
TEST(Csv, WorksheetWithoutNamesIsTheHeaderAlone) {
  StartedApp s;
  SetWeekCount(s.app, 1);
  SetStartDate(s.app, "05-Mar-1996");
  EXPECT_EQ(WorksheetCsv(s.app.ws),
            "\xEF\xBB\xBFName,1996-03-05,1996-03-06,1996-03-07,1996-03-08,1996-03-09,1996-03-10,"
            "1996-03-11\r\n");
}

}  // namespace
}  // namespace dl::test
