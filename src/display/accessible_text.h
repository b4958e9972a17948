#pragma once
// Texts of the worksheet as assistive technology reads them: UTF-8, without the spaces that
// pad the fixed-width fields.
#include <string>
#include <string_view>

namespace dl {

// Windows-1252 bytes as UTF-8, cut at the first zero byte and without trailing spaces.
std::string AccessibleText(std::string_view bytes);
// A number as a status box shows it, without the spaces that right-align it there.
std::string AccessibleNumber(int value);

}  // namespace dl
