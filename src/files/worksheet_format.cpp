#include "files/worksheet_format.h"

#include <cstring>
#include <memory>

#include "model/dates.h"
#include "model/text.h"
#include "model/worksheet.h"

namespace dl {

namespace {

constexpr char kDefaultStartDate[] = "01-Jan-2000";

// The older layouts (before version 4.00) hold 32 names of 12-byte records over 35 days, and
// before version 2.00 a 44-character title after the header and one character per cell.
constexpr int kOldNames = 32;
constexpr int kOldDays = 35;
constexpr int kOldNameRecord = 12;
constexpr int kOldestTitleLength = 44;
// Where the oldest header keeps its parts, and where its title goes in the current one.
namespace oldest {
constexpr int kYear = 13;
constexpr int kMonth = 18;
constexpr int kDay = 21;
constexpr int kSavedDate = 93;
constexpr int kTitlePlace = 8;
}  // namespace oldest

bool IsOldest(const FileLayout& layout) {
  return layout.version < 200;
}

// Puts back the zero byte after every text field of a header, whatever a file held there, so
// that nothing that reads a field as a text runs past it.
void PutBackHeaderTerminators(char* h) {
  h[header::kStartDate + 11] = 0;
  h[header::kSavedDate + 11] = 0;
  h[header::kTitle + kTitleLength] = 0;
  h[header::kWeeksText + 2] = 0;
  h[header::kNameCountText + 3] = 0;
}

// Writes the 11 characters "DD-Mmm-YYYY" of the oldest layout's start date from its header's
// day, month and year digits; "???" stands for a month the digits do not name, which no date
// parses.
void OldestStartDate(const char* fileHeader, char* date) {
  const char* m = fileHeader + oldest::kMonth;
  int month = (m[0] - '0') * 10 + (m[1] - '0');
  bool monthValid =
      m[0] >= '0' && m[0] <= '9' && m[1] >= '0' && m[1] <= '9' && month >= 1 && month <= 12;
  date[0] = fileHeader[oldest::kDay];
  date[1] = fileHeader[oldest::kDay + 1];
  date[2] = '-';
  std::memcpy(date + 3, monthValid ? MonthNames + 3 * (month - 1) : "???", 3);
  date[6] = '-';
  std::memcpy(date + 7, fileHeader + oldest::kYear, 4);
}

// The header the model keeps for a file's header: the current layout's fields, the counts the
// older layouts imply, and the zero byte after every text. The oldest layout's title is not in
// its header; PlaceOldestTitle puts it.
void ModelHeaderOf(const char* fileHeader, const FileLayout& layout, char* h) {
  if (IsOldest(layout)) {
    std::memset(h, ' ', kHeaderSize);
    std::memcpy(h + header::kSavedDate, fileHeader + oldest::kSavedDate, 11);
    OldestStartDate(fileHeader, h + header::kStartDate);
    h[header::kFieldSizeDigit] = '1';
  } else {
    std::memcpy(h, fileHeader, kHeaderSize);
  }
  PutBackHeaderTerminators(h);
  if (layout.version < 400) {
    std::memcpy(h + header::kWeeksText, " 5", 3);
    std::memcpy(h + header::kNameCountText, " 32", 4);
  }
}

// The oldest layout's title record, centred in the current layout's title.
void PlaceOldestTitle(const char* record, char* title) {
  std::memset(title, ' ', kTitleLength);
  std::memcpy(title + oldest::kTitlePlace, record, kOldestTitleLength);
  title[kTitleLength] = 0;
}

class Decoder {
 public:
  Decoder(WorksheetSource& source, Worksheet& ws, View& view, const Memory& memory, char* work)
      : source_(source), ws_(ws), view_(view), memory_(memory), work_(work) {}

