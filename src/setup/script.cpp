/*
 * Finds the installer's script, decodes it to UTF-8 and looks up values in it, INI fashion; the
 * conversions to and from Windows-1252 live here too. A lookup through ReadScript gets the text
 * from ReadScriptText, which finds, reads and decodes the file on first success and keeps the
 * result in setup.ScriptText, so later lookups don't touch the file. SetupProgramName and
 * SetupDirectory must be set before the first lookup, since the path is built from them. The
 * parsing helpers pass around views into the text, which must stay alive meanwhile.
 */
#include <strings.h>

#include <optional>

#include "model/text.h"
#include "platform/cp1252.h"
#include "setup/setup.h"

namespace dl {

namespace {

// A script is a few kilobytes; one far larger is not a script.
constexpr size_t kLongestScript = 1 << 20;

// The length of the well-formed UTF-8 sequence at text[i], or 0 when none starts there.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return 1;
  // Leads 0xc0 and 0xc1 could only start overlong forms and 0xf5 upwards lies beyond Unicode, so
  // they get 0 like a stray continuation byte.
  size_t more = c >= 0xc2 && c < 0xe0   ? 1
                : c >= 0xe0 && c < 0xf0 ? 2
                : c >= 0xf0 && c < 0xf5 ? 3
                                        : 0;
  // A sequence cut off by the end of the text is refused here, which also keeps the reads below in
  // bounds.
  if (more == 0 || i + more >= text.size()) return 0;
  for (size_t k = 1; k <= more; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
  }
  auto second = static_cast<unsigned char>(text[i + 1]);
  // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
  if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second >= 0xa0) ||
      (c == 0xf0 && second < 0x90) || (c == 0xf4 && second >= 0x90)) {
    return 0;
  }
  return more + 1;
}

// The length must be a nonzero result of Utf8SequenceAt for the same place; nothing is checked
// again. The mask keeps the lead byte's payload: for E2 82 AC, 0x7f >> 3 is 0x0f, leaving 2, and
// six bits from each later byte make 0x20AC.
char32_t DecodeUtf8At(std::string_view text, size_t i, size_t length) {
  auto c = static_cast<unsigned char>(text[i]);
  if (length == 1) return c;
  char32_t value = c & (0x7f >> length);
  for (size_t k = 1; k < length; ++k) value = (value << 6) | (text[i + k] & 0x3f);
  return value;
}

// UTF-16 text of either byte order as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) -> char32_t {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8) | b : (b << 8) | a;
  };
  // An odd byte at the end is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xd800 && c < 0xdc00 && i + 3 < bytes.size() && unit(i + 2) >= 0xdc00 &&
        unit(i + 2) < 0xe000) {
      // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      // The extra step of i then skips the second half.
      c = 0x10000 + ((c - 0xd800) << 10) + (unit(i + 2) - 0xdc00);
      i += 2;
    } else if (c >= 0xd800 && c < 0xe000) {
      c = 0xfffd;
    }
    AppendUtf8(out, c);
  }
  return out;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Views need not end in a NUL, so the sizes are compared first and bound the comparison.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The text's lines, split at "\r\n", "\n" or a lone "\r".
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  // Empty lines are visited too, but a line break at the very end adds no further line. The
  // visitor returns false to stop.
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    if (!visit(text.substr(pos, end - pos))) return;
    pos = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'
              ? end + 2
              : end + 1;
  }
}

// Text after the bracket is ignored, so "[ FILES ] x" gives "FILES". "[]" gives an empty name,
// which is still a section, while a line with no closing bracket is none.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

}  // namespace

std::string DecodeScript(std::string_view bytes) {
  // 256 stands for a position past the end; no byte has that value, so short input needs no
  // separate size checks.
  auto at = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 256; };
  if (at(0) == 0xff && at(1) == 0xfe) return Utf16ToUtf8(bytes.substr(2), false);
  if (at(0) == 0xfe && at(1) == 0xff) return Utf16ToUtf8(bytes.substr(2), true);
  // Without a byte order mark, UTF-16 shows as a NUL beside the first character of the text.
  if (at(0) == 0 && at(1) != 0 && at(1) != 256 && at(2) == 0) return Utf16ToUtf8(bytes, true);
  if (at(0) != 0 && at(0) != 256 && at(1) == 0 && at(2) != 0) return Utf16ToUtf8(bytes, false);
  if (at(0) == 0xef && at(1) == 0xbb && at(2) == 0xbf) bytes.remove_prefix(3);
  // NULs before the text (a padded copy) hide nothing.
  while (!bytes.empty() && bytes.front() == '\0') bytes.remove_prefix(1);
  // UTF-8 must be tried first, because Windows-1252 text carries no sign of its own. A single
  // malformed sequence turns the whole text over to Windows-1252.
  return IsUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Counts code points, not bytes: two characters of "añb" are three bytes. A malformed byte counts
