#pragma once
// Settings files of sections and keys ("[SECTION]" lines and "key=value" lines).
#include <string>
#include <string_view>
#include <vector>

namespace dl {

class Profile {
 public:
  virtual ~Profile() = default;
  // The value of key in section of the file, or fallback when the file, section or key is
  // missing; at most maxLength characters. Sections and keys match without regard to case.
  virtual std::string readString(const std::string& path, std::string_view section,
                                 std::string_view key, std::string_view fallback,
                                 size_t maxLength) = 0;
  // Sets key in section, creating the file or section when missing; true on success.
  virtual bool writeString(const std::string& path, std::string_view section, std::string_view key,
                           std::string_view value) = 0;
  // The lines of the first section of that name, in file order and without the spaces around
  // them, blank lines and comments left out; none when the file or the section is missing.
  virtual std::vector<std::string> readSection(const std::string& path,
                                               std::string_view section) = 0;
  // Takes key's line out of section; true when the key is not there afterwards.
  virtual bool removeKey(const std::string& path, std::string_view section,
                         std::string_view key) = 0;
};

}  // namespace dl
