#pragma once
// Settings files of "[SECTION]" and "key=value" lines, read and edited in place by the rules the
// programs' settings and scripts were written for: sections and keys match without regard to
// case, values are kept byte for byte (commas, backslashes and all), and a write changes one
// line and leaves every other line, comment and blank line where it was.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/profile.h"

namespace dl {

class PrivateProfile : public Profile {
 public:
  // The largest settings file read or rewritten; a larger one is read only as far as this and
  // never rewritten, so that nothing beyond it is lost.
  static constexpr size_t kMaxFileSize = 32 << 20;

  explicit PrivateProfile(FileSystem& files) : files_(files) {}

  // The first matching key of the first matching section; spaces around the key and the value
  // are not part of them, and one pair of quotes around the value is dropped.
  std::string readString(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view fallback, size_t maxLength) override;
  // Changes the value on the key's own line, or adds the key at the end of its section, or adds
  // the section at the end of the file; every other byte stays as it was, and an added line ends
  // as the file's first line does. The file (the one a link leads to, when it is a link) is
  // replaced through FileSystem::beginReplace and commitReplace, so that a crash leaves the old
  // or the new file and nothing at the temporary name is written through; its directory is
  // created when missing. False when the file cannot be read or written (a file the user may
  // not write is left as it is), when
  // the result would pass kMaxFileSize, or when a name or the value holds a line break or a
  // character that would change the file's structure.
  bool writeString(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value) override;
  // A line of the section reads as readString would find it: "key=value" lines keep their
  // spelling, and lines without "=" are given too, since a person wrote them there.
  std::vector<std::string> readSection(const std::string& path, std::string_view section) override;
  // Removes the key's line with its line break, leaving every other byte as it was, by the same
  // safe replacement as writeString; true without writing when the key is missing.
  bool removeKey(const std::string& path, std::string_view section, std::string_view key) override;

 private:
  // The file's bytes, up to kMaxFileSize + 1 of them; false when it exists but cannot be read.
  bool load(const std::string& path, std::string& text);
  bool makeDirectories(const std::string& directory);
  bool replace(const std::string& path, const std::string& text);

  FileSystem& files_;
};

}  // namespace dl
