#pragma once
// The ward's own names for its shifts ("D", "N", "AL"), kept in the settings file one line a
// code, and what a cell's text comes to once codes and the shift reader have seen it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"
#include "shifts/shift_reader.h"

namespace dl {

// What a code's hours are: worked, paid without being worked, or no hours at all.
enum class ShiftKind { Work, Leave, Off };

// The longest code: a cell's text.
constexpr size_t kMaxShiftCodeLength = 11;

// One code: its spelling, its times as written and as read, the unpaid break within it, and
// its kind. An off code may have no times.
struct ShiftCode {
  std::string code;
  std::string times;
  ShiftTime shift;
  bool timed = false;
  int breakMinutes = 0;
  ShiftKind kind = ShiftKind::Work;
};

// The codes in the order of the settings file, and the section's lines that did not read as
// one, each as it stands in the file.
struct ShiftCodeTable {
  std::vector<ShiftCode> codes;
  std::vector<std::string> unread;

  // The code a cell's text is, spaces around it left out and letter case ignored; null when
  // the text is no code.
  const ShiftCode* find(std::string_view text) const;
};

// A code from its name and its value "start-end[,break minutes][,kind]" (kind "work", "leave"
// or "off"; an off code may be given as "off" alone); nothing when the name is empty, longer
// than a cell or starts as a comment or a section line would, the times do not read as a shift, the
// break is not shorter than the shift, or a field is none of these.
std::optional<ShiftCode> ReadShiftCode(std::string_view code, std::string_view value);
// The value a code is written back as, in the form ReadShiftCode reads.
std::string ShiftCodeValue(const ShiftCode& code);

// Why the fields of a code as typed make no code.
enum class ShiftCodeFault {
  None,
  CodeEmpty,
  CodeTooLong,
  // A character no settings line can hold in its key: "=", one outside printable ASCII, or a
  // ";" or "[" in front.
  CodeCharacters,
  // Another code is spelt the same, letter case aside.
  CodeTaken,
  // A work or leave code without times.
  TimesMissing,
  TimesUnread,
  BreakUnread,
  BreakTooLong,
};
// Makes a code from its fields as typed (spaces around each left out; an empty break is none)
// unless one of them is at fault, the faults looked for in the order of the enum; the code
// made reads back from its value as it is. others are the codes it must not be spelt as.
ShiftCodeFault MakeShiftCode(std::string_view code, std::string_view times,
                             std::string_view breakMinutes, ShiftKind kind,
                             const std::vector<ShiftCode>& others, ShiftCode* made);

// The settings file's section of shift codes, in the settings file's own words.
std::string_view ShiftCodesSection();
// Reads the codes of the settings file at path. A line that does not read, or names a code
// already read, is left out of the codes and listed as unread; the others are kept.
ShiftCodeTable ReadShiftCodes(Profile& profile, const std::string& path);
// Changes the settings file from the codes before to the codes after, line by line: a code gone
// is removed, a new or changed one written, and every other line of the file left as it was;
// false when a change could not be written.
bool WriteShiftCodes(Profile& profile, const std::string& path,
                     const std::vector<ShiftCode>& before, const std::vector<ShiftCode>& after);

// What one cell's text counts as: nothing (empty or an off code), a shift with its paid break,
// or a text that is neither a code nor a shift.
struct CellShift {
  enum class Kind { Empty, Off, Shift, Other };
  Kind kind = Kind::Empty;
  ShiftTime shift;
  int breakMinutes = 0;
  bool leave = false;
  // The code the text is; null for a shift read from the text itself.
  const ShiftCode* code = nullptr;
};

// Reads a cell's shown text: a code first, then the shift reader.
CellShift ReadCellShift(std::string_view text, const ShiftCodeTable& codes);

}  // namespace dl
