/*
 * Turns worksheet files of three layouts into the one Worksheet in memory, and lays out the newest
 * of them for saving. WorksheetLoader judges the version and header in a work buffer before it
 * clears the old worksheet, then passes control to the method for that layout. The files carry no
 * markers between blocks, so the sequence and size of the reads are the format itself. Saving
 * first brings the header's texts in line with the model, since a later load finds every block by
 * them.
 */
#include "files/worksheet_file.h"

#include <cstring>
#include <memory>
#include <new>

#include "files/file_commands.h"
#include "files/file_object.h"
#include "model/dates.h"
#include "model/text.h"
#include "platform/file_chooser.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"
#include "shell/worksheet_stages.h"

namespace dl {

namespace {

const char* Text(int id) {
  return res::String(id).data();
}

constexpr char kDefaultStartDate[] = "01-Jan-2000";

WorksheetReader ReaderOf(App& app) {
  return WorksheetReader{app.ws, app.view, *app.WorksheetFile, app.platform.boxes, app.memory};
}

// Null comes back both when the memory check refuses and when the allocation fails. The size has
// to cover the loader's largest use: the header, the old title, the block of old name records or a
// row of one-character days.
std::unique_ptr<char[]> WorkBuffer(const Memory& memory) {
  if (!memory.available(kMemoryWorkArea)) return nullptr;
  return std::unique_ptr<char[]>(new (std::nothrow) char[kLoadBufferSize]);
}

// Puts back the zero byte after every text field of the header, whatever a file held there,
// so that nothing that reads a field as a text runs past it.
void PutBackHeaderTerminators(Worksheet& ws) {
  char* h = ws.Header->data();
  // A date such as 01-Jan-2000 takes 11 characters, so its zero byte is at offset 11; the week
  // count takes 2 characters and the name count 3.
  h[header::kStartDate + 11] = 0;
  h[header::kSavedDate + 11] = 0;
  h[header::kTitle + kTitleLength] = 0;
  h[header::kWeeksText + 2] = 0;
  h[header::kNameCountText + 3] = 0;
}

// Reads one file into the worksheet. Every record is given its blank form before it is read, so
// that what a short file does not hold stays blank, and NameCount only ever counts names whose
// row exists, so that the worksheet can be painted while a message is up.
class WorksheetLoader {
 public:
  // Only the raw pointer is kept, so the caller's buffer has to outlive run.
  WorksheetLoader(const WorksheetReader& reader, char* work)
      : ws_(reader.ws),
        view_(reader.view),
        file_(reader.file),
        boxes_(reader.boxes),
        memory_(reader.memory),
        work_(work) {}

  int run() {
    if (file_.open(FileOpenMode::ReadShared) != 0) return 1;
    // An empty file leaves the buffer zeroed, so ParseFileVersion stops at the first character and
    // returns 0, which is reported as an unreadable version.
    std::memset(work_, 0, kHeaderSize);
    int got = file_.read(work_, kHeaderSize);
    if (got < 0) return 1;
    int16_t version = ParseFileVersion(work_);
    if (version == 0) {
      file_.close();
      ShowAlert(boxes_, Text(res::kUnableToReadFileVersion), Text(res::kFileNotLoaded));
      return 1;
    }
    if (CheckFileHeader(work_, got, version) != 0) {
      file_.close();
      ShowAlert(boxes_, Text(res::kFileHeaderNotValid), Text(res::kFileNotLoaded));
      return 1;
    }

    // From here on the old worksheet is gone.
    for (auto& row : *ws_.Rows) row.reset();
    // The count goes to 0 together with the rows, before an alert can bring on a paint. The 5
    // weeks are what storeOldCounts writes for the two older layouts; loadCurrent puts the file's
    // own numbers in their place.
    ws_.NameCount = 0;
    ws_.WeekCount = 5;
    ws_.DayCount = 35;
    view_.SelectorName = view_.SelectorDay = 0;
    view_.FirstVisibleName = view_.FirstVisibleDay = 0;
    // Files below version 500 hold no macros and 500 and 501 only four, so without this the old
    // worksheet's macros would live on in the unfilled slots.
    for (int k = 0; k < kMacroCount; ++k) {
      std::memset(ws_.macro(k), ' ', 11);
      ws_.macro(k)[11] = 0;
    }

    // Versions are held times 100: 1.5 is 150 and goes to loadOldest, 3.00 is 300 and goes to
    // loadSecond, and 4.00 is 400 and goes to loadCurrent.
    int result = version < 200 ? loadOldest() : version < 400 ? loadSecond() : loadCurrent(version);
    if (result != 0) {
      file_.close();
      return 1;
    }
    // Has to follow the layout's loader, which settles the start date and the number of days.
    RebuildDayDates(ws_);
    file_.close();
    // A short file still counts as loaded; the user is told once, after everything has been read,
    // however many blocks came up short.
    if (short_) {
      ShowAlert(boxes_, Text(res::kFileShorter), Text(res::kFileShorterBlank),
                Text(res::kFileShorterCheck));
    }
    return 0;
  }

