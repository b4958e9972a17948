#pragma once
// The bytes of a worksheet file: the layout every save writes, the three older layouts that are
// still read, and what the information dialog shows of a file. Nothing here opens a file or
// shows a message: the bytes come from the caller and go back to it, and every fault of the
// contents is handed back to the caller to report.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/view.h"
#include "model/worksheet.h"
#include "platform/memory.h"

namespace dl {

// The extension of worksheet files, offered by every file dialog.
constexpr const char* WorksheetExtension = "QD_";
// The version text every save writes.
constexpr const char* WorksheetFileVersion = "5.07";
// The size of the work buffer a decode reads the header and the old layouts' records into.
constexpr int kLoadBufferSize = 1664;

// The number a version text stands for (507 for "5.07", 410 for "4.1"), from at most its first
// five characters; 0 when the text is not a version or its number does not fit.
int16_t ParseFileVersion(const char* text);
// Says whether the header of a file may be used: all 128 bytes present, a field size digit of
// '0' to '3' from version 2.00 on, and from 4.00 on at most 128 names and 1 to 10 weeks.
bool HeaderIsSound(const char* header, int bytesRead, int16_t version);

// Where the records of a worksheet file lie, as its version and its header say.
struct FileLayout {
  int16_t version = 0;
  // The oldest layout keeps its title in a record of its own after the header.
  int titleBytes = 0;
  int names = 0;
  int nameRecordBytes = 0;
  // Where the footers start, and how many bytes of them the file holds.
  int footerOffset = 0;
  int footerBytes = 0;
  int macros = 0;
  int days = 0;
  // The bytes of one cell: the oldest layout keeps a single character.
  int cellBytes = 0;
};

// The layout of a file with this sound header of this version.
FileLayout LayoutOf(const char* header, int16_t version);

// What the information dialog shows of a worksheet file, each text ended by its zero byte.
struct FileInfoRecord {
  std::string bareName;
  char fieldSizeDigit = '1';
  std::array<char, 3> weeks{};
  std::array<char, 12> startDate{};
  // Without the spaces around it.
  std::array<char, 61> title{};
  std::array<char, 81> firstFooter{};
  std::array<char, 81> secondFooter{};
};

// The information of a file from its sound header, the oldest layout's title record (ignored
// for the other layouts) and the kFooterBlockSize bytes at its footers, blank where the file
// holds none; the start date is shown as stored, a date or not.
FileInfoRecord FileInfoOf(const char* header, const FileLayout& layout, const char* oldestTitle,
                          const char* footers);

// Where a decode gets a file's bytes and tells what it meets on the way, in the order met.
class WorksheetSource {
 public:
  virtual ~WorksheetSource() = default;
  // Reads up to count bytes into dest: the number read, fewer at the end of the file, or -1
  // after a failure the source has reported.
  virtual int read(void* dest, int count) = 0;
  // Told that the file's start date is not a date and 01-Jan-2000 has taken its place.
  virtual void startDateReplaced() = 0;
  // Told that the memory for a row could not be had; the decode then fails.
  virtual void rowRefused() = 0;
};

// How a decode ended.
enum class DecodeResult {
  Loaded,
  // Loaded, but the file ended before its last record: what it lacked is blank.
  LoadedShort,
  // Refused before the model was touched: the version text is not a version.
  UnreadableVersion,
  // Refused before the model was touched: the header is not sound.
  UnsoundHeader,
  // Ended by a failed read or a refused row: the worksheet is consistent, but not the file's.
  Failed,
};

// Decodes a worksheet file of any layout, read from its first byte, into the worksheet, with
// the selector and the view origin back at the first name and day. Every record is given its
// blank form before it is read, so that what a short file lacks stays blank, and NameCount only
// ever counts names whose row exists, so that the worksheet can be painted at any time.
DecodeResult DecodeWorksheet(WorksheetSource& source, Worksheet& ws, View& view,
                             const Memory& memory, std::span<char, kLoadBufferSize> work);

// Prepares the header for a save: the version every save writes, the 11 characters of the
// saved date, the counts and the field size from the model, and the zero byte after each text.
void StampHeader(Worksheet& ws, const char* savedDate);
// The records a save writes, in the order of the current layout: the header, the names, the
// footers, each macro slot, then each row.
std::vector<std::string_view> WorksheetRecords(const Worksheet& ws);

// The name a worksheet's backup copy has: the extension of the file's name replaced by "BAK",
// or ".BAK" appended to a name without one.
std::string BackupName(const std::string& path);

}  // namespace dl
