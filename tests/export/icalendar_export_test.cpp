// Each person's assignments as a calendar file.
#include "export/icalendar_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

// The hour, minute and second have one digit each, so a stamp written without leading zeros would
// show up as a wrong DTSTAMP.
const UtcTime kStamp{2026, 12, 24, 9, 5, 3};

// The content lines of a calendar with the folds undone.
std::vector<std::string> Unfolded(const std::string& text) {
  // Works on CRLF pairs alone, so a bare line feed would stay inside its line and make a
  // comparison fail.
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find("\r\n", i);
    EXPECT_NE(end, std::string::npos) << "a line without CRLF";
    // The expectation above does not stop the function. Without this break, end + 2 would wrap
    // round to 1 and the loop would start over for ever.
    if (end == std::string::npos) break;
    std::string line = text.substr(i, end - i);
    // A leading space marks a continuation: it is dropped and the rest joins the line before. The
    // text must therefore not begin with a space, as there would be no earlier line to extend.
    if (!line.empty() && line[0] == ' ') {
      lines.back() += line.substr(1);
    } else {
      lines.push_back(line);
    }
    i = end + 2;
  }
  return lines;
}

// The properties of each event, in order, without BEGIN, END, UID, DTSTAMP and DESCRIPTION.
std::vector<std::string> Events(const std::string& text) {
  // Gives one string per event, its properties joined by spaces, so that a test can compare whole
  // events at once. The properties left out are checked by other tests.
  std::vector<std::string> events;
  std::string current;
  for (const std::string& line : Unfolded(text)) {
    if (line == "BEGIN:VEVENT") {
      // The calendar's own header lines have gathered in current by the first event, and this
      // drops them.
      current.clear();
    } else if (line == "END:VEVENT") {
      events.push_back(current);
    } else if (line.rfind("UID:", 0) != 0 && line.rfind("DTSTAMP:", 0) != 0 &&
               line.rfind("DESCRIPTION:", 0) != 0) {
      if (!current.empty()) current += ' ';
      current += line;
    }
  }
  return events;
}

// The space that opens a continuation counts towards its 75 octets, which leaves 74 for content:
// 160 letters split into 75, 74 and 11.
TEST(Calendar, FoldsAt75OctetsNeverInsideACharacter) {
  std::string ascii(160, 'x');
  std::string folded = FoldCalendarLine(ascii);
  EXPECT_EQ(folded, std::string(75, 'x') + "\r\n " + std::string(74, 'x') + "\r\n " +
                        std::string(11, 'x') + "\r\n");
  // A line of exactly 75 octets is not folded, and no empty continuation follows it.
  EXPECT_EQ(FoldCalendarLine(std::string(75, 'x')), std::string(75, 'x') + "\r\n");
  // "é" is two octets; the one that would straddle octet 75 moves to the next line.
  std::string wide = std::string(74, 'x') + "\xC3\xA9" + "y";
  EXPECT_EQ(FoldCalendarLine(wide), std::string(74, 'x') + "\r\n \xC3\xA9y\r\n");
  // Sixty euro signs make 180 octets, three to a character. The 74 octets left in a continuation
  // are no multiple of three, so folding by count alone would cut a character there.
  std::string euros;
  for (int i = 0; i < 60; ++i) euros += "\xE2\x82\xAC";
  std::istringstream lines(FoldCalendarLine(euros));
  std::string line, joined;
  while (std::getline(lines, line)) {
    // std::getline splits at the line feed, so the carriage return is still at the end and has to
    // go before the length is measured.
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    EXPECT_LE(line.size(), 75u);
    // While joined is empty this is the first line, which has no leading space to take off.
    std::string content = joined.empty() ? line : line.substr(1);
    EXPECT_EQ(content.size() % 3, 0u) << "a character was cut";
    joined += content;
  }
  EXPECT_EQ(joined, euros);
}

