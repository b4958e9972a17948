/*
 * Settles where the installation goes. The dialog's text starts as the script's proposal and comes
 * back as the user's answer, which is then converted to UTF-8, held to a full path, expanded from
 * "~/" and, if the user agrees, made from the top down. DestinationDirectory is set only as the
 * last step, so a cancelled or refused answer leaves it as it was.
 */
#include "setup/destination.h"

#include "platform/message_boxes.h"
#include "resources/setup/dialogs.h"
#include "resources/setup/strings.h"

namespace dl {

namespace rs = res::setup;

namespace {

// How the destination dialog ends.
constexpr int kDestinationChosen = 0;
constexpr int kDestinationCancelled = 1;

class DestinationEvents : public DialogEvents {
 public:
  explicit DestinationEvents(std::string proposed) : text(std::move(proposed)) {}
  void onInit(Dialog& d) override {
    d.setTextLimit(rs::kDirEdit, rs::kDirLength);
    d.setText(rs::kDirEdit, text);
    d.setFocus(rs::kDirEdit);
  }
  void onCommand(Dialog& d, int id) override {
    if (id == rs::kDirOk) {
      text = d.text(rs::kDirEdit).substr(0, rs::kDirLength);
      d.end(kDestinationChosen);
    } else if (id == rs::kDirCancel) {
      d.end(kDestinationCancelled);
    }
  }
  std::string text;
};

// A full path names something below the root: "/" or "~/" and at least one more character
// that is not a slash.
bool IsFullPath(const std::string& text) {
  // The length of the root part: 2, 1, or 0 for a relative path. "~/" and "//" fail because
  // nothing but slashes follows, while "//a" passes.
  size_t start = text.compare(0, 2, "~/") == 0 ? 2 : text.compare(0, 1, "/") == 0 ? 1 : 0;
  if (start == 0) return false;
  return text.find_first_not_of('/', start) != std::string::npos;
}

}  // namespace

std::string ExpandHome(Setup& setup, const std::string& path) {
  if (path.compare(0, 2, "~/") != 0) return path;
  std::string home = setup.platform.files.environment("HOME");
  if (home.empty() || home[0] != '/') return std::string();
  while (!home.empty() && home.back() == '/') home.pop_back();
  // The path keeps its own slash, so HOME "/home/u/" with "~/dl" gives "/home/u/dl", and HOME "/"
  // gives "/dl".
  return home + path.substr(1);
}

bool MakeDirectoryChain(Setup& setup, const std::string& text) {
  if (!IsFullPath(text)) return false;
  std::string path = ExpandHome(setup, text);
  if (path.empty() || path[0] != '/') return false;
  FileSystem& files = setup.platform.files;
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    // A prefix ending in '/' comes from a doubled or trailing slash and names nothing new: "/a//b"
    // handles "/a", skips "/a/", then handles "/a//b".
    if (prefix.back() != '/') {
      if (!files.exists(prefix)) {
        if (files.makeDirectory(prefix) != 0) return false;
      } else if (!files.isDirectory(prefix)) {
        return false;
      }
    }
    if (slash == std::string::npos) return true;
  }
}

bool AskDestination(Setup& setup) {
  // The dialog's texts are Windows-1252, the script's UTF-8.
  DestinationEvents events(Utf8ToCp1252(
      ReadScript(setup, kDefaultsSection, "dirfold", "", static_cast<size_t>(rs::kDirLength))));
  if (setup.platform.dialogs.runModal(rs::DirOrFolderDialog(), events) != kDestinationChosen) {
    return false;
  }
  std::string text = Cp1252ToUtf8(events.text);
  // A lone "/" becomes empty here and so fails the full path check below.
  if (!text.empty() && text.back() == '/') text.pop_back();
  std::string path = IsFullPath(text) ? ExpandHome(setup, text) : std::string();
  if (path.empty()) {
    ShowAlert(setup.platform.boxes, rs::Text(rs::kFullPathBegins), rs::Text(rs::kOrHomeDirectory),
              rs::Text(rs::kDoNotUseRoot));
    return false;
  }
  if (!setup.platform.files.isDirectory(path)) {
    // Answering no does not end the step: the missing path is still accepted as the destination.
    bool make = setup.platform.boxes.question(rs::String(rs::kMakeDirectoryQuestion),
                                              rs::String(rs::kQuestion), true);
    if (make && !MakeDirectoryChain(setup, path)) {
      ShowAlert(setup.platform.boxes, rs::Text(rs::kUnableToMakeDirectory), text.c_str());
      return false;
    }
  }
  setup.DestinationDirectory = path + "/";
  return true;
}

}  // namespace dl