  DecodeResult run() {
    std::memset(work_, 0, kHeaderSize);
    int got = source_.read(work_, kHeaderSize);
    if (got < 0) return DecodeResult::Failed;
    int16_t version = ParseFileVersion(work_);
    if (version == 0) return DecodeResult::UnreadableVersion;
    if (!HeaderIsSound(work_, got, version)) return DecodeResult::UnsoundHeader;
    layout_ = LayoutOf(work_, version);

    // From here on the old worksheet is gone.
    for (auto& row : *ws_.Rows) row.reset();
    ws_.NameCount = 0;
    view_.SelectorName = view_.SelectorDay = 0;
    view_.FirstVisibleName = view_.FirstVisibleDay = 0;
    for (int k = 0; k < kMacroCount; ++k) {
      std::memset(ws_.macro(k), ' ', 11);
      ws_.macro(k)[11] = 0;
    }

    ModelHeaderOf(work_, layout_, ws_.Header->data());
    ws_.FieldSize = static_cast<int16_t>(ws_.headerField(header::kFieldSizeDigit)[0] - '0');
    ws_.WeekCount = static_cast<int16_t>(layout_.days / 7);
    ws_.DayCount = static_cast<int16_t>(layout_.days);
    checkStartDate();

    bool ok = IsOldest(layout_)       ? readOldestTitle() && readOldNames()
              : layout_.version < 400 ? readOldNames()
                                      : readNames();
    ok = ok && readFooters() && readMacros() && readRows();
    if (!ok) return DecodeResult::Failed;
    RebuildDayDates(ws_);
    return short_ ? DecodeResult::LoadedShort : DecodeResult::Loaded;
  }

 private:
  // Reads count bytes over what dest holds; false after a failed read (already reported).
  bool fill(void* dest, int count) {
    if (count == 0) return true;
    int got = source_.read(dest, count);
    if (got < 0) return false;
    if (got < count) short_ = true;
    return true;
  }

  // Gives StartDate the date of 01-Jan-2000, and says so, when it is not a valid date.
  void checkStartDate() {
    char* date = ws_.headerField(header::kStartDate);
    int16_t weekday = 0;
    if (DateTextToWeek(date, &weekday) >= 0) return;
    source_.startDateReplaced();
    std::memcpy(date, kDefaultStartDate, 12);
  }

  bool readOldestTitle() {
    std::memset(work_, ' ', layout_.titleBytes);
    if (!fill(work_, layout_.titleBytes)) return false;
    PlaceOldestTitle(work_, ws_.headerField(header::kTitle));
    return true;
  }

  // The old layouts' name records, each becoming a person.
  bool readOldNames() {
    int bytes = layout_.names * layout_.nameRecordBytes;
    std::memset(work_, ' ', bytes);
    if (!fill(work_, bytes)) return false;
    for (int i = 0; i < layout_.names; ++i) {
      char* entry = ws_.nameEntry(i);
      entry[0] = kPersonKind;
      std::memcpy(entry + 1, work_ + layout_.nameRecordBytes * i + 1, kCellLength);
      entry[12] = ' ';
    }
    return true;
  }

  bool readNames() {
    for (int i = 0; i < layout_.names; ++i) {
      char* entry = ws_.nameEntry(i);
      entry[0] = kPersonKind;
      std::memset(entry + 1, ' ', kCellLength + 1);
    }
    return fill(ws_.nameEntry(0), kNameEntrySize * layout_.names);
  }

  bool readFooters() {
    char* f = ws_.Footers->data();
    std::memset(f, ' ', kFooterBlockSize);
    f[kFooterLength] = 0;
    f[kFooterBlockSize - 1] = 0;
    if (!fill(f, layout_.footerBytes)) return false;
    f[kFooterLength] = 0;
    f[kFooterBlockSize - 1] = 0;
    return true;
  }

  bool readMacros() {
    for (int k = 0; k < layout_.macros; ++k) {
      if (!fill(ws_.macro(k), kMacroSlotSize)) return false;
      ws_.macro(k)[11] = 0;
    }
    return true;
  }

  // A new row for name i, or null after telling the source it was refused.
  char* newRow(int i, bool label) {
    std::unique_ptr<char[]> row = NewRow(memory_, layout_.days, label);
    if (!row) {
      source_.rowRefused();
      return nullptr;
    }
    (*ws_.Rows)[i] = std::move(row);
    return ws_.row(i);
  }

  bool readRows() {
    int rowBytes = layout_.days * layout_.cellBytes;
    for (int i = 0; i < layout_.names; ++i) {
      char* row = newRow(i, ws_.isLabel(i));
      if (!row) return false;
      if (layout_.cellBytes == kCellLength) {
        if (!fill(row, rowBytes)) return false;
      } else {
        // One character a cell, the rest of each cell blank.
        std::memset(work_, ' ', rowBytes);
        if (!fill(work_, rowBytes)) return false;
        for (int d = 0; d < layout_.days; ++d) ws_.cell(i, d)[0] = work_[d];
      }
      ws_.NameCount = static_cast<int16_t>(i + 1);
    }
    return true;
  }

