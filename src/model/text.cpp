/*
 * Formats 16-bit numbers into fixed-width texts, and searches, trims and reads texts. The
 * functions are independent of each other and keep no state. NumberText and FindText answer
 * arguments out of range with an empty text and -1.
 */
#include "model/text.h"

#include <cstring>
#include <string>

namespace dl {

namespace {
constexpr uint16_t PowersOfTen[5] = {1, 10, 100, 1000, 10000};
}  // namespace

std::string NumberText(int16_t value, bool unsignedFlag, int width) {
  if (width < 1 || width > 24) return {};
  std::string text(static_cast<size_t>(width), ' ');
  bool minus = false;
  uint16_t magnitude;
  if (!unsignedFlag && value < 0) {
    minus = true;
    // Negating as int lets -32768 become 32768, which fits the unsigned magnitude.
    magnitude = static_cast<uint16_t>(-static_cast<int>(value));
  } else {
    magnitude = static_cast<uint16_t>(value);
  }
  int power = 4;
  while (power > 0 && PowersOfTen[power] > magnitude) --power;
  int digits = power + 1;
  // -42 in width 5 has two digits and a sign, so it starts at 2; 1000 in width 3 would start at -1
  // and gives two spaces and "*".
  int start = width - digits - (minus ? 1 : 0);
  if (start < 0) {
    text[width - 1] = '*';
    return text;
  }
  int pos = start;
  if (minus) text[pos++] = '-';
  for (int p = power; p >= 0; --p) {
    text[pos++] = static_cast<char>('0' + magnitude / PowersOfTen[p] % 10);
  }
  return text;
}

int FindText(const char* pattern, int patternLength, const char* text, int textLength, int step) {
  if (patternLength <= 0 || textLength <= 0 || textLength < patternLength || step <= 0) return -1;
  // Only multiples of step are tried: "ca" is found in "abcabc" at 2 with step 1, but not with
  // step 3.
  for (int pos = 0; pos <= textLength - patternLength; pos += step) {
    if (std::memcmp(pattern, text + pos, static_cast<size_t>(patternLength)) == 0) return pos;
  }
  return -1;
}

std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  // An all-space text trims to an empty view at its end, never a null one, so it can be copied.
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int value = 0;
  // Reading also ends once the value reaches 100000, so it cannot overflow: "1234567" gives
  // 123456.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  return value;
}

}  // namespace dl
