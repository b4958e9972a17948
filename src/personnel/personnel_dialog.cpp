/*
 * Turns keys, clicks, scrolling and menu commands into moves of the selection or changes to the
 * worksheet's names. A move is worked out on a ListMove, stored as PersonnelTarget and painted by
 * PersonnelUpdate. Commands that change names open an EditStep before they write, and keep three
 * things together: the entries, the rows owned beside them, and NameCount, which is also the index
 * of the empty end slot. Typing goes through RunPersonnelInput, whose callbacks store the text and
 * then repaint. The layout that moves and clicks rely on comes from a PersonnelFrame update, which
 * onPaint runs first.
 */
#include "personnel/personnel_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/in_place_input.h"
#include "model/edit_history.h"
#include "model/text.h"
#include "personnel/personnel_accessible.h"
#include "personnel/personnel_layout.h"
#include "personnel/personnel_paint.h"
#include "platform/cp1252.h"
#include "platform/dialog_host.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/app.h"

namespace dl {

namespace {

constexpr int kNameLimit = 11;
constexpr int kNumberLimit = 3;

// False on the end slot, which has neither name nor row. Only the upper end is tested, so current
// must not be negative.
bool OnName(const Worksheet& ws, int current) {
  return ws.NameCount > 0 && current < ws.NameCount;
}

// Byte 0 is the kind, the name follows from byte 1 and byte 12 is the tag, so a cleared entry is
// an untagged person with a blank name.
void ClearEntry(char* entry) {
  entry[0] = kPersonKind;
  std::memset(entry + 1, ' ', kCellLength);
  entry[12] = ' ';
}

// Entries are stored one after the other, 13 bytes each.
void MoveEntries(Worksheet& ws, int from, int to, int count) {
  // A count of 0 is ordinary, as when the last name is deleted; a negative one would become huge
  // in the cast below.
  if (count <= 0) return;
  // Source and target overlap when several names shift by one place, which memmove allows and
  // memcpy does not.
  std::memmove(ws.nameEntry(to), ws.nameEntry(from), static_cast<size_t>(count) * kNameEntrySize);
}

// Takes name k with its row out and puts it, untagged, at position to; the names between move
// one place towards k.
void MoveName(Worksheet& ws, int k, int to) {
  char taken[kNameEntrySize];
  std::memcpy(taken, ws.nameEntry(k), kNameEntrySize);
  RowTable& rows = *ws.Rows;
  // Lifting the row out leaves rows[k] empty, and the loops below pass that gap along: each
  // assignment lands on a pointer already emptied, so no row is freed. This is why one loop counts
  // up and the other down.
  std::unique_ptr<char[]> row = std::move(rows[k]);
  if (k < to) {
    // With k 1 and to 3, entries 2 and 3 move to 1 and 2, leaving place 3 for the taken name.
    MoveEntries(ws, k + 1, k, to - k);
    for (int i = k; i < to; ++i) rows[i] = std::move(rows[i + 1]);
  } else {
    // When k equals to, the count is 0 and the loop does not run; the name stays put and only
    // loses its tag.
    MoveEntries(ws, to, to + 1, k - to);
    for (int i = k; i > to; --i) rows[i] = std::move(rows[i - 1]);
  }
  taken[12] = ' ';
  std::memcpy(ws.nameEntry(to), taken, kNameEntrySize);
  rows[to] = std::move(row);
}

// One move of the selection at work: the list's shape, the selection, and the first slot on
// screen and the target that the move's step computes.
struct ListMove {
  int rows, visible;  // rows per column and slots on screen
  int names;          // NameCount, which is also the end slot
  int current;        // the selected slot
  int value;          // the slot of ToSlot
  int first, target;
  // Stays false when a step has nowhere to go, such as a step back from slot 0;
  // MovePersonnelSelection then changes and paints nothing.
  bool moves = false;