 private:
  // Reads count bytes over what dest holds; false after a failed read (already reported).
  bool fill(void* dest, int count) {
    // A worksheet without names asks for zero bytes of name entries.
    if (count == 0) return true;
    int got = file_.read(dest, count);
    if (got < 0) return false;
    // The rest of dest keeps the blanks its caller put there, and loading goes on, so the
    // worksheet still gets all its rows.
    if (got < count) short_ = true;
    return true;
  }

  // Gives StartDate the date of 01-Jan-2000 with the message when it is not a valid date.
  void checkStartDate() {
    char* date = ws_.headerField(header::kStartDate);
    int16_t weekday = 0;
    if (DateTextToWeek(date, &weekday) >= 0) return;
    ShowAlert(boxes_, Text(res::kInvalidStartDate), Text(res::kStartDateIsNow));
    // Twelve bytes carry the closing zero along with the 11 characters.
    std::memcpy(date, kDefaultStartDate, 12);
  }

  void blankFooters() {
    char* f = ws_.Footers->data();
    std::memset(f, ' ', kFooterBlockSize);
    // The block holds two texts, one ending at kFooterLength and one at the last byte. The older
    // layouts fill only the first, so the second stays blank.
    f[kFooterLength] = 0;
    f[kFooterBlockSize - 1] = 0;
  }

  // The old layouts' 32 name records, each becoming a person.
  bool readOldNames() {
    std::memset(work_, ' ', kOldNames * kOldNameRecord);
    if (!fill(work_, kOldNames * kOldNameRecord)) return false;
    for (int i = 0; i < kOldNames; ++i) {
      char* entry = ws_.nameEntry(i);
      entry[0] = kPersonKind;
      // The first byte of each old record is skipped, because the entry's own first byte is the
      // kind set above.
      std::memcpy(entry + 1, work_ + kOldNameRecord * i + 1, kCellLength);
      entry[12] = ' ';
    }
    return true;
  }

  // A new row for name i, or false after "Unable to allocate memory".
  char* newRow(int i, int dayCount, bool label) {
    std::unique_ptr<char[]> row = NewRow(memory_, dayCount, label);
    if (!row) {
      ShowAlert(boxes_, res::String(res::kUnableToAllocateMemory).data());
      return nullptr;
    }
    (*ws_.Rows)[i] = std::move(row);
    // Rows owns the memory and the caller only borrows the pointer to fill it. NameCount is left
    // to the caller, which raises it after the read, so a row whose read failed is not counted.
    return ws_.row(i);
  }

  void storeOldCounts() {
    // The older layouts have a fixed size, so the counts do not come from the file; the copies
    // include the zero bytes.
    std::memcpy(ws_.headerField(header::kWeeksText), " 5", 3);
    std::memcpy(ws_.headerField(header::kNameCountText), " 32", 4);
  }

