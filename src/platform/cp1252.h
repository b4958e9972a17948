#pragma once
// Windows-1252, the character set of every text the worksheet stores.

namespace dl {

// The Unicode character of a Windows-1252 byte; the five unassigned bytes map to themselves.
char32_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a Unicode character, or -1 when the set has none.
int UnicodeToCp1252(char32_t c);

}  // namespace dl
