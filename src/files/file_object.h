#pragma once
// The one file class of both programs: a file by handle that reports its own failures to the
// user, the file's name, and the open and save dialogs that choose it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_chooser.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"

namespace dl {

// How FileObject opens its file.
enum class FileOpenMode {
  ReadShared,   // read only; others may read it meanwhile but not write it
  CreateWrite,  // created or emptied, then written from its start by this object alone
};

// What the next file dialog is told, and where the chosen name's parts begin.
struct FileDialogRecord {
  int32_t filterIndex = 0;
  std::string title;
  uint32_t flags = 0;
  int16_t fileNameOffset = 0;
  int16_t extensionOffset = 0;
  std::string defaultExtension;
  // The directory the next dialog starts in; empty leaves it to the dialog.
  std::string initialDirectory;
};

class FileObject {
 public:
  // A closed object with an empty name and an empty filter list; the chooser may be null in a
  // program that never asks the user for a file.
  FileObject(FileSystem& files, MessageBoxes& boxes, FileChooser* chooser = nullptr);
  // Closes the file if it is open, without a message, and removes an unfinished replacement.
  ~FileObject();
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  // Closes the file if it is open; never a message.
  void close();
  // Opens the named file; true when opened, false when refused or failed (already reported).
  bool open(FileOpenMode mode);
  // Bytes read (fewer at the end of the file), or -1 after a reported failure, which closes it.
  int read(void* buffer, int count);
  // True when every byte was written; false after a reported failure, which closes the file.
  bool write(const void* buffer, int count);
  // The new position, or -1 after a reported failure, which closes the file.
  int32_t seek(int32_t offset, SeekOrigin from);

  // Begins replacing the named file (the one its name leads to, when it is a link) with
  // FileSystem::beginReplace; the writes then fill the new file, while every message still names
  // this object's file. True when opened; false after reporting "unable to open file", also for a
  // file the user may not write, which is left as it was.
  bool openReplacement();
  // Puts the written replacement in the file's place with FileSystem::commitReplace. True
  // on success; false after reporting "unable to write file", also when the file's name was found
  // holding another file after the rename.
  bool commitReplacement();
  // Gives up a replacement: closes and removes the temporary file; the named file is untouched.
  void abandonReplacement();

  // Runs the open dialog; true when the user chose a file (its path is now the file name),
  // false when the dialog was cancelled or could not be shown.
  bool chooseOpenName();
  // Adds the overwrite prompt to the flags and runs the save dialog; true when a name was
  // chosen.
  bool chooseSaveName();

  // Stores the full path of the file and returns the offset of its bare name.
  int setFileName(std::string_view text);
  // Loads a filter list from the string table, its pairs divided by '|'; a non-zero index
  // becomes the dialogs' filter index.
  void loadFilter(int stringId, int32_t filterIndex);
  // The description and pattern pairs of the filter list.
  std::vector<std::pair<std::string, std::string>> filterPairs() const;

  // The position of the first character after the last '/'.
  int bareNameOffset() const {
    size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? 0 : static_cast<int>(slash + 1);
  }
  // The file's name without its directory, as every message names it.
  std::string bareName() const { return fileName.substr(static_cast<size_t>(bareNameOffset())); }
  // The directory that holds the file ("." for a bare name).
  std::string directoryName() const;

  FileHandle handle = kNoFile;
  bool isOpen = false;
  FileDialogRecord dialogRecord;
  std::string fileName;
  // Descriptions and patterns, each followed by a zero byte, the list ended by one more.
  std::string filter = std::string(2, '\0');

 private:
  // Closes the handle after a failed call, so that the next call reports "file is not opened".
  void drop();
  FileChooserRequest request() const;
  bool takeChosen(const std::optional<std::string>& chosen);

  FileSystem& files_;
  MessageBoxes& boxes_;
  FileChooser* chooser_;
  // The replace in progress between openReplacement and its end.
  Replacement replacement_;
};

}  // namespace dl
