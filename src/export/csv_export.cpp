#include "export/csv_export.h"

#include "export/export_text.h"
#include "model/worksheet.h"

namespace dl {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// -?digits[.digits]
bool IsPlainNumber(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == digits) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  size_t fraction = ++i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > fraction && i == text.size();
}

bool StartsFormula(std::string_view bytes) {
  if (bytes.empty()) return false;
  char c = bytes[0];
  bool trigger = c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
  return trigger && !IsPlainNumber(bytes);
}

}  // namespace

std::string CsvField(std::string_view bytes) {
  // The guard looks at the worksheet's own bytes: a leading tab or CR is one even though the
  // export shows it as a replacement character.
  std::string text = StartsFormula(bytes) ? "'" : "";
  text += ExportUtf8(bytes);
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string WorksheetCsv(const Worksheet& ws) {
  // The byte order mark tells every spreadsheet the file is UTF-8, and ISO dates read as dates
  // whatever the reader's locale, so neither needs an import dialog.
  std::string out = "\xEF\xBB\xBFName";
  for (int d = 0; d < ws.DayCount; ++d) {
    out += ',';
    out += FormatIsoDate(WorksheetDayDate(ws, d));
  }
  out += "\r\n";
  for (int i = 0; i < ws.NameCount; ++i) {
    out += CsvField(TrimmedName(ws, i));
    for (int d = 0; d < ws.DayCount; ++d) {
      out += ',';
      out += CsvField(CellShownText(ws, i, d));
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace dl
