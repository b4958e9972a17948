/*
 * Adapts file-type patterns to case-sensitive names and completes typed names, working on the text
 * alone without looking at the disk.
 */
#include "platform/file_chooser.h"

#include <algorithm>
#include <cctype>

namespace dl {

std::vector<std::string> HostFilterPatterns(std::string_view pattern) {
  std::vector<std::string> result;
  auto add = [&result](std::string p) {
    if (!p.empty() && std::find(result.begin(), result.end(), p) == result.end()) {
      result.push_back(std::move(p));
    }
  };
  size_t start = 0;
  // At start == size one last empty piece is read, from an empty pattern or after a trailing ';',
  // and add drops it.
  while (start <= pattern.size()) {
    size_t end = pattern.find(';', start);
    if (end == std::string_view::npos) end = pattern.size();
    std::string one(pattern.substr(start, end - start));
    one.erase(0, one.find_first_not_of(' '));
    one.erase(one.find_last_not_of(' ') + 1);
    if (one == "*.*") {
      add("*");
    } else {
      std::string lower = one, upper = one;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // add skips repeats, so "*.qd_" yields just "*.qd_" and "*.QD_".
      add(one);
      add(lower);
      add(upper);
    }
    start = end + 1;
  }
  return result;
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
  std::string result(path);
  size_t slash = result.find_last_of('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (extension.empty() || nameStart == result.size()) return result;
  // Searching from nameStart keeps a directory's dot from counting: "/a.b/plan" with "qd_" becomes
  // "/a.b/plan.qd_", while "plan." stays as it is.
  if (result.find('.', nameStart) == std::string::npos) {
    result += '.';
    result += extension;
  }
  return result;
}

}  // namespace dl