// The backslash is itself escaped, so the one in the input becomes two, while the backslashes put
// before the semicolon and the comma stay single.
TEST(Calendar, EscapesTextValuesAndNamesFiles) {
  EXPECT_EQ(CalendarEscape("a;b,c\\d"), "a\\;b\\,c\\\\d");
  EXPECT_EQ(CalendarFileStem("ANN LEE"), "ANN_LEE");
  EXPECT_EQ(CalendarFileStem("O'Hara-2_x"), "O_Hara-2_x");
  // Windows-1252 letters become their plain letters before anything else is replaced.
  const std::pair<const char*, const char*> cases[] = {
      {"ANN LEE", "ANN_LEE"},
      {"O'Hara-2_x", "O_Hara-2_x"},
      {"caf\xE9/../", "cafe____"},
      {"\xC9LODIE BR\xDBL", "ELODIE_BRUL"},
      {"Stra\xDF"
       "e",
       "Strasse"},
      {"\xC6SA \x8C"
       "d\xE6",
       "AESA_OEdae"},
      {"\x8A\x9A\x8E\x9E\x9F\xFF", "SsZzYy"},
      {"\xDE\xFE\xD0\xF0\xD8\xF8", "THthDdOo"},
      // The multiplication and division signs and other symbols are no letters.
      {"a\xD7"
       "b\xF7"
       "c\x80\xA9",
       "a_b_c__"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(CalendarFileStem(name), stem) << name;
}

TEST(Calendar, NamesTheRosterAndThePersonInCalendarsEventsAndTheWard) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  SetStartDate(app, "05-Mar-1996");
  AddName(app, "ANN");
  AddName(app,
          "B\xD8"
          "B");
  // ANN works on the first day and BOB's namesake on the second, so that the ward calendar has an
  // event of each person and the personal file of the second must not show the first.
  SetCell(app, 0, 0, "D");
  SetCell(app, 1, 1, "N");
  std::vector<CalendarFile> files =
      WorksheetCalendars(app.ws, ShiftCodeTable{}, kStamp, "5.07", "Ward 7, June");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].fileName, "BOB.ics");
  std::vector<std::string> lines = Unfolded(files[1].text);
  // Looks for a whole line, so a property with anything added before or after its value does not
  // count as found.
  auto has = [&](const std::vector<std::string>& in, const std::string& line) {
    return std::find(in.begin(), in.end(), line) != in.end();
  };
  EXPECT_TRUE(has(lines,
                  "X-WR-CALNAME:Ward 7\\, June: B\xC3\x98"
                  "B"));
  EXPECT_TRUE(has(lines,
                  "DESCRIPTION:Ward 7\\, June: B\xC3\x98"
                  "B"));
  EXPECT_TRUE(has(lines, "SUMMARY:N"));

  std::vector<std::string> ward =
      Unfolded(WardCalendarText(app.ws, ShiftCodeTable{}, kStamp, "5.07", "Ward 7, June"));
  EXPECT_TRUE(has(ward, "X-WR-CALNAME:Ward 7\\, June"));
  // A calendar given no events still has its frame, and the helper must find nothing in it.
  EXPECT_EQ(Events(CalendarText("x", "", "5.07")), std::vector<std::string>{});
  std::vector<std::string> uids, summaries;
  for (const std::string& line : ward) {
    if (line.rfind("UID:", 0) == 0) uids.push_back(line);
    if (line.rfind("SUMMARY:", 0) == 0) summaries.push_back(line);
  }
  // The UID joins the date to the file stem of the name, hence BOB and not the UTF-8 letter. The
  // "@ward" part keeps these apart from the UIDs in the personal files, so one calendar program
  // can hold both without merging their events.
  EXPECT_EQ(uids, (std::vector<std::string>{"UID:19960305-ANN@ward.dutyloom",
                                            "UID:19960306-BOB@ward.dutyloom"}));
  // The ward summary puts the person before the assignment, in UTF-8, where a personal file has
  // the assignment alone.
  EXPECT_EQ(summaries, (std::vector<std::string>{"SUMMARY:ANN: D",
                                                 "SUMMARY:B\xC3\x98"
                                                 "B: N"}));
}

TEST(Calendar, RosterTitleIsTheTrimmedTitleOrTheFilesName) {
  StartedApp s;
  App& app = s.app;
  // The title field is still blank here, so the last part of the path serves, with its extension.
  EXPECT_EQ(RosterTitle(app.ws, "/tmp/dir/june.QD_"), "june.QD_");
  std::string title =
      "  Ward \xC9"
      "7  ";
  // Copies the letters without a terminating zero, since the header field has a fixed width. The
  // result loses the spaces on both sides and is turned into UTF-8.
  std::copy(title.begin(), title.end(), app.ws.headerField(header::kTitle));
  EXPECT_EQ(RosterTitle(app.ws, "/tmp/dir/june.QD_"),
            "Ward \xC3\x89"
            "7");
}

