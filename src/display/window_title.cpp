#include "display/window_title.h"

#include <cctype>

#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

std::string BuildWindowTitle(const App& app) {
  std::string name;
  if (app.ws.HasFileName == 1 && app.WorksheetFile) {
    name = app.WorksheetFile->bareName();
  } else {
    name = std::string(res::String(res::kUntitled)) + ".QD_";
  }
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::string(res::String(res::kProgramName)) + " > " + name;
}

void UpdateWindowTitle(App& app, bool show) {
  std::string title = BuildWindowTitle(app);
  if (show) app.platform.window.setCaption(title);
}

}  // namespace dl
