#pragma once
// Counting how often each assignment text occurs on one day or for one person, with the texts
// that read as clock times first in time order and the rest alphabetically.
#include <cstdint>
#include <memory>

#include "model/worksheet.h"
#include "platform/input.h"
#include "platform/memory.h"

namespace dl {

// The loading state that the loading dialog and the loading reports share.
struct Loading {
  // False counts the cells of one day over all persons, true the cells of one person over all
  // days.
  bool LoadingByPerson = false;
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
// assignment texts of day index (byPerson false) or name index (byPerson true) and returns how
// many there are; M is NameCount by day and DayCount by person. When memory refuses the work
// area the clock times are left in their alphabetical place.
int ComputeLoading(const Worksheet& ws, const Memory& memory, bool byPerson, int index, char* texts,
                   int16_t* counts);

// Reads the first length characters of text (6, or 11 when a second time may follow a '-') as
// a clock time or a range of two; true with start and end as hours x 100 + minutes (end 0 for a
// single time), false when the text is no time. When ranged is given it tells whether a second
// time was read, since a range ending at midnight also has end 0.
bool ParseTimeRange(const char* text, int length, int16_t* start, int16_t* end,
                    bool* ranged = nullptr);

}  // namespace dl
