#pragma once
// The personnel dialog: where names and label rows are typed, inserted, deleted, tagged and
// exchanged. Every change moves or rewrites the name's row of cells with it.
#include <cstdint>
#include <string_view>

namespace dl {

struct App;
class Dialog;

// The regions and actions of PersonnelUpdate, carried out in the order of the bits.
enum PersonnelMask : unsigned {
  PersonnelFrame = 0x001,
  PersonnelList = 0x002,
  PersonnelSelectionOff = 0x010,
  PersonnelSelectionMove = 0x020,
  PersonnelSelectionOn = 0x040,
  PersonnelToggleLabel = 0x080,
  PersonnelToggleTag = 0x100,
};

// How MovePersonnelSelection moves.
enum PersonnelMove : int {
  kPersonnelColumnBack = 0x001,
  kPersonnelColumnForward = 0x002,
  kPersonnelTwoColumnsBack = 0x004,
  kPersonnelTwoColumnsForward = 0x008,
  kPersonnelSlotBack = 0x010,
  kPersonnelSlotForward = 0x020,
  kPersonnelHalfColumnBack = 0x040,
  kPersonnelHalfColumnForward = 0x080,
  kPersonnelFirstSlot = 0x100,
  kPersonnelEndSlot = 0x200,
  kPersonnelFirstSlotHome = 0x400,
  kPersonnelEndSlotEnd = 0x800,
  kPersonnelToSlot = 0x2000,
};

// What the dialog's in-place input edits.
enum PersonnelInputKind : int16_t {
  kPersonnelInputName = 1,
  kPersonnelInputNumber = 2,
};

// Runs the personnel dialog modally over the whole screen until Quit or close.
void OpenPersonnelDialog(App& app);
// Paints and acts as the mask says, bit by bit in order.
void PersonnelUpdate(App& app, Dialog& d, unsigned mask);
// Moves the selection by a PersonnelMove code (value is the slot for kPersonnelToSlot),
// scrolling the list when the new slot is off screen.
void MovePersonnelSelection(App& app, Dialog& d, int code, int value);

// The commands of the dialog's menu, on the selected slot. Label, Tag, Delete and Insert do
// nothing on the empty slot after the last name; each returns whether it changed anything.
bool PersonnelLabelCommand(App& app, Dialog& d);
bool PersonnelTagCommand(App& app, Dialog& d);
bool PersonnelDeleteCommand(App& app, Dialog& d);
bool PersonnelInsertCommand(App& app, Dialog& d);
// Gathers every tagged name with its row in front of the selected slot, keeping their order,
// and untags them; the selection stays on the same name.
bool PersonnelExchangeCommand(App& app, Dialog& d);
// Runs a command of the dialog's menu by its number.
void PersonnelCommand(App& app, Dialog& d, int id);

// Stores a typed name in the selected slot: 0, or 1 when a new name was added at the end slot,
// or -1 when its row could not be had.
int16_t StorePersonnelName(App& app, std::string_view text);
// Opens the in-place input of the given kind over its box; its result, -1 when it did not open
// or was cancelled.
int16_t RunPersonnelInput(App& app, Dialog& d, int16_t kind, char firstCharacter, int16_t limit);

}  // namespace dl
