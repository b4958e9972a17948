#pragma once
// Number texts, the stepped text search and reading a number from a text.
#include <cstdint>
#include <string>
#include <string_view>

namespace dl {

// The value right-aligned in exactly width characters ("*" in the last place when it does not
// fit); empty for widths outside 1 to 24. With unsignedFlag the value is read as
// unsigned 16-bit.
std::string NumberText(int16_t value, bool unsignedFlag, int width);
// The first position 0, step, 2 * step, ... where pattern stands in text, or -1.
int FindText(const char* pattern, int patternLength, const char* text, int textLength, int step);
// The text without the spaces before and after it.
std::string_view TrimSpaces(std::string_view text);
// The decimal value of a text: leading spaces skipped, reading stops at the first non-digit,
// no digits give 0.
int LeadingNumber(std::string_view text);

}  // namespace dl
