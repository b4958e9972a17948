#include <strings.h>

#include "model/text.h"
#include "platform/cp1252.h"
#include "setup/setup.h"

namespace dl {

std::string BuildScriptPath(Setup& setup) {
  std::string name = setup.SetupProgramName + ".inf";
  std::string exact = setup.SetupDirectory + name;
  FileSystem& files = setup.platform.files;
  if (files.exists(exact)) return exact;
  std::string directory = setup.SetupDirectory;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  if (directory.empty()) directory = ".";
  for (const std::string& entry : files.listDirectory(directory)) {
    if (::strcasecmp(entry.c_str(), name.c_str()) == 0) return setup.SetupDirectory + entry;
  }
  return exact;
}

std::string ReadScript(Setup& setup, std::string_view section, std::string_view key,
                       std::string_view fallback, size_t maxLength) {
  return setup.platform.profile.readString(BuildScriptPath(setup), section, key, fallback,
                                           maxLength);
}

int ReadScriptCount(Setup& setup, std::string_view section, std::string_view key) {
  return LeadingNumber(ReadScript(setup, section, key, "", 3));
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  for (char byte : text) {
    char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(byte));
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

}  // namespace dl
