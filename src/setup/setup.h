#pragma once
// Everything one running installer owns: the services of the host it talks to and the few
// values its steps hand on to each other.
#include <functional>
#include <string>
#include <string_view>

#include "platform/dde_client.h"
#include "platform/dialog_host.h"
#include "platform/file_system.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/profile.h"
#include "platform/window.h"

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

// The timer that starts the installation one second after the window is shown.
constexpr int kInstallTimer = 1;
constexpr int kInstallDelayMs = 1000;

struct Setup {
  explicit Setup(const SetupPlatform& p) : platform(p) {}
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  SetupPlatform platform;
  // "SETUP": the base name of the script.
  std::string SetupProgramName;
  // The directory the program was started from, with its trailing '/'.
  std::string SetupDirectory;
  // The directory the user chose, as a full path of the host with a trailing '/' once accepted.
  std::string DestinationDirectory;
  Conversation ConversationHandle = kNoConversation;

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
// A value of the script, at most maxLength characters, fallback when the key is missing.
std::string ReadScript(Setup& setup, std::string_view section, std::string_view key,
                       std::string_view fallback, size_t maxLength);
// A count of the script (at most three characters, read as a decimal number; 0 when missing).
int ReadScriptCount(Setup& setup, std::string_view section, std::string_view key);
// The host's UTF-8 form of a text of the script or the dialog, which are Windows-1252.
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace dl