  int loadOldest() {
    // This layout's header has offsets of its own, so the worksheet's header is built up from
    // blanks. Both dates have to be taken from work_ before the title is read, because that read
    // reuses the buffer.
    ws_.Header->fill(' ');
    PutBackHeaderTerminators(ws_);
    std::memcpy(ws_.headerField(header::kSavedDate), work_ + oldest::kSavedDate, 11);

    char date[12];
    bool monthValid = OldestStartDate(work_, date);
    // OldestStartDate writes 11 characters and no zero byte, so the text is ended here before it
    // is parsed.
    date[11] = 0;
    int16_t weekday = 0;
    if (!monthValid || DateTextToWeek(date, &weekday) < 0) {
      ShowAlert(boxes_, Text(res::kInvalidStartDate), Text(res::kStartDateIsNow));
      std::memcpy(date, kDefaultStartDate, 12);
    }
    std::memcpy(ws_.headerField(header::kStartDate), date, 12);
    // The header's digit and FieldSize are set together; this layout stores a single character for
    // each day.
    ws_.headerField(header::kFieldSizeDigit)[0] = '1';
    ws_.FieldSize = 1;
    storeOldCounts();

    char* title = ws_.headerField(header::kTitle);
    std::memset(work_, ' ', kOldestTitleLength);
    if (!fill(work_, kOldestTitleLength)) return 1;
    std::memset(title, ' ', kTitleLength);
    // The old title is set 8 characters into the blank field, so kOldestTitleLength plus 8 must
    // not exceed kTitleLength.
    std::memcpy(title + 8, work_, kOldestTitleLength);
    title[kTitleLength] = 0;

    if (!readOldNames()) return 1;
    blankFooters();
    if (!fill(ws_.Footers->data(), kFooterLength)) return 1;

    for (int i = 0; i < kOldNames; ++i) {
      char* row = newRow(i, kOldDays, false);
      if (!row) return 1;
      std::memset(work_, ' ', kOldDays);
      if (!fill(work_, kOldDays)) return 1;
      // Each byte of the file becomes the first character of a whole cell; the rest of the cell
      // stays as NewRow made it.
      for (int d = 0; d < kOldDays; ++d) ws_.cell(i, d)[0] = work_[d];
      ws_.NameCount = static_cast<int16_t>(i + 1);
    }
    return 0;
  }

  int loadSecond() {
    // The header must be copied out before readOldNames, which reads the name records into the
    // same buffer.
    std::memcpy(ws_.Header->data(), work_, kHeaderSize);
    PutBackHeaderTerminators(ws_);
    // CheckFileHeader has let through only the digits '0' to '3', so '2' gives 2 and no further
    // range test is needed.
    ws_.FieldSize = static_cast<int16_t>(ws_.headerField(header::kFieldSizeDigit)[0] - '0');
    storeOldCounts();
    checkStartDate();

    if (!readOldNames()) return 1;
    blankFooters();
    // This layout holds one footer with its end byte. That byte is read to keep the following rows
    // in step, then overwritten with a zero.
    if (!fill(ws_.Footers->data(), kFooterLength + 1)) return 1;
    (*ws_.Footers)[kFooterLength] = 0;

    for (int i = 0; i < kOldNames; ++i) {
      char* row = newRow(i, kOldDays, false);
      if (!row || !fill(row, kOldDays * kCellLength)) return 1;
      ws_.NameCount = static_cast<int16_t>(i + 1);
    }
    return 0;
  }

  int loadCurrent(int16_t version) {
    std::memcpy(ws_.Header->data(), work_, kHeaderSize);
    PutBackHeaderTerminators(ws_);
    ws_.FieldSize = static_cast<int16_t>(ws_.headerField(header::kFieldSizeDigit)[0] - '0');
    // CheckFileHeader has already held the names to kMaxNames and the weeks to 1 through
    // kMaxWeeks, which bounds the entries and rows below. Five weeks give 35 days.
    int names = LeadingNumber({ws_.headerField(header::kNameCountText), 3});
    ws_.WeekCount = static_cast<int16_t>(LeadingNumber({ws_.headerField(header::kWeeksText), 2}));
    ws_.DayCount = static_cast<int16_t>(7 * ws_.WeekCount);
    checkStartDate();

    for (int i = 0; i < names; ++i) {
      char* entry = ws_.nameEntry(i);
      entry[0] = kPersonKind;
      std::memset(entry + 1, ' ', kCellLength + 1);
    }
    // Here the kind byte comes from the file as well, replacing the person kind that a short file
    // would leave in place.
    if (!fill(ws_.nameEntry(0), kNameEntrySize * names)) return 1;
    blankFooters();
    if (!fill(ws_.Footers->data(), kFooterBlockSize)) return 1;
    (*ws_.Footers)[kFooterLength] = 0;
    (*ws_.Footers)[kFooterBlockSize - 1] = 0;

    // The number must match what the version wrote, since the rows follow directly: one slot too
    // many or too few would shift every cell.
    int macros = version >= 502 ? kMacroCount : version >= 500 ? 4 : 0;
    for (int k = 0; k < macros; ++k) {
      if (!fill(ws_.macro(k), kMacroSlotSize)) return 1;
      ws_.macro(k)[11] = 0;
    }

    int rowSize = ws_.DayCount * kCellLength;
    for (int i = 0; i < names; ++i) {
      // Needs the name entries read above, since a row is made according to whether its name is a
      // label.
      char* row = newRow(i, ws_.DayCount, ws_.isLabel(i));
      if (!row || !fill(row, rowSize)) return 1;
      ws_.NameCount = static_cast<int16_t>(i + 1);
    }
    return 0;
  }

