#include "setup/remove.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/message_boxes.h"
#include "resources/setup/strings.h"
#include "setup/destination.h"
#include "setup/manifest.h"

namespace dl {

namespace rs = res::setup;

namespace {

// How many paths a list of the closing message names before it only counts the rest.
constexpr size_t kPathsNamed = 10;

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

bool IsBelow(const std::string& path, const std::string& directory) {
  return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
         (directory == "/" || path[directory.size()] == '/');
}

// Whether any file whose path begins with the prefix is left.
bool AnyFileBeginning(FileSystem& files, const std::string& prefix) {
  size_t slash = prefix.find_last_of('/');
  std::string start = prefix.substr(slash + 1);
  for (const std::string& name : files.listDirectory(ParentOf(prefix))) {
    if (name.compare(0, start.size(), start) == 0) return true;
  }
  return false;
}

void AddList(std::string& text, int heading, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  text += "\r\n";
  text += rs::String(heading);
  for (size_t i = 0; i < paths.size() && i < kPathsNamed; ++i) text += "\r\n" + paths[i];
  if (paths.size() > kPathsNamed) {
    char line[64];
    std::snprintf(line, sizeof line, rs::Text(rs::kAndMore), paths.size() - kPathsNamed);
    text += "\r\n";
    text += line;
  }
}

}  // namespace

bool RemoveInstallation(Setup& setup, const std::string& given) {
  FileSystem& files = setup.platform.files;
  MessageBoxes& boxes = setup.platform.boxes;
  std::string directory = ExpandHome(setup, given);
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  // A relative name is taken from where the program was started.
  if (!directory.empty() && directory[0] != '/') directory = files.resolveLinks(directory);
  std::string record = ManifestPath(setup, directory);
  if (directory.empty() || directory[0] != '/' || !files.exists(record)) {
    ShowAlert(boxes, rs::Text(rs::kNoRecord), given.c_str());
    return false;
  }
  std::optional<std::vector<ManifestEntry>> entries;
  if (std::optional<std::string> text = ReadWhole(files, record)) entries = ParseManifest(*text);
  if (!entries) {
    std::string bare = record.substr(record.find_last_of('/') + 1);
    ShowAlert(boxes, rs::Text(rs::kNotARecord), bare.c_str());
    return false;
  }
  std::string question = std::string(rs::String(rs::kRemoveQuestion)) + "\r\n" + directory +
                         "\r\n" + std::string(rs::String(rs::kRemoveQuestionEnd));
  if (!boxes.question(question, rs::String(rs::kQuestion), false)) return true;

  // The record names files as the installation reached them; a directory given through a link,
  // or reached through one, is compared by the place it leads to.
  std::string real = files.resolveLinks(directory);
  auto inside = [&](const std::string& path) { return IsBelow(files.resolveLinks(path), real); };
  // A record is a file like any other and may name anything: only the destination's copies and
  // the desktop's files in the service's own folders are taken, wherever links lead.
  auto ours = [&](const ManifestEntry& e) {
    std::string base = e.path.substr(e.path.rfind('/') + 1);
    if (base.empty() || base == "." || base == "..") return false;
    std::string placed = files.resolveLinks(ParentOf(e.path)) + e.path.substr(e.path.rfind('/'));
    if (e.kind == ManifestEntry::Kind::File) return IsBelow(placed, real);
    return std::any_of(
        setup.DesktopFolders.begin(), setup.DesktopFolders.end(),
        [&](const std::string& f) { return IsBelow(placed, files.resolveLinks(f)); });
  };
  std::vector<std::string> changed, failed, links, copies, notOurs;
  size_t menuFiles = 0;
  std::vector<ManifestEntry> kept;
  std::vector<std::string> stillUsed;
  auto take = [&](const ManifestEntry& e) {
    if (!ours(e)) {
      if (CheckEntry(files, e) != EntryStanding::Missing) notOurs.push_back(e.path);
      return;
    }
    switch (CheckEntry(files, e)) {
      case EntryStanding::Missing:
        return;
      case EntryStanding::Changed:
        changed.push_back(e.path);
        return;
      case EntryStanding::Unchanged:
        if (files.remove(e.path) != 0) {
          failed.push_back(e.path);
          kept.push_back(e);
          return;
        }
        if (e.kind == ManifestEntry::Kind::Link) {
          links.push_back(e.path);
        } else if (e.kind == ManifestEntry::Kind::File) {
          copies.push_back(e.path);
        } else {
          ++menuFiles;
        }
        return;
    }
  };
  // Links are looked at while the programs they lead to are still there; the files that serve
  // entries (a group's menu files, an entry's icons and types) go after the entries, and only
  // when no entry they serve is left, another installation's or one the user changed.
  for (const ManifestEntry& e : *entries) {
    if (e.kind == ManifestEntry::Kind::Link) take(e);
  }
  for (const ManifestEntry& e : *entries) {
    if (e.kind == ManifestEntry::Kind::File || e.kind == ManifestEntry::Kind::MenuFile) take(e);
  }
  for (const ManifestEntry& e : *entries) {
    if (e.kind != ManifestEntry::Kind::Shared) continue;
    if (AnyFileBeginning(files, e.other)) {
      if (CheckEntry(files, e) != EntryStanding::Missing) stillUsed.push_back(e.path);
    } else {
      take(e);
    }
  }
  // The directories inside the destination that held removed copies go when nothing else is
  // in them, the deepest first; the menu's folders are the desktop's, wherever they are.
  std::set<std::string> emptied;
  for (const std::string& path : copies) {
    for (std::string parent = ParentOf(path); inside(parent); parent = ParentOf(parent)) {
      emptied.insert(parent);
    }
  }
  std::vector<std::string> deepestFirst(emptied.begin(), emptied.end());
  std::sort(deepestFirst.begin(), deepestFirst.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& folder : deepestFirst) files.removeDirectory(folder);
  // The record stays only for what could not be removed, so that a second try can.
  if (kept.empty() ? files.remove(record) != 0
                   : !ReplaceWholeFile(files, record, FormatManifest(kept))) {
    failed.push_back(record);
  }
  files.removeDirectory(real);
  if (menuFiles > 0 && setup.RefreshDesktop) setup.RefreshDesktop();

  std::string text = std::string(rs::String(rs::kRemovedFrom)) + "\r\n" + directory;
  char count[96];
  std::snprintf(count, sizeof count, rs::Text(rs::kFilesRemoved), copies.size());
  text += "\r\n";
  text += count;
  if (menuFiles > 0) {
    std::snprintf(count, sizeof count, rs::Text(rs::kMenuFilesRemoved), menuFiles);
    text += "\r\n";
    text += count;
  }
  for (const std::string& link : links)
    text += "\r\n" + std::string(rs::String(rs::kLinkRemoved)) + link;
  AddList(text, rs::kKeptChanged, changed);
  AddList(text, rs::kStillUsed, stillUsed);
  AddList(text, rs::kNotRemoved, failed);
  AddList(text, rs::kNotOurs, notOurs);
  if (files.exists(real)) text += "\r\n" + std::string(rs::String(rs::kDirectoryStays));
  boxes.warning(text);
  return failed.empty() && notOurs.empty();
}

}  // namespace dl
