#include "shifts/shift_codes.h"

#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The words of the kinds as the settings file writes them.
constexpr std::string_view kKindWords[] = {"work", "leave", "off"};

bool ReadKind(std::string_view word, ShiftKind* kind) {
  for (int k = 0; k < 3; ++k) {
    if (SameText(word, kKindWords[k])) {
      *kind = static_cast<ShiftKind>(k);
      return true;
    }
  }
  return false;
}

// Up to four digits, so that no break overflows.
bool ReadMinutes(std::string_view text, int* minutes) {
  if (text.empty() || text.size() > 4) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  *minutes = n;
  return true;
}

// Whether a trimmed code can be a key of the settings file as it is.
bool KeyCharactersFit(std::string_view code) {
  // A line starting with ";" or "[" is a comment or a section to the settings file, and its
  // key ends at the first "=".
  if (code.front() == ';' || code.front() == '[') return false;
  for (char ch : code) {
    // A cell holds the printable characters of the first half of the set.
    if (ch < ' ' || ch > '~' || ch == '=') return false;
  }
  return true;
}

const ShiftCode* FindCode(const std::vector<ShiftCode>& codes, std::string_view name) {
  for (const ShiftCode& c : codes) {
    if (SameText(c.code, name)) return &c;
  }
  return nullptr;
}

}  // namespace

const ShiftCode* ShiftCodeTable::find(std::string_view text) const {
  return FindCode(codes, Trim(text));
}

std::optional<ShiftCode> ReadShiftCode(std::string_view code, std::string_view value) {
  ShiftCode c;
  code = Trim(code);
  if (code.empty() || code.size() > kMaxShiftCodeLength || !KeyCharactersFit(code)) {
    return std::nullopt;
  }
  c.code = std::string(code);

  std::vector<std::string_view> fields;
  size_t from = 0;
  while (true) {
    size_t comma = value.find(',', from);
    fields.push_back(
        Trim(value.substr(from, comma == std::string_view::npos ? value.npos : comma - from)));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (fields.size() > 3) return std::nullopt;

  if (fields.size() == 1 && ReadKind(fields[0], &c.kind)) {
    // Only a day off needs no times.
    if (c.kind != ShiftKind::Off) return std::nullopt;
    return c;
  }
  std::optional<ShiftTime> shift = ReadShift(fields[0]);
  if (!shift) return std::nullopt;
  c.times = std::string(fields[0]);
  c.shift = *shift;
  c.timed = true;
  size_t next = 1;
  if (next < fields.size() && ReadMinutes(fields[next], &c.breakMinutes)) ++next;
  if (next < fields.size() && ReadKind(fields[next], &c.kind)) ++next;
  if (next != fields.size() || c.breakMinutes >= c.shift.length) return std::nullopt;
  return c;
}

std::string ShiftCodeValue(const ShiftCode& code) {
  if (!code.timed) return std::string(kKindWords[static_cast<int>(ShiftKind::Off)]);
  std::string value = code.times;
  if (code.breakMinutes > 0) value += "," + std::to_string(code.breakMinutes);
  if (code.kind != ShiftKind::Work)
    value += "," + std::string(kKindWords[static_cast<int>(code.kind)]);
  return value;
}

ShiftCodeFault MakeShiftCode(std::string_view code, std::string_view times,
                             std::string_view breakMinutes, ShiftKind kind,
                             const std::vector<ShiftCode>& others, ShiftCode* made) {
  code = Trim(code);
  times = Trim(times);
  breakMinutes = Trim(breakMinutes);
  if (code.empty()) return ShiftCodeFault::CodeEmpty;
  if (code.size() > kMaxShiftCodeLength) return ShiftCodeFault::CodeTooLong;
  if (!KeyCharactersFit(code)) return ShiftCodeFault::CodeCharacters;
  if (FindCode(others, code)) return ShiftCodeFault::CodeTaken;
  int minutes = 0;
  if (times.empty()) {
    if (kind != ShiftKind::Off) return ShiftCodeFault::TimesMissing;
  } else if (!ReadShift(times)) {
    // The times alone must read, so that a comma in them cannot pass for a break or a kind.
    return ShiftCodeFault::TimesUnread;
  }
  if (!breakMinutes.empty() && !ReadMinutes(breakMinutes, &minutes)) {
    return ShiftCodeFault::BreakUnread;
  }
  int length = times.empty() ? 0 : ReadShift(times)->length;
  if (minutes > 0 && minutes >= length) return ShiftCodeFault::BreakTooLong;

  std::string value;
  if (times.empty()) {
    value = kKindWords[static_cast<int>(ShiftKind::Off)];
  } else {
    value = std::string(times);
    if (minutes > 0) value += "," + std::to_string(minutes);
    if (kind != ShiftKind::Work) value += "," + std::string(kKindWords[static_cast<int>(kind)]);
  }
  std::optional<ShiftCode> read = ReadShiftCode(code, value);
  if (!read) return ShiftCodeFault::TimesUnread;
  *made = std::move(*read);
  return ShiftCodeFault::None;
}

std::string_view ShiftCodesSection() {
  return res::String(res::kShiftCodesSection);
}

ShiftCodeTable ReadShiftCodes(Profile& profile, const std::string& path) {
  ShiftCodeTable table;
  for (const std::string& line : profile.readSection(path, ShiftCodesSection())) {
    size_t equals = line.find('=');
    std::optional<ShiftCode> code;
    if (equals != std::string::npos) {
      code = ReadShiftCode(std::string_view(line).substr(0, equals),
                           std::string_view(line).substr(equals + 1));
    }
    // A second line of one code is one the settings reader never sees, so it cannot count.
    if (code && !FindCode(table.codes, code->code)) {
      table.codes.push_back(std::move(*code));
    } else {
      table.unread.push_back(line);
    }
  }
  return table;
}

bool WriteShiftCodes(Profile& profile, const std::string& path,
                     const std::vector<ShiftCode>& before, const std::vector<ShiftCode>& after) {
  std::string_view section = ShiftCodesSection();
  bool ok = true;
  for (const ShiftCode& old : before) {
    const ShiftCode* kept = FindCode(after, old.code);
    // A code spelt anew is written on a line of its own, since a changed value keeps the key's
    // old spelling.
    if (!kept || kept->code != old.code) ok = profile.removeKey(path, section, old.code) && ok;
  }
  for (const ShiftCode& code : after) {
    const ShiftCode* old = FindCode(before, code.code);
    std::string value = ShiftCodeValue(code);
    if (old && old->code == code.code && ShiftCodeValue(*old) == value) continue;
    ok = profile.writeString(path, section, code.code, value) && ok;
  }
  return ok;
}

CellShift ReadCellShift(std::string_view text, const ShiftCodeTable& codes) {
  CellShift cell;
  text = Trim(text);
  if (text.empty()) return cell;
  if (const ShiftCode* code = codes.find(text)) {
    cell.code = code;
    if (code->kind == ShiftKind::Off) {
      cell.kind = CellShift::Kind::Off;
      return cell;
    }
    cell.kind = CellShift::Kind::Shift;
    cell.shift = code->shift;
    cell.breakMinutes = code->breakMinutes;
    cell.leave = code->kind == ShiftKind::Leave;
    return cell;
  }
  if (std::optional<ShiftTime> shift = ReadShift(text)) {
    cell.kind = CellShift::Kind::Shift;
    cell.shift = *shift;
    return cell;
  }
  cell.kind = CellShift::Kind::Other;
  return cell;
}

}  // namespace dl
