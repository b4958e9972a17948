#pragma once
// The one text editor of the program: a borderless modal edit field opened exactly over the box
// being edited. It knows nothing of what it edits; the caller's callbacks place it, give it its
// start text, store what was entered and mark or paint what changed afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace dl {

class DialogHost;

// The most characters read back from the editor.
constexpr int kInputTextMax = 32;

// What the caller of an in-place input supplies; fetch and after may be left empty.
struct InPlaceCallbacks {
  // Fills the editor's rectangle in screen pixels; returns 1 to refuse (nothing opens).
  std::function<int(int16_t kind, Rect& placement)> place;
  // The current text, used as the start text when no first character was typed.
  std::function<std::string(int16_t kind)> fetch;
  // Stores the entered text (at most kInputTextMax characters) and returns the input's result;
  // a negative result means nothing further happens.
  std::function<int16_t(int16_t kind, std::string_view text)> accept;
  // Marks (or, in a dialog, paints) what changed; called only for a result of 0 or more.
  std::function<void(int16_t kind, int16_t result)> after;
};

// Opens the in-place editor over the main window. The main window's own host first shows every
// change the event made so far, so the editor never opens over a screen that is behind.
class InPlaceInputHost {
 public:
  virtual ~InPlaceInputHost() = default;
  // Runs the editor as RunInPlaceInput does, once the screen is up to date.
  virtual int16_t runInput(int16_t kind, char firstCharacter, int16_t limit,
                           const InPlaceCallbacks& callbacks) = 0;
};

// Runs the editor modally: -1 when place refused or the user pressed Esc, otherwise what accept
// returned. A non-zero firstCharacter is the key that started the editing; the caret follows it.
int16_t RunInPlaceInput(DialogHost& host, int16_t kind, char firstCharacter, int16_t limit,
                        const InPlaceCallbacks& callbacks);

}  // namespace dl
