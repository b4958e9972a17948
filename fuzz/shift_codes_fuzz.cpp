// Feeds arbitrary bytes to the shift reader, one line at a time, and to the shift codes as the
// settings file: nothing may crash, every shift read must start within its day, last a day at
// most and read back from its own times as a shift, and writing the codes read back unchanged must
// leave the file byte for byte as it was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/private_profile.h"
#include "shifts/shift_codes.h"
#include "support/fake_file_system.h"

namespace {

const std::string kPath = "/cfg/dutyloom/DUTYLOOM.ini";

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckShift(std::string_view text) {
  std::optional<dl::ShiftTime> shift = dl::ReadShift(text);
  if (!shift) return;
  Check(shift->start >= 0 && shift->start < 24 * 60);
  Check(shift->length >= 1 && shift->length <= 24 * 60);
  // The 24-hour text reads as a shift again; an hour of 10 to 12 in it may take its other
  // reading, as typed text would.
  Check(dl::ReadShift(dl::ShiftText(*shift)).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string contents(reinterpret_cast<const char*>(data), size);
  size_t from = 0;
  while (from <= contents.size()) {
    size_t end = contents.find('\n', from);
    if (end == std::string::npos) end = contents.size();
    CheckShift(std::string_view(contents).substr(from, end - from));
    from = end + 1;
  }

  dl::test::FakeFileSystem fs;
  fs.addFile(kPath, contents);
  dl::PrivateProfile profile(fs);
  dl::ShiftCodeTable table = dl::ReadShiftCodes(profile, kPath);
  for (const dl::ShiftCode& code : table.codes) {
    std::optional<dl::ShiftCode> again = dl::ReadShiftCode(code.code, dl::ShiftCodeValue(code));
    Check(again && again->shift == code.shift && again->breakMinutes == code.breakMinutes &&
          again->kind == code.kind);
    Check(code.breakMinutes < code.shift.length || !code.timed);
  }
  Check(dl::WriteShiftCodes(profile, kPath, table.codes, table.codes));
  Check(fs.contents(kPath) == contents);
  Check(fs.openHandles() == 0);
  return 0;
}