TEST(Calendar, RangesSingleTimesAndOtherTextsInTheWidestFieldSize) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 2);
  SetStartDate(app, "05-Mar-1996");
  app.ws.FieldSize = 3;
  AddName(app, "ANN");
  // The cells fall on consecutive days, so each expected event below has the date of its place in
  // this list, counted from 5 March.
  const char* cells[] = {"7:00A-3:00P", "22:00-06:00", "22:00-00:00", "8:00A",
                         "OFF",         "a;b,c\\",     "12:00A",      "9:00-9:00"};
  for (int d = 0; d < 8; ++d) SetCell(app, 0, d, cells[d]);
  std::vector<CalendarFile> files =
      WorksheetCalendars(app.ws, ShiftCodeTable{}, kStamp, "5.07", "June");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].fileName, "ANN.ics");
  // An end that is not later than its start moves on: 22:00-06:00 and 22:00-00:00 end on the next
  // date, while 9:00-9:00 ends twelve hours later, at 21:00. A single time has no DTEND. Any other
  // text fills the whole day, and its DTEND is the following date because an end date is
  // exclusive.
  EXPECT_EQ(Events(files[0].text),
            (std::vector<std::string>{
                "DTSTART:19960305T070000 DTEND:19960305T150000 SUMMARY:7:00A-3:00P",
                "DTSTART:19960306T220000 DTEND:19960307T060000 SUMMARY:22:00-06:00",
                "DTSTART:19960307T220000 DTEND:19960308T000000 SUMMARY:22:00-00:00",
                "DTSTART:19960308T080000 SUMMARY:8:00A",
                "DTSTART;VALUE=DATE:19960309 DTEND;VALUE=DATE:19960310 SUMMARY:OFF",
                "DTSTART;VALUE=DATE:19960310 DTEND;VALUE=DATE:19960311 SUMMARY:a\\;b\\,c\\\\",
                "DTSTART:19960311T000000 SUMMARY:12:00A",
                "DTSTART:19960312T090000 DTEND:19960312T210000 SUMMARY:9:00-9:00",
            }));
}

// The text is cut to the field size before it is read. Size 2 shows six characters, so
// "8:00A-9:00A" becomes "8:00A-", which is no time and gives an all-day event, while "10:00P" fits
// whole. Sizes 0 and 1 show one character, and a lone "8" or "1" is not taken for a time.
TEST(Calendar, SmallerFieldSizesReadSingleTimesOrNone) {
  for (int fieldSize : {0, 1, 2}) {
    StartedApp s;
    App& app = s.app;
    SetWeekCount(app, 1);
    SetStartDate(app, "31-Dec-2072");  // the next day lies past the last start year
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    AddName(app, "ANN");
    SetCell(app, 0, 0, "8:00A-9:00A");
    SetCell(app, 0, 1, "10:00P");
    std::vector<CalendarFile> files =
        WorksheetCalendars(app.ws, ShiftCodeTable{}, kStamp, "5.07", "June");
    ASSERT_EQ(files.size(), 1u);
    std::vector<std::string> want =
        fieldSize == 2
            ? std::vector<std::string>{"DTSTART;VALUE=DATE:20721231 DTEND;VALUE=DATE:20730101 "
                                       "SUMMARY:8:00A-",
                                       "DTSTART:20730101T220000 SUMMARY:10:00P"}
            : std::vector<std::string>{
                  "DTSTART;VALUE=DATE:20721231 DTEND;VALUE=DATE:20730101 SUMMARY:8",
                  "DTSTART;VALUE=DATE:20730101 DTEND;VALUE=DATE:20730102 SUMMARY:1"};
    EXPECT_EQ(Events(files[0].text), want) << "field size " << fieldSize;
  }
}

TEST(Calendar, CodesAreTimedEventsInEveryFieldSizeAndOffCodesNone) {
  ShiftCodeTable codes;
  // Each result is dereferenced without a test, so these definitions have to be ones that
  // ReadShiftCode accepts.
  codes.codes = {*ReadShiftCode("N", "23:00-07:00,30"), *ReadShiftCode("A", "9A-5P,leave"),
                 *ReadShiftCode("O", "off")};
  for (int fieldSize : {1, 3}) {
    StartedApp s;
    App& app = s.app;
    SetWeekCount(app, 1);
    SetStartDate(app, "29-Feb-1996");
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    AddName(app, "ANN");
    AddName(app, "RESTING");
    // A code matches in either case: "n" finds N. "O" is a day off and gives no event, "X" is no
    // code and fills its day, and " o" starts with a space and so counts as empty.
    const char* cells[] = {"n", "A", "O", "X", " o"};
    for (int d = 0; d < 5; ++d) SetCell(app, 0, d, cells[d]);
    SetCell(app, 1, 0, "O");
    SetCell(app, 1, 3, "o");
    std::vector<CalendarFile> files = WorksheetCalendars(app.ws, codes, kStamp, "5.07", "June");
    ASSERT_EQ(files.size(), 1u) << "a person with days off alone has no calendar";
    // The summaries name the code as it was defined, with its times on the 24-hour clock. The
    // night that starts on 29 February ends on 1 March. Code A keeps its times although it is
    // marked as leave.
    EXPECT_EQ(Events(files[0].text),
              (std::vector<std::string>{
                  "DTSTART:19960229T230000 DTEND:19960301T070000 SUMMARY:N 23:00-07:00",
                  "DTSTART:19960301T090000 DTEND:19960301T170000 SUMMARY:A 09:00-17:00",
                  "DTSTART;VALUE=DATE:19960303 DTEND;VALUE=DATE:19960304 SUMMARY:X",
              }))
        << "field size " << fieldSize;
  }
  // A code is read before the shift reader, and its times name the code's own.
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  SetStartDate(app, "29-Feb-1996");
  app.ws.FieldSize = 3;
  AddName(app, "ANN");
  SetCell(app, 0, 0, "7A-3P");
  // The cell would also read as a shift ending at 15:00. The code of the same spelling ends at
  // 11:00, so the expected DTEND shows which of the two was asked first.
  codes.codes.push_back(*ReadShiftCode("7a-3p", "7A-11A"));
  EXPECT_EQ(Events(WorksheetCalendars(app.ws, codes, kStamp, "5.07", "June")[0].text),
            (std::vector<std::string>{
                "DTSTART:19960229T070000 DTEND:19960229T110000 SUMMARY:7a-3p 07:00-11:00"}));
}

