/*
 * Builds and refills the tables of the worksheet in memory and the texts derived from its counts
 * and dates. ObtainWorksheetTables allocates the tables and FillWorksheetTables gives them blanks
 * and offsets; functions that reach records through those offsets or the macro slots need both
 * done first. ResetWorksheet then writes a new worksheet's contents, and RebuildDayDates derives
 * the day dates from the header's start date.
 */
#include "model/worksheet.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "model/dates.h"
#include "model/text.h"
#include "model/view.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/memory.h"

namespace dl {

void FillWorksheetTables(Worksheet& ws) {
  if (ws.NameList) ws.NameList->fill(' ');
  if (ws.NameOffsets) {
    // There is one offset more than there are names; the last marks the end of the table, 13 * 128
    // = 1664.
    for (int i = 0; i <= kMaxNames; ++i) (*ws.NameOffsets)[i] = static_cast<int16_t>(13 * i);
  }
  if (ws.Header) ws.Header->fill(' ');
  if (ws.Footers) ws.Footers->fill(' ');
  if (ws.CellOffsets) {
    for (int d = 0; d <= kMaxDays; ++d) (*ws.CellOffsets)[d] = static_cast<int16_t>(11 * d);
  }
  if (ws.DayDates) ws.DayDates->fill(0);
  if (ws.DayDateOffsets) {
    for (int d = 0; d <= kMaxDays; ++d) (*ws.DayDateOffsets)[d] = static_cast<int16_t>(12 * d);
  }
  if (ws.Macros) {
    ws.Macros->fill(0);
    for (int k = 0; k < kMacroCount; ++k) ws.MacroSlots[k] = ws.Macros->data() + 12 * k;
  }
}

bool ObtainWorksheetTables(Worksheet& ws) {
  auto obtain = [](auto& piece) {
    using Piece = typename std::remove_reference_t<decltype(piece)>::element_type;
    piece.reset(new (std::nothrow) Piece());
    return piece != nullptr;
  };
  // The chain stops at the first failure; the resets below then free whatever was obtained before
  // it.
  bool ok = obtain(ws.NameList) && obtain(ws.NameOffsets) && obtain(ws.Header) &&
            obtain(ws.Footers) && obtain(ws.CellOffsets) && obtain(ws.DayDates) &&
            obtain(ws.DayDateOffsets) && obtain(ws.Macros) && obtain(ws.Rows);
  if (!ok) {
    ws.NameList.reset();
    ws.NameOffsets.reset();
    ws.Header.reset();
    ws.Footers.reset();
    ws.CellOffsets.reset();
    ws.DayDates.reset();
    ws.DayDateOffsets.reset();
    ws.Macros.reset();
    ws.Rows.reset();
    return false;
  }
  FillWorksheetTables(ws);
  return true;
}

std::unique_ptr<char[]> NewRow(const Memory& memory, int dayCount, bool label) {
  if (!memory.available(kMemoryRow)) return nullptr;
  size_t size = static_cast<size_t>(dayCount) * kCellLength;
  std::unique_ptr<char[]> row(new (std::nothrow) char[size]);
  // A row has no zero byte at its end; its length follows only from dayCount.
  if (row) std::memset(row.get(), label ? '~' : ' ', size);
  return row;
}

void StoreNameCountText(Worksheet& ws) {
  // Four bytes take the three characters and the zero byte of c_str: 5 names give two spaces, "5"
  // and the zero.
  std::memcpy(ws.headerField(header::kNameCountText), NumberText(ws.NameCount, true, 3).c_str(), 4);
}

void StoreWeeksText(Worksheet& ws) {
  std::memcpy(ws.headerField(header::kWeeksText), NumberText(ws.WeekCount, true, 2).c_str(), 3);
}

void ResetWorksheet(Worksheet& ws, View& view, Clock& clock) {
  for (auto& row : *ws.Rows) row.reset();
  ws.Header->fill(' ');
  ws.WeekCount = 5;
  ws.DayCount = 35;
  StoreWeeksText(ws);
  ws.NameCount = 0;
  StoreNameCountText(ws);

  int16_t weekday = 0;
  int16_t week = TodayWeek(clock, &weekday);
  char texts[77];
  WeekDateTexts(week, texts);
  // Each date text is 11 characters, so a Wednesday (3) is copied from position 33.
  // RebuildDayDates below reads this field, so it must be written first.
  std::memcpy(ws.headerField(header::kStartDate), texts + 11 * weekday, 11);
  ws.headerField(0)[17] = 0;
  ws.headerField(header::kStartWeekday)[0] = static_cast<char>('0' + weekday);
  RebuildDayDates(ws);

  std::memset(ws.headerField(header::kSavedDate), 0, 12);
  ws.headerField(0)[92] = 0;
  ws.headerField(header::kFieldSizeDigit)[0] = '1';
  ws.FieldSize = 1;

  FooterBlock& f = *ws.Footers;
  std::memset(f.data(), ' ', 80);
  f[80] = 0;
  std::memset(f.data() + 81, ' ', 80);
  f[161] = 0;

  for (int k = 0; k < kMacroCount; ++k) {
    std::memset(ws.macro(k), ' ', 11);
    ws.macro(k)[11] = 0;
  }

  view.SelectorName = 0;
  view.SelectorDay = 0;
  view.FirstVisibleName = 0;
  view.FirstVisibleDay = 0;
}

void RebuildDayDates(Worksheet& ws) {
  char start[12];
  // DateTextToWeek takes a writable text, so it gets a copy and the header's bytes stay as they
  // are.
  std::memcpy(start, ws.headerField(header::kStartDate), 11);
  start[11] = 0;
  int16_t weekday = 0;
  int16_t week = DateTextToWeek(start, &weekday);
  // A start date that does not parse never reaches here from the loader or the dialogs; the
  // table is still filled from a defined weekday, with the "0" texts of an invalid week.
  if (week < 0) weekday = 0;
  ws.headerField(header::kStartWeekday)[0] = static_cast<char>('0' + weekday);

  char texts[77];
  WeekDateTexts(week, texts);
  int k = weekday;
  for (int d = 0; d < kMaxDays; ++d) {
    std::memcpy(ws.dayDate(d), texts + 11 * k, 11);
    ws.dayDate(d)[11] = 0;
    // With a start on Friday (5), days 0 and 1 take Friday and Saturday; then k wraps to Sunday
    // and the next week's texts are fetched.
    if (++k == 7) {
      k = 0;
      // An invalid week stays -1; adding 1 would turn it into week 0, a valid one.
      week = week < 0 ? week : static_cast<int16_t>(week + 1);
      WeekDateTexts(week, texts);
    }
  }
}

void ConvertCellsToMarks(Worksheet& ws) {
  for (int n = 0; n < ws.NameCount; ++n) {
    if (ws.isLabel(n)) continue;
    for (int d = 0; d < ws.DayCount; ++d) {
      char* c = ws.cell(n, d);
      // The first character alone decides, so a cell that starts with a space is left untouched.
      if (c[0] != ' ') {
        c[0] = '#';
        std::memset(c + 1, ' ', 10);
      }
    }
  }
}

void FillCellText(char* target, std::string_view source) {
  int i = 0;
  for (; i < kCellLength && i < static_cast<int>(source.size()); ++i) {
    if (!IsTypableCp1252(static_cast<unsigned char>(source[i]))) break;
    target[i] = source[i];
  }
  for (; i < kCellLength; ++i) target[i] = ' ';
}

bool SelectorOnPerson(const Worksheet& ws, const View& view) {
  // The bounds are checked before isLabel reads the name entry.
  return ws.NameCount > 0 && view.SelectorName < ws.NameCount && !ws.isLabel(view.SelectorName);
}

void StoreMacroText(Worksheet& ws, int k, std::string_view text) {
  char* slot = ws.macro(k);
  // With FieldSize 2 the limit is 6, so "Holiday" is stored as "Holida" and five spaces.
  size_t count = std::min({text.size(), static_cast<size_t>(CellTextLength[ws.FieldSize]),
                           static_cast<size_t>(kCellLength)});
  std::memcpy(slot, text.data(), count);
  std::memset(slot + count, ' ', kCellLength - count);
  slot[kCellLength] = 0;
}

}  // namespace dl
