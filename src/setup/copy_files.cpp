#include "setup/copy_files.h"

#include <cctype>
#include <memory>
#include <new>
#include <vector>

#include "files/file_object.h"
#include "platform/message_boxes.h"
#include "resources/setup/strings.h"
#include "setup/copy_progress.h"

namespace dl {

namespace rs = res::setup;

namespace {

std::vector<std::string> Components(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    parts.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsInside(const std::string& path, const std::string& directory) {
  if (directory == "/") return true;
  return path == directory ||
         (path.compare(0, directory.size(), directory) == 0 && path[directory.size()] == '/');
}

// The file names the script lists: FILES, then the file part of each program item.
struct ScriptNames {
  std::vector<std::string> files;  // as the script holds them
  std::vector<std::string> items;
};

ScriptNames ReadNames(Setup& setup) {
  ScriptNames names;
  int count = ReadScriptCount(setup, kFilesSection, "no_files");
  for (int k = 0; k < count; ++k) {
    names.files.push_back(
        ReadScript(setup, kFilesSection, std::to_string(k), "", std::string::npos));
  }
  int items = ReadScriptCount(setup, kDefaultsSection, "no_items");
  for (int k = 0; k < items; ++k) {
    std::string item = ReadScript(setup, kDefaultsSection, std::to_string(k), "", 39);
    if (item.empty()) break;
    names.items.push_back(item.substr(0, item.find(',')));
  }
  return names;
}

// Makes the directories a name holds inside the destination; false after a reported failure.
bool MakeSubdirectories(Setup& setup, const std::string& name) {
  for (size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    std::string inside = name.substr(0, slash);
    if (setup.platform.files.makeDirectory(setup.DestinationDirectory + inside) != 0) {
      ShowAlert(setup.platform.boxes, rs::Text(rs::kUnableToMakeDirectory), inside.c_str());
      return false;
    }
  }
  return true;
}

// Fills the destination's temporary file with the source's bytes, block by block; false after
// a reported failure of either. The source is closed either way.
bool CopyBytes(FileObject& source, FileObject& destination, char* buffer) {
  bool ok = true;
  int n;
  do {
    n = source.read(buffer, kCopyBufferSize);
    if (n < 0 || (n > 0 && !destination.write(buffer, n))) {
      ok = false;
      break;
    }
  } while (n == kCopyBufferSize);
  source.close();
  return ok;
}

// Puts the written replacement in the destination file's place; false after reporting that the
// file could not be written. The destination object gives the handle back either way.
bool PutCopyInPlace(Setup& setup, FileObject& destination, Replacement& replacement, bool ok) {
  FileSystem& files = setup.platform.files;
  // A failed write has closed the handle already.
  if (!destination.isOpen) replacement.handle = kNoFile;
  destination.handle = kNoFile;
  destination.isOpen = false;
  if (!ok) {
    files.abandonReplace(replacement);
    return false;
  }
  if (files.commitReplace(replacement) != ReplaceFailure::None) {
    ShowAlert(setup.platform.boxes, rs::Text(rs::kUnableToWriteFile),
              destination.bareName().c_str());
    return false;
  }
  return true;
}

// Copies one file; false after a reported failure, with no temporary file left behind and the
// destination file as it was.
bool CopyOneFile(Setup& setup, FileObject& source, FileObject& destination, char* buffer,
                 const std::string& name) {
  FileSystem& files = setup.platform.files;
  MessageBoxes& boxes = setup.platform.boxes;
  source.setFileName(setup.SetupDirectory + name);
  destination.setFileName(setup.DestinationDirectory + name);
  // Installing over the distribution itself would replace each file with a copy of itself
  // while it is being read.
  auto from = files.fileIdentity(source.fileName);
  if (from && from == files.fileIdentity(destination.fileName)) {
    ShowAlert(boxes, rs::Text(rs::kSourceAndDestination), rs::Text(rs::kAreTheSameFile),
              source.bareName().c_str());
    return false;
  }
  if (!source.open(FileOpenMode::ReadShared)) return false;
  if (!MakeSubdirectories(setup, name)) {
    source.close();
    return false;
  }

  // The copy runs where the original ran: the source's permissions, not those of the file it
  // replaces.
  ReplaceOptions options;
  options.modeFrom = source.fileName;
  Replacement replacement = files.beginReplace(destination.fileName, options);
  if (replacement.handle == kNoFile) {
    // A destination that takes no new files, read-only or missing, is found here; an installed
    // file the user may not write is not replaced, as it could not be emptied and written.
    ShowAlert(boxes,
              rs::Text(replacement.failure == ReplaceFailure::ReadOnly ? rs::kUnableToOpenFile
                                                                       : rs::kUnableToWriteFile),
              destination.bareName().c_str());
    source.close();
    return false;
  }
  // The destination object writes into the temporary file under the destination's own name, so
  // that every message names the file being installed.
  destination.handle = replacement.handle;
  destination.isOpen = true;
  bool copied = CopyBytes(source, destination, buffer);
  return PutCopyInPlace(setup, destination, replacement, copied);
}

}  // namespace

bool IsAllowedFileName(FileSystem& files, const std::string& name,
                       std::initializer_list<const std::string*> directories) {
  if (name.empty() || name[0] == '/') return false;
  // A drive letter and a colon.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (c == '\\' || u < 0x20 || u == 0x7f) return false;
  }
  std::vector<std::string> parts = Components(name);
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part == ".." || part.size() > kLongestNameComponent) {
      return false;
    }
  }
  for (const std::string* directory : directories) {
    std::string base = WithoutTrailingSlash(*directory);
    std::string top = files.resolveLinks(base);
    std::string path = base;
    for (const std::string& part : parts) {
      path += "/" + part;
      if (files.exists(path) && !IsInside(files.resolveLinks(path), top)) return false;
    }
  }
  return true;
}

bool CopyFiles(Setup& setup) {
  MessageBoxes& boxes = setup.platform.boxes;
  std::unique_ptr<char[]> buffer;
  if (setup.memory.available(kMemoryCopyBuffer)) {
    buffer.reset(new (std::nothrow) char[kCopyBufferSize]);
  }
  if (!buffer) {
    ShowAlert(boxes, rs::Text(rs::kUnableToAllocateMemory));
    return false;
  }
  ScriptNames names = ReadNames(setup);
  for (const auto* list : {&names.files, &names.items}) {
    for (const std::string& name : *list) {
      const std::string* source = list == &names.files ? &setup.SetupDirectory : nullptr;
      bool allowed = source ? IsAllowedFileName(setup.platform.files, Cp1252ToUtf8(name),
                                                {source, &setup.DestinationDirectory})
                            : IsAllowedFileName(setup.platform.files, Cp1252ToUtf8(name),
                                                {&setup.DestinationDirectory});
      if (!allowed) {
        ShowAlert(boxes, rs::Text(rs::kFileNameNotAllowed), name.c_str());
        return false;
      }
    }
  }

  FileObject source(setup.platform.files, boxes);
  FileObject destination(setup.platform.files, boxes);
  bool copied = true;
  for (const std::string& name : names.files) {
    ShowCopyProgress(setup, name, false);
    if (!CopyOneFile(setup, source, destination, buffer.get(), Cp1252ToUtf8(name))) {
      copied = false;
      break;
    }
  }
  buffer.reset();
  ShowCopyProgress(setup, "", true);
  return copied;
}

}  // namespace dl
