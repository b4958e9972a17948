/*
 * Obtains the worksheet's tables, the file object and the buttons one after another, counting the
 * successes in AllocStage, and gives them back in the opposite order by that count. The number
 * passed with each request is also the stage number used on release, so both functions must number
 * the pieces alike. A failed start keeps what it obtained until FreeWorksheet runs.
 */
#include "shell/worksheet_stages.h"

#include <cstring>
#include <new>

#include "display/edit_buttons.h"
#include "display/palette.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

namespace {

// Obtains one piece of memory for a stage, or nothing when the memory is not to be had.
template <typename T, typename... Args>
std::unique_ptr<T> Obtain(App& app, int request, Args&&... args) {
  // The gate is asked before the heap, and nothrow turns a failed allocation of the object into
  // null too, so the caller has one failure to test for.
  if (!app.memory.available(request)) return nullptr;
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

// The directory part of the program's path, up to and including its last separator.
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int AllocateWorksheet(App& app) {
  Worksheet& ws = app.ws;
  Platform& p = app.platform;
  ws.AllocStage = 0;
  auto stage = [&](bool obtained) {
    if (!obtained) return false;
    ++ws.AllocStage;
    return true;
  };

  // The chain stops at the first null, so no later piece is requested: when request 4 fails,
  // AllocStage stays at 4 and pieces 0 to 3 are held.
  bool ok = stage((app.WorksheetFile = Obtain<FileObject>(app, 0, p.files, p.boxes, &p.chooser)) !=
                  nullptr) &&
            stage((ws.ProgramDirectory = Obtain<std::string>(
                       app, 1, DirectoryOf(p.files.moduleFileName()))) != nullptr) &&
            stage((ws.NameList = Obtain<NameListTable>(app, 2)) != nullptr) &&
            stage((ws.NameOffsets = Obtain<std::array<int16_t, 129>>(app, 3)) != nullptr) &&
            stage((ws.Header = Obtain<HeaderBlock>(app, 4)) != nullptr) &&
            stage((ws.Footers = Obtain<FooterBlock>(app, 5)) != nullptr) &&
            stage((ws.CellOffsets = Obtain<std::array<int16_t, 71>>(app, 6)) != nullptr) &&
            stage((ws.DayDates = Obtain<DayDateTable>(app, 7)) != nullptr) &&
            stage((ws.DayDateOffsets = Obtain<std::array<int16_t, 71>>(app, 8)) != nullptr) &&
            stage((ws.Macros = Obtain<MacroTable>(app, 9)) != nullptr) &&
            stage((app.Buttons = Obtain<ButtonArray>(app, 10)) != nullptr) &&
            stage((ws.Rows = Obtain<RowTable>(app, 11)) != nullptr);

  // Fill what the stages obtained; a stage's filling belongs to it even when a later one fails.
  FillWorksheetTables(ws);
  // Buttons can be null here, when stage 10 or an earlier one failed. The captions run from ^A to
  // ^J.
  if (app.Buttons) {
    for (int k = 0; k < 10; ++k) {
      const char caption[3] = {'^', static_cast<char>('A' + k), 0};
      (*app.Buttons)[k].setCaption(caption);
      (*app.Buttons)[k].faceColour = palette::kLightGrey;
    }
    LoadEditButtonBitmaps(*app.Buttons);
    PlaceEditButtons(*app.Buttons);
  }

  if (!ok) {
    ShowAlert(p.boxes, res::String(res::kUnableToAllocateMemory).data());
    return 1;
  }
  return 0;
}

void FreeWorksheet(App& app) {
  Worksheet& ws = app.ws;
  // AllocStage stays unchanged until all stages are handled: at 4, stages 11 to 4 are skipped and
  // 3 to 0 released.
  auto release = [&](int stage, auto& piece) {
    if (ws.AllocStage > stage) {
      piece.reset();
      app.stageReleased(stage);
    }
  };
  // The rows are freed while the table that holds them still exists, which takes all twelve
  // stages.
  if (ws.AllocStage > 11) {
    for (auto& row : *ws.Rows) row.reset();
  }
  release(11, ws.Rows);
  release(10, app.Buttons);
  // The slots are cleared along with the macro table, so that none keeps a pointer beyond it.
  if (ws.AllocStage > 9) ws.MacroSlots.fill(nullptr);
  release(9, ws.Macros);
  release(8, ws.DayDateOffsets);
  release(7, ws.DayDates);
  release(6, ws.CellOffsets);
  release(5, ws.Footers);
  release(4, ws.Header);
  release(3, ws.NameOffsets);
  release(2, ws.NameList);
  release(1, ws.ProgramDirectory);
  release(0, app.WorksheetFile);
  // With the count at zero, a second call releases nothing.
  ws.AllocStage = 0;
}

std::unique_ptr<char[]> NewRow(App& app, int dayCount, bool label) {
  return NewRow(app.memory, dayCount, label);
}

}  // namespace dl
