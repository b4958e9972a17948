#include "personnel/personnel_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "editing/in_place_input.h"
#include "model/edit_history.h"
#include "model/text.h"
#include "personnel/personnel_paint.h"
#include "platform/dialog_host.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"
#include "shell/worksheet_stages.h"

namespace dl {

namespace {

constexpr int kNameLimit = 11;
constexpr int kNumberLimit = 3;

bool ListShown(const Personnel& p) {
  return p.PersonnelRowsPerColumn != 0 && p.PersonnelColumns != 0;
}

bool OnName(const App& app) {
  return app.ws.NameCount > 0 && app.personnel.PersonnelCurrent < app.ws.NameCount;
}

void ClearEntry(char* entry) {
  entry[0] = kPersonKind;
  std::memset(entry + 1, ' ', kCellLength);
  entry[12] = ' ';
}

// Entries are stored one after the other, 13 bytes each.
void MoveEntries(Worksheet& ws, int from, int to, int count) {
  if (count <= 0) return;
  std::memmove(ws.nameEntry(to), ws.nameEntry(from), static_cast<size_t>(count) * kNameEntrySize);
}

// Takes name k with its row out and puts it, untagged, at position to; the names between move
// one place towards k.
void MoveName(Worksheet& ws, int k, int to) {
  char taken[kNameEntrySize];
  std::memcpy(taken, ws.nameEntry(k), kNameEntrySize);
  RowTable& rows = *ws.Rows;
  std::unique_ptr<char[]> row = std::move(rows[k]);
  if (k < to) {
    MoveEntries(ws, k + 1, k, to - k);
    for (int i = k; i < to; ++i) rows[i] = std::move(rows[i + 1]);
  } else {
    MoveEntries(ws, to, to + 1, k - to);
    for (int i = k; i > to; --i) rows[i] = std::move(rows[i - 1]);
  }
  taken[12] = ' ';
  std::memcpy(ws.nameEntry(to), taken, kNameEntrySize);
  rows[to] = std::move(row);
}

int MoveForKey(Key key, bool ctrl) {
  switch (key) {
    case Key::PageUp:
      return ctrl ? kPersonnelFirstSlot : kPersonnelHalfColumnBack;
    case Key::PageDown:
      return ctrl ? kPersonnelEndSlot : kPersonnelHalfColumnForward;
    case Key::Home:
      return ctrl ? kPersonnelFirstSlotHome : 0;
    case Key::End:
      return ctrl ? kPersonnelEndSlotEnd : 0;
    case Key::Left:
      return ctrl ? kPersonnelTwoColumnsBack : kPersonnelColumnBack;
    case Key::Right:
      return ctrl ? kPersonnelTwoColumnsForward : kPersonnelColumnForward;
    case Key::Up:
      return ctrl ? 0 : kPersonnelSlotBack;
    case Key::Down:
      return ctrl ? 0 : kPersonnelSlotForward;
    default:
      return 0;
  }
}

int PlacePersonnelInput(App& app, Dialog& d, int16_t kind, Rect& placement) {
  if (kind == kPersonnelInputName) {
    Rect box;
    if (!PersonnelNameBox(app.ws, app.personnel, app.personnel.PersonnelCurrent, &box)) return 1;
    // The editor is 4 pixels wider and 6 higher than the name box, so its border surrounds it.
    Point p = d.clientToScreen({box.left - 2, box.top - 3});
    placement = {p.x, p.y, p.x + box.width() + 4, p.y + box.height() + 6};
    return 0;
  }
  if (kind == kPersonnelInputNumber) {
    Size client = d.clientSize();
    if (client.width < 108 || client.height < 18) return 1;
    const Rect value{70, 4, 108, 18};
    Point p = d.clientToScreen({value.left, value.top - 2});
    placement = {p.x, p.y, p.x + value.width() + 2, p.y + value.height() + 4};
    return 0;
  }
  return 1;
}

std::string FetchPersonnelInput(App& app, int16_t kind) {
  int current = app.personnel.PersonnelCurrent;
  if (kind == kPersonnelInputName) {
    if (current == app.ws.NameCount) return {};
    std::string name(app.ws.nameEntry(current) + 1, kCellLength);
    while (!name.empty() && static_cast<unsigned char>(name.back()) < '!') name.pop_back();
    return name;
  }
  if (kind == kPersonnelInputNumber) {
    return NumberText(static_cast<int16_t>(current + 1), true, 3);
  }
  return {};
}

int16_t AcceptPersonnelInput(App& app, int16_t kind, std::string_view text) {
  if (kind == kPersonnelInputName) return StorePersonnelName(app, text);
  if (kind == kPersonnelInputNumber) return static_cast<int16_t>(LeadingNumber(text) - 1);
  return -1;
}

void AfterPersonnelInput(App& app, Dialog& d, int16_t kind, int16_t result) {
  if (kind == kPersonnelInputName) {
    PersonnelUpdate(app, d, PersonnelSelectionOn);
    if (result == 1) {
      PaintPersonnelMark(*d.canvas(), app.personnel, app.personnel.PersonnelCurrent, -1,
                         PersonnelMarkKind::LabelBox);
    }
  } else if (kind == kPersonnelInputNumber) {
    MovePersonnelSelection(app, d, kPersonnelToSlot, result);
  }
}

class PersonnelDialogEvents : public DialogEvents {
 public:
  explicit PersonnelDialogEvents(App& app) : app_(app), p_(app.personnel) {}

