#include "setup/copy_files.h"

#include <algorithm>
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
  std::vector<std::string> files;
  std::vector<std::string> items;
};

// The largest count the script's three characters hold.
constexpr int kLargestCount = 999;

// A count of the script as its whole value reads: spaces before the digits, nothing after
// them, at most kLargestCount; 0 when the key is missing, and -1 when the value is no such count.
int WholeCount(const std::string& text, std::string_view section, std::string_view key) {
  std::optional<std::string> value = FindScriptValue(text, section, key);
  if (!value) return 0;
  size_t digits = value->find_first_not_of(' ');
  if (digits == std::string::npos) return 0;
  if (value->find_first_not_of("0123456789", digits) != std::string::npos ||
      value->size() - digits > 3) {
    return -1;
  }
  return std::stoi(value->substr(digits));
}

ScriptNames ReadNames(const std::string& text) {
  ScriptNames names;
  int count = std::max(WholeCount(text, kFilesSection, "no_files"), 0);
  for (int k = 0; k < count; ++k) {
    names.files.push_back(FindScriptValue(text, kFilesSection, std::to_string(k)).value_or(""));
  }
  int items = std::max(WholeCount(text, kDefaultsSection, "no_items"), 0);
  for (int k = 0; k < items; ++k) {
    std::string item =
        Utf8Prefix(FindScriptValue(text, kDefaultsSection, std::to_string(k)).value_or(""), 39);
    if (item.empty()) break;
    names.items.push_back(item.substr(0, item.find(',')));
  }
  return names;
}

// A name as a message shows it: whole, a control character written as '^' and a letter, so
// that a NUL neither ends it nor hides what follows.
std::string Visible(const std::string& name) {
  std::string out;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      out += '^';
      out += u == 0x7f ? '?' : static_cast<char>(u + 0x40);
    } else {
      out += c;
    }
  }
  return out;
}

// Reports a name that is refused; false, so that the caller can return it.
bool RefuseName(Setup& setup, NameCheck check, const std::string& name) {
  if (check == NameCheck::Link) {
    ShowAlert(setup.platform.boxes, Visible(name).c_str(), rs::Text(rs::kIsALink));
  } else {
    ShowAlert(setup.platform.boxes, rs::Text(rs::kFileNameNotAllowed), Visible(name).c_str());
  }
  return false;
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

}  // namespace

bool IsAllowedFileName(FileSystem& files, const std::string& name,
                       std::initializer_list<const std::string*> directories) {
  return CheckFileName(files, name, directories) == NameCheck::Allowed;
}

NameCheck CheckFileName(FileSystem& files, const std::string& name,
                        std::initializer_list<const std::string*> directories) {
  constexpr NameCheck kRefused = NameCheck::NotAllowed;
  if (name.empty() || name[0] == '/') return kRefused;
  // A drive letter and a colon.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return kRefused;
  }
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (c == '\\' || u < 0x20 || u == 0x7f) return kRefused;
  }
  std::vector<std::string> parts = Components(name);
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part == ".." || part.size() > kLongestNameComponent) {
      return kRefused;
    }
  }
  for (const std::string* directory : directories) {
    std::string base = WithoutTrailingSlash(*directory);
    std::string top = files.resolveLinks(base);
    std::string path = base;
    for (const std::string& part : parts) {
      path += "/" + part;
      if (files.exists(path) && !IsInside(files.resolveLinks(path), top)) return NameCheck::Link;
    }
  }
  return NameCheck::Allowed;
}

bool CheckScript(Setup& setup) {
  MessageBoxes& boxes = setup.platform.boxes;
  const std::optional<std::string>& text = ReadScriptText(setup);
  std::string script = BuildScriptPath(setup);
  std::string bare = script.substr(script.find_last_of('/') + 1);
  if (!text) {
    ShowAlert(boxes, rs::Text(rs::kUnableToOpenFile), bare.c_str());
    return false;
  }
  if (!HasScriptSection(*text, kProgramSection)) {
    ShowAlert(boxes, rs::Text(rs::kNotAnInstallationScript), bare.c_str());
    return false;
  }
  // A count that does not say how many entries there are would copy some of the files, or
  // look for ones that are not there, without a word.
  int files = WholeCount(*text, kFilesSection, "no_files");
  if (files < 0 || FindScriptValue(*text, kFilesSection, std::to_string(files)) ||
      (files > 0 && !FindScriptValue(*text, kFilesSection, std::to_string(files - 1)))) {
    ShowAlert(boxes, rs::Text(rs::kCountDoesNotMatch), "no_files");
    return false;
  }
  if (WholeCount(*text, kDefaultsSection, "no_items") < 0) {
    ShowAlert(boxes, rs::Text(rs::kCountDoesNotMatch), "no_items");
    return false;
  }
  ScriptNames names = ReadNames(*text);
  // The installation's record takes that name in the destination.
  std::string record = setup.SetupProgramName + ".manifest";
  for (const std::string& name : names.files) {
    NameCheck check = CheckFileName(setup.platform.files, name, {&setup.SetupDirectory});
    if (check == NameCheck::Allowed && name == record) check = NameCheck::NotAllowed;
    if (check != NameCheck::Allowed) return RefuseName(setup, check, name);
  }
  for (const std::string& name : names.items) {
    if (CheckFileName(setup.platform.files, name, {}) != NameCheck::Allowed) {
      return RefuseName(setup, NameCheck::NotAllowed, name);
    }
    // An item whose program is not installed would stand in the menu for nothing.
    if (std::find(names.files.begin(), names.files.end(), name) == names.files.end()) {
      ShowAlert(boxes, rs::Text(rs::kItemNotAmongFiles), Visible(name).c_str());
      return false;
    }
  }
  return true;
}

