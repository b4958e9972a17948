#include "editing/macros.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dialog_host.h"
#include "platform/help.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"

namespace dl {

namespace {

class MacroDialogEvents : public DialogEvents {
 public:
  MacroDialogEvents(Worksheet& ws, Help& help) : ws_(ws), help_(help) {}

  void onInit(Dialog& d) override {
    for (int k = 0; k < kMacroCount; ++k) {
      d.setTextLimit(res::kMacFirstEdit + k, length());
      d.setText(res::kMacFirstEdit + k, std::string_view(ws_.macro(k), length()));
    }
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdOk:
        // Every slot is rewritten from its field, so a macro longer than the field size allows
        // is cut even when its field was not touched.
        for (int k = 0; k < kMacroCount; ++k) {
          StoreMacroText(ws_, k, d.text(res::kMacFirstEdit + k));
        }
        d.end(1);
        break;
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kMacHelp:
        help_.open(res::kHelpMacros);
        break;
      default:
        break;
    }
  }

 private:
  int length() const { return CellTextLength[ws_.FieldSize]; }
  Worksheet& ws_;
  Help& help_;
};

}  // namespace

bool EditMacros(Worksheet& ws, DialogHost& dialogs, Help& help) {
  MacroDialogEvents events(ws, help);
  return dialogs.runModal(res::MacroDialog(), events) == 1;
}

}  // namespace dl
