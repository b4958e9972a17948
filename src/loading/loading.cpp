#include "loading/loading.h"

#include <cstring>
#include <new>

namespace dl {

namespace {

constexpr int kEntry = kCellLength;

// Compares an entry's key characters with a key as signed 8-bit values, so that characters
// above 127 sort before all others.
int CompareKey(const char* entryKey, const char* key, int length) {
  for (int i = 0; i < length; ++i) {
    int a = static_cast<int8_t>(entryKey[i]);
    int b = static_cast<int8_t>(key[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

// Adds one cell's key to the sorted list of n entries; returns the new number of entries.
int CountKey(char* texts, int16_t* counts, int n, const char* key, int length) {
  int keyAt = kEntry - length;
  int i = n - 1;
  int order = 1;
  while (i >= 0) {
    order = CompareKey(texts + i * kEntry + keyAt, key, length);
    if (order <= 0) break;
    --i;
  }
  if (i >= 0 && order == 0) {
    ++counts[i];
    return n;
  }
  int at = i + 1;
  std::memmove(texts + (at + 1) * kEntry, texts + at * kEntry,
               static_cast<size_t>(n - at) * kEntry);
  std::memmove(counts + at + 1, counts + at, static_cast<size_t>(n - at) * sizeof(int16_t));
  char* entry = texts + at * kEntry;
  std::memset(entry, ' ', static_cast<size_t>(keyAt));
  std::memcpy(entry + keyAt, key, static_cast<size_t>(length));
  counts[at] = 1;
  return n + 1;
}

// Moves the entries that read as clock times to the front in time order; the others follow in
// their alphabetical order. Without the two work arrays the list stays alphabetical.
void OrderTimesFirst(const Memory& memory, char* texts, int16_t* counts, int n, int m, int length) {
  if (!memory.available(kMemoryWorkArea)) return;
  std::unique_ptr<uint32_t[]> keys(new (std::nothrow) uint32_t[m]);
  if (!keys || !memory.available(kMemoryWorkArea)) return;
  std::unique_ptr<int16_t[]> orderAndCounts(new (std::nothrow) int16_t[2 * m]);
  if (!orderAndCounts) return;
  int16_t* order = orderAndCounts.get();
  int16_t* savedCounts = orderAndCounts.get() + m;
  char* working = texts + m * kEntry;

  int keyAt = kEntry - length;
  int times = 0;
  int free = n - 1;
  for (int i = n - 1; i >= 0; --i) {
    char* entry = texts + i * kEntry;
    int16_t start, end;
    if (ParseTimeRange(entry + keyAt, length, &start, &end)) {
      std::memcpy(working + times * kEntry, entry, kEntry);
      keys[times] = static_cast<uint32_t>(start) << 16 | static_cast<uint16_t>(end);
      savedCounts[times] = counts[i];
      ++times;
    } else {
      if (free != i) {
        std::memmove(texts + free * kEntry, entry, kEntry);
        counts[free] = counts[i];
      }
      --free;
    }
  }

  // A stable insertion sort: equal times keep the order in which they were collected.
  for (int t = 0; t < times; ++t) {
    int16_t moving = static_cast<int16_t>(t);
    int j = t;
    while (j > 0 && keys[order[j - 1]] > keys[moving]) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = moving;
  }
  for (int j = 0; j < times; ++j) {
    std::memcpy(texts + j * kEntry, working + order[j] * kEntry, kEntry);
    counts[j] = savedCounts[order[j]];
  }
}

// Moves an entry's text so that its last character stands in the eleventh position.
void AlignRight(char* entry) {
  int last = kEntry - 1;
  while (last >= 0 && entry[last] == ' ') --last;
  if (last < 0 || last == kEntry - 1) return;
  int shift = kEntry - 1 - last;
  std::memmove(entry + shift, entry, static_cast<size_t>(last + 1));
  std::memset(entry, ' ', static_cast<size_t>(shift));
}

}  // namespace

int ComputeLoading(const Worksheet& ws, const Memory& memory, bool byPerson, int index, char* texts,
                   int16_t* counts) {
  int m = byPerson ? ws.DayCount : ws.NameCount;
  int length = CellTextLength[ws.FieldSize];

  std::memset(counts, 0, static_cast<size_t>(m) * sizeof(int16_t));
  std::memset(texts, ' ', static_cast<size_t>(m) * kEntry);
  if (byPerson && ws.isLabel(index)) return 0;

  int n = 0;
  for (int k = 0; k < m; ++k) {
    const char* cell;
    if (byPerson) {
      cell = ws.cell(index, k);
    } else {
      if (ws.isLabel(k)) continue;
      cell = ws.cell(k, index);
    }
    if (cell[0] == ' ') continue;
    n = CountKey(texts, counts, n, cell, length);
  }
  if (ws.FieldSize < 2) return n;

  if (n > 0) OrderTimesFirst(memory, texts, counts, n, m, length);
  for (int i = 0; i < n; ++i) AlignRight(texts + i * kEntry);
  return n;
}

bool ParseTimeRange(const char* text, int length, int16_t* start, int16_t* end, bool* ranged) {
  int values[2] = {0, 0};
  int time = 0;           // 0 while reading the start, 1 the end
  bool begun = false;     // a digit of the current time was read
  bool complete = false;  // the current time has its second minute digit
  int hourDigits = 0;
  bool colon = false;
  int minuteDigits = 0;
  bool afterMinutes = false;  // the previous character was the second minute digit
  bool rangeAllowed = length == 11;

  for (int i = 0; i < length; ++i) {
    char c = text[i];
    bool justCompleted = false;
    if (c == ' ') {
      if (begun && !complete) return false;
    } else if (c >= '0' && c <= '9') {
      if (complete) return false;
      int digit = c - '0';
      if (!colon) {
        if (hourDigits == 2) return false;
        ++hourDigits;
      } else {
        if (minuteDigits == 0 && digit > 5) return false;
        ++minuteDigits;
      }
      if (values[time] >= 240) return false;
      values[time] = values[time] * 10 + digit;
      begun = true;
      if (minuteDigits == 2) {
        complete = true;
        justCompleted = true;
      }
    } else if (c == ':') {
      if (hourDigits == 0 || colon) return false;
      colon = true;
    } else if (c == 'A' || c == 'a' || c == 'P' || c == 'p') {
      if (!afterMinutes) return false;
      int& v = values[time];
      if (v < 100 || v >= 1260) return false;
      if (c == 'A' || c == 'a') {
        if (v >= 1200) v -= 1200;
      } else if (v < 1200) {
        v += 1200;
      }
    } else if (c == '-') {
      if (!rangeAllowed || time != 0 || !complete) return false;
      // The end time has begun; until its second minute digit the text is incomplete.
      time = 1;
      begun = complete = colon = false;
      hourDigits = minuteDigits = 0;
    } else {
      return false;
    }
    afterMinutes = justCompleted;
  }
  if (!complete) return false;
  *start = static_cast<int16_t>(values[0]);
  *end = static_cast<int16_t>(values[1]);
  if (ranged) *ranged = time == 1;
  return true;
}

}  // namespace dl