CopyJob::CopyJob(Setup& setup)
    : setup_(setup),
      source_(setup.platform.files, setup.platform.boxes),
      destination_(setup.platform.files, setup.platform.boxes) {}

CopyJob::~CopyJob() {
  stop();
}

bool CopyJob::start() {
  MessageBoxes& boxes = setup_.platform.boxes;
  if (setup_.memory.available(kMemoryCopyBuffer)) {
    buffer_.reset(new (std::nothrow) char[kCopyBufferSize]);
  }
  if (!buffer_) {
    ShowAlert(boxes, rs::Text(rs::kUnableToAllocateMemory));
    return false;
  }
  const std::optional<std::string>& text = ReadScriptText(setup_);
  names_ = ReadNames(text.value_or("")).files;
  // The script was checked before the destination was chosen; what the destination holds now
  // is checked here, before anything is written into it.
  for (const std::string& name : names_) {
    NameCheck check = CheckFileName(setup_.platform.files, name,
                                    {&setup_.SetupDirectory, &setup_.DestinationDirectory});
    if (check != NameCheck::Allowed) {
      buffer_.reset();
      return RefuseName(setup_, check, name);
    }
  }
  return true;
}

bool CopyJob::beginFile(const std::string& name) {
  FileSystem& files = setup_.platform.files;
  MessageBoxes& boxes = setup_.platform.boxes;
  source_.setFileName(setup_.SetupDirectory + name);
  destination_.setFileName(setup_.DestinationDirectory + name);
  // Installing over the distribution itself would replace each file with a copy of itself
  // while it is being read.
  auto from = files.fileIdentity(source_.fileName);
  if (from && from == files.fileIdentity(destination_.fileName)) {
    ShowAlert(boxes, rs::Text(rs::kSourceAndDestination), rs::Text(rs::kAreTheSameFile),
              source_.bareName().c_str());
    return false;
  }
  if (!source_.open(FileOpenMode::ReadShared)) return false;
  if (!MakeSubdirectories(setup_, name)) {
    source_.close();
    return false;
  }
  // The copy runs where the original ran: the source's permissions, not those of the file it
  // replaces.
  ReplaceOptions options;
  options.modeFrom = source_.fileName;
  replacement_ = files.beginReplace(destination_.fileName, options);
  if (replacement_.handle == kNoFile) {
    // A destination that takes no new files, read-only or missing, is found here, as is an
    // installed file the user may not write: neither can be opened for the copy.
    ShowAlert(boxes, rs::Text(rs::kUnableToOpenFile), destination_.bareName().c_str());
    source_.close();
    return false;
  }
  // The destination object writes into the temporary file under the destination's own name, so
  // that every message names the file being installed.
  destination_.handle = replacement_.handle;
  destination_.isOpen = true;
  inFile_ = true;
  return true;
}

CopyJob::Step CopyJob::fail() {
  buffer_.reset();
  ShowCopyProgress(setup_, "", true);
  failed_ = true;
  return Step::Failed;
}

CopyJob::Step CopyJob::step(int blocks) {
  if (failed_) return Step::Failed;
  for (int done = 0; done < blocks; ++done) {
    if (!inFile_) {
      if (next_ == names_.size()) {
        buffer_.reset();
        ShowCopyProgress(setup_, "", true);
        return Step::Done;
      }
      ShowCopyProgress(setup_, names_[next_], false);
      if (!beginFile(names_[next_])) return fail();
    }
    int n = source_.read(buffer_.get(), kCopyBufferSize);
    bool ok = n >= 0 && (n == 0 || destination_.write(buffer_.get(), n));
    // A short block is the file's last.
    if (ok && n == kCopyBufferSize) continue;
    source_.close();
    inFile_ = false;
    if (!PutCopyInPlace(setup_, destination_, replacement_, ok)) return fail();
    setup_.CopiedFiles.push_back(destination_.fileName);
    ++next_;
  }
  return Step::More;
}

void CopyJob::stop() {
  if (!inFile_) return;
  source_.close();
  inFile_ = false;
  PutCopyInPlace(setup_, destination_, replacement_, false);
}

bool CopyFiles(Setup& setup) {
  CopyJob job(setup);
  if (!job.start()) return false;
  for (;;) {
    switch (job.step(1)) {
      case CopyJob::Step::More:
        continue;
      case CopyJob::Step::Done:
        return true;
      case CopyJob::Step::Failed:
        return false;
    }
  }
}

}  // namespace dl
