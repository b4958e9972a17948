#pragma once
// The worksheet file on the disk: reading one into the worksheet, writing the worksheet so that
// the file it replaces survives any failure, and reading what the information dialog shows.
// Every failure is reported to the user here, by the file object or in the file's own words.
#include <memory>
#include <optional>

#include "files/file_object.h"
#include "files/worksheet_format.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"

namespace dl {

// The work buffer a read needs, taken before anything else so that a lack of memory stops a
// load before its dialog; null after "Unable to allocate memory" has been shown.
std::unique_ptr<char[]> NewLoadBuffer(const Memory& memory, MessageBoxes& boxes);

// Reads the file the file object names into the worksheet through a buffer from NewLoadBuffer;
// true when loaded. After a failure, reported, the worksheet is consistent but not usable, and
// the caller starts a new one.
bool ReadWorksheetFile(FileObject& file, Worksheet& ws, View& view, MessageBoxes& boxes,
                       const Memory& memory, char* loadBuffer);
// Reads the file the file object names into the worksheet as above, with a buffer of its own.
bool ReadWorksheetFile(FileObject& file, Worksheet& ws, View& view, MessageBoxes& boxes,
                       const Memory& memory);

// Writes the worksheet, stamped with the clock's date, to the path the file object holds, in
// the current layout. The previous file stays untouched under its name until the new one is
// complete on the disk, so that no failure, crash or power cut loses both; a backup left beside
// it by an older save goes. True when written; false after a reported failure.
bool SaveWorksheet(Worksheet& ws, FileObject& file, FileSystem& files, Clock& clock);

// Reads what the information dialog shows of the file the file object names, leaving it open;
// nothing when it cannot be read (reported by the file object) or is not a worksheet file.
std::optional<FileInfoRecord> ReadFileInfo(FileObject& file);

}  // namespace dl