// as one character and is kept.
std::string Utf8Prefix(std::string_view text, size_t maxCharacters) {
  size_t i = 0;
  for (size_t count = 0; i < text.size() && count < maxCharacters; ++count) {
    size_t n = Utf8SequenceAt(text, i);
    i += n == 0 ? 1 : n;
  }
  return std::string(text.substr(0, i));
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8SequenceAt(text, i);
    if (n == 0) {
      out += text[i++];
      continue;
    }
    int byte = UnicodeToCp1252(DecodeUtf8At(text, i, n));
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += n;
  }
  return out;
}

std::string BuildScriptPath(Setup& setup) {
  std::string name = setup.SetupProgramName + ".inf";
  std::string exact = setup.SetupDirectory + name;
  FileSystem& files = setup.platform.files;
  if (files.exists(exact)) return exact;
  // The slash is dropped only for the listing, with "/" left whole; the returned path uses
  // SetupDirectory unchanged.
  std::string directory = setup.SetupDirectory;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  if (directory.empty()) directory = ".";
  for (const std::string& entry : files.listDirectory(directory)) {
    if (::strcasecmp(entry.c_str(), name.c_str()) == 0) return setup.SetupDirectory + entry;
  }
  // With no match the exact name is returned, so a caller still has a path to try.
  return exact;
}

// A failure is not remembered, so the next call tries the file again. The reference is to
// setup.ScriptText itself and follows later changes to it.
const std::optional<std::string>& ReadScriptText(Setup& setup) {
  if (setup.ScriptText) return setup.ScriptText;
  FileSystem& files = setup.platform.files;
  std::string path = BuildScriptPath(setup);
  if (files.isDirectory(path)) return setup.ScriptText;
  FileHandle h = files.open(path, OpenMode::Read);
  if (h == kNoFile) return setup.ScriptText;
  std::string bytes;
  char buffer[16384];
  bool ok = true;
  for (;;) {
    int64_t n = files.read(h, buffer, sizeof buffer);
    // The test for a negative count comes first, so an error is never cast to a huge size.
    if (n < 0 || bytes.size() + static_cast<size_t>(n) > kLongestScript) ok = false;
    if (n <= 0 || !ok) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  files.close(h);
  // Text is kept only after a complete read, never a part of it.
  if (ok) setup.ScriptText = DecodeScript(bytes);
  return setup.ScriptText;
}

std::optional<std::string> FindScriptValue(std::string_view text, std::string_view section,
                                           std::string_view key) {
  std::optional<std::string> found;
  bool inside = false;
  ForEachLine(text, [&](std::string_view line) {
    if (auto name = SectionOf(line)) {
      // Only the first section of a name counts; its keys end at the next section.
      if (inside) return false;
      inside = SameName(*name, section);
      return true;
    }
    std::string_view trimmed = Trim(line);
    if (!inside || trimmed.empty() || trimmed.front() == ';') return true;
    // The first '=' divides the line, so a value may itself contain '='.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || !SameName(Trim(line.substr(0, equals)), key)) {
      return true;
    }
    // Quotes come off after trimming, so spaces inside them survive. "key=" yields an empty
    // string, which differs from a missing key.
    std::string_view value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    found = std::string(value);
    return false;
  });
  return found;
}

bool HasScriptSection(std::string_view text, std::string_view section) {
  bool has = false;
  ForEachLine(text, [&](std::string_view line) {
    auto name = SectionOf(line);
    // Overwritten at each line, but the walk stops at the first match, so true is what remains.
    has = name && SameName(*name, section);
    return !has;
  });
  return has;
}

std::string ReadScript(Setup& setup, std::string_view section, std::string_view key,
                       std::string_view fallback, size_t maxLength) {
  const std::optional<std::string>& text = ReadScriptText(setup);
  std::optional<std::string> value;
  if (text) value = FindScriptValue(*text, section, key);
  // The fallback replaces only a missing key, not an empty value, and is cut to maxLength as well.
  return Utf8Prefix(value ? *value : fallback, maxLength);
}

int ReadScriptCount(Setup& setup, std::string_view section, std::string_view key) {
  // "1200" is cut to "120" before it is read as a number.
  return LeadingNumber(ReadScript(setup, section, key, "", 3));
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (char byte : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(byte)));
  return out;
}

}  // namespace dl