  int lastVisible() const { return first + visible - 1; }
  void aimAt(int slot) {
    target = slot;
    moves = true;
  }
  // A step backwards scrolls only when its target lies before the list, a step forwards only
  // when it lies after it.
  void scrollBackBy(int n) {
    // One scroll is enough when the target lies at most n slots from a visible selection: with
    // first 20, selection 22 and n 10, target 12 brings first to 10.
    if (target < first) first = std::max(first - n, 0);
  }
  void scrollForwardBy(int n) {
    if (lastVisible() < target) first += n;
  }
  // For jumps that may pass several columns. With 10 rows, first 25 and target 3, first goes to
  // 15, 5 and -5 and is then raised to 0. The loop ends only if rows is positive.
  void scrollBackUntilVisible() {
    if (target >= first) return;
    while (first > target) first -= rows;
    first = std::max(first, 0);
  }
  void scrollForwardUntilVisible() {
    while (lastVisible() < target) first += rows;
  }
};

void ColumnBack(ListMove& m) {
  if (m.current <= 0) return;
  m.aimAt(std::max(m.current - m.rows, 0));
  m.scrollBackBy(m.rows);
}

void ColumnForward(ListMove& m) {
  if (m.current >= m.names) return;
  // The end slot cuts the step short: with 98 names and 10 rows, slot 95 goes to 98, not 105.
  m.aimAt(std::min(m.current + m.rows, m.names));
  m.scrollForwardBy(m.rows);
}

void TwoColumnsBack(ListMove& m) {
  if (m.current <= 0) return;
  m.aimAt(std::max(m.current - 2 * m.rows, 0));
  // Two columns back can put the target further off screen than a single scroll by rows would
  // reach.
  m.scrollBackUntilVisible();
}

void TwoColumnsForward(ListMove& m) {
  if (m.current >= m.names) return;
  m.aimAt(std::min(m.current + 2 * m.rows, m.names));
  m.scrollForwardUntilVisible();
}

void SlotBack(ListMove& m) {
  if (m.current <= 0) return;
  m.aimAt(m.current - 1);
  m.scrollBackBy(1);
}

void SlotForward(ListMove& m) {
  if (m.current >= m.names) return;
  m.aimAt(m.current + 1);
  m.scrollForwardBy(1);
}

// Half a column is no step worth taking in a column of five rows or fewer.
void HalfColumnBack(ListMove& m) {
  if (m.current <= 0 || m.rows <= 5) return;
  // The division rounds down, so seven rows give a step of 3, though a scroll still takes a whole
  // column.
  m.aimAt(std::max(m.current - m.rows / 2, 0));
  m.scrollBackBy(m.rows);
}

void HalfColumnForward(ListMove& m) {
  if (m.current >= m.names || m.rows <= 5) return;
  m.aimAt(std::min(m.current + m.rows / 2, m.names));
  m.scrollForwardBy(m.rows);
}

void FirstSlot(ListMove& m) {
  if (m.current <= 0) return;
  m.aimAt(0);
  // Slot 0 is on screen only when the list starts with it, so first needs no stepping.
  m.first = 0;
}

void EndSlot(ListMove& m) {
  if (m.current >= m.names) return;
  m.aimAt(m.names);
  m.scrollForwardUntilVisible();
}

void ToSlot(ListMove& m) {
  // The value may come from the number box or the scroll thumb and can lie outside the list: with
  // 40 names, -1 becomes 0 and 500 becomes 40.
  int slot = std::clamp(m.value, 0, m.names);
  if (slot == m.current) return;
  m.aimAt(slot);
  // A target before the list is met by the first call, one after it by the second, and one already
  // on screen by neither.
  m.scrollBackUntilVisible();
  m.scrollForwardUntilVisible();
}

// The step of a move command; null for a value that names none.
void (*StepOf(PersonnelMoveCommand command))(ListMove&) {
  switch (command) {
    case PersonnelMoveCommand::ColumnBack:
      return ColumnBack;
    case PersonnelMoveCommand::ColumnForward:
      return ColumnForward;
    case PersonnelMoveCommand::TwoColumnsBack:
      return TwoColumnsBack;
    case PersonnelMoveCommand::TwoColumnsForward:
      return TwoColumnsForward;
    case PersonnelMoveCommand::SlotBack:
      return SlotBack;
    case PersonnelMoveCommand::SlotForward:
      return SlotForward;
    case PersonnelMoveCommand::HalfColumnBack:
      return HalfColumnBack;
    case PersonnelMoveCommand::HalfColumnForward:
      return HalfColumnForward;
    case PersonnelMoveCommand::FirstSlot:
      return FirstSlot;
    case PersonnelMoveCommand::EndSlot:
      return EndSlot;
    case PersonnelMoveCommand::ToSlot:
      return ToSlot;
    default:
      return nullptr;
  }
}

// The move of a key, with Ctrl held or not; none for a key that moves nothing.
std::optional<PersonnelMoveCommand> MoveForKey(Key key, bool ctrl) {
  using enum PersonnelMoveCommand;
  switch (key) {
    case Key::PageUp:
      // The using enum above hides the step functions of the same names here, so these are
      // commands, which StepOf later turns into functions.
      return ctrl ? FirstSlot : HalfColumnBack;
    case Key::PageDown:
      return ctrl ? EndSlot : HalfColumnForward;
    case Key::Home:
      if (ctrl) return FirstSlot;
      break;
    case Key::End:
      if (ctrl) return EndSlot;
      break;
    case Key::Left:
      return ctrl ? TwoColumnsBack : ColumnBack;
    case Key::Right:
      return ctrl ? TwoColumnsForward : ColumnForward;
    case Key::Up:
      if (!ctrl) return SlotBack;
      break;
    case Key::Down:
      if (!ctrl) return SlotForward;
      break;
    default:
      break;
  }
  // Home and End without Ctrl end here, as do Up and Down with it.
  return std::nullopt;
}

// The move of a scroll-bar arrow or trough once its button is released.
std::optional<PersonnelMoveCommand> MoveForScroll(ScrollCode code) {
  switch (code) {
    case ScrollCode::LineUp:
      return PersonnelMoveCommand::ColumnBack;
    case ScrollCode::LineDown:
      return PersonnelMoveCommand::ColumnForward;
    case ScrollCode::PageUp:
      return PersonnelMoveCommand::TwoColumnsBack;
    case ScrollCode::PageDown:
      return PersonnelMoveCommand::TwoColumnsForward;
    default:
      // ThumbPosition and EndScroll end here, so an EndScroll that follows either of them moves
      // nothing.
      return std::nullopt;
  }
}

// Where the editor of an input kind opens, in the dialog's client pixels.
std::optional<Rect> EditorBox(const PersonnelSession& s, Dialog& d, int16_t kind) {
  if (kind == kPersonnelInputName) {
    const Personnel& p = s.personnel;
    return PersonnelNameEditorBox(p, s.edit.ws.NameCount, p.PersonnelCurrent);
  }
  if (kind == kPersonnelInputNumber) return PersonnelNumberEditorBox(d.clientSize());
  return std::nullopt;
}

std::string FetchPersonnelInput(const Worksheet& ws, int current, int16_t kind) {
  if (kind == kPersonnelInputName) {
    // The end slot holds no name yet, so its editor opens empty instead of showing whatever bytes
    // lie there.
    if (current == ws.NameCount) return {};
    // The padding comes off in the loop below. Its unsigned cast matters where char is signed: a
    // letter such as 0xE9 would otherwise compare as negative and be cut off like a space.
    std::string name(ws.nameEntry(current) + 1, kCellLength);
    while (!name.empty() && static_cast<unsigned char>(name.back()) < '!') name.pop_back();
    return name;
  }
  if (kind == kPersonnelInputNumber) {
    // Slots count from 0 but the number shown counts from 1: slot 4 reads as 5, and
    // AcceptPersonnelInput takes the 1 off again.
    return NumberText(static_cast<int16_t>(current + 1), true, 3);
  }
  return {};
}

// The input's result: for a name 1 when it was added, 0 when retyped, -1 when it could not be
// added; for a number the slot it names.
int16_t AcceptPersonnelInput(PersonnelSession& s, int16_t kind, std::string_view text) {
  if (kind == kPersonnelInputName) {
    switch (StorePersonnelName(s.edit, s.personnel.PersonnelCurrent, text, s.boxes, s.memory)) {
      case PersonnelNameStored::Replaced:
        return 0;
      case PersonnelNameStored::Added:
        return 1;
      case PersonnelNameStored::NoRow:
        return -1;
    }
  }
  if (kind == kPersonnelInputNumber) return static_cast<int16_t>(LeadingNumber(text) - 1);
  return -1;
}

void AfterPersonnelInput(PersonnelSession& s, Dialog& d, int16_t kind, int16_t result) {
  const Worksheet& ws = s.edit.ws;
  Personnel& p = s.personnel;
  if (kind == kPersonnelInputName) {
    // The text is already stored by the accept callback, so painting the selected slot is enough
    // to show it.
    PersonnelUpdate(d, ws, p, PersonnelSelectionOn);
    // A new name starts as a person, with its label box empty.
    if (result == 1) {
      PaintPersonnelMark(*d.canvas(), p, p.PersonnelCurrent, PersonnelMarkState::Empty,
                         PersonnelMarkKind::LabelBox);
    }
  } else if (kind == kPersonnelInputNumber) {
    MovePersonnelSelection(d, ws, p, PersonnelMoveCommand::ToSlot, result);
  }
}

// After a command that moved names: the list is redrawn with the selection; a new number of
// names also gives the scroll bar its new range.
void ShowChangedList(PersonnelSession& s, Dialog& d, bool countChanged) {
  Worksheet& ws = s.edit.ws;
  if (countChanged) d.setScrollRange(kDialogScrollBar, 0, ws.NameCount + 1);
  PersonnelUpdate(d, ws, s.personnel, PersonnelList | PersonnelSelectionOn);
}

class PersonnelDialogEvents : public DialogEvents {
 public:
  // The session is copied, but its members are references, so ws_ and p_ refer to the same
  // worksheet and state as the caller's session.
  explicit PersonnelDialogEvents(const PersonnelSession& s)
      : s_(s), ws_(s.edit.ws), p_(s.personnel) {}

