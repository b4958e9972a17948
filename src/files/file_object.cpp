/*
 * Wraps one file handle together with the file's name and its dialogs. Reads, writes and seeks go
 * through the handle while isOpen is set; a call that fails shows an alert and drops the handle,
 * so later calls stop at the isOpen test. A replacement borrows the same handle, so write fills
 * the new file until commitReplacement or abandonReplacement ends it. The dialogs are described by
 * dialogRecord, filter and fileName, and a chosen path comes back through setFileName.
 */
#include "files/file_object.h"

#include <cstdint>
#include <optional>

#include "model/text.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

// The length is dropped here, so callers rely on the table's texts ending in a zero byte.
const char* Text(int id) {
  return res::String(id).data();
}

// The directory part of a path ("." for a bare name).
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the slash is at 0 and a plain cut would give an empty text, so the root keeps its
  // slash.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileObject::FileObject(FileSystem& files, MessageBoxes& boxes, FileChooser* chooser)
    : files_(files), boxes_(boxes), chooser_(chooser) {}

FileObject::~FileObject() {
  // Serves both states: with no replacement in progress, this just closes a file that is still
  // open.
  abandonReplacement();
}

void FileObject::close() {
  if (!isOpen) return;
  files_.close(handle);
  handle = kNoFile;
  isOpen = false;
}

void FileObject::drop() {
  close();
}

bool FileObject::open(FileOpenMode mode) {
  std::string bare = bareName();
  // A second open would overwrite the handle, and the first file could then no longer be closed.
  if (isOpen) {
    ShowAlert(boxes_, bare.c_str(), Text(res::kIsAlreadyOpened));
    return false;
  }
  handle =
      files_.open(fileName, mode == FileOpenMode::ReadShared ? OpenMode::Read : OpenMode::Create);
  if (handle == kNoFile) {
    ShowAlert(boxes_, Text(res::kUnableToOpenFile), bare.c_str());
    return false;
  }
  isOpen = true;
  return true;
}

int FileObject::read(void* buffer, int count) {
  if (!isOpen) {
    ShowAlert(boxes_, Text(res::kUnableToReadFile), Text(res::kFileIsNotOpened));
    return -1;
  }
  int64_t n = files_.read(handle, buffer, count);
  // A count above the one asked for is a failure too. A smaller one, even 0, is returned without a
  // message, so the caller has to notice a short read.
  if (n < 0 || n > count) {
    ShowAlert(boxes_, Text(res::kUnableToReadFile), bareName().c_str());
    drop();
    return -1;
  }
  return static_cast<int>(n);
}

bool FileObject::write(const void* buffer, int count) {
  if (!isOpen) {
    ShowAlert(boxes_, Text(res::kUnableToWriteFile), Text(res::kFileIsNotOpened));
    return false;
  }
  // A partial write counts as a failure: 100 bytes taken out of 512 drops the file.
  if (files_.write(handle, buffer, count) != count) {
    ShowAlert(boxes_, Text(res::kUnableToWriteFile), bareName().c_str());
    drop();
    return false;
  }
  return true;
}

int32_t FileObject::seek(int32_t offset, SeekOrigin from) {
  std::string bare = bareName();
  if (!isOpen) {
    ShowAlert(boxes_, Text(res::kCanNotReposition), bare.c_str(), Text(res::kFileIsNotOpened));
    return -1;
  }
  int64_t position = files_.seek(handle, offset, from);
  // The result is an int32_t, so a position past 2147483647 is reported as a failure instead of
  // being cut to a wrong number.
  if (position < 0 || position > INT32_MAX) {
    ShowAlert(boxes_, Text(res::kCanNotReposition), bare.c_str());
    drop();
    return -1;
  }
  return static_cast<int32_t>(position);
}

std::string FileObject::directoryName() const {
  return DirectoryOf(fileName);
}

bool FileObject::openReplacement() {
  std::string bare = bareName();
  if (isOpen) {
    ShowAlert(boxes_, bare.c_str(), Text(res::kIsAlreadyOpened));
    return false;
  }
  // The new contents go to a file of their own beside the old one, which takes the old file's
  // permissions and its place only when complete. A file the user may not write is not
  // replaced, as it could not be emptied and written either.
  replacement_ = files_.beginReplace(fileName);
  if (replacement_.handle == kNoFile) {
    ShowAlert(boxes_, Text(res::kUnableToOpenFile), bare.c_str());
    return false;
  }
  handle = replacement_.handle;
  isOpen = true;
  return true;
}

