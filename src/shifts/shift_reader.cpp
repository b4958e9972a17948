#include "shifts/shift_reader.h"

#include <cstdio>

namespace dl {

namespace {

constexpr int kDay = 24 * 60;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// One side of a shift as typed: its readings in minutes after midnight, the one as written
// first; a side of hour 1 to 12 without A, P or a leading zero has a second, twelve hours on.
struct Side {
  int readings[2] = {0, 0};
  int count = 0;
  // "24:00": midnight at the end of the day, which no start may be.
  bool dayEnd = false;
};

std::optional<Side> ReadSide(std::string_view s) {
  size_t digits = 0;
  while (digits < s.size() && IsDigit(s[digits])) ++digits;
  if (digits == 0 || digits > 4) return std::nullopt;

  auto number = [&](size_t from, size_t to) {
    int n = 0;
    for (size_t i = from; i < to; ++i) n = n * 10 + (s[i] - '0');
    return n;
  };
  int hour = 0, minute = 0;
  size_t hourDigits = 0;
  size_t rest = digits;
  if (digits < s.size() && s[digits] == ':') {
    if (digits > 2 || digits + 3 > s.size() || !IsDigit(s[digits + 1]) || !IsDigit(s[digits + 2])) {
      return std::nullopt;
    }
    hourDigits = digits;
    hour = number(0, digits);
    minute = number(digits + 1, digits + 3);
    rest = digits + 3;
  } else if (digits >= 3) {
    // HMM and HHMM: the last two digits are the minutes.
    hourDigits = digits - 2;
    hour = number(0, hourDigits);
    minute = number(hourDigits, digits);
  } else {
    hourDigits = digits;
    hour = number(0, digits);
  }
  if (minute > 59) return std::nullopt;

  std::string_view suffix = s.substr(rest);
  char half = 0;
  if (suffix.size() == 1 || (suffix.size() == 2 && Upper(suffix[1]) == 'M')) {
    half = Upper(suffix[0]);
    if (half != 'A' && half != 'P') return std::nullopt;
  } else if (!suffix.empty()) {
    return std::nullopt;
  }

  Side side;
  if (half != 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    side.readings[0] = (hour % 12 + (half == 'P' ? 12 : 0)) * 60 + minute;
    side.count = 1;
    return side;
  }
  if (hour == 24 && minute == 0) {
    side.readings[0] = 0;
    side.count = 1;
    side.dayEnd = true;
    return side;
  }
  if (hour > 23) return std::nullopt;
  side.readings[0] = hour * 60 + minute;
  side.count = 1;
  bool leadingZero = hourDigits == 2 && s[0] == '0';
  if (hour >= 1 && hour <= 12 && !leadingZero) {
    side.readings[1] = (hour == 12 ? 0 : hour + 12) * 60 + minute;
    side.count = 2;
  }
  return side;
}

}  // namespace

std::optional<ShiftTime> ReadShift(std::string_view text) {
  size_t separator = text.find_first_of("-\x96");
  if (separator == std::string_view::npos) return std::nullopt;
  if (text.find_first_of("-\x96", separator + 1) != std::string_view::npos) return std::nullopt;
  std::optional<Side> start = ReadSide(TrimSpaces(text.substr(0, separator)));
  std::optional<Side> end = ReadSide(TrimSpaces(text.substr(separator + 1)));
  if (!start || !end || start->dayEnd) return std::nullopt;

  // The first of the shortest readings, the start as written before the end as written.
  ShiftTime best{0, kDay + 1};
  for (int i = 0; i < start->count; ++i) {
    for (int j = 0; j < end->count; ++j) {
      int length = (end->readings[j] - start->readings[i] + kDay) % kDay;
      if (length == 0) length = kDay;
      if (length < best.length) best = {start->readings[i], length};
    }
  }
  return best;
}

std::string ClockText(int minutes) {
  char text[8];
  minutes %= kDay;
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

std::string ShiftText(const ShiftTime& shift) {
  return ClockText(shift.start) + "-" + ClockText(shift.end());
}

}  // namespace dl
