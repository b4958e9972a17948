// Feeds arbitrary bytes to the worksheet loader as a file's contents: nothing may crash or read
// outside the model, a loaded worksheet must be consistent, and it must save and load back equal.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/file_commands.h"
#include "files/worksheet_io.h"
#include "shell/commands.h"
#include "support/fake_platform.h"

namespace {

const std::string kPath = "/plans/FUZZ.QD_";
const std::string kCopy = "/plans/COPY.QD_";

void Check(bool condition) {
  if (!condition) std::abort();
}

// Everything a file stores but the version and the saved date.
std::string Contents(const dl::Worksheet& ws) {
  std::string s(ws.Header->data() + 6, 13);
  s.append(ws.Header->data() + 31, 97);
  s.append(ws.NameList->data(), static_cast<size_t>(dl::kNameEntrySize * ws.NameCount));
  s.append(ws.Footers->data(), dl::kFooterBlockSize);
  for (int k = 0; k < dl::kMacroCount; ++k) s.append(ws.macro(k), dl::kMacroSlotSize);
  for (int n = 0; n < ws.NameCount; ++n) s.append(ws.row(n), 11u * ws.DayCount);
  return s;
}

void CheckConsistent(const dl::Worksheet& ws) {
  using namespace dl;
  Check(ws.NameCount >= 0 && ws.NameCount <= kMaxNames);
  Check(ws.WeekCount >= 1 && ws.WeekCount <= kMaxWeeks && ws.DayCount == 7 * ws.WeekCount);
  Check(ws.FieldSize >= 0 && ws.FieldSize <= 3);
  const char* h = ws.Header->data();
  Check(h[17] == 0 && h[30] == 0 && h[92] == 0 && h[95] == 0 && h[99] == 0);
  Check((*ws.Footers)[80] == 0 && (*ws.Footers)[161] == 0);
  for (int k = 0; k < kMacroCount; ++k) Check(ws.macro(k)[11] == 0);
  for (int n = 0; n < ws.NameCount; ++n) Check(ws.row(n) != nullptr);
  for (int n = ws.NameCount; n < kMaxNames; ++n) Check(ws.row(n) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static dl::test::StartedApp* started = new dl::test::StartedApp();
  dl::App& app = started->app;
  dl::test::FakePlatform& fakes = started->fakes;
  fakes.files.directories["/plans"] = true;
  fakes.files.addFile(kPath, std::string(reinterpret_cast<const char*>(data), size));
  fakes.boxes.warnings.clear();
  fakes.chooser.asked.clear();

  fakes.chooser.answers.push_back(kPath);
  if (!dl::LoadWorksheet(dl::FileCommandsOf(app))) {
    Check(!fakes.boxes.warnings.empty());
    Check(fakes.files.openHandles() == 0);
    dl::ResetWorksheet(app.ws, app.view, app.platform.clock);
    return 0;
  }
  CheckConsistent(app.ws);
  Check(fakes.files.openHandles() == 0);

  app.WorksheetFile->setFileName(kCopy);
  Check(dl::SaveWorksheet(app.ws, *app.WorksheetFile, app.platform.files, app.platform.clock));
  // A save writes the counts in their right-aligned form, so the comparison starts after it.
  std::string loaded = Contents(app.ws);
  fakes.boxes.warnings.clear();
  fakes.chooser.answers.push_back(kCopy);
  Check(dl::LoadWorksheet(dl::FileCommandsOf(app)));
  Check(fakes.boxes.warnings.empty());
  Check(Contents(app.ws) == loaded);
  return 0;
}
