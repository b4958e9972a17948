#pragma once
// Settings files of sections and keys ("[SECTION]" lines and "key=value" lines).
#include <string>
#include <string_view>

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
};

}  // namespace dl
