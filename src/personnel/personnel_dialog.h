#pragma once
// The personnel dialog: where names and label rows are typed, inserted, deleted, tagged and
// exchanged. Every change moves or rewrites the name's row of cells with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editing/clipboard_grid.h"
#include "model/edit_history.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "personnel/personnel_state.h"
#include "platform/clipboard.h"
#include "platform/dialog_host.h"
#include "platform/help.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"

namespace dl {

struct App;

// The worksheet the dialog changes, with the history and the view that record each change as
// one undo step.
struct PersonnelEdit {
  Worksheet& ws;
  EditHistory& history;
  const View& view;
};

// Everything the open dialog works on: the worksheet's edit, the dialog's own state, and the
// services its commands and editors ask.
struct PersonnelSession {
  PersonnelEdit edit;
  Personnel& personnel;
  DialogHost& dialogs;
  MessageBoxes& boxes;
  Help& help;
  const Memory& memory;
  Clipboard& clipboard;
};

// The regions PersonnelUpdate paints and the selection's move, carried out in this order.
enum PersonnelMask : unsigned {
  PersonnelFrame = 0x001,
  PersonnelList = 0x002,
  PersonnelSelectionOff = 0x010,
  PersonnelSelectionMove = 0x020,
  PersonnelSelectionOn = 0x040,
};

// The ways the selection moves; each keeps to the slots 0 to NameCount.
enum class PersonnelMoveCommand {
  ColumnBack,
  ColumnForward,
  TwoColumnsBack,
  TwoColumnsForward,
  SlotBack,
  SlotForward,
  // Half a column; only when a column has more than five rows.
  HalfColumnBack,
  HalfColumnForward,
  FirstSlot,
  // The empty slot after the last name.
  EndSlot,
  // The slot given as the move's value.
  ToSlot,
};

// What the dialog's in-place input edits.
enum PersonnelInputKind : int16_t {
  kPersonnelInputName = 1,
  kPersonnelInputNumber = 2,
};

// What storing a typed name did.
enum class PersonnelNameStored {
  // An existing name was retyped.
  Replaced,
  // A new name was added at the end slot.
  Added,
  // The end slot's row could not be had (reported); no name was added.
  NoRow,
};

// Runs the personnel dialog modally over the whole screen until Quit or close.
void OpenPersonnelDialog(App& app);
// Paints the regions of the mask and moves the selection to PersonnelTarget, bit by bit in
// order; the frame also fits the list's layout to the dialog.
void PersonnelUpdate(Dialog& d, const Worksheet& ws, Personnel& p, unsigned mask);
// Moves the selection (value is the slot for ToSlot), scrolling the list when the new slot is
// off screen, and paints what changed.
void MovePersonnelSelection(Dialog& d, const Worksheet& ws, Personnel& p,
                            PersonnelMoveCommand command, int value = 0);

// The commands of the dialog's menu, on the selected slot. Label, Tag, Delete and Insert do
// nothing on the empty slot after the last name; each returns whether it changed anything.
// Label and Tag redraw the slot's mark on the dialog.
bool PersonnelLabelCommand(PersonnelEdit e, const Personnel& p, Dialog& d);
bool PersonnelTagCommand(PersonnelEdit e, const Personnel& p, Dialog& d);
bool PersonnelDeleteCommand(PersonnelEdit e, int current);
bool PersonnelInsertCommand(PersonnelEdit e, int current, MessageBoxes& boxes,
                            const Memory& memory);
// Inserts a column of names at slot current, as Insert and typing would one by one: each cut
// to a name's length, the first column of each row taken. The list may not pass its largest
// size: then nothing changes and the message says so. One undo step.
bool PersonnelPasteNames(PersonnelEdit e, int current, const std::vector<std::string>& names,
                         MessageBoxes& boxes, const Memory& memory);
// The names of a pasted grid: the first cell of each row.
std::vector<std::string> PastedNames(const TextGrid& grid);
// Gathers every tagged name with its row in front of the selected slot, keeping their order,
// and untags them; the selection stays on the same name.
bool PersonnelExchangeCommand(PersonnelEdit e, Personnel& p);
// Runs a command of the dialog's menu by its number.
void PersonnelCommand(PersonnelSession& s, Dialog& d, int id);

// Stores a typed name in slot current, making it a new name when current is the end slot.
PersonnelNameStored StorePersonnelName(PersonnelEdit e, int current, std::string_view text,
                                       MessageBoxes& boxes, const Memory& memory);
// Opens the in-place input of the given kind over its box, the first character typed already
// in it; the input's result, -1 when it did not open or was cancelled.
int16_t RunPersonnelInput(PersonnelSession& s, Dialog& d, PersonnelInputKind kind,
                          char firstCharacter);

}  // namespace dl
