#pragma once
// Everything one running installer owns: the services of the host it talks to and the few
// values its steps hand on to each other.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dde_client.h"
#include "platform/dialog_host.h"
#include "platform/file_system.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "platform/xdg_menu_service.h"

namespace dl {

// The services of the host, each owned elsewhere and outliving the Setup.
struct SetupPlatform {
  Window& window;
  DialogHost& dialogs;
  MessageBoxes& boxes;
  FileSystem& files;
  Profile& profile;
  DdeClient& dde;
};

// What memory a request is for, so that tests can refuse a particular one.
enum SetupMemoryRequest : int {
  kMemoryDirectories = 0,  // the two directory texts, at start-up
  kMemoryCopyBuffer = 1,
};

// The Windows-1252 form of a UTF-8 text, '?' for a character the set does not have and a byte
// that is not UTF-8 kept as it is.
std::string Utf8ToCp1252(std::string_view text);
// Whether the text is well-formed UTF-8.
bool IsUtf8(std::string_view text);
// The first maxCharacters characters of a UTF-8 text, never half a character.
std::string Utf8Prefix(std::string_view text, size_t maxCharacters);

// The message boxes of the host, which take Windows-1252, for texts in UTF-8: every text the
// installer shows is converted here, once.
class Utf8MessageBoxes : public MessageBoxes {
 public:
  explicit Utf8MessageBoxes(MessageBoxes& host) : host_(host) {}
  void warning(std::string_view text) override { host_.warning(Utf8ToCp1252(text)); }
  bool question(std::string_view text, std::string_view caption, bool yesIsDefault) override {
    return host_.question(Utf8ToCp1252(text), Utf8ToCp1252(caption), yesIsDefault);
  }
  Answer questionOrCancel(std::string_view text, std::string_view caption,
                          bool yesIsDefault) override {
    return host_.questionOrCancel(Utf8ToCp1252(text), Utf8ToCp1252(caption), yesIsDefault);
  }
  Answer questionWithButtons(std::string_view text, std::string_view caption, std::string_view yes,
                             std::string_view no, std::string_view cancel) override {
    return host_.questionWithButtons(Utf8ToCp1252(text), Utf8ToCp1252(caption), Utf8ToCp1252(yes),
                                     Utf8ToCp1252(no), Utf8ToCp1252(cancel));
  }
  bool keepsWholeLines() const override { return host_.keepsWholeLines(); }

 private:
  MessageBoxes& host_;
};

// The timer that starts the installation one second after the window is shown.
constexpr int kInstallTimer = 1;
constexpr int kInstallDelayMs = 1000;

struct Setup {
  explicit Setup(const SetupPlatform& p)
      : boxes(p.boxes), platform{p.window, p.dialogs, boxes, p.files, p.profile, p.dde} {}
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  // The host's message boxes, shown UTF-8 texts.
  Utf8MessageBoxes boxes;
  // The services, with the message boxes above in place of the host's.
  SetupPlatform platform;
  // "SETUP": the base name of the script.
  std::string SetupProgramName;
  // The directory the program was started from, with its trailing '/'.
  std::string SetupDirectory;
  // The directory the user chose, as a full path of the host with a trailing '/' once accepted.
  std::string DestinationDirectory;
  Conversation ConversationHandle = kNoConversation;
  // The script's text in UTF-8 once it has been read: every step reads the script it was
  // checked as, whatever happens to the file meanwhile.
  std::optional<std::string> ScriptText;
  // The name the progress band shows, so that a repaint of the window shows it again.
  std::string ProgressName;
  // The full paths of the files the copy put in the destination, in order.
  std::vector<std::string> CopiedFiles;
  // What the program-group service reported doing to the user's files, in order.
  std::vector<MenuServiceReport> ServiceReports;
  // The folders the program-group service writes in: a removal takes nothing outside them but
  // the destination's own copies, whatever a record names.
  std::vector<std::string> DesktopFolders;
  // Rebuilds the desktop's caches after menu files were removed; nothing when unset.
  std::function<void()> RefreshDesktop;

  // Says whether a request for memory may succeed; tests make a chosen request fail.
  Memory memory;
};

// The script's sections and keys.
inline constexpr std::string_view kProgramSection = "PROGRAM";
inline constexpr std::string_view kDefaultsSection = "DEFAULTS";
inline constexpr std::string_view kFilesSection = "FILES";

// The path of the installation script: "SETUP.inf" in the setup directory, or the one entry
// there whose name matches it without regard to case when there is no exact match.
std::string BuildScriptPath(Setup& setup);
// The script's text as UTF-8, read at the first call and kept in ScriptText: read as UTF-16
// when it has that form, else as UTF-8 when it is valid UTF-8 (a byte order mark and NULs
// before the text skipped), else as Windows-1252; nothing when it is missing or cannot be read.
const std::optional<std::string>& ReadScriptText(Setup& setup);
// The decoding of ReadScriptText over the script's bytes.
std::string DecodeScript(std::string_view bytes);
// The value of a key in the first section of the name, by the settings files' rules (names
// without regard to case, spaces around the value and one pair of quotes dropped); nothing when
// the section or the key is missing.
std::optional<std::string> FindScriptValue(std::string_view text, std::string_view section,
                                           std::string_view key);
// Whether the text has a section of that name.
bool HasScriptSection(std::string_view text, std::string_view section);
// A value of the script in UTF-8, at most maxLength characters, fallback when the key is
// missing.
std::string ReadScript(Setup& setup, std::string_view section, std::string_view key,
                       std::string_view fallback, size_t maxLength);
// A count of the script (at most three characters, read as a decimal number; 0 when missing).
int ReadScriptCount(Setup& setup, std::string_view section, std::string_view key);
// The UTF-8 form of a Windows-1252 text (the dialogs' and the windows' texts).
std::string Cp1252ToUtf8(std::string_view text);
}  // namespace dl
