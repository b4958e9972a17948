/*
 * Carries worksheet files between the disk and the model and turns the outcome of a load into
 * alerts. A load hands the open file to the decoder through FileSource, which passes bytes in and
 * the decoder's notices out. A save stamps the model's header, writes its records to a replacement
 * file and commits that. The information read takes only the header, the oldest title and the
 * footers, and leaves the model alone.
 */
#include "files/worksheet_io.h"

#include <cstring>
#include <new>
#include <span>
#include <string>

#include "model/dates.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

const char* Text(int id) {
  return res::String(id).data();
}

// The file object's bytes for the decoder, and the file's faults in the words the user sees.
class FileSource : public WorksheetSource {
 public:
  FileSource(FileObject& file, MessageBoxes& boxes) : file_(file), boxes_(boxes) {}

  // The decoder takes a negative count as a failure already reported, so no alert is added here.
  int read(void* dest, int count) override { return file_.read(dest, count); }
  void startDateReplaced() override {
    ShowAlert(boxes_, Text(res::kInvalidStartDate), Text(res::kStartDateIsNow));
  }
  void rowRefused() override { ShowAlert(boxes_, Text(res::kUnableToAllocateMemory)); }

 private:
  FileObject& file_;
  MessageBoxes& boxes_;
};

}  // namespace

// Null means the alert has been shown, whether the memory gate or the allocation itself refused.
std::unique_ptr<char[]> NewLoadBuffer(const Memory& memory, MessageBoxes& boxes) {
  std::unique_ptr<char[]> buffer;
  if (memory.available(kMemoryWorkArea)) buffer.reset(new (std::nothrow) char[kLoadBufferSize]);
  if (!buffer) ShowAlert(boxes, Text(res::kUnableToAllocateMemory));
  return buffer;
}

// loadBuffer must hold kLoadBufferSize characters, since the span made from it cannot check. After
// false the worksheet may be the old one (open or header refused) or partly replaced (Failed).
bool ReadWorksheetFile(FileObject& file, Worksheet& ws, View& view, MessageBoxes& boxes,
                       const Memory& memory, char* loadBuffer) {
  if (!file.open(FileOpenMode::ReadShared)) return false;
  FileSource source(file, boxes);
  DecodeResult result = DecodeWorksheet(
      source, ws, view, memory, std::span<char, kLoadBufferSize>(loadBuffer, kLoadBufferSize));
  file.close();
  switch (result) {
    case DecodeResult::Loaded:
      return true;
    case DecodeResult::LoadedShort:
      ShowAlert(boxes, Text(res::kFileShorter), Text(res::kFileShorterBlank),
                Text(res::kFileShorterCheck));
      return true;
    case DecodeResult::UnreadableVersion:
      ShowAlert(boxes, Text(res::kUnableToReadFileVersion), Text(res::kFileNotLoaded));
      return false;
    case DecodeResult::UnsoundHeader:
      ShowAlert(boxes, Text(res::kFileHeaderNotValid), Text(res::kFileNotLoaded));
      return false;
    // Silent, because the failed read or refused row was reported during the decode.
    case DecodeResult::Failed:
      return false;
  }
  return false;
}

bool ReadWorksheetFile(FileObject& file, Worksheet& ws, View& view, MessageBoxes& boxes,
                       const Memory& memory) {
  std::unique_ptr<char[]> buffer = NewLoadBuffer(memory, boxes);
  return buffer && ReadWorksheetFile(file, ws, view, boxes, memory, buffer.get());
}

bool SaveWorksheet(Worksheet& ws, FileObject& file, FileSystem& files, Clock& clock) {
  int16_t weekday = 0;
  int16_t week = TodayWeek(clock, &weekday);
  // Seven dates of 11 characters with no zero byte between them: weekday 3 starts at 33, the last
  // at 66.
  char texts[77];
  WeekDateTexts(week, texts);
  StampHeader(ws, texts + 11 * weekday);

  if (!file.openReplacement()) return false;
  // The records are views into ws, so it must stay unchanged until the loop ends.
  for (std::string_view record : WorksheetRecords(ws)) {
    if (!file.write(record.data(), static_cast<int>(record.size()))) {
      file.abandonReplacement();
      return false;
    }
  }
  if (!file.commitReplacement()) return false;

  // A backup left by an older save, or by the user, would otherwise stand beside the new file;
  // a worksheet opened from its own backup name keeps itself.
  std::string backup = BackupName(file.fileName);
  // "plan.QD_" gives "plan.BAK", but "plan.BAK" gives itself, and removing that would delete the
  // file just saved. Waiting for the commit keeps the old backup when a save fails.
  if (backup != file.fileName && files.exists(backup) && !files.isDirectory(backup)) {
    files.remove(backup);
  }
  return true;
}

std::optional<FileInfoRecord> ReadFileInfo(FileObject& file) {
  if (!file.open(FileOpenMode::ReadShared)) return std::nullopt;
  char h[kHeaderSize] = {};
  int got = file.read(h, kHeaderSize);
  if (got < 0) return std::nullopt;
  int16_t version = ParseFileVersion(h);
  if (version == 0 || !HeaderIsSound(h, got, version)) return std::nullopt;
  FileLayout layout = LayoutOf(h, version);

  // Whatever the file does not hold stays blank.
  std::string title(static_cast<size_t>(layout.titleBytes), ' ');
  char footers[kFooterBlockSize];
  std::memset(footers, ' ', sizeof footers);
  // The title directly follows the header, so it needs no seek. The footers do: the oldest layout
  // has them at 128 + 44 + 32 * 12 = 556. A short read is accepted and leaves blanks.
  if ((layout.titleBytes > 0 && file.read(title.data(), layout.titleBytes) < 0) ||
      file.seek(layout.footerOffset, SeekOrigin::Start) < 0 ||
      file.read(footers, layout.footerBytes) < 0) {
    return std::nullopt;
  }
  return FileInfoOf(h, layout, title.data(), footers);
}

}  // namespace dl
