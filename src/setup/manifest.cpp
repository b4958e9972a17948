/*
 * Turns what an installation wrote into a text record and back, and compares recorded things with
 * what is on disk now. Writing takes a size and digest of each copied or reported file, merges in
 * what still stands from an earlier record at the same place, and replaces the record as a whole.
 * Reading is strict: one malformed line rejects the entire text, so a caller gets either all
 * entries or none. Formatting and parsing must agree on the order of fields and on escaping, since
 * a record written by one is later read by the other.
 */
#include "setup/manifest.h"

#include <set>

#include "platform/message_boxes.h"
#include "resources/setup/strings.h"
#include "setup/sha256.h"

namespace dl {

namespace rs = res::setup;

namespace {

constexpr std::string_view kFirstLine = "dutyloom setup manifest 1";
// A record lists a few hundred files; one far larger is not a record.
constexpr size_t kLongestRecord = 16 << 20;

// Tabs separate fields and line breaks separate entries, so neither may appear raw in a path. The
// backslash is doubled as well, or a path holding a real backslash followed by 't' would come back
// as a tab.
std::string Escape(std::string_view field) {
  std::string out;
  for (char c : field) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    // Steps onto the character after the backslash; a field that ends in a lone backslash is
    // malformed.
    if (++i == field.size()) return std::nullopt;
    char c = field[i];
    if (c == '\\') {
      out += '\\';
    } else if (c == 't') {
      out += '\t';
    } else if (c == 'n') {
      out += '\n';
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    size_t tab = line.find('\t');
    // Without a tab left, the count is npos and the whole rest becomes the last field. Even an
    // empty line gives one field, so callers may read fields[0] unchecked.
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

bool IsDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    // Capital hex digits are refused, because digests are later compared as plain strings.
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<int64_t> Size(std::string_view text) {
  // Eighteen digits stay below the int64_t maximum of about 9.2e18, so the sum below cannot
  // overflow; a sign is refused as a non-digit.
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<ManifestEntry> ParseLine(std::string_view line) {
  std::vector<std::string_view> fields = Split(line);
  ManifestEntry entry;
  std::optional<std::string> path, other;
  // The field count is part of the match: a link has its target and path, a file or menu line has
  // size, digest and path, and a shared line has the prefix it serves before the path.
  if (fields[0] == "link" && fields.size() == 3) {
    entry.kind = ManifestEntry::Kind::Link;
    other = Unescape(fields[1]);
    path = Unescape(fields[2]);
  } else if ((fields[0] == "file" && fields.size() == 4) ||
             (fields[0] == "menu" && fields.size() == 4) ||
             (fields[0] == "shared" && fields.size() == 5)) {
    bool shared = fields[0] == "shared";
    entry.kind = shared                ? ManifestEntry::Kind::Shared
                 : fields[0] == "menu" ? ManifestEntry::Kind::MenuFile
                                       : ManifestEntry::Kind::File;
    std::optional<int64_t> size = Size(fields[1]);
    if (!size || !IsDigest(fields[2])) return std::nullopt;
    entry.size = *size;
    entry.sha256 = std::string(fields[2]);
    other = shared ? Unescape(fields[3]) : std::string();
    path = Unescape(fields.back());
  } else {
    return std::nullopt;
  }
  // Only full paths are recorded; anything else did not come from an installation.
  if (!path || !other || path->empty() || (*path)[0] != '/') return std::nullopt;
  bool needsOther =
      entry.kind == ManifestEntry::Kind::Shared || entry.kind == ManifestEntry::Kind::Link;
  // For a shared file this is the path prefix it serves, for a link its target; both are looked up
  // on disk later, so they must be full paths too.
  if (needsOther && (other->empty() || (*other)[0] != '/')) {
    return std::nullopt;
  }
  entry.path = std::move(*path);
  entry.other = std::move(*other);
  return entry;
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // Expects a path with a slash in it. "/a" gives "/" rather than an empty string, and "/a/b"
  // gives "/a".
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

ManifestEntry::Kind KindOf(MenuServiceReport::Kind kind) {
  if (kind == MenuServiceReport::Kind::Shared) return ManifestEntry::Kind::Shared;
  if (kind == MenuServiceReport::Kind::Link) return ManifestEntry::Kind::Link;
  // Every kind not named above ends up here, so CommandTaken, which stands for no file, has to be
  // filtered out before the call.
  return ManifestEntry::Kind::MenuFile;
}

}  // namespace

std::string ManifestPath(const Setup& setup, std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory + setup.SetupProgramName + ".manifest";
}

std::string FormatManifest(const std::vector<ManifestEntry>& entries) {
  std::string text = std::string(kFirstLine) + "\n";
  for (const ManifestEntry& e : entries) {
    switch (e.kind) {
      case ManifestEntry::Kind::Link:
        text += "link\t" + Escape(e.other);
        break;
      case ManifestEntry::Kind::File:
      case ManifestEntry::Kind::MenuFile:
        text += std::string(e.kind == ManifestEntry::Kind::File ? "file\t" : "menu\t") +
                std::to_string(e.size) + "\t" + e.sha256;
        break;
      case ManifestEntry::Kind::Shared:
        text += "shared\t" + std::to_string(e.size) + "\t" + e.sha256 + "\t" + Escape(e.other);
        break;
    }
    // The path comes last for every kind, which lets the parser take it from the final field.
    text += "\t" + Escape(e.path) + "\n";
  }
  return text;
}

std::optional<std::vector<ManifestEntry>> ParseManifest(std::string_view text) {
  // The line break is compared too, so a first line that merely begins with the format's name is
  // refused. A text shorter than that is cut to its own length and simply fails to match.
  if (text.substr(0, kFirstLine.size() + 1) != std::string(kFirstLine) + "\n") {
    return std::nullopt;
  }
  text.remove_prefix(kFirstLine.size() + 1);
  std::vector<ManifestEntry> entries;
  while (!text.empty()) {
    size_t end = text.find('\n');
    // A record cut short in its last line is not to be trusted with any of its lines.
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<ManifestEntry> entry = ParseLine(text.substr(0, end));
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
    text.remove_prefix(end + 1);
  }
  // A record with only its first line gives an empty list, which is different from the nothing
  // returned for a bad one.
  return entries;
}

std::optional<std::string> ReadWhole(FileSystem& files, const std::string& path) {
  if (!files.exists(path) || files.isDirectory(path)) return std::nullopt;
  FileHandle file = files.open(path, OpenMode::Read);
  if (file == kNoFile) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  int64_t got;
  while ((got = files.read(file, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<size_t>(got));
    // Leaving the loop here keeps got above zero, so the check after closing refuses an oversized
    // file just as it does a failed read.
    if (bytes.size() > kLongestRecord) break;
  }
  files.close(file);
  if (got != 0) return std::nullopt;
  return bytes;
}

std::optional<ManifestEntry> RecordFile(FileSystem& files, const std::string& path,
                                        ManifestEntry::Kind kind, const std::string& other) {
  if (!files.exists(path) || files.isDirectory(path)) return std::nullopt;
  FileHandle file = files.open(path, OpenMode::Read);
  if (file == kNoFile) return std::nullopt;
  Sha256 digest;
  int64_t size = 0;
  char buffer[16384];
  int64_t got;
  while ((got = files.read(file, buffer, sizeof buffer)) > 0) {
    // Size and digest grow block by block from the same bytes, so a file of any length needs only
    // this one buffer.
    digest.add(buffer, static_cast<size_t>(got));
    size += got;
  }
  files.close(file);
  if (got != 0) return std::nullopt;
  return ManifestEntry{kind, path, size, digest.hex(), other};
}

EntryStanding CheckEntry(FileSystem& files, const ManifestEntry& entry) {
  if (entry.kind == ManifestEntry::Kind::Link) {
    // The link is what was made while its name leads, through it, to the program it was made
    // for; a file at its name, or a link to anything else, is someone else's.
    std::string leadsTo = files.resolveLinks(entry.path);
    if (!files.exists(entry.path)) {
      // Nothing exists by that name, yet resolving it may still lead elsewhere, as with a link
      // whose target is gone; that counts as changed, not missing.
      return leadsTo == entry.path ? EntryStanding::Missing : EntryStanding::Changed;
    }
    bool isLink = leadsTo != entry.path;
    // Both sides are resolved, so a target that is itself reached through links still compares
    // equal.
    return isLink && leadsTo == files.resolveLinks(entry.other) ? EntryStanding::Unchanged
                                                                : EntryStanding::Changed;
  }
  if (!files.exists(entry.path)) return EntryStanding::Missing;
  // A link put where a file was is a change, even to a file of the same bytes.
  std::string parent = files.resolveLinks(ParentOf(entry.path));
  if (parent.empty() || parent.back() != '/') parent += '/';
  // Only the directory part was resolved above, so a difference means the last component is itself
  // a link. If "/opt/dl" leads to "/data/dl", the file "/opt/dl/a" resolves to "/data/dl/a" on
  // both sides and passes.
  if (files.resolveLinks(entry.path) !=
      parent + entry.path.substr(entry.path.find_last_of('/') + 1)) {
    return EntryStanding::Changed;
  }
  std::optional<ManifestEntry> now = RecordFile(files, entry.path, entry.kind, entry.other);
  // A file that can no longer be read, or a directory in its place, gives no entry and counts as
  // changed.
  return now && now->size == entry.size && now->sha256 == entry.sha256 ? EntryStanding::Unchanged
                                                                       : EntryStanding::Changed;
}

bool WriteManifest(Setup& setup) {
  FileSystem& files = setup.platform.files;
  std::vector<ManifestEntry> entries;
  std::set<std::string> listed;
  auto add = [&](ManifestEntry entry) {
    // Each path is listed once: a later entry overwrites the earlier one but keeps its position.
    if (!listed.insert(entry.path).second) {
      for (ManifestEntry& e : entries) {
        if (e.path == entry.path) e = entry;
      }
      return;
    }
    entries.push_back(std::move(entry));
  };
  for (const std::string& path : setup.CopiedFiles) {
    // A file that cannot be read back is left out without a report.
    if (auto entry = RecordFile(files, path)) add(std::move(*entry));
  }
  for (const MenuServiceReport& r : setup.ServiceReports) {
    if (r.kind == MenuServiceReport::Kind::CommandTaken) continue;
    if (r.kind == MenuServiceReport::Kind::Link) {
      add(ManifestEntry{ManifestEntry::Kind::Link, r.path, 0, std::string(), r.other});
    } else if (auto entry = RecordFile(files, r.path, KindOf(r.kind), r.other)) {
      add(std::move(*entry));
    }
  }
  std::string path = ManifestPath(setup, setup.DestinationDirectory);
  // What an earlier installation here wrote and this one did not write again is still to be
  // removed with it, as long as it is as that installation left it.
  if (std::optional<std::string> text = ReadWhole(files, path)) {
    // This must happen before the record is replaced below, which would lose the earlier entries.
    // One that does not parse adds nothing and is overwritten.
    if (auto earlier = ParseManifest(*text)) {
      for (ManifestEntry& e : *earlier) {
        // Paths written this time are skipped, as their new entry is already in the list and add
        // would overwrite it with the old one.
        if (!listed.count(e.path) && CheckEntry(files, e) == EntryStanding::Unchanged) {
          add(std::move(e));
        }
      }
    }
  }
  bool ok = ReplaceWholeFile(files, path, FormatManifest(entries));
  if (!ok) {
    std::string bare = path.substr(path.find_last_of('/') + 1);
    ShowAlert(setup.platform.boxes, rs::Text(rs::kUnableToWriteFile), bare.c_str());
  }
  return ok;
}

}  // namespace dl
