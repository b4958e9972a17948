#pragma once
// A dialog that paints itself, told to assistive technology: its events pass on to the dialog's
// own, and after each of them what it shows is compared with what was told.
#include "display/accessible_teller.h"
#include "platform/dialog_host.h"

namespace dl {

// The content of a dialog's painted list or table, with nothing it does not override: no
// headers, no current cell or selection, no place on screen and no elements.
class PaintedContent : public AccessibleContent {
 public:
  std::string rowHeader(int) const override { return {}; }
  bool rowIsHeading(int) const override { return false; }
  std::string columnHeader(int) const override { return {}; }
  AccessibleCell current() const override { return {}; }
  AccessibleBlock selection() const override {
    AccessibleCell at = current();
    if (!at.valid()) return {};
    return {at.row, at.column, at.row, at.column};
  }
  Rect cellRect(int, int) const override { return {}; }
  int elementCount() const override { return 0; }
  AccessibleElement element(int) const override { return {}; }
};

class AccessibleDialogEvents : public DialogEvents {
 public:
  // Hands every event to inner and tells of content on the dialog's channel, which reads
  // content until the dialog closes; content must outlive the dialog.
  AccessibleDialogEvents(DialogEvents& inner, const AccessibleContent& content)
      : inner_(inner), content_(content) {}

  void onInit(Dialog& d) override {
    if (Accessibility* channel = d.accessibility()) channel->setContent(&content_);
    inner_.onInit(d);
  }
  void onActivate(Dialog& d) override {
    inner_.onActivate(d);
    tell(d);
  }
  void onCommand(Dialog& d, int id) override {
    inner_.onCommand(d, id);
    tell(d);
  }
  void onScroll(Dialog& d, int id, ScrollCode code, int position) override {
    inner_.onScroll(d, id, code, position);
    tell(d);
  }
  void onPaint(Dialog& d) override {
    inner_.onPaint(d);
    tell(d);
  }
  void onButtonDown(Dialog& d, Point p, Modifiers m) override {
    inner_.onButtonDown(d, p, m);
    tell(d);
  }
  void onButtonUp(Dialog& d, Point p, Modifiers m) override {
    inner_.onButtonUp(d, p, m);
    tell(d);
  }
  void onDoubleClick(Dialog& d, Point p, Modifiers m) override {
    inner_.onDoubleClick(d, p, m);
    tell(d);
  }
  void onListActivate(Dialog& d, int id) override {
    inner_.onListActivate(d, id);
    tell(d);
  }
  void onKey(Dialog& d, Key key, bool down) override {
    inner_.onKey(d, key, down);
    tell(d);
  }
  void onCharacter(Dialog& d, int code) override {
    inner_.onCharacter(d, code);
    tell(d);
  }

 private:
  void tell(Dialog& d) {
    if (Accessibility* channel = d.accessibility()) teller_.tellAll(*channel, content_);
  }
  DialogEvents& inner_;
  const AccessibleContent& content_;
  AccessibleTeller teller_;
};

}  // namespace dl
