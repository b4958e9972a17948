#pragma once
// The record an installation keeps in its destination of everything it wrote there and in the
// user's desktop folders, with what tells later whether a file was changed since.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "setup/setup.h"

namespace dl {

// One thing the record lists.
struct ManifestEntry {
  enum class Kind {
    File,      // a file the copy put in the destination, by its size and digest
    MenuFile,  // the same of a file the menu service wrote
    Shared,    // the same, needed while any file whose path begins with `other` is left
    Link,      // a symbolic link to the path `other`
  };
  Kind kind = Kind::File;
  std::string path;
  int64_t size = 0;
  std::string sha256;
  std::string other;
  bool operator==(const ManifestEntry&) const = default;
};

// What a recorded thing is now.
enum class EntryStanding {
  Unchanged,  // still what was written
  Changed,    // something else is there now
  Missing,    // nothing is there
};

// The record's path in a directory (given with or without its trailing '/').
std::string ManifestPath(const Setup& setup, std::string directory);
// The record's text: a first line that names the format, then one line per entry with its
// fields separated by tabs and a backslash, tab or line break in a field escaped.
std::string FormatManifest(const std::vector<ManifestEntry>& entries);
// The entries of a record's text; nothing when the text is not such a record, in whole or in
// any line.
std::optional<std::vector<ManifestEntry>> ParseManifest(std::string_view text);
// The entry of a file (or a group's file) as the file is now; nothing when it cannot be read.
std::optional<ManifestEntry> RecordFile(FileSystem& files, const std::string& path,
                                        ManifestEntry::Kind kind = ManifestEntry::Kind::File,
                                        const std::string& other = std::string());
// Whether the thing an entry names is still what the entry records.
EntryStanding CheckEntry(FileSystem& files, const ManifestEntry& entry);
// Reads a whole regular file of at most a record's size; nothing when it is missing, larger or
// cannot be read.
std::optional<std::string> ReadWhole(FileSystem& files, const std::string& path);
// Writes the record of this installation into the destination: the files the copy made and
// the files and links the program-group service reported, followed by the entries of an
// earlier record there that this installation did not write again and that are still as they
// were recorded. False after reporting that the record could not be written.
bool WriteManifest(Setup& setup);

}  // namespace dl