  Worksheet& ws_;
  View& view_;
  FileObject& file_;
  MessageBoxes& boxes_;
  const Memory& memory_;
  char* work_;
  bool short_ = false;
};

}  // namespace

// Reads at most five characters, skipping blanks: " 5.02" gives 5 * 100 + 2 = 502. A second point
// or any other character gives 0, which callers take as unreadable.
int16_t ParseFileVersion(const char* text) {
  int32_t whole = 0, fraction = 0;
  bool point = false;
  int fractionDigits = 0;
  for (int i = 0; i < 5 && text[i] != 0; ++i) {
    char c = text[i];
    if (c == ' ') continue;
    if (c == '.') {
      if (point) return 0;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return 0;
    int digit = c - '0';
    if (!point) {
      whole = whole * 10 + digit;
    } else {
      // Tenths and hundredths are weighted by position, so 2.5 and 2.50 both give 250; further
      // decimals are ignored.
      if (fractionDigits == 0) fraction += 10 * digit;
      if (fractionDigits == 1) fraction += digit;
      ++fractionDigits;
    }
  }
  int32_t version = whole * 100 + fraction;
  // "400" would be 40000, which does not fit the result, and so counts as unreadable too.
  return version > INT16_MAX ? 0 : static_cast<int16_t>(version);
}

int CheckFileHeader(const char* h, int bytesRead, int16_t version) {
  if (bytesRead < kHeaderSize) return 1;
  // Fields are tested only where the layout uses them: below 200 the length alone decides, and the
  // counts matter from 400 on. No names is acceptable, no weeks is not.
  if (version >= 200) {
    char digit = h[header::kFieldSizeDigit];
    if (digit < '0' || digit > '3') return 1;
  }
  if (version >= 400) {
    int names = LeadingNumber({h + header::kNameCountText, 3});
    int weeks = LeadingNumber({h + header::kWeeksText, 2});
    if (names > kMaxNames || weeks < 1 || weeks > kMaxWeeks) return 1;
  }
  return 0;
}

void PrepareWorksheetDialog(FileObject& file, int filterId, std::string_view title) {
  file.loadFilter(filterId, 1);
  file.dialogRecord.defaultExtension = WorksheetExtension;
  file.dialogRecord.title = std::string(title);
  // The flags are assigned rather than added to, so an overwrite prompt left by an earlier save
  // dialog does not carry over.
  file.dialogRecord.flags =
      kChooseHideReadOnly | kChooseKeepDirectory | kChoosePathMustExist | kChooseNoReadOnlyResult;
}

int ReadWorksheetFile(const WorksheetReader& reader) {
  std::unique_ptr<char[]> work = WorkBuffer(reader.memory);
  if (!work) {
    ShowAlert(reader.boxes, res::String(res::kUnableToAllocateMemory).data());
    return 1;
  }
  return WorksheetLoader(reader, work.get()).run();
}

int ReadWorksheetFile(App& app) {
  return ReadWorksheetFile(ReaderOf(app));
}

int LoadWorksheet(App& app) {
  // Claimed before the dialog, so that a lack of memory is reported before the user has picked a
  // file and the file name has changed.
  std::unique_ptr<char[]> work = WorkBuffer(app.memory);
  if (!work) {
    ShowAlert(app.platform.boxes, res::String(res::kUnableToAllocateMemory).data());
    return 1;
  }
  FileObject& file = *app.WorksheetFile;
  PrepareWorksheetDialog(file, res::kWorksheetFilter, res::String(res::kLoadWorkSheet));
  file.dialogRecord.initialDirectory = DialogStartDirectory(app);
  if (file.chooseOpenName() != 0) return 1;
  return WorksheetLoader(ReaderOf(app), work.get()).run();
}

int SaveWorksheet(App& app) {
  Worksheet& ws = app.ws;
  FileObject& file = *app.WorksheetFile;

  // These header fields change in memory before the file is touched, so they keep the new version
  // and date even if the save does not go through.
  std::memcpy(ws.headerField(header::kVersionText), WorksheetFileVersion, 5);
  int16_t weekday = 0;
  int16_t week = TodayWeek(app.platform.clock, &weekday);
  char texts[77];
  WeekDateTexts(week, texts);
  // The buffer holds the week's seven dates, 11 characters each: weekday 2 takes the bytes from 22
  // to 32.
  std::memcpy(ws.headerField(header::kSavedDate), texts + 11 * weekday, 11);
  // The counts and the field size tell a reader where every later record starts, so they are
  // written from the model itself.
  StoreNameCountText(ws);
  StoreWeeksText(ws);
  // There is room for one digit, and CheckFileHeader refuses any outside '0' to '3', so FieldSize
  // must stay in that range for the file to load again.
  ws.headerField(header::kFieldSizeDigit)[0] = static_cast<char>('0' + ws.FieldSize);
  PutBackHeaderTerminators(ws);

  if (file.openReplacement() != 0) return 1;
  // The blocks go out in the sequence loadCurrent reads them; a change here needs the same change
  // there, and a new version number.
  bool ok = file.write(ws.Header->data(), kHeaderSize) == 0 &&
            file.write(ws.nameEntry(0), kNameEntrySize * ws.NameCount) == 0 &&
            file.write(ws.Footers->data(), kFooterBlockSize) == 0;
  for (int k = 0; ok && k < kMacroCount; ++k) ok = file.write(ws.macro(k), kMacroSlotSize) == 0;
  for (int i = 0; ok && i < ws.NameCount; ++i) {
    ok = file.write(ws.row(i), ws.DayCount * kCellLength) == 0;
  }
  if (!ok) {
    file.abandonReplacement();
    return 1;
  }
  if (file.commitReplacement() != 0) return 1;

  // A backup left by an older save, or by the user, would otherwise stand beside the new file;
  // a worksheet opened from its own backup name keeps itself.
  std::string backup = BackupName(file.fileName);
  FileSystem& files = app.platform.files;
  if (backup != file.fileName && files.exists(backup) && !files.isDirectory(backup)) {
    // The result is not looked at, so a backup that cannot be removed does not turn the save into
    // a failure.
    files.remove(backup);
  }
  return 0;
}

std::string BackupName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  // Only a dot within the last name counts: "/a.b/plan.x" gives "/a.b/plan.BAK", while in
  // "/a.b/plan" the dot at 2 lies before the name at 5, so ".BAK" is appended.
  if (dot != std::string::npos && dot >= nameStart) return path.substr(0, dot + 1) + "BAK";
  return path + ".BAK";
}

bool OldestStartDate(const char* header, char* date) {
  // The month digits choose the month's name, so they are checked before they are used.
  const char* m = header + oldest::kMonth;
  int month = (m[0] - '0') * 10 + (m[1] - '0');
  bool monthValid =
      m[0] >= '0' && m[0] <= '9' && m[1] >= '0' && m[1] <= '9' && month >= 1 && month <= 12;
  date[0] = header[oldest::kDay];
  date[1] = header[oldest::kDay + 1];
  date[2] = '-';
  // MonthNames packs three letters a month, so month 3 starts at offset 6. A bad month gets
  // question marks, which keep the text's length, and the false result tells the caller to replace
  // the date.
  std::memcpy(date + 3, monthValid ? MonthNames + 3 * (month - 1) : "???", 3);
  date[6] = '-';
  std::memcpy(date + 7, header + oldest::kYear, 4);
  return monthValid;
}

}  // namespace dl
