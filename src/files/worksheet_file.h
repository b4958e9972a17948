#pragma once
// Worksheet files: the layout every save writes, the three older layouts that are still read,
// and the backup name of a worksheet file.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/view.h"
#include "model/worksheet.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"

namespace dl {

struct App;
class FileObject;

// What a load reads into and reports through: the worksheet, the view whose selector and scroll
// it returns to the first name and day, the file object naming the file, the message boxes and
// the memory gate.
struct WorksheetReader {
  Worksheet& ws;
  View& view;
  FileObject& file;
  MessageBoxes& boxes;
  const Memory& memory;
};

// The extension of worksheet files, offered by every file dialog.
constexpr const char* WorksheetExtension = "QD_";
// The version text every save writes.
constexpr const char* WorksheetFileVersion = "5.07";
// The size of the work buffer a load reads the header and the old layouts' records into.
constexpr int kLoadBufferSize = 1664;

// The sizes of the older layouts' records.
constexpr int kOldNames = 32;
constexpr int kOldDays = 35;
constexpr int kOldNameRecord = 12;
constexpr int kOldestTitleLength = 44;

// Where the oldest layout (before version 2.00) keeps the parts of its header.
namespace oldest {
constexpr int kYear = 13;
constexpr int kMonth = 18;
constexpr int kDay = 21;
constexpr int kSavedDate = 93;
// Its footer follows the header, the title and the name records.
constexpr int kFooter = kHeaderSize + kOldestTitleLength + kOldNames * kOldNameRecord;
}  // namespace oldest
// Where the second layout (before version 4.00) keeps its footer: after the header and the
// name records.
constexpr int kSecondLayoutFooter = kHeaderSize + kOldNames * kOldNameRecord;

// The number a version text stands for (507 for "5.07", 410 for "4.1"), from at most its first
// five characters; 0 when the text is not a version or its number does not fit.
int16_t ParseFileVersion(const char* text);
// Checks the header of a file before anything in it is used: all 128 bytes present, a field
// size digit of '0' to '3' from version 2.00 on, and from 4.00 on at most 128 names and 1 to 10
// weeks. 0 when the header is sound.
int CheckFileHeader(const char* header, int bytesRead, int16_t version);

// Writes the 11 characters of the oldest layout's start date, "DD-Mmm-YYYY", from its header's
// day, month and year digits; false when the month digits name no month ("???" stands there).
bool OldestStartDate(const char* header, char* date);

// Gets the file dialogs of a worksheet command ready: the filter list with its first entry
// chosen, the default extension, the title and the flags every worksheet dialog uses.
void PrepareWorksheetDialog(FileObject& file, int filterId, std::string_view title);

// Asks for a file with the open dialog and loads it into the worksheet; 0 when loaded, 1 when
// nothing was loaded (cancelled, or a failure that has been reported). After a failure the
// worksheet is consistent but not usable, and the caller starts a new one.
int LoadWorksheet(App& app);
// Loads the file WorksheetFile names, as LoadWorksheet does after its dialog.
int ReadWorksheetFile(App& app);
// Loads the file the reader's file object names into its worksheet, as ReadWorksheetFile(App&)
// does, for a program without an App.
int ReadWorksheetFile(const WorksheetReader& reader);

// Writes the worksheet to the path WorksheetFile holds, in the current layout. The previous file
// stays untouched under its name until the new one is complete on the disk, so that no failure,
// crash or power cut loses both. 0 when written; 1 after a reported failure.
int SaveWorksheet(App& app);

// The name a worksheet's backup copy has: the extension of the file's name replaced by "BAK",
// or ".BAK" appended to a name without one.
std::string BackupName(const std::string& path);

}  // namespace dl