  void onInit(Dialog& d) override {
    p_ = Personnel{};
    p_.LastScrollCode = static_cast<int16_t>(ScrollCode::EndScroll);
    d.setScrollRange(kDialogScrollBar, 0, app_.ws.NameCount + 1);
    d.setFocus(res::kPersonnelFocus);
  }

  void onPaint(Dialog& d) override {
    PersonnelUpdate(app_, d, PersonnelFrame);
    // A smaller list pulls the selection back onto the last visible slot.
    int last = p_.PersonnelFirst + p_.PersonnelVisible - 1;
    if (last < p_.PersonnelCurrent && last >= p_.PersonnelFirst) {
      p_.PersonnelCurrent = static_cast<int16_t>(last);
    }
    PersonnelUpdate(app_, d, PersonnelList | PersonnelSelectionOn);
  }

  void onCommand(Dialog& d, int id) override { PersonnelCommand(app_, d, id); }

  void onKey(Dialog& d, Key key, bool down) override {
    if (!down || !ListShown(p_)) return;
    int code = MoveForKey(key, d.isKeyDown(Key::Control));
    if (code != 0) MovePersonnelSelection(app_, d, code, 0);
  }

  void onCharacter(Dialog& d, int code) override {
    if (!ListShown(p_)) return;
    if (code >= 32 && code <= 127 && p_.PersonnelCurrent < kMaxNames) {
      RunPersonnelInput(app_, d, kPersonnelInputName, static_cast<char>(code), kNameLimit);
    }
  }

  void onScroll(Dialog& d, int id, ScrollCode code, int position) override {
    if (id != kDialogScrollBar || !ListShown(p_)) return;
    auto last = static_cast<ScrollCode>(p_.LastScrollCode);
    p_.LastScrollCode = static_cast<int16_t>(code);
    if (code == ScrollCode::ThumbPosition) {
      MovePersonnelSelection(app_, d, kPersonnelToSlot, position);
    } else if (code == ScrollCode::EndScroll) {
      // A click on an arrow or the trough moves once, when the button is released.
      int move = last == ScrollCode::LineUp     ? kPersonnelColumnBack
                 : last == ScrollCode::LineDown ? kPersonnelColumnForward
                 : last == ScrollCode::PageUp   ? kPersonnelTwoColumnsBack
                 : last == ScrollCode::PageDown ? kPersonnelTwoColumnsForward
                                                : 0;
      if (move != 0) MovePersonnelSelection(app_, d, move, 0);
    }
  }

