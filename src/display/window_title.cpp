/*
 * Builds the caption from the program name and the lower-cased file name, and puts it on the
 * window on request.
 */
#include "display/window_title.h"

#include <cctype>

#include "resources/dutyloom/strings.h"

namespace dl {

std::string BuildWindowTitle(std::optional<std::string_view> bareName) {
  std::string name;
  if (bareName) {
    name = std::string(*bareName);
  } else {
    name = std::string(res::String(res::kUntitled)) + ".QD_";
  }
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // be, hence the cast.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::string(res::String(res::kProgramName)) + " > " + name;
}

void UpdateWindowTitle(Window& window, std::optional<std::string_view> bareName, bool show) {
  std::string title = BuildWindowTitle(bareName);
  if (show) window.setCaption(title);
}

}  // namespace dl
