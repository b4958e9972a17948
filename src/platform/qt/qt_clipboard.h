#pragma once
// The desktop's clipboard through QClipboard.
#include <QObject>
#include <functional>

#include "platform/clipboard.h"

namespace dl::qt {

// The clipboard selection (not the primary selection) of the desktop session.
class QtClipboard : public QObject, public Clipboard {
  Q_OBJECT
 public:
  QtClipboard();
  void write(std::string_view plainText, std::string_view html) override;
  bool hasForeignText() override;
  std::string plainText() override;
  std::string html() override;
  void setChangeListener(std::function<void()> listener) override;

 private:
  std::function<void()> listener_;
  bool foreignText_ = false;
};

}  // namespace dl::qt