  void onInit(Dialog& d) override {
    // Assigns through the reference, so each opening starts from a fresh state and not from the
    // last selection.
    p_ = Personnel{};
    // A first EndScroll with no arrow or trough code before it then finds no move in
    // MoveForScroll.
    p_.LastScrollCode = static_cast<int16_t>(ScrollCode::EndScroll);
    d.setScrollRange(kDialogScrollBar, 0, ws_.NameCount + 1);
    d.setFocus(res::kPersonnelFocus);
  }

  void onPaint(Dialog& d) override {
    // The frame comes first because it fits the layout to the client size, and the lines below
    // need the new number of visible slots.
    PersonnelUpdate(d, ws_, p_, PersonnelFrame);
    // A smaller list pulls the selection back onto the last visible slot.
    int last = p_.PersonnelFirst + p_.PersonnelVisible - 1;
    // With first 20 and 10 slots visible, last is 29 and a selection at 35 comes back to 29. With
    // none visible, last is first - 1 and the selection is left alone.
    if (last < p_.PersonnelCurrent && last >= p_.PersonnelFirst) {
      p_.PersonnelCurrent = static_cast<int16_t>(last);
    }
    PersonnelUpdate(d, ws_, p_, PersonnelList | PersonnelSelectionOn);
  }

  void onCommand(Dialog& d, int id) override { PersonnelCommand(s_, d, id); }

