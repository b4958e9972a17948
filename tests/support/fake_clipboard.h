#pragma once
// A clipboard in memory that a test fills as another program would.
#include <functional>
#include <string>

#include "platform/clipboard.h"

namespace dl::test {

class FakeClipboard : public Clipboard {
 public:
  void write(std::string_view text, std::string_view markup) override {
    plain = std::string(text);
    htmlText = std::string(markup);
    foreign = false;
    ++writes;
  }
  bool hasForeignText() override { return foreign && !(plain.empty() && htmlText.empty()); }
  std::string plainText() override { return plain; }
  std::string html() override { return htmlText; }
  void setChangeListener(std::function<void()> l) override { listener = std::move(l); }

  // Another program puts these texts on the clipboard.
  void putFromElsewhere(std::string text, std::string markup = {}) {
    plain = std::move(text);
    htmlText = std::move(markup);
    foreign = true;
    if (listener) listener();
  }

  std::string plain;
  std::string htmlText;
  bool foreign = false;
  int writes = 0;
  std::function<void()> listener;
};

}  // namespace dl::test