  WorksheetSource& source_;
  Worksheet& ws_;
  View& view_;
  const Memory& memory_;
  char* work_;
  FileLayout layout_;
  bool short_ = false;
};

}  // namespace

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
      if (fractionDigits == 0) fraction += 10 * digit;
      if (fractionDigits == 1) fraction += digit;
      ++fractionDigits;
    }
  }
  int32_t version = whole * 100 + fraction;
  return version > INT16_MAX ? 0 : static_cast<int16_t>(version);
}

bool HeaderIsSound(const char* h, int bytesRead, int16_t version) {
  if (bytesRead < kHeaderSize) return false;
  if (version >= 200) {
    char digit = h[header::kFieldSizeDigit];
    if (digit < '0' || digit > '3') return false;
  }
  if (version >= 400) {
    int names = LeadingNumber({h + header::kNameCountText, 3});
    int weeks = LeadingNumber({h + header::kWeeksText, 2});
    if (names > kMaxNames || weeks < 1 || weeks > kMaxWeeks) return false;
  }
  return true;
}

FileLayout LayoutOf(const char* h, int16_t version) {
  FileLayout layout;
  layout.version = version;
  if (version < 400) {
    bool oldestLayout = version < 200;
    layout.titleBytes = oldestLayout ? kOldestTitleLength : 0;
    layout.names = kOldNames;
    layout.nameRecordBytes = kOldNameRecord;
    layout.footerBytes = oldestLayout ? kFooterLength : kFooterLength + 1;
    layout.days = kOldDays;
    layout.cellBytes = oldestLayout ? 1 : kCellLength;
  } else {
    layout.names = LeadingNumber({h + header::kNameCountText, 3});
    layout.nameRecordBytes = kNameEntrySize;
    layout.footerBytes = kFooterBlockSize;
    layout.macros = version >= 502 ? kMacroCount : version >= 500 ? 4 : 0;
    layout.days = 7 * LeadingNumber({h + header::kWeeksText, 2});
    layout.cellBytes = kCellLength;
  }
  layout.footerOffset = kHeaderSize + layout.titleBytes + layout.names * layout.nameRecordBytes;
  return layout;
}

FileInfoRecord FileInfoOf(const char* fileHeader, const FileLayout& layout, const char* oldestTitle,
                          const char* footers) {
  char h[kHeaderSize];
  ModelHeaderOf(fileHeader, layout, h);
  if (IsOldest(layout)) PlaceOldestTitle(oldestTitle, h + header::kTitle);

  FileInfoRecord info;
  info.fieldSizeDigit = h[header::kFieldSizeDigit];
  std::memcpy(info.weeks.data(), h + header::kWeeksText, 2);
  std::memcpy(info.startDate.data(), h + header::kStartDate, 11);
  std::string_view title = TrimSpaces({h + header::kTitle, kTitleLength});
  std::memcpy(info.title.data(), title.data(), title.size());
  std::memcpy(info.firstFooter.data(), footers, kFooterLength);
  std::memcpy(info.secondFooter.data(), footers + kFooterLength + 1, kFooterLength);
  return info;
}

DecodeResult DecodeWorksheet(WorksheetSource& source, Worksheet& ws, View& view,
                             const Memory& memory, std::span<char, kLoadBufferSize> work) {
  return Decoder(source, ws, view, memory, work.data()).run();
}

void StampHeader(Worksheet& ws, const char* savedDate) {
  std::memcpy(ws.headerField(header::kVersionText), WorksheetFileVersion, 5);
  std::memcpy(ws.headerField(header::kSavedDate), savedDate, 11);
  // The counts and the field size tell a reader where every later record starts, so they are
  // written from the model itself.
  StoreNameCountText(ws);
  StoreWeeksText(ws);
  ws.headerField(header::kFieldSizeDigit)[0] = static_cast<char>('0' + ws.FieldSize);
  PutBackHeaderTerminators(ws.Header->data());
}

std::vector<std::string_view> WorksheetRecords(const Worksheet& ws) {
  std::vector<std::string_view> records;
  records.emplace_back(ws.Header->data(), kHeaderSize);
  records.emplace_back(ws.nameEntry(0), static_cast<size_t>(kNameEntrySize) * ws.NameCount);
  records.emplace_back(ws.Footers->data(), kFooterBlockSize);
  for (int k = 0; k < kMacroCount; ++k) records.emplace_back(ws.macro(k), kMacroSlotSize);
  for (int i = 0; i < ws.NameCount; ++i) {
    records.emplace_back(ws.row(i), static_cast<size_t>(ws.DayCount) * kCellLength);
  }
  return records;
}

std::string BackupName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && dot >= nameStart) return path.substr(0, dot + 1) + "BAK";
  return path + ".BAK";
}

}  // namespace dl
