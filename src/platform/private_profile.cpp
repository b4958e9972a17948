#include "platform/private_profile.h"

#include <optional>
#include <vector>

namespace dl {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// One line of the file: where its text starts and ends (without the line break) and where the
// next line starts.
struct Line {
  size_t begin, end, next;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t newline = text.find('\n', pos);
    size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
    size_t end = newline == std::string_view::npos ? text.size() : newline;
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back({pos, end, next});
    pos = next;
  }
  return lines;
}

// The name of a "[name]" line; nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// A "key=value" line split at its first '='; comments and lines without '=' have no key.
struct Entry {
  std::string_view key;
  size_t valueBegin, valueEnd;  // offsets within the line, spaces left out
};

std::optional<Entry> EntryOf(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  size_t begin = equals + 1, end = line.size();
  while (begin < end && IsBlank(line[begin])) ++begin;
  while (end > begin && IsBlank(line[end - 1])) --end;
  return Entry{Trim(line.substr(0, equals)), begin, end};
}

// Where a section and a key stand in the file.
struct Found {
  std::optional<size_t> section;  // index of the section's line
  std::optional<size_t> entry;    // index of the key's line
  size_t lastEntry = 0;           // the section's last key line, or its own line
};

Found Find(std::string_view text, const std::vector<Line>& lines, std::string_view section,
           std::string_view key) {
  Found found;
  bool inside = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (auto name = SectionOf(line)) {
      // Only the first section of a name counts; its keys end at the next section.
      if (inside) break;
      if (SameName(*name, section)) {
        inside = true;
        found.section = i;
        found.lastEntry = i;
      }
      continue;
    }
    if (!inside) continue;
    if (auto entry = EntryOf(line)) {
      found.lastEntry = i;
      if (SameName(entry->key, key)) {
        found.entry = i;
        break;
      }
    }
  }
  return found;
}

bool HoldsAny(std::string_view s, std::string_view characters) {
  return s.find_first_of(characters) != std::string_view::npos;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool PrivateProfile::load(const std::string& path, std::string& text) {
  text.clear();
  FileHandle h = files_.open(path, OpenMode::Read);
  if (h == kNoFile) return !files_.exists(path);
  bool ok = true;
  char buffer[16384];
  while (text.size() <= kMaxFileSize) {
    int64_t n = files_.read(h, buffer, sizeof buffer);
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  files_.close(h);
  return ok;
}

std::string PrivateProfile::readString(const std::string& path, std::string_view section,
                                       std::string_view key, std::string_view fallback,
                                       size_t maxLength) {
  std::string text;
  std::string_view value = fallback;
  if (load(path, text)) {
    if (text.size() > kMaxFileSize) text.resize(kMaxFileSize);
    std::vector<Line> lines = SplitLines(text);
    Found found = Find(text, lines, section, key);
    if (found.entry) {
      const Line& line = lines[*found.entry];
      std::string_view whole(text.data() + line.begin, line.end - line.begin);
      Entry entry = *EntryOf(whole);
      value = whole.substr(entry.valueBegin, entry.valueEnd - entry.valueBegin);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
          value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
    }
  }
  return std::string(value.substr(0, maxLength));
}

bool PrivateProfile::makeDirectories(const std::string& directory) {
  if (directory.empty() || files_.isDirectory(directory)) return true;
  std::string parent = DirectoryOf(directory);
  if (parent != directory && !makeDirectories(parent)) return false;
  return files_.makeDirectory(directory) == 0;
}

bool PrivateProfile::replace(const std::string& path, const std::string& text) {
  std::string directory = DirectoryOf(path);
  std::string name = path.substr(path.find_last_of('/') + 1);
  std::string temporary = (directory == "/" ? "" : directory) + "/." + name + ".tmp";
  if (path.find('/') == std::string::npos) temporary = "." + name + ".tmp";

  FileHandle h = files_.open(temporary, OpenMode::Create);
  if (h == kNoFile) return false;
  bool ok = files_.write(h, text.data(), static_cast<int64_t>(text.size())) ==
                static_cast<int64_t>(text.size()) &&
            files_.flush(h) == 0;
  ok = files_.close(h) == 0 && ok;
  ok = ok && files_.rename(temporary, path) == 0;
  if (!ok) {
    files_.remove(temporary);
    return false;
  }
  files_.flushDirectory(directory);
  return true;
}

bool PrivateProfile::writeString(const std::string& path, std::string_view section,
                                 std::string_view key, std::string_view value) {
  if (section.empty() || key.empty() || HoldsAny(section, "\r\n]") || HoldsAny(key, "\r\n=") ||
      HoldsAny(value, "\r\n") || Trim(key) != key || Trim(section) != section ||
      key.front() == ';' || key.front() == '[') {
    return false;
  }
  if (!makeDirectories(DirectoryOf(path))) return false;
  std::string text;
  if (!load(path, text) || text.size() > kMaxFileSize) return false;

  size_t firstNewline = text.find('\n');
  std::string lineBreak =
      firstNewline != std::string::npos && firstNewline > 0 && text[firstNewline - 1] == '\r'
          ? "\r\n"
          : "\n";
  std::vector<Line> lines = SplitLines(text);
  Found found = Find(text, lines, section, key);

  std::string edited;
  if (found.entry) {
    const Line& line = lines[*found.entry];
    std::string_view whole(text.data() + line.begin, line.end - line.begin);
    Entry entry = *EntryOf(whole);
    edited = text.substr(0, line.begin + entry.valueBegin);
    edited.append(value);
    edited.append(text, line.end, std::string::npos);
  } else {
    std::string added = std::string(key) + "=" + std::string(value) + lineBreak;
    if (found.section) {
      const Line& after = lines[found.lastEntry];
      edited = text.substr(0, after.next);
      if (text[after.next - 1] != '\n') edited += lineBreak;  // the last line had no break
      edited += added;
      edited.append(text, after.next, std::string::npos);
    } else {
      edited = text;
      if (!edited.empty() && edited.back() != '\n') edited += lineBreak;
      if (!edited.empty()) edited += lineBreak;
      edited += "[" + std::string(section) + "]" + lineBreak + added;
    }
  }
  if (edited == text && files_.exists(path)) return true;
  return replace(path, edited);
}

}  // namespace dl