  void onKey(Dialog& d, Key key, bool down) override {
    if (!down || !PersonnelListShown(p_)) return;
    // Shift+Insert pastes names, as it pastes cells on the main window.
    if (key == Key::Insert && d.isKeyDown(Key::Shift) && !d.isKeyDown(Key::Control)) {
      PersonnelCommand(s_, d, res::kPersonnelPaste);
      return;
    }
    if (auto move = MoveForKey(key, d.isKeyDown(Key::Control))) {
      MovePersonnelSelection(d, ws_, p_, *move);
    }
  }

  void onCharacter(Dialog& d, int code) override {
    if (!PersonnelListShown(p_)) return;
    // The range test comes before the cast, which would otherwise wrap a larger code into a valid
    // one: 321 would pass as 65, the letter A.
    bool typable = code == 127 ||
                   (code >= 32 && code <= 255 && IsTypableCp1252(static_cast<unsigned char>(code)));
    // In a full list the end slot is kMaxNames itself, where no further name can be stored.
    if (typable && p_.PersonnelCurrent < kMaxNames) {
      RunPersonnelInput(s_, d, kPersonnelInputName, static_cast<char>(code));
    }
  }

  void onScroll(Dialog& d, int id, ScrollCode code, int position) override {
    if (id != kDialogScrollBar || !PersonnelListShown(p_)) return;
    // The earlier code is read before it is overwritten, since EndScroll does not say what it
    // ends. Holding an arrow may send LineDown many times; the EndScroll after them finds LineDown
    // here and moves one column.
    auto last = static_cast<ScrollCode>(p_.LastScrollCode);
    p_.LastScrollCode = static_cast<int16_t>(code);
    if (code == ScrollCode::ThumbPosition) {
      MovePersonnelSelection(d, ws_, p_, PersonnelMoveCommand::ToSlot, position);
    } else if (code == ScrollCode::EndScroll) {
      // A click on an arrow or the trough moves once, when the button is released.
      if (auto move = MoveForScroll(last)) MovePersonnelSelection(d, ws_, p_, *move);
    }
  }

