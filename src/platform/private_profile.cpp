#include "platform/private_profile.h"

#include <optional>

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

// One line of the file: where its text starts and ends and where the next line starts. The
// line break between end and next is "\r\n", "\n", a lone "\r" (as old editors of some systems
// end lines), or nothing on a last line without one.
struct Line {
  size_t begin, end, next;
};

// Hands out the lines of a text one at a time, so that a file of many lines costs no table.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(Line& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    size_t next;
    if (end == std::string_view::npos) {
      end = next = text_.size();
    } else if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') {
      next = end + 2;
    } else {
      next = end + 1;
    }
    line = {pos_, end, next};
    pos_ = next;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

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

std::string_view TextOf(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.end - line.begin);
}

// Where a section and a key stand in the file.
struct Found {
  std::optional<Line> entry;  // the key's line
  std::optional<Line> last;   // the section's last key line, or its own line
};

Found Find(std::string_view text, std::string_view section, std::string_view key) {
  Found found;
  bool inside = false;
  Lines lines(text);
  Line line;
  while (lines.next(line)) {
    std::string_view whole = TextOf(text, line);
    if (auto name = SectionOf(whole)) {
      // Only the first section of a name counts; its keys end at the next section.
      if (inside) break;
      if (SameName(*name, section)) {
        inside = true;
        found.last = line;
      }
      continue;
    }
    if (!inside) continue;
    if (auto entry = EntryOf(whole)) {
      found.last = line;
      if (SameName(entry->key, key)) {
        found.entry = line;
        break;
      }
    }
  }
  return found;
}

// The line break that ends the file's lines: that of its first line, "\n" without one.
std::string LineBreakOf(std::string_view text) {
  size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos || text[end] == '\n') return "\n";
  return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

// Ends the text's last line when it has no line break, so that a line can follow it.
void EndLastLine(std::string& text, const std::string& lineBreak) {
  if (text.empty() || text.back() == '\n' || text.back() == '\r') return;
  text += lineBreak;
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
    Found found = Find(text, section, key);
    if (found.entry) {
      std::string_view whole = TextOf(text, *found.entry);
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
  // A settings file that is a link keeps being one: the file it leads to is replaced. One the
  // user may not write is left as it is.
  return ReplaceWholeFile(files_, path, text);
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

  const std::string lineBreak = LineBreakOf(text);
  Found found = Find(text, section, key);

  // Every byte outside the changed value or the added lines stays as it was, line breaks and
  // all, so that no other entry reads differently afterwards.
  std::string edited;
  if (found.entry) {
    const Line& line = *found.entry;
    Entry entry = *EntryOf(TextOf(text, line));
    edited = text.substr(0, line.begin + entry.valueBegin);
    edited.append(value);
    edited.append(text, line.end, std::string::npos);
  } else {
    std::string added = std::string(key) + "=" + std::string(value) + lineBreak;
    if (found.last) {
      edited = text.substr(0, found.last->next);
      EndLastLine(edited, lineBreak);
      edited += added;
      edited.append(text, found.last->next, std::string::npos);
    } else {
      edited = text;
      EndLastLine(edited, lineBreak);
      // The blank line before the new section is left out where its "\n" would join a lone
      // "\r" before it into one line break.
      if (!edited.empty() && !(edited.back() == '\r' && lineBreak[0] == '\n')) edited += lineBreak;
      edited += "[" + std::string(section) + "]" + lineBreak + added;
    }
  }
  // A file grown past what is read back would lose its last lines to the next reader.
  if (edited.size() > kMaxFileSize) return false;
  if (edited == text && files_.exists(path)) return true;
  return replace(path, edited);
}

std::vector<std::string> PrivateProfile::readSection(const std::string& path,
                                                     std::string_view section) {
  std::vector<std::string> found;
  std::string text;
  if (!load(path, text)) return found;
  if (text.size() > kMaxFileSize) text.resize(kMaxFileSize);
  bool inside = false;
  Lines lines(text);
  Line line;
  while (lines.next(line)) {
    std::string_view whole = TextOf(text, line);
    if (auto name = SectionOf(whole)) {
      if (inside) break;
      inside = SameName(*name, section);
      continue;
    }
    std::string_view trimmed = Trim(whole);
    if (inside && !trimmed.empty() && trimmed.front() != ';') found.emplace_back(trimmed);
  }
  return found;
}

bool PrivateProfile::removeKey(const std::string& path, std::string_view section,
                               std::string_view key) {
  std::string text;
  if (!load(path, text) || text.size() > kMaxFileSize) return false;
  Found found = Find(text, section, key);
  if (!found.entry) return true;
  std::string edited = text.substr(0, found.entry->begin);
  edited.append(text, found.entry->next, std::string::npos);
  return replace(path, edited);
}

}  // namespace dl
