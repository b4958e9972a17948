#pragma once
// The one worksheet in memory: names by days of short assignment texts, with its header,
// footers, macros, day dates and the edit buffer. Every record keeps the exact size the
// worksheet file stores byte for byte.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dl {

constexpr int kMaxNames = 128;
constexpr int kMaxWeeks = 10;
constexpr int kMaxDays = 70;
constexpr int kCellLength = 11;
constexpr int kNameEntrySize = 13;
constexpr int kMacroCount = 10;
constexpr int kMacroSlotSize = 12;
constexpr int kDayDateSize = 12;
constexpr int kHeaderSize = 128;
constexpr int kFooterBlockSize = 162;
constexpr int kFooterLength = 80;
constexpr int kTitleLength = 60;

// The kind byte of a NameEntry.
constexpr char kPersonKind = 7;
constexpr char kLabelKind = 'L';
constexpr char kTagMark = 3;

// Byte positions of the WorksheetHeader fields.
namespace header {
constexpr int kVersionText = 0;    // 6 bytes
constexpr int kStartDate = 6;      // 11 bytes, zero byte at 17
constexpr int kStartWeekday = 18;  // 1 digit
constexpr int kSavedDate = 19;     // 12 bytes
constexpr int kFieldSizeDigit = 31;
constexpr int kTitle = 32;          // 60 bytes, zero byte at 92
constexpr int kWeeksText = 93;      // 2 characters and a zero byte
constexpr int kNameCountText = 96;  // 3 characters and a zero byte
constexpr int kReserved = 100;      // 28 spaces
}  // namespace header

// Per-FieldSize tables.
constexpr std::array<int, 4> CellTextLength = {1, 1, 6, 11};
constexpr std::array<int, 4> DaysPerGroup = {7, 7, 1, 1};

using NameListTable = std::array<char, kMaxNames * kNameEntrySize>;
using HeaderBlock = std::array<char, kHeaderSize>;
using FooterBlock = std::array<char, kFooterBlockSize>;
using MacroTable = std::array<char, kMacroCount * kMacroSlotSize>;
using DayDateTable = std::array<char, kMaxDays * kDayDateSize>;
using RowTable = std::array<std::unique_ptr<char[]>, kMaxNames>;

struct Worksheet {
  int16_t NameCount = 0;
  int16_t WeekCount = 5;
  int16_t DayCount = 35;
  int16_t FieldSize = 1;
  bool Altered = false;
  bool HasFileName = false;
  uint16_t AllocStage = 0;
  int16_t EditButtonState = 0;

  // The pieces obtained by the twelve start-up stages, in stage order; the file object (0) and
  // the buttons (10) belong to the App.
  std::unique_ptr<std::string> ProgramDirectory;            // 1
  std::unique_ptr<NameListTable> NameList;                  // 2
  std::unique_ptr<std::array<int16_t, 129>> NameOffsets;    // 3
  std::unique_ptr<HeaderBlock> Header;                      // 4
  std::unique_ptr<FooterBlock> Footers;                     // 5
  std::unique_ptr<std::array<int16_t, 71>> CellOffsets;     // 6
  std::unique_ptr<DayDateTable> DayDates;                   // 7
  std::unique_ptr<std::array<int16_t, 71>> DayDateOffsets;  // 8
  std::unique_ptr<MacroTable> Macros;                       // 9
  std::array<char*, kMacroCount> MacroSlots{};
  std::unique_ptr<RowTable> Rows;  // 11

  std::array<char, 12> EditBuffer{};

  // Access to the records; only valid once the stages exist.
  char* nameEntry(int i) { return NameList->data() + (*NameOffsets)[i]; }
  const char* nameEntry(int i) const { return NameList->data() + (*NameOffsets)[i]; }
  bool isLabel(int i) const { return nameEntry(i)[0] == kLabelKind; }
  char* row(int i) { return (*Rows)[i].get(); }
  const char* row(int i) const { return (*Rows)[i].get(); }
  char* cell(int name, int day) { return row(name) + (*CellOffsets)[day]; }
  const char* cell(int name, int day) const { return row(name) + (*CellOffsets)[day]; }
  char* dayDate(int day) { return DayDates->data() + (*DayDateOffsets)[day]; }
  const char* dayDate(int day) const { return DayDates->data() + (*DayDateOffsets)[day]; }
  char* macro(int k) { return MacroSlots[k]; }
  const char* macro(int k) const { return MacroSlots[k]; }
  char* headerField(int offset) { return Header->data() + offset; }
  const char* headerField(int offset) const { return Header->data() + offset; }
};

class Clock;
class Memory;
struct View;

// Gives each table the start-up stages obtained for the worksheet its first contents: blank
// names, header and footers, the offsets of names, cells and day dates, empty day dates, and
// macro slots pointing into the macro table. A table not obtained is left as it is.
void FillWorksheetTables(Worksheet& ws);
// Obtains at once every table the start-up stages obtain for the worksheet, filled by
// FillWorksheetTables, for a program that has no window to stage; false, with nothing
// obtained, when the memory cannot be had.
bool ObtainWorksheetTables(Worksheet& ws);
// A row of dayCount cells filled with spaces, or "~" for a label row; null when the memory
// gate refuses the row or the memory cannot be had.
std::unique_ptr<char[]> NewRow(const Memory& memory, int dayCount, bool label);

// Gives the model the contents of a new worksheet starting on the clock's today, with the
// selector and the view at the first name and day.
void ResetWorksheet(Worksheet& ws, View& view, Clock& clock);
// Recomputes StartWeekday and the 70 day dates from StartDate.
void RebuildDayDates(Worksheet& ws);
// Turns every non-empty person cell into "#" and ten spaces.
void ConvertCellsToMarks(Worksheet& ws);
// Fills the 11 positions of a cell-sized text from source, up to its end or its first byte
// that is not a typable Windows-1252 character (a control character or an undefined byte), then
// spaces; accented letters and the other characters above 127 are kept.
void FillCellText(char* target, std::string_view source);
// Stores text in macro slot k, cut to the field size's text length, padded with spaces to 11
// characters and ended by its zero byte; never more is copied into the slot.
void StoreMacroText(Worksheet& ws, int k, std::string_view text);
// Whether the selector stands on a person's row (not a label, not past the last name).
bool SelectorOnPerson(const Worksheet& ws, const View& view);

// Writes NameCount into NameCountText and WeekCount into WeeksText.
void StoreNameCountText(Worksheet& ws);
void StoreWeeksText(Worksheet& ws);

}  // namespace dl
