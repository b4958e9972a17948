#include "editing/in_place_input.h"

#include "platform/dialog_host.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"

namespace dl {

namespace {

// The editor's handler holds the parameters of the one input that runs.
class InPlaceInputEvents : public DialogEvents {
 public:
  InPlaceInputEvents(int16_t kind, char first, int16_t limit, const Rect& placement,
                     const InPlaceCallbacks& callbacks)
      : kind_(kind), first_(first), limit_(limit), placement_(placement), callbacks_(callbacks) {}

  void onInit(Dialog& d) override {
    std::string start;
    if (first_ != 0) {
      start.assign(1, first_);
    } else if (callbacks_.fetch) {
      start = callbacks_.fetch(kind_);
    }
    d.setGeometry(placement_);
    d.setControlGeometry(res::kInputEdit, {0, 0, placement_.width(), placement_.height()});
    d.setTextLimit(res::kInputEdit, limit_);
    d.setText(res::kInputEdit, start);
    // Focusing the field selects its whole text, so a fetched text is replaced by the first key.
    d.setFocus(res::kInputEdit);
  }

  void onActivate(Dialog& d) override {
    // The typed key stays and further typing continues after it.
    if (first_ != 0) d.setSelection(res::kInputEdit, -1, 1);
  }

  void onCommand(Dialog& d, int id) override {
    if (id == res::kIdOk) {
      std::string text = d.text(res::kInputEdit);
      if (text.size() > static_cast<size_t>(kInputTextMax)) text.resize(kInputTextMax);
      d.end(callbacks_.accept(kind_, text));
    } else if (id == res::kIdCancel) {
      d.end(-1);
    }
  }

 private:
  int16_t kind_;
  char first_;
  int16_t limit_;
  Rect placement_;
  const InPlaceCallbacks& callbacks_;
};

}  // namespace

int16_t RunInPlaceInput(DialogHost& host, int16_t kind, char firstCharacter, int16_t limit,
                        const InPlaceCallbacks& callbacks) {
  Rect placement;
  if (callbacks.place(kind, placement) == 1) return -1;
  InPlaceInputEvents events(kind, firstCharacter, limit, placement, callbacks);
  int16_t result = static_cast<int16_t>(host.runModal(res::GeneralInputDialog(), events));
  if (result >= 0 && callbacks.after) callbacks.after(kind, result);
  return result;
}

}  // namespace dl
