#pragma once
// The desktop's clipboard, shared with other programs: text in two forms out and in.
#include <functional>
#include <string>
#include <string_view>

namespace dl {

// What the program puts on the desktop's clipboard and reads back from it.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts one content on the clipboard as text/plain and as text/html, both UTF-8.
  virtual void write(std::string_view plainText, std::string_view html) = 0;
  // Whether another program has put text on the clipboard since this program's last write.
  virtual bool hasForeignText() = 0;
  // The clipboard's text/plain as UTF-8; empty when it holds none.
  virtual std::string plainText() = 0;
  // The clipboard's text/html as UTF-8; empty when it holds none.
  virtual std::string html() = 0;
  // Told each time another program changes the clipboard's content.
  virtual void setChangeListener(std::function<void()> listener) = 0;
};

}  // namespace dl
