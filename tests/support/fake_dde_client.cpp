/*
 * Plays the service's side of one scripted conversation: connect hands out a single handle,
 * execute records commands only while that handle is open, and disconnect or a hang-up clears it.
 */
#include "support/fake_dde_client.h"

namespace dl::test {

Conversation FakeDdeClient::connect(std::string_view service, std::string_view topic) {
  connectedTo.push_back(std::string(service) + "|" + std::string(topic));
  if (!answers) {
    error = 16394;
    return kNoConversation;
  }
  open = 7;
  return open;
}

bool FakeDdeClient::execute(Conversation conversation, std::string_view command, int timeoutMs) {
  if (conversation == kNoConversation || conversation != open) {
    error = 16395;
    return false;
  }
  commands.emplace_back(command);
  timeouts.push_back(timeoutMs);
  bool ok = static_cast<int>(commands.size()) != failCommand;
  if (!ok) error = failError;
  // The handle is cleared before the callback runs, so a command sent from inside it is refused.
  if (static_cast<int>(commands.size()) == hangUpAfter) {
    Conversation ended = open;
    open = kNoConversation;
    if (notify_) notify_(ended);
  }
  return ok;
}

void FakeDdeClient::disconnect(Conversation conversation) {
  ++disconnects;
  if (conversation == open) open = kNoConversation;
}

}  // namespace dl::test