  void onButtonUp(Dialog& d, Point pt, Modifiers m) override {
    if (!PersonnelListShown(p_)) return;
    PersonnelHit hit = PersonnelHitTest(p_, pt);
    if (hit.part == PersonnelPart::Nothing) return;
    if (hit.part == PersonnelPart::NumberBox) {
      RunPersonnelInput(s_, d, kPersonnelInputNumber, 0);
      return;
    }
    // An index equal to NameCount passes, so the end slot can be selected by a click.
    if (hit.index > ws_.NameCount) return;
    // The selection moves before the label and tag commands run, because they act on
    // PersonnelCurrent and not on the slot that was hit.
    p_.PersonnelTarget = static_cast<int16_t>(hit.index);
    PersonnelUpdate(d, ws_, p_,
                    PersonnelSelectionOff | PersonnelSelectionMove | PersonnelSelectionOn);
    if (hit.part == PersonnelPart::LabelBox) PersonnelLabelCommand(s_.edit, p_, d);
    if (hit.part == PersonnelPart::TagBox) PersonnelTagCommand(s_.edit, p_, d);
    if (m.shift && hit.part == PersonnelPart::Name && p_.PersonnelCurrent < kMaxNames) {
      RunPersonnelInput(s_, d, kPersonnelInputName, 0);
    }
  }

