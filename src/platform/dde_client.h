#pragma once
// The client side of a conversation with a command service: connect to it by service and topic,
// send it command texts, learn why one failed, and hear when the service hangs up.
#include <cstdint>
#include <functional>
#include <string_view>

namespace dl {

// A conversation; 0 is none.
using Conversation = int;
constexpr Conversation kNoConversation = 0;

class DdeClient {
 public:
  virtual ~DdeClient() = default;
  // Opens a conversation with the service, or returns kNoConversation when nobody answers.
  virtual Conversation connect(std::string_view service, std::string_view topic) = 0;
  // Sends one command text and waits at most timeoutMs for its answer; true when the service
  // carried it out.
  virtual bool execute(Conversation conversation, std::string_view command, int timeoutMs) = 0;
  // The error number of the last failed call.
  virtual uint32_t lastError() = 0;
  virtual void disconnect(Conversation conversation) = 0;
  // Called with the conversation when the service ends it; an empty function stops the calls.
  virtual void setDisconnectNotification(std::function<void(Conversation)> notify) = 0;
};

}  // namespace dl