bool FileObject::commitReplacement() {
  // A failed write has closed the handle already; the replacement is given up then.
  if (!isOpen) {
    abandonReplacement();
    ShowAlert(boxes_, Text(res::kUnableToWriteFile), bareName().c_str());
    return false;
  }
  ReplaceFailure failure = files_.commitReplace(replacement_);
  // Handle and record are cleared whether or not the commit worked, so that neither close nor the
  // destructor acts on this replacement again.
  handle = kNoFile;
  isOpen = false;
  replacement_ = Replacement();
  if (failure != ReplaceFailure::None) {
    ShowAlert(boxes_, Text(res::kUnableToWriteFile), bareName().c_str());
    return false;
  }
  return true;
}

void FileObject::abandonReplacement() {
  if (replacement_.slot >= 0 || !replacement_.path.empty()) {
    // The replacement's handle is the object's own while it is open.
    if (!isOpen) replacement_.handle = kNoFile;
    // After a failed write the handle is already closed but replacement_ still held its number;
    // the line above has cleared that copy, so a stale handle is not passed on.
    files_.abandonReplace(replacement_);
    handle = kNoFile;
    isOpen = false;
  } else {
    close();
  }
  replacement_ = Replacement();
}

FileChooserRequest FileObject::request() const {
  FileChooserRequest r;
  r.title = dialogRecord.title;
  for (auto& [description, pattern] : filterPairs()) r.filters.push_back({description, pattern});
  r.filterIndex = dialogRecord.filterIndex;
  r.defaultExtension = dialogRecord.defaultExtension;
  r.flags = dialogRecord.flags;
  r.proposedName = fileName;
  r.startDirectory = dialogRecord.initialDirectory;
  return r;
}

bool FileObject::takeChosen(const std::optional<std::string>& chosen) {
  // A cancelled dialog leaves the earlier file name and offsets as they were.
  if (!chosen || chosen->empty()) return false;
  setFileName(*chosen);
  std::string bare = bareName();
  size_t dot = bare.find_last_of('.');
  // The offset counts from the start of the full path: "/a/b.txt" has its bare name at 3 and the
  // dot at 1 within it, giving 5. Searching only the bare name keeps a dot in a directory from
  // counting; 0 means no extension.
  dialogRecord.extensionOffset =
      dot == std::string::npos ? 0 : static_cast<int16_t>(bareNameOffset() + dot + 1);
  return true;
}

bool FileObject::chooseOpenName() {
  if (!chooser_) return false;
  return takeChosen(chooser_->chooseOpen(request()));
}

bool FileObject::chooseSaveName() {
  // The bit stays in dialogRecord after the dialog, until the flags are assigned afresh.
  dialogRecord.flags |= kChooseOverwritePrompt;
  if (!chooser_) return false;
  return takeChosen(chooser_->chooseSave(request()));
}

int FileObject::setFileName(std::string_view text) {
  fileName = std::string(text);
  dialogRecord.fileNameOffset = static_cast<int16_t>(bareNameOffset());
  return bareNameOffset();
}

void FileObject::loadFilter(int stringId, int32_t filterIndex) {
  filter = std::string(res::String(stringId));
  for (char& c : filter) {
    if (c == '|') c = '\0';
  }
  // "A|*.a" becomes A, zero, *.a, zero, zero; the last zero is the empty description at which
  // filterPairs stops.
  filter.append(2, '\0');
  if (filterIndex != 0) dialogRecord.filterIndex = filterIndex;
}

std::vector<std::pair<std::string, std::string>> FileObject::filterPairs() const {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t pos = 0;
  auto next = [&]() {
    size_t end = filter.find('\0', pos);
    if (end == std::string::npos) end = filter.size();
    std::string part = filter.substr(pos, end - pos);
    // Without a closing zero, pos ends up past the size, so each call of next must first test pos
    // against filter.size().
    pos = end + 1;
    return part;
  };
  while (pos < filter.size()) {
    std::string description = next();
    if (description.empty()) break;
    std::string pattern = pos < filter.size() ? next() : std::string();
    pairs.emplace_back(std::move(description), std::move(pattern));
  }
  return pairs;
}

}  // namespace dl