  void onButtonUp(Dialog& d, Point pt, Modifiers m) override {
    if (!ListShown(p_)) return;
    PersonnelHit hit = PersonnelHitTest(app_.personnel, pt.x, pt.y);
    if (hit.part != PersonnelPart::Nothing) {
      if (hit.index > app_.ws.NameCount) return;
      p_.PersonnelTarget = static_cast<int16_t>(hit.index);
      unsigned mask = PersonnelSelectionOff | PersonnelSelectionMove | PersonnelSelectionOn;
      if (hit.part == PersonnelPart::LabelBox) mask |= PersonnelToggleLabel;
      if (hit.part == PersonnelPart::TagBox) mask |= PersonnelToggleTag;
      PersonnelUpdate(app_, d, mask);
      if (m.shift && hit.part == PersonnelPart::Name && p_.PersonnelCurrent < kMaxNames) {
        RunPersonnelInput(app_, d, kPersonnelInputName, 0, kNameLimit);
      }
    } else if (pt.x >= 8 && pt.x <= 108 && pt.y >= 2 && pt.y <= 19) {
      RunPersonnelInput(app_, d, kPersonnelInputNumber, 0, kNumberLimit);
    }
  }

 private:
  App& app_;
  Personnel& p_;
};

}  // namespace

void OpenPersonnelDialog(App& app) {
  PersonnelDialogEvents events(app);
  app.platform.dialogs.runModal(res::PersonnelDialog(), events);
}

void PersonnelUpdate(App& app, Dialog& d, unsigned mask) {
  Personnel& p = app.personnel;
  const Worksheet& ws = app.ws;
  if (mask & PersonnelFrame) {
    Size client = d.clientSize();
    ComputePersonnelLayout(p, client);
    PaintPersonnelFrame(*d.canvas(), client, p);
  }
  if (mask & PersonnelList) PaintPersonnelSlots(*d.canvas(), ws, p);
  if (mask & PersonnelSelectionOff) {
    PaintPersonnelSelection(*d.canvas(), ws, p, p.PersonnelCurrent, false);
  }
  if (mask & PersonnelSelectionMove) p.PersonnelCurrent = p.PersonnelTarget;
  if (mask & PersonnelSelectionOn) {
    PaintPersonnelSelection(*d.canvas(), ws, p, p.PersonnelCurrent, true);
    PaintPersonnelNumber(*d.canvas(), p);
    // The scroll thumb follows the selection.
    d.setScrollPosition(kDialogScrollBar, p.PersonnelCurrent);
  }
  if (mask & PersonnelToggleLabel) PersonnelLabelCommand(app, d);
  if (mask & PersonnelToggleTag) PersonnelTagCommand(app, d);
}

void MovePersonnelSelection(App& app, Dialog& d, int code, int value) {
  Personnel& p = app.personnel;
  if (!ListShown(p)) return;
  const int R = p.PersonnelRowsPerColumn;
  const int V = p.PersonnelVisible;
  const int S = p.PersonnelCurrent;
  const int N = app.ws.NameCount;
  int F = p.PersonnelFirst;
  int T = S;
  auto lastVisible = [&] { return F + V - 1; };
  // The backward codes scroll only when the target lies before the list, the forward ones only
  // when it lies after it.
  auto back = [&](auto scroll) {
    if (T < F) scroll();
  };
  auto forward = [&](auto scroll) {
    if (lastVisible() < T) scroll();
  };
  auto backUntilVisible = [&] {
    while (F > T) F -= R;
    F = std::max(F, 0);
  };
  auto forwardUntilVisible = [&] {
    while (lastVisible() < T) F += R;
  };

  switch (code) {
    case kPersonnelColumnBack:
      if (S <= 0) return;
      T = std::max(S - R, 0);
      back([&] { F = std::max(F - R, 0); });
      break;
    case kPersonnelColumnForward:
      if (S >= N) return;
      T = std::min(S + R, N);
      forward([&] { F += R; });
      break;
    case kPersonnelTwoColumnsBack:
      if (S <= 0) return;
      T = std::max(S - 2 * R, 0);
      back(backUntilVisible);
      break;
    case kPersonnelTwoColumnsForward:
      if (S >= N) return;
      T = std::min(S + 2 * R, N);
      forward(forwardUntilVisible);
      break;
    case kPersonnelSlotBack:
      if (S <= 0) return;
      T = S - 1;
      back([&] { F -= 1; });
      break;
    case kPersonnelSlotForward:
      if (S >= N) return;
      T = S + 1;
      forward([&] { F += 1; });
      break;
    case kPersonnelHalfColumnBack:
      if (S <= 0 || R <= 5) return;
      T = std::max(S - R / 2, 0);
      back([&] { F = std::max(F - R, 0); });
      break;
    case kPersonnelHalfColumnForward:
      if (S >= N || R <= 5) return;
      T = std::min(S + R / 2, N);
      forward([&] { F += R; });
      break;
    case kPersonnelFirstSlot:
    case kPersonnelFirstSlotHome:
      if (S <= 0) return;
      T = 0;
      back([&] { F = 0; });
      break;
    case kPersonnelEndSlot:
    case kPersonnelEndSlotEnd:
      if (S >= N) return;
      T = N;
      forward(forwardUntilVisible);
      break;
    case kPersonnelToSlot:
      T = std::clamp(value, 0, N);
      if (T == S) return;
      back(backUntilVisible);
      forward(forwardUntilVisible);
      break;
    default:
      return;
  }

  p.PersonnelTarget = static_cast<int16_t>(T);
  if (F == p.PersonnelFirst) {
    PersonnelUpdate(app, d, PersonnelSelectionOff | PersonnelSelectionMove | PersonnelSelectionOn);
  } else {
    p.PersonnelFirst = static_cast<int16_t>(F);
    PersonnelUpdate(app, d, PersonnelList | PersonnelSelectionMove | PersonnelSelectionOn);
  }
}

bool PersonnelLabelCommand(App& app, Dialog& d) {
  if (!OnName(app)) return false;
  Worksheet& ws = app.ws;
  EditStep step(app.history, ws, app.view);
  int current = app.personnel.PersonnelCurrent;
  char* entry = ws.nameEntry(current);
  bool becomesLabel = entry[0] != kLabelKind;
  // Either way the row's assignments are gone.
  entry[0] = becomesLabel ? kLabelKind : kPersonKind;
  std::memset(ws.row(current), becomesLabel ? '~' : ' ',
              static_cast<size_t>(ws.DayCount) * kCellLength);
  PaintPersonnelMark(*d.canvas(), app.personnel, current, becomesLabel ? 1 : -1,
                     PersonnelMarkKind::LabelBox);
  return true;
}

bool PersonnelTagCommand(App& app, Dialog& d) {
  if (!OnName(app)) return false;
  Worksheet& ws = app.ws;
  EditStep step(app.history, ws, app.view);
  int current = app.personnel.PersonnelCurrent;
  char* entry = ws.nameEntry(current);
  bool tagged = entry[12] != kTagMark;
  entry[12] = tagged ? kTagMark : ' ';
  PaintPersonnelMark(*d.canvas(), app.personnel, current, tagged ? 1 : 0,
                     PersonnelMarkKind::TagMark);
  return true;
}

bool PersonnelDeleteCommand(App& app, Dialog& d) {
  if (!OnName(app)) return false;
  Worksheet& ws = app.ws;
  EditStep step(app.history, ws, app.view);
  RowTable& rows = *ws.Rows;
  int current = app.personnel.PersonnelCurrent;
  int count = ws.NameCount;
  rows[current].reset();
  for (int i = current; i < count - 1; ++i) rows[i] = std::move(rows[i + 1]);
  MoveEntries(ws, current + 1, current, count - 1 - current);
  ClearEntry(ws.nameEntry(count - 1));
  ws.NameCount = static_cast<int16_t>(count - 1);
  StoreNameCountText(ws);
  return true;
}

bool PersonnelInsertCommand(App& app, Dialog& d) {
  Worksheet& ws = app.ws;
  if (ws.NameCount >= kMaxNames) {
    ShowAlert(app.platform.boxes, res::String(res::kUnableToInsertName).data(),
              res::String(res::kMaximumNamesUsed).data());
    return false;
  }
  if (!OnName(app)) return false;
  EditStep step(app.history, ws, app.view);
  RowTable& rows = *ws.Rows;
  int current = app.personnel.PersonnelCurrent;
  int count = ws.NameCount;
  for (int i = count; i > current; --i) rows[i] = std::move(rows[i - 1]);
  std::unique_ptr<char[]> row = NewRow(app, ws.DayCount, false);
  if (!row) {
    ShowAlert(app.platform.boxes, res::String(res::kUnableToAllocateMemory).data());
    // The rows go back where they were; the position after the last name holds none again.
    for (int i = current; i < count; ++i) rows[i] = std::move(rows[i + 1]);
    step.cancel();
    return false;
  }
  rows[current] = std::move(row);
  ws.NameCount = static_cast<int16_t>(count + 1);
  StoreNameCountText(ws);
  MoveEntries(ws, current, current + 1, count - current);
  ClearEntry(ws.nameEntry(current));
  return true;
}

bool PersonnelExchangeCommand(App& app, Dialog& d) {
  Worksheet& ws = app.ws;
  Personnel& p = app.personnel;
  if (ws.NameCount <= 0 || p.PersonnelCurrent > ws.NameCount) return false;
  EditStep step(app.history, ws, app.view);
  for (int k = 0; k < ws.NameCount; ++k) {
    char* entry = ws.nameEntry(k);
    if (entry[12] != kTagMark) continue;
    int current = p.PersonnelCurrent;
    if (k == current) {
      entry[12] = ' ';
    } else if (k < current) {
      MoveName(ws, k, current - 1);
      --k;  // the name that moved into position k is examined next
    } else {
      MoveName(ws, k, current);
      // The selected name moved one place on; the selection follows it.
      p.PersonnelCurrent = static_cast<int16_t>(current + 1);
    }
  }
  return true;
}

void PersonnelCommand(App& app, Dialog& d, int id) {
  Worksheet& ws = app.ws;
  switch (id) {
    case res::kPersonnelQuit:
    case res::kIdCancel:
      d.end(0);
      break;
    case res::kPersonnelLabel:
      PersonnelLabelCommand(app, d);
      break;
    case res::kPersonnelTag:
      PersonnelTagCommand(app, d);
      break;
    case res::kPersonnelDelete:
    case res::kPersonnelInsert: {
      bool changed = id == res::kPersonnelDelete ? PersonnelDeleteCommand(app, d)
                                                 : PersonnelInsertCommand(app, d);
      if (!changed) break;
      d.setScrollRange(kDialogScrollBar, 0, ws.NameCount + 1);
      PersonnelUpdate(app, d, PersonnelList | PersonnelSelectionOn);
      break;
    }
    case res::kPersonnelExchange:
      if (!PersonnelExchangeCommand(app, d)) break;
      PersonnelUpdate(app, d, PersonnelList | PersonnelSelectionOn);
      break;
    case res::kPersonnelHelp:
      app.platform.help.open(res::kHelpPersonnel);
      break;
    default:
      break;
  }
}

int16_t StorePersonnelName(App& app, std::string_view text) {
  Worksheet& ws = app.ws;
  EditStep step(app.history, ws, app.view);
  int current = app.personnel.PersonnelCurrent;
  char* entry = ws.nameEntry(current);
  int i = 0;
  for (; i < kCellLength && i < static_cast<int>(text.size()); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c > 127) break;
    entry[1 + i] = text[i];
  }
  for (; i < kCellLength; ++i) entry[1 + i] = ' ';
  if (current != ws.NameCount) return 0;
  std::unique_ptr<char[]> row = NewRow(app, ws.DayCount, false);
  if (!row) {
    ShowAlert(app.platform.boxes, res::String(res::kUnableToAllocateMemory).data());
    return -1;
  }
  (*ws.Rows)[current] = std::move(row);
  entry[12] = ' ';
  entry[0] = kPersonKind;
  ws.NameCount = static_cast<int16_t>(current + 1);
  StoreNameCountText(ws);
  return 1;
}

int16_t RunPersonnelInput(App& app, Dialog& d, int16_t kind, char firstCharacter, int16_t limit) {
  InPlaceCallbacks callbacks;
  callbacks.place = [&app, &d](int16_t k, Rect& placement) {
    return PlacePersonnelInput(app, d, k, placement);
  };
  callbacks.fetch = [&app](int16_t k) { return FetchPersonnelInput(app, k); };
  callbacks.accept = [&app](int16_t k, std::string_view text) {
    return AcceptPersonnelInput(app, k, text);
  };
  callbacks.after = [&app, &d](int16_t k, int16_t result) {
    AfterPersonnelInput(app, d, k, result);
  };
  return RunInPlaceInput(app.platform.dialogs, kind, firstCharacter, limit, callbacks);
}

}  // namespace dl
