/*
 * Checks the counting behind the loading dialog without any dialog: which cell texts are gathered
 * for a day or a person, how often they occur and in which order they are listed. Compute calls
 * ComputeLoading on buffers filled with marker values and turns the result into pairs that are
 * easy to compare. A test sets the field size and the by-person mode in the app before calling it.
 * ParseTimeRange, which reads a text as a time or a range of two times, has its own table of
 * accepted and rejected texts.
 */
#include "loading/loading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "loading/loading_fixture.h"
#include "support/fake_platform.h"

namespace dl::test {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// The result of ComputeLoading as (11-character text, count) pairs.
Entries Compute(App& app, int index) {
  // The most entries possible: one per name when counting a day, one per day when counting a
  // person.
  int m = app.loading.LoadingByPerson ? app.ws.DayCount : app.ws.NameCount;
  // The x and -1 fillings can only vanish if ComputeLoading writes those places itself, which the
  // loop over the unused part relies on. The text buffer has room for twice m texts; the result is
  // read from the first m.
  std::vector<char> texts(static_cast<size_t>(2 * m * kCellLength), 'x');
  std::vector<int16_t> counts(static_cast<size_t>(m), -1);
  int n = ComputeLoading(app.ws, app.memory, app.loading.LoadingByPerson, index, texts.data(),
                         counts.data());
  Entries result;
  for (int i = 0; i < n; ++i) {
    // The texts lie side by side in steps of 11 characters without terminators, so the length is
    // given explicitly.
    result.emplace_back(std::string(texts.data() + i * kCellLength, kCellLength), counts[i]);
  }
  // The unused part of the result area is left blank with zero counts.
  for (int i = n; i < m; ++i) {
    EXPECT_EQ(std::string(texts.data() + i * kCellLength, kCellLength), std::string(11, ' '));
    EXPECT_EQ(counts[i], 0);
  }
  return result;
}

// One worksheet and the entries expected from it, in list order. The field size decides how much
// of a cell counts: one character for 0 and 1, six for 2 and all eleven for 3.
struct LoadingCase {
  const char* what;
  int fieldSize;
  bool byPerson;
  // By day: one cell per person on day 3; by person: the cells of person 0 from day 0 on.
  std::vector<std::string> cells;
  Entries expected;
  // Names (by day) that are label rows.
  std::vector<int> labels = {};
};

void PrintTo(const LoadingCase& c, std::ostream* os) {
  *os << c.what;
}

class LoadingCases : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(LoadingCases, CountsAndOrdersTheTexts) {
  const LoadingCase& c = GetParam();
  StartedApp s;
  App& app = s.app;
  app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
  // Compute reads this mode for the buffer size as well as for the call, so it must be set first.
  app.loading.LoadingByPerson = c.byPerson ? 1 : 0;
  if (c.byPerson) {
    AddName(app, "ANNE");
    // Days beyond the listed cells stay blank and add no entry.
    for (size_t d = 0; d < c.cells.size(); ++d) SetCell(app, 0, static_cast<int>(d), c.cells[d]);
    EXPECT_EQ(Compute(app, 0), c.expected);
  } else {
    for (size_t n = 0; n < c.cells.size(); ++n) {
      // A label takes up a name index like a person, so the positions in labels match those in
      // cells.
      bool label =
          std::find(c.labels.begin(), c.labels.end(), static_cast<int>(n)) != c.labels.end();
      int i = AddName(app, "P" + std::to_string(n), label);
      if (!label) SetCell(app, i, 3, c.cells[n]);
      // Other days hold texts that must not be counted.
      if (!label) SetCell(app, i, 2, "XX");
    }
    EXPECT_EQ(Compute(app, 3), c.expected);
  }
}

// The t ends the first hex escape; a letter from a to f there would be read as part of it. As a
// signed 8-bit character C9 is -55, below '9' at 57, and the expected order follows that.
const std::string kHigh = "\xC9t\xE9";  // a text starting above 127

// Times come before other texts and are ordered by start, then by end. 7:00A has end 0,
// 7:00A-11:00 has 1100 and 7:00A-3:00P has 1500, so they stand in that order. Equal times stand in
// reverse alphabetical order: 8:00a, 8:00A, 08:00A. In the blank case " X" adds nothing, because
// field size 1 looks at the leading space alone.
INSTANTIATE_TEST_SUITE_P(
    Loading, LoadingCases,
    ::testing::Values(
        LoadingCase{"blank day", 1, false, {"", "", " X"}, {}},
        LoadingCase{"label rows are skipped by day",
                    1,
                    false,
                    {"D", "", "D"},
                    {{RightAligned("D"), 2}},
                    {1}},
        LoadingCase{"one character keys",
                    1,
                    false,
                    {"D", "N", "D", "E"},
                    {{RightAligned("D"), 2}, {RightAligned("E"), 1}, {RightAligned("N"), 1}}},
        LoadingCase{"only the first character counts in field size 0",
                    0,
                    false,
                    {"Day", "Dusk", "N"},
                    {{RightAligned("D"), 2}, {RightAligned("N"), 1}}},
        LoadingCase{"times first, then alphabetical",
                    2,
                    false,
                    {"OFF", "8:00A", "VAC", "6:00A", "OFF"},
                    {{RightAligned("6:00A"), 1},
                     {RightAligned("8:00A"), 1},
                     {RightAligned("OFF"), 2},
                     {RightAligned("VAC"), 1}}},
        LoadingCase{"equal times stand in descending alphabetical order",
                    2,
                    false,
                    {"08:00A", "8:00A"},
                    {{RightAligned("8:00A"), 1}, {RightAligned("08:00A"), 1}}},
        LoadingCase{"three equal times among others",
                    2,
                    false,
                    {"08:00A", "8:00a", "7:30", "8:00A", "8:00a"},
                    {{RightAligned("7:30"), 1},
                     {RightAligned("8:00a"), 2},
                     {RightAligned("8:00A"), 1},
                     {RightAligned("08:00A"), 1}}},
        LoadingCase{"ranges with the same start sort by end",
                    3,
                    false,
                    {"7:00A-3:00P", "7:00A-11:00", "7:00A"},
                    {{RightAligned("7:00A"), 1}, {"7:00A-11:00", 1}, {"7:00A-3:00P", 1}}},
        LoadingCase{"texts that differ after the key length are one",
                    2,
                    false,
                    {"ABCDEFG", "ABCDEFH"},
                    {{RightAligned("ABCDEF"), 2}}},
        LoadingCase{"a character above 127 sorts first",
                    3,
                    false,
                    {"Zed", kHigh, "9x", "Abc"},
                    {{RightAligned(kHigh), 1},
                     {RightAligned("9x"), 1},
                     {RightAligned("Abc"), 1},
                     {RightAligned("Zed"), 1}}},
        LoadingCase{"by person over the days",
                    2,
                    true,
                    {"D", "", "N", "D", "10:00A", "9:00A"},
                    {{RightAligned("9:00A"), 1},
                     {RightAligned("10:00A"), 1},
                     {RightAligned("D"), 2},
                     {RightAligned("N"), 1}}}),
    [](const ::testing::TestParamInfo<LoadingCase>& info) {
      // GoogleTest allows only letters, digits and underscores in test names, so spaces and commas
      // are replaced. The cast is needed because isalnum must not be given a negative character.
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

TEST(Loading, LabelRowByPersonCountsNothing) {
  StartedApp s;
  App& app = s.app;
  app.loading.LoadingByPerson = 1;
  int label = AddName(app, "DAY SHIFT", true);
  // A text in the row shows that the kind of the row decides, not whether its cells are blank.
  SetCell(app, label, 0, "D");  // whatever the row holds
  EXPECT_THAT(Compute(app, label), ::testing::IsEmpty());
}

TEST(Loading, WithoutWorkArraysTheListStaysAlphabetical) {
  StartedApp s;
  App& app = s.app;
  app.ws.FieldSize = 2;
  // Alphabetically 10:00A stands before 9:00A, since '1' sorts before '9'; by time it would be the
  // other way round. That makes it visible which order the list has.
  for (const char* t : {"9:00A", "OFF", "10:00A"}) SetCell(app, AddName(app, t), 0, t);
  // Set after the names were added, so the refusal affects the computation and not the building of
  // the worksheet.
  app.memory.gate = [](int request) { return request != kMemoryWorkArea; };
  EXPECT_EQ(
      Compute(app, 0),
      (Entries{{RightAligned("10:00A"), 1}, {RightAligned("9:00A"), 1}, {RightAligned("OFF"), 1}}));
}

TEST(Loading, EveryCellOfADayDistinctFillsTheWholeList) {
  StartedApp s;
  App& app = s.app;
  // The widest field is used so that no time is cut.
  app.ws.FieldSize = 3;
  Entries expected;
  // 128 distinct times, entered in reverse order, all end up in time order.
  for (int n = 0; n < kMaxNames; ++n) {
    // With 128 names the minutes run down from 607 to 480, so the first person gets 10:07 and the
    // last 8:00.
    int minutes = 60 * 8 + (kMaxNames - 1 - n);
    char text[12];
    std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
    SetCell(app, AddName(app, "P"), 5, text);
  }
  for (int n = 0; n < kMaxNames; ++n) {
    // The same times counted upwards from 8:00. The list crosses from 9:59 to 10:00, where
    // alphabetical order would fail, and it uses the full capacity with no blank part left.
    int minutes = 60 * 8 + n;
    char text[12];
    std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
    expected.emplace_back(RightAligned(text), 1);
  }
  EXPECT_EQ(Compute(app, 5), expected);
}

// One text, the key length it is read in and what the parser should make of it. Times are given as
// hour times 100 plus minute, so 5:00P is 1700 and 12:30A is 30.
struct TimeCase {
  const char* text;
  int length;
  int accepted;
  // The range read from an accepted text.
  int start = 0;
  int end = 0;
  // Whether a second time was read: a range ending at midnight also has end 0.
  bool ranged = false;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in " << c.length;
}

class TimeCases : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeCases, ParsesTheKey) {
  const TimeCase& c = GetParam();
  std::string text(c.text);
  // Pads the text with spaces to the key length, as a cell would hold it. The parser gets a
  // pointer and a length, so it must stop by the length.
  text.resize(static_cast<size_t>(c.length), ' ');
  int16_t start = -1, end = -1;
  // Starts as the opposite of the expected value, so the check fails if the parser leaves it
  // untouched.
  bool ranged = !c.ranged;
  // A wrong verdict ends the test, because start and end have no expected values then. For
  // rejected texts the outputs are not checked.
  ASSERT_EQ(ParseTimeRange(text.data(), c.length, &start, &end, &ranged), c.accepted)
      << '"' << text << '"';
  if (c.accepted) {
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(ranged, c.ranged);
  }
  // Without the last output the result is the same.
  EXPECT_EQ(ParseTimeRange(text.data(), c.length, &start, &end), c.accepted);
}

// With A or P the hour runs from 1 to 12, so 0:30A and 13:00P are refused; without a letter it
// runs from 0 to 23, so 24:00 is refused. Minutes need two digits below 60. Spaces may stand
// before a time and around the dash, but not inside a time or before its letter. After a dash a
// complete second time must follow, and nothing more. The end may be smaller than the start, as in
// 7:00 - 3:00.
INSTANTIATE_TEST_SUITE_P(
    Loading, TimeCases,
    ::testing::Values(
        TimeCase{.text = "8:30A-5:00P",
                 .length = 11,
                 .accepted = 1,
                 .start = 830,
                 .end = 1700,
                 .ranged = true},
        TimeCase{.text = "12:30A", .length = 11, .accepted = 1, .start = 30, .end = 0},
        TimeCase{.text = "12:59P", .length = 11, .accepted = 1, .start = 1259, .end = 0},
        TimeCase{.text = "13:00P", .length = 11, .accepted = 0},
        TimeCase{.text = "0:30A", .length = 11, .accepted = 0},
        TimeCase{.text = "8:30-9", .length = 11, .accepted = 0},
        TimeCase{.text = "24:00", .length = 11, .accepted = 0},
        TimeCase{.text = "8:30-9", .length = 6, .accepted = 0},
        TimeCase{.text = "10:00P", .length = 6, .accepted = 1, .start = 2200, .end = 0},
        TimeCase{.text = "23:59", .length = 6, .accepted = 1, .start = 2359, .end = 0},
        TimeCase{.text = "  7:05", .length = 6, .accepted = 1, .start = 705, .end = 0},
        TimeCase{.text = "9:00p", .length = 6, .accepted = 1, .start = 2100, .end = 0},
        TimeCase{.text = "12:00A", .length = 6, .accepted = 1, .start = 0, .end = 0},
        TimeCase{.text = "7:00 - 3:00",
                 .length = 11,
                 .accepted = 1,
                 .start = 700,
                 .end = 300,
                 .ranged = true},
        TimeCase{.text = "7:00A-11:00",
                 .length = 11,
                 .accepted = 1,
                 .start = 700,
                 .end = 1100,
                 .ranged = true},
        TimeCase{.text = "22:00-00:00",
                 .length = 11,
                 .accepted = 1,
                 .start = 2200,
                 .end = 0,
                 .ranged = true},
        TimeCase{.text = "22:00-0:00",
                 .length = 11,
                 .accepted = 1,
                 .start = 2200,
                 .end = 0,
                 .ranged = true},
        TimeCase{.text = "0:00", .length = 11, .accepted = 1, .start = 0, .end = 0},
        TimeCase{.text = "123:00", .length = 6, .accepted = 0},
        TimeCase{.text = ":30", .length = 6, .accepted = 0},
        TimeCase{.text = "8::30", .length = 6, .accepted = 0},
        TimeCase{.text = "8:60", .length = 6, .accepted = 0},
        TimeCase{.text = "8:3", .length = 6, .accepted = 0},
        TimeCase{.text = "8 :30", .length = 6, .accepted = 0},
        TimeCase{.text = "8:30 A", .length = 6, .accepted = 0},
        TimeCase{.text = "8:30AA", .length = 6, .accepted = 0},
        TimeCase{.text = "8:30X", .length = 6, .accepted = 0},
        TimeCase{.text = "1:00-2:00-3", .length = 11, .accepted = 0},
        TimeCase{.text = "1:00-", .length = 11, .accepted = 0},
        TimeCase{.text = "OFF", .length = 6, .accepted = 0}),
    [](const ::testing::TestParamInfo<TimeCase>& info) {
      // The index keeps names unique: 8:30-9 occurs twice, and replacing punctuation can make
      // different texts look alike.
      std::string name = "t" + std::to_string(info.index) + "_";
      for (const char* p = info.param.text; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name + "_" + std::to_string(info.param.length);
    });

}  // namespace
}  // namespace dl::test