 private:
  PersonnelSession s_;
  const Worksheet& ws_;
  Personnel& p_;
};

}  // namespace

void OpenPersonnelDialog(App& app) {
  PersonnelSession session{{app.ws, app.history, app.view},
                           app.personnel,
                           app.platform.dialogs,
                           app.platform.boxes,
                           app.platform.help,
                           app.memory,
                           app.platform.clipboard};
  // The wrapper takes both the event handler and the list, and all three are locals here, so they
  // last until the modal run returns.
  PersonnelDialogEvents events(session);
  PersonnelListContent list(app.ws, app.personnel);
  AccessibleDialogEvents told(events, list);
  app.platform.dialogs.runModal(res::PersonnelDialog(), told);
}

void PersonnelUpdate(Dialog& d, const Worksheet& ws, Personnel& p, unsigned mask) {
  if (mask & PersonnelFrame) {
    Size client = d.clientSize();
    // Done before any painting, so that the frame and the later regions of the same mask use the
    // new layout.
    ComputePersonnelLayout(p, client);
    PaintPersonnelFrame(*d.canvas(), client, p);
  }
  if (mask & PersonnelList) PaintPersonnelSlots(*d.canvas(), ws, p);
  // Must come before the move below: it unpaints the slot in PersonnelCurrent, which after the
  // move would already be the new one.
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
}

void MovePersonnelSelection(Dialog& d, const Worksheet& ws, Personnel& p,
                            PersonnelMoveCommand command, int value) {
  if (!PersonnelListShown(p)) return;
  // The step works on these copies, so p stays as it was if the step declines to move.
  ListMove m{.rows = p.PersonnelRowsPerColumn,
             .visible = p.PersonnelVisible,
             .names = ws.NameCount,
             .current = p.PersonnelCurrent,
             .value = value,
             .first = p.PersonnelFirst,
             .target = p.PersonnelCurrent};
  if (auto step = StepOf(command)) step(m);
  if (!m.moves) return;

  // Has to be set before PersonnelUpdate, whose PersonnelSelectionMove bit copies it into
  // PersonnelCurrent.
  p.PersonnelTarget = static_cast<int16_t>(m.target);
  if (m.first == p.PersonnelFirst) {
    PersonnelUpdate(d, ws, p,
                    PersonnelSelectionOff | PersonnelSelectionMove | PersonnelSelectionOn);
  } else {
    // After a scroll the old slot's place on screen shows another name, so the whole list is
    // painted and the old selection is not unpainted separately. With 30 visible slots from 0,
    // SlotForward from 29 gives first 1 and takes this path.
    p.PersonnelFirst = static_cast<int16_t>(m.first);
    PersonnelUpdate(d, ws, p, PersonnelList | PersonnelSelectionMove | PersonnelSelectionOn);
  }
}

bool PersonnelLabelCommand(PersonnelEdit e, const Personnel& p, Dialog& d) {
  Worksheet& ws = e.ws;
  int current = p.PersonnelCurrent;
  if (!OnName(ws, current)) return false;
  // Opened before the first write, since the fill below overwrites the row's cells.
  EditStep step(e.history, ws, e.view);
  char* entry = ws.nameEntry(current);
  bool becomesLabel = entry[0] != kLabelKind;
  // Either way the row's assignments are gone.
  entry[0] = becomesLabel ? kLabelKind : kPersonKind;
  // The same size and fill characters as NewRow uses, so a row switched here looks like one newly
  // made.
  std::memset(ws.row(current), becomesLabel ? '~' : ' ',
              static_cast<size_t>(ws.DayCount) * kCellLength);
  PaintPersonnelMark(*d.canvas(), p, current,
                     becomesLabel ? PersonnelMarkState::Filled : PersonnelMarkState::Empty,
                     PersonnelMarkKind::LabelBox);
  return true;
}

bool PersonnelTagCommand(PersonnelEdit e, const Personnel& p, Dialog& d) {
  Worksheet& ws = e.ws;
  int current = p.PersonnelCurrent;
  if (!OnName(ws, current)) return false;
  EditStep step(e.history, ws, e.view);
  char* entry = ws.nameEntry(current);
  bool tagged = entry[12] != kTagMark;
  entry[12] = tagged ? kTagMark : ' ';
  PaintPersonnelMark(*d.canvas(), p, current,
                     tagged ? PersonnelMarkState::Filled : PersonnelMarkState::Erased,
                     PersonnelMarkKind::TagMark);
  return true;
}

bool PersonnelDeleteCommand(PersonnelEdit e, int current) {
  Worksheet& ws = e.ws;
  if (!OnName(ws, current)) return false;
  EditStep step(e.history, ws, e.view);
  RowTable& rows = *ws.Rows;
  int count = ws.NameCount;
  // Frees the deleted name's row. The loop alone would not do so for the last name, because it
  // then has nothing to move.
  rows[current].reset();
  for (int i = current; i < count - 1; ++i) rows[i] = std::move(rows[i + 1]);
  // With 5 names and slot 1 deleted, the three entries 2 to 4 move to 1 to 3, and entry 4, now a
  // leftover copy, is cleared.
  MoveEntries(ws, current + 1, current, count - 1 - current);
  ClearEntry(ws.nameEntry(count - 1));
  ws.NameCount = static_cast<int16_t>(count - 1);
  StoreNameCountText(ws);
  return true;
}

bool PersonnelInsertCommand(PersonnelEdit e, int current, MessageBoxes& boxes,
                            const Memory& memory) {
  Worksheet& ws = e.ws;
  if (ws.NameCount >= kMaxNames) {
    ShowAlert(boxes, res::String(res::kUnableToInsertName).data(),
              res::String(res::kMaximumNamesUsed).data());
    return false;
  }
  if (!OnName(ws, current)) return false;
  EditStep step(e.history, ws, e.view);
  RowTable& rows = *ws.Rows;
  int count = ws.NameCount;
  // Counts down from the empty place after the last name, so that no assignment lands on a row
  // still in use. It leaves rows[current] empty for the new row.
  for (int i = count; i > current; --i) rows[i] = std::move(rows[i - 1]);
  std::unique_ptr<char[]> row = NewRow(memory, ws.DayCount, false);
  if (!row) {
    // Only the rows have moved so far; entries and NameCount change after the new row is had, so
    // the rows are all there is to put back.
    ShowAlert(boxes, res::String(res::kUnableToAllocateMemory).data());
    // The rows go back where they were; the position after the last name holds none again.
    for (int i = current; i < count; ++i) rows[i] = std::move(rows[i + 1]);
    step.cancel();
    return false;
  }
  rows[current] = std::move(row);
  ws.NameCount = static_cast<int16_t>(count + 1);
  StoreNameCountText(ws);
  MoveEntries(ws, current, current + 1, count - current);
  // The shift leaves a copy of the old name in this slot, which must become a blank person.
  ClearEntry(ws.nameEntry(current));
  return true;
}

std::vector<std::string> PastedNames(const TextGrid& grid) {
  std::vector<std::string> names;
  // A row without cells gives an empty name, so the names after it keep their distance: A, blank,
  // B stays three names, while blanks after B are dropped below.
  for (const auto& row : grid) names.push_back(row.empty() ? std::string() : row.front());
  // A selection that ran past the last name of a column brings empty rows after it.
  while (!names.empty() && TrimSpaces(names.back()).empty()) names.pop_back();
  return names;
}

bool PersonnelPasteNames(PersonnelEdit e, int current, const std::vector<std::string>& names,
                         MessageBoxes& boxes, const Memory& memory) {
  Worksheet& ws = e.ws;
  int n = static_cast<int>(names.size());
  int count = ws.NameCount;
  // current may equal count, in which case the names are added at the end and nothing has to
  // shift.
  if (n == 0 || current < 0 || current > count) return false;
  if (count + n > kMaxNames) {
    std::string room(res::String(res::kPasteNamesRoom));
    // Each pass replaces the first %d still left, so the message needs the number of names first
    // and the free places second.
    for (int value : {n, kMaxNames - count}) {
      size_t at = room.find("%d");
      if (at != std::string::npos) room.replace(at, 2, std::to_string(value));
    }
    ShowAlert(boxes, res::String(res::kPasteNamesDoNotFit).data(), room.c_str());
    return false;
  }
  // Every row is had before anything moves, so that a failure leaves the list as it was.
  std::vector<std::unique_ptr<char[]>> fresh;
  for (int k = 0; k < n; ++k) {
    fresh.push_back(NewRow(memory, ws.DayCount, false));
    if (!fresh.back()) {
      ShowAlert(boxes, res::String(res::kUnableToAllocateMemory).data());
      return false;
    }
  }
  EditStep step(e.history, ws, e.view);
  RowTable& rows = *ws.Rows;
  // Runs from the last name down so that each target is empty or already moved out. With 8 names
  // and 3 pasted at slot 5, rows 7, 6 and 5 go to 10, 9 and 8.
  for (int i = count - 1; i >= current; --i) rows[i + n] = std::move(rows[i]);
  MoveEntries(ws, current, current + n, count - current);
  for (int k = 0; k < n; ++k) {
    rows[current + k] = std::move(fresh[k]);
    char* entry = ws.nameEntry(current + k);
    // Clearing first gives a short name its trailing spaces, as only the name's own bytes are
    // copied over them.
    ClearEntry(entry);
    CellBytes name = Utf8AsCellBytes(names[k], kNameLimit);
    std::memcpy(entry + 1, name.bytes.data(), name.bytes.size());
  }
  ws.NameCount = static_cast<int16_t>(count + n);
  StoreNameCountText(ws);
  return true;
}

bool PersonnelExchangeCommand(PersonnelEdit e, Personnel& p) {
  Worksheet& ws = e.ws;
  // The end slot is allowed, and the tagged names then gather at the end of the list. The result
  // is true even when no name was tagged.
  if (ws.NameCount <= 0 || p.PersonnelCurrent > ws.NameCount) return false;
  EditStep step(e.history, ws, e.view);
  for (int k = 0; k < ws.NameCount; ++k) {
    char* entry = ws.nameEntry(k);
    if (entry[12] != kTagMark) continue;
    int current = p.PersonnelCurrent;
    // The selected name is the place the others gather at, so it only loses its tag.
    if (k == current) {
      entry[12] = ' ';
    } else if (k < current) {
      // The name goes directly before the selected one, and later ones go in behind it, which
      // keeps their order: with A and B tagged before a selected C, the list becomes B A C and
      // then A B C. Each move clears a tag, so examining place k again comes to an end.
      MoveName(ws, k, current - 1);
      --k;  // the name that moved into position k is examined next
    } else {
      // With C selected at 2 and D tagged at 3, D takes place 2 and C moves to 3. The next tagged
      // name then lands between D and C.
      MoveName(ws, k, current);
      // The selected name moved one place on; the selection follows it.
      p.PersonnelCurrent = static_cast<int16_t>(current + 1);
    }
  }
  return true;
}

void PersonnelCommand(PersonnelSession& s, Dialog& d, int id) {
  Personnel& p = s.personnel;
  switch (id) {
    case res::kPersonnelQuit:
    case res::kIdCancel:
      d.end(0);
      break;
    case res::kPersonnelLabel:
      PersonnelLabelCommand(s.edit, p, d);
      break;
    case res::kPersonnelTag:
      PersonnelTagCommand(s.edit, p, d);
      break;
    case res::kPersonnelDelete:
      // On the end slot the command returns false, and the list and scroll bar are left as they
      // are.
      if (PersonnelDeleteCommand(s.edit, p.PersonnelCurrent)) ShowChangedList(s, d, true);
      break;
    case res::kPersonnelInsert:
      if (PersonnelInsertCommand(s.edit, p.PersonnelCurrent, s.boxes, s.memory)) {
        ShowChangedList(s, d, true);
      }
      break;
    case res::kPersonnelExchange:
      if (PersonnelExchangeCommand(s.edit, p)) ShowChangedList(s, d, false);
      break;
    case res::kPersonnelPaste: {
      std::vector<std::string> names =
          PastedNames(ClipboardGrid(s.clipboard.html(), s.clipboard.plainText()));
      if (PersonnelPasteNames(s.edit, p.PersonnelCurrent, names, s.boxes, s.memory)) {
        ShowChangedList(s, d, true);
      }
      break;
    }
    case res::kPersonnelHelp:
      s.help.open(res::kHelpPersonnel);
      break;
    default:
      break;
  }
}

PersonnelNameStored StorePersonnelName(PersonnelEdit e, int current, std::string_view text,
                                       MessageBoxes& boxes, const Memory& memory) {
  Worksheet& ws = e.ws;
  EditStep step(e.history, ws, e.view);
  char* entry = ws.nameEntry(current);
  FillCellText(entry + 1, text);
  // Retyping ends here: the kind, the tag and the row of cells stay as they were, and only the
  // text is new.
  if (current != ws.NameCount) return PersonnelNameStored::Replaced;
  std::unique_ptr<char[]> row = NewRow(memory, ws.DayCount, false);
  if (!row) {
    ShowAlert(boxes, res::String(res::kUnableToAllocateMemory).data());
    return PersonnelNameStored::NoRow;
  }
  (*ws.Rows)[current] = std::move(row);
  entry[12] = ' ';
  entry[0] = kPersonKind;
  // Raised only once the row is in place, so that every slot counted as a name has one. The
  // callers keep current below kMaxNames.
  ws.NameCount = static_cast<int16_t>(current + 1);
  StoreNameCountText(ws);
  return PersonnelNameStored::Added;
}

int16_t RunPersonnelInput(PersonnelSession& s, Dialog& d, PersonnelInputKind kind,
                          char firstCharacter) {
  InPlaceCallbacks callbacks;
  // Returns 1 when there is no box to edit in and 0 once placement is filled. Only the corner is
  // converted to screen coordinates; width and height are added to it.
  callbacks.place = [&s, &d](int16_t k, Rect& placement) {
    std::optional<Rect> box = EditorBox(s, d, k);
    if (!box) return 1;
    Point at = d.clientToScreen({box->left, box->top});
    placement = {at.x, at.y, at.x + box->width(), at.y + box->height()};
    return 0;
  };
  callbacks.fetch = [&s](int16_t k) {
    return FetchPersonnelInput(s.edit.ws, s.personnel.PersonnelCurrent, k);
  };
  // Its result is what the after callback receives: for a name, whether it was added; for a
  // number, the slot to go to.
  callbacks.accept = [&s](int16_t k, std::string_view text) {
    return AcceptPersonnelInput(s, k, text);
  };
  callbacks.after = [&s, &d](int16_t k, int16_t result) { AfterPersonnelInput(s, d, k, result); };
  int16_t limit = kind == kPersonnelInputName ? kNameLimit : kNumberLimit;
  return RunInPlaceInput(s.dialogs, kind, firstCharacter, limit, callbacks);
}

}  // namespace dl
