#pragma once
// A started scheduler with a worksheet of a chosen shape and a window sized to show a chosen
// number of rows and column groups, recording every repaint mask.
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "display/layout.h"
#include "display/repaint.h"
#include "editing/keyboard.h"
#include "editing/selector.h"
#include "resources/dutyloom/ids.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"
#include "support/main_window_driver.h"

namespace dl::test {

struct EditingFixture : StartedApp {
  EditingFixture() {
    app.repainted = [this](unsigned mask) { masks.push_back(mask); };
  }

  // A worksheet of `names` rows (those in `labels` are label rows) by `days` days in the field
  // size, and a window that shows exactly `rows` rows and `groups` column groups.
  void shape(int fieldSize, int days, int names, int rows, int groups,
             const std::set<int>& labels = {}) {
    Worksheet& ws = app.ws;
    for (auto& row : *ws.Rows) row.reset();
    ws.FieldSize = static_cast<int16_t>(fieldSize);
    ws.WeekCount = static_cast<int16_t>(days / 7);
    ws.DayCount = static_cast<int16_t>(days);
    for (int n = 0; n < names; ++n) {
      bool label = labels.count(n) != 0;
      char* entry = ws.nameEntry(n);
      entry[0] = label ? kLabelKind : kPersonKind;
      std::string name = (label ? "LABEL " : "PERSON ") + std::to_string(n);
      name.resize(11, ' ');
      std::memcpy(entry + 1, name.data(), 11);
      entry[12] = ' ';
      (*ws.Rows)[n] = NewRow(app, days, label);
    }
    ws.NameCount = static_cast<int16_t>(names);
    int reserve = fieldSize != 0 ? app.settings.MacroRowsOnScreen * 18 : 0;
    fakes.window.size = {114 + GroupWidth[fieldSize] * groups, 77 + reserve + 15 * rows};
    ComputeLayout(app);
  }

  // Puts the selector and the view origin in place, with the direction a new worksheet has.
  void at(int name, int day, int firstName = 0, int firstDay = 0) {
    app.view.PendingMove.MoveDirection = kMoveRight | kMoveDown;
    app.view.SelectorName = static_cast<int16_t>(name);
    app.view.SelectorDay = static_cast<int16_t>(day);
    app.view.FirstVisibleName = static_cast<int16_t>(firstName);
    app.view.FirstVisibleDay = static_cast<int16_t>(firstDay);
  }

  // A key pressed and released with the given modifiers held.
  void press(Key key, bool ctrl = false, bool shift = false) {
    hold(Key::Control, ctrl);
    hold(Key::Shift, shift);
    HandleKey(app, key, true, false);
    HandleKey(app, key, false, false);
    hold(Key::Control, false);
    hold(Key::Shift, false);
  }

  void hold(Key key, bool down) {
    if (down) {
      fakes.window.keysDown.insert(key);
    } else {
      fakes.window.keysDown.erase(key);
    }
  }

  // The next in-place editor gets `text` typed over whatever it shows, then Enter.
  void willType(std::string text) {
    fakes.dialogs.expect([text](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      e.onActivate(d);
      d.type(res::kInputEdit, text);
      e.onCommand(d, res::kIdOk);
    });
  }

  // The next in-place editor is confirmed with Enter as it opened.
  void willConfirm() {
    fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      e.onActivate(d);
      e.onCommand(d, res::kIdOk);
    });
  }

  std::string cell(int name, int day) const { return std::string(app.ws.cell(name, day), 11); }
  std::string buffer() const { return std::string(app.ws.EditBuffer.data(), 11); }
  void setMacro(int k, std::string_view text) {
    std::string padded(text);
    padded.resize(11, ' ');
    std::memcpy(app.ws.macro(k), padded.data(), 11);
  }

  std::vector<unsigned> masks;
};

}  // namespace dl::test
