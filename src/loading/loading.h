#pragma once
// Counting how often each assignment text occurs on one day or for one person, with the texts
// that read as clock times first in time order and the rest alphabetically.
#include <cstdint>
#include <memory>

#include "platform/input.h"

namespace dl {

struct App;

// The loading state that the loading dialog and the loading reports share.
struct Loading {
  // 0 counts the cells of one day over all persons, 1 the cells of one person over all days.
  int16_t LoadingByPerson = 0;
  // Room for 2 x M entries of 11 characters: the result first, then working space.
  std::unique_ptr<char[]> LoadingTexts;
  // M counts, one per result entry.
  std::unique_ptr<int16_t[]> LoadingCounts;
  // The number of distinct texts the last computation found.
  int16_t LoadingEntryCount = 0;

  // What the loading dialog shows while it is up: the day or name index, and the entry in the
  // first list row.
  int16_t LoadingIndex = 0;
  int16_t LoadingListTop = 0;
  // The last code each scroll bar sent; the index bar keeps one by day and one by person.
  ScrollCode LastIndexScrollCode[2] = {ScrollCode::EndScroll, ScrollCode::EndScroll};
  ScrollCode LastListScrollCode = ScrollCode::EndScroll;
};

// Fills texts (room for 2 x M entries of 11 characters) and counts (M) with the distinct
// assignment texts of day index (by day) or name index (by person) and returns how many there
// are; M is NameCount by day and DayCount by person, and the mode is app.loading.LoadingByPerson.
int ComputeLoading(App& app, int index, char* texts, int16_t* counts);

// Reads the first length characters of text (6, or 11 when a second time may follow a '-') as
// a clock time or a range of two; 1 with start and end as hours x 100 + minutes (end 0 for a
// single time), 0 when the text is no time. When ranged is given it tells whether a second time
// was read, since a range ending at midnight also has end 0.
int ParseTimeRange(const char* text, int length, int16_t* start, int16_t* end,
                   bool* ranged = nullptr);

}  // namespace dl