TEST(Calendar, OneFilePerPersonWithAssignments) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  SetStartDate(app, "05-Mar-1996");
  AddName(app, "ANN LEE");
  AddName(app, "WARD", true);
  AddName(app, " HIDDEN");
  AddName(app, "IDLE");
  AddName(app, "ANN_LEE");
  AddName(app, "ANN LEE");
  AddName(app, "ANN_LEE-2");
  // IDLE gets no assignment. HIDDEN gets one, but a name that starts with a space counts as empty
  // and has no file.
  for (int i : {0, 2, 4, 5, 6}) SetCell(app, i, 3, "D");
  std::vector<CalendarFile> files =
      WorksheetCalendars(app.ws, ShiftCodeTable{}, kStamp, "5.07", "June");
  std::vector<std::string> names;
  for (const CalendarFile& f : files) names.push_back(f.fileName);
  // Two different names can share a stem, so a taken stem gets the next free number, in worksheet
  // order: ANN_LEE, then -2, then -3. The last person's own stem, ANN_LEE-2, has been given away
  // by then and becomes ANN_LEE-2-2.
  EXPECT_EQ(names, (std::vector<std::string>{"ANN_LEE.ics", "ANN_LEE-2.ics", "ANN_LEE-3.ics",
                                             "ANN_LEE-2-2.ics"}));
}

TEST(Calendar, CarriesTheRequiredPropertiesAndStableUids) {
  StartedApp s;
  App& app = s.app;
  SetWeekCount(app, 1);
  SetStartDate(app, "05-Mar-1996");
  AddName(app, "ANN");
  SetCell(app, 0, 0, "D");
  SetCell(app, 0, 1, "N");
  std::string text = WorksheetCalendars(app.ws, ShiftCodeTable{}, kStamp, "5.07", "June")[0].text;
  std::vector<std::string> lines = Unfolded(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(lines[1], "VERSION:2.0");
  EXPECT_EQ(lines[2], "PRODID:-//dutyloom//dutyloom 5.07//EN");
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  std::vector<std::string> uids, stamps;
  for (const std::string& line : lines) {
    if (line.rfind("UID:", 0) == 0) uids.push_back(line);
    if (line.rfind("DTSTAMP:", 0) == 0) stamps.push_back(line);
  }
  EXPECT_EQ(uids,
            (std::vector<std::string>{"UID:19960305-ANN@dutyloom", "UID:19960306-ANN@dutyloom"}));
  // Both events carry the one time passed in, marked as UTC by the Z.
  EXPECT_EQ(stamps, std::vector<std::string>(2, "DTSTAMP:20261224T090503Z"));

  // The same worksheet exported later gives the same events their same UIDs.
  SetCell(app, 0, 1, "E");
  std::string later =
      WorksheetCalendars(app.ws, ShiftCodeTable{}, {2027, 1, 1, 0, 0, 0}, "5.07", "June")[0].text;
  // The text of the day and the export time have both changed, and the UID depends on neither. A
  // calendar program can then update the event instead of adding a second one.
  EXPECT_NE(later.find("UID:19960306-ANN@dutyloom\r\n"), std::string::npos);
}

// ANN has no assignment and WARD is added with the flag set, so there is no calendar at all, not
// one without events.
TEST(Calendar, NobodyWithAnAssignmentGivesNoCalendar) {
  StartedApp s;
  App& app = s.app;
  AddName(app, "ANN");
  AddName(app, "WARD", true);
  EXPECT_TRUE(WorksheetCalendars(app.ws, ShiftCodeTable{}, kStamp, "5.07", "June").empty());
}

}  // namespace
}  // namespace dl::test
