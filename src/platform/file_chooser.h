#pragma once
// The open and save dialogs through which the user picks a file by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dl {

// What a file dialog is asked to insist on; the values are those the worksheet code stores.
enum FileChooserFlags : unsigned {
  kChooseOverwritePrompt = 0x0002,  // the save dialog asks before an existing file is replaced
  kChooseHideReadOnly = 0x0004,     // no "open read-only" choice is offered
  kChooseKeepDirectory = 0x0008,    // the program's working directory stays as it was
  kChoosePathMustExist = 0x0800,    // the chosen file's directory must exist
  kChooseNoReadOnlyResult =
      0x8000,  // a read-only file, or one in a read-only directory, is refused
};

// One entry of a dialog's file-type list: what the user reads and the pattern it stands for,
// as the string table holds them ("QD Files (*.QD_)" and "*.qd_").
struct FileFilter {
  std::string description;
  std::string pattern;
};

// Everything a file dialog is told before it opens.
struct FileChooserRequest {
  std::string title;
  std::vector<FileFilter> filters;
  // 1 selects the first filter; 0 leaves the choice to the dialog.
  int filterIndex = 0;
  // Without its dot; it is added to a typed name whose last component has no extension.
  std::string defaultExtension;
  unsigned flags = 0;
  // A bare name to propose in the dialog's own directory, or a full path.
  std::string proposedName;
  // The directory the dialog shows first, where a proposed full path stands as its bare name;
  // empty for the directory of a proposed full path, else the user's home directory.
  std::string startDirectory;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Lets the user pick an existing file; its full path, or nothing when the user cancelled or
  // the dialog could not be shown.
  virtual std::optional<std::string> chooseOpen(const FileChooserRequest& request) = 0;
  // Lets the user name a file to write; its full path, or nothing when cancelled.
  virtual std::optional<std::string> chooseSave(const FileChooserRequest& request) = 0;
};

// The patterns one filter pattern stands for on this host, where file names are case-sensitive:
// each ';'-separated pattern as written, in lower case and in upper case, and "*.*" as "*" (every
// file, also one without an extension).
std::vector<std::string> HostFilterPatterns(std::string_view pattern);
// The path with "." and the extension appended when its last component has no '.'.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

}  // namespace dl
