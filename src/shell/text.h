#pragma once
// Number texts, the stepped text search and the program's message boxes.
#include <cstdint>
#include <string_view>

namespace dl {

class MessageBoxes;

// The value right-aligned in exactly width characters ("*" in the last place when it does not
// fit), in a buffer the next call overwrites; null for widths outside 1 to 24. With a non-zero
// unsignedFlag the value is read as unsigned 16-bit.
const char* NumberText(int16_t value, int unsignedFlag, int width);
// The first position 0, step, 2 * step, ... where pattern stands in text, or -1.
int FindText(const char* pattern, int patternLength, const char* text, int textLength, int step);
// Shows a warning of up to three lines, each cut at 31 characters unless the boxes keep whole
// lines; an absent line is empty.
void ShowAlert(MessageBoxes& boxes, const char* line1, const char* line2 = nullptr,
               const char* line3 = nullptr);
// Shows "Unable to allocate memory".
void ShowOutOfMemory(MessageBoxes& boxes);
// Asks a Yes/No question captioned "Question"; 1 for Yes, else 0.
int AskQuestion(MessageBoxes& boxes, const char* question, int defaultYes);
// The decimal value of a text: leading spaces skipped, reading stops at the first non-digit,
// no digits give 0.
int LeadingNumber(std::string_view text);

}  // namespace dl
