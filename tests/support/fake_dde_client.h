#pragma once
// A program-group service that records every command it is sent and can be told to refuse the
// connection, fail a chosen command, or hang up after a number of commands.
#include <string>
#include <vector>

#include "platform/dde_client.h"

namespace dl::test {

class FakeDdeClient : public DdeClient {
 public:
  Conversation connect(std::string_view service, std::string_view topic) override;
  bool execute(Conversation conversation, std::string_view command, int timeoutMs) override;
  uint32_t lastError() override { return error; }
  void disconnect(Conversation conversation) override;
  void setDisconnectNotification(std::function<void(Conversation)> notify) override {
    notify_ = std::move(notify);
  }

  bool answers = true;
  // The command (counted from 1) that fails with failError; 0 for none.
  int failCommand = 0;
  uint32_t failError = 28;
  // After this many commands the service ends the conversation by itself; -1 for never.
  int hangUpAfter = -1;

  std::vector<std::string> connectedTo;  // "service|topic"
  std::vector<std::string> commands;
  std::vector<int> timeouts;
  int disconnects = 0;
  Conversation open = kNoConversation;
  uint32_t error = 0;

 private:
  std::function<void(Conversation)> notify_;
};

}  // namespace dl::test
