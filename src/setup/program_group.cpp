#include "setup/program_group.h"

#include "model/text.h"
#include "platform/message_boxes.h"
#include "resources/setup/strings.h"

namespace dl {

namespace rs = res::setup;

namespace {

// A decimal number with an optional sign after leading spaces; 0 when there is none.
int SignedNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = text[i] == '-';
  int value = LeadingNumber(text.substr(negative ? i + 1 : i));
  return negative ? -value : value;
}

// Sends one command on the conversation, if there still is one; false when it was not carried
// out, with the service's error number in error.
bool Execute(Setup& setup, const std::string& command, std::string& error) {
  DdeClient& dde = setup.platform.dde;
  if (setup.ConversationHandle != kNoConversation &&
      dde.execute(setup.ConversationHandle, command, kCommandTimeoutMs)) {
    return true;
  }
  error = std::to_string(dde.lastError());
  return false;
}

// Creates the script's group, shows it and adds the first count program items to it, stopping
// at the first item the script leaves empty; false after a reported failure.
bool SendGroupCommands(Setup& setup, int count) {
  MessageBoxes& boxes = setup.platform.boxes;
  std::string group =
      QuoteCommandArgument(ReadScript(setup, kDefaultsSection, "group", "UNTITLED", 19));
  std::string error;
  if (!Execute(setup, "[CreateGroup(" + group + ")]", error)) {
    ShowAlert(boxes, rs::Text(rs::kFailedToCreateGroup), error.c_str());
    return false;
  }
  if (!Execute(setup, "[ShowGroup(" + group + ",1)]", error)) {
    ShowAlert(boxes, rs::Text(rs::kFailedToShowGroup), error.c_str());
    return false;
  }
  for (int k = 0; k < count; ++k) {
    std::string item = ReadScript(setup, kDefaultsSection, std::to_string(k), "", 39);
    if (item.empty()) break;
    size_t comma = item.find(',');
    std::string file = item.substr(0, comma);
    std::string description = comma == std::string::npos ? std::string() : item.substr(comma + 1);
    std::string command = "[AddItem(" + QuoteCommandArgument(setup.DestinationDirectory + file) +
                          "," + QuoteCommandArgument(description) + ")]";
    if (!Execute(setup, command, error)) {
      ShowAlert(boxes, rs::Text(rs::kFailedToAddItem), file.c_str(), error.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

std::string QuoteCommandArgument(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

int ReadEditLevel(Setup& setup) {
  std::string directory = setup.platform.files.configDirectory();
  if (directory.empty()) return 2;
  if (directory.back() != '/') directory += '/';
  int level = SignedNumber(setup.platform.profile.readString(directory + "progman.ini",
                                                             "Restrictions", "EditLevel", "", 3));
  return level < 0 || level > 2 ? 2 : level;
}

bool CreateProgramGroup(Setup& setup) {
  DdeClient& dde = setup.platform.dde;
  dde.setDisconnectNotification([&setup](Conversation c) {
    if (c == setup.ConversationHandle) setup.ConversationHandle = kNoConversation;
  });
  setup.ConversationHandle = dde.connect("PROGMAN", "PROGMAN");
  if (setup.ConversationHandle == kNoConversation) {
    ShowAlert(setup.platform.boxes, rs::Text(rs::kFailedToConnect));
    dde.setDisconnectNotification({});
    return false;
  }
  int count = ReadScriptCount(setup, kDefaultsSection, "no_items");
  bool done = count < 1 || SendGroupCommands(setup, count);
  if (setup.ConversationHandle != kNoConversation) dde.disconnect(setup.ConversationHandle);
  setup.ConversationHandle = kNoConversation;
  dde.setDisconnectNotification({});
  return done;
}

}  // namespace dl
