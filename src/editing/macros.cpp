#include "editing/macros.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dialog_host.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "shell/app.h"

namespace dl {

namespace {

class MacroDialogEvents : public DialogEvents {
 public:
  explicit MacroDialogEvents(App& app) : app_(app) {}

  void onInit(Dialog& d) override {
    for (int k = 0; k < kMacroCount; ++k) {
      d.setTextLimit(res::kMacFirstEdit + k, length());
      d.setText(res::kMacFirstEdit + k, std::string_view(app_.ws.macro(k), length()));
    }
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdOk:
        // Every slot is rewritten from its field, so a macro longer than the field size allows
        // is cut even when its field was not touched.
        for (int k = 0; k < kMacroCount; ++k) {
          StoreMacroText(app_.ws, k, d.text(res::kMacFirstEdit + k));
        }
        d.end(1);
        break;
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kMacHelp:
        app_.platform.help.open(res::kHelpMacros);
        break;
      default:
        break;
    }
  }

 private:
  int length() const { return CellTextLength[app_.ws.FieldSize]; }
  App& app_;
};

}  // namespace

int EditMacros(App& app) {
  MacroDialogEvents events(app);
  return app.platform.dialogs.runModal(res::MacroDialog(), events) == 1 ? 1 : 0;
}

}  // namespace dl
