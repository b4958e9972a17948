#pragma once
// Text put into XML and HTML documents.
#include <string>
#include <string_view>

namespace dl {

// The text with the five characters markup gives a meaning (& < > " ') as references, fit for an
// element's content and for a quoted attribute.
std::string EscapeMarkup(std::string_view text);

}  // namespace dl
