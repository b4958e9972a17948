// Feeds arbitrary bytes to the settings-file reader and writer as a file's contents: nothing may
// crash, a written value must read back, and a write must leave the other settings as they were.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/private_profile.h"
#include "support/fake_file_system.h"

namespace {

const std::string kPath = "/cfg/dutyloom/DUTYLOOM.ini";

struct Setting {
  const char* section;
  const char* key;
};
constexpr Setting kSettings[] = {
    {"DUTYLOOM", "no_macro_rows"}, {"DUTYLOOM", "slt_auto_move"},
    {"PROGRAM", "progdesc"},       {"DEFAULTS", "0"},
    {"files", "NO_FILES"},
};

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the setting to write and the value written.
  const Setting& target = kSettings[data[0] % std::size(kSettings)];
  std::string value = std::to_string(data[0]) + ",C:\\X";
  std::string contents(reinterpret_cast<const char*>(data) + 1, size - 1);

  dl::test::FakeFileSystem fs;
  fs.addFile(kPath, contents);
  dl::PrivateProfile profile(fs);
  std::string before[std::size(kSettings)];
  for (size_t i = 0; i < std::size(kSettings); ++i) {
    before[i] = profile.readString(kPath, kSettings[i].section, kSettings[i].key, "?", 200);
  }
  Check(profile.writeString(kPath, target.section, target.key, value));
  Check(profile.readString(kPath, target.section, target.key, "?", 200) == value);
  for (size_t i = 0; i < std::size(kSettings); ++i) {
    if (&kSettings[i] == &target) continue;
    Check(profile.readString(kPath, kSettings[i].section, kSettings[i].key, "?", 200) == before[i]);
  }
  Check(fs.openHandles() == 0);
  return 0;
}
