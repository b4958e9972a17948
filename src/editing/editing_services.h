#pragma once
// The host's services and the settings the main window's input handlers use beside the
// worksheet, the view, the edit history and the damage they change.
#include "display/button_3d.h"
#include "editing/in_place_input.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/message_boxes.h"
#include "platform/window.h"

namespace dl {

// What the input handlers of the main window use and do not own.
struct EditingServices {
  // The key state, the Edit menu's items and the editor's place on the screen.
  Window& window;
  MessageBoxes& boxes;
  Clock& clock;
  const Memory& memory;
  // The desktop's clipboard, which cut and copy fill and paste reads.
  Clipboard& clipboard;
  // The macro and edit buttons, for their hit tests and the press of a macro button.
  ButtonArray& buttons;
  InPlaceInputHost& input;
  // The directions in which the selector steps after an entry (MoveBits).
  int selectorAutoMove;
  // The macro rows the settings ask for on screen.
  int macroRowsOnScreen;
};

}  // namespace dl
