#include "platform/file_system.h"

namespace dl {

namespace {

// The longest name one directory entry holds on the host's file systems, in bytes.
constexpr size_t kLongestName = 255;

}  // namespace

std::string TemporaryPathBeside(std::string_view target, std::string_view randomPart) {
  size_t slash = target.find_last_of('/');
  size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = target.substr(nameStart);
  const std::string_view suffix = ".tmp";
  size_t fixed = 2 + randomPart.size() + suffix.size();  // the two dots, the part, the suffix
  if (fixed + name.size() > kLongestName) {
    name = name.substr(0, kLongestName > fixed ? kLongestName - fixed : 0);
  }
  std::string path(target.substr(0, nameStart));
  path += '.';
  path += name;
  path += '.';
  path += randomPart;
  path += suffix;
  return path;
}

bool ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view text) {
  Replacement replacement = files.beginReplace(path);
  if (replacement.handle == kNoFile) return false;
  if (files.write(replacement.handle, text.data(), static_cast<int64_t>(text.size())) !=
      static_cast<int64_t>(text.size())) {
    files.abandonReplace(replacement);
    return false;
  }
  return files.commitReplace(replacement) == ReplaceFailure::None;
}

}  // namespace dl
