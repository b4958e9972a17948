#pragma once
// Dialogs built from templates. The system drives a dialog through the Dialog it is handed and
// hears from it through DialogEvents.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"
#include "platform/canvas.h"
#include "platform/dialog_template.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace dl {

// An open dialog. Texts are Windows-1252 bytes.
class Dialog {
 public:
  virtual ~Dialog() = default;
  // Sets the caption of the dialog itself, for dialogs whose template has none of its own.
  virtual void setCaption(std::string_view text) = 0;
  virtual void setText(int id, std::string_view text) = 0;
  virtual std::string text(int id) = 0;
  virtual void setTextLimit(int id, int characters) = 0;
  virtual void setChecked(int id, bool checked) = 0;
  virtual bool isChecked(int id) = 0;
  virtual void setEnabled(int id, bool enabled) = 0;
  virtual void setFocus(int id) = 0;
  // Selects characters start..end-1 of an edit field; start -1 clears the selection and puts
  // the caret at end.
  virtual void setSelection(int id, int start, int end) = 0;
  virtual void setScrollRange(int id, int minimum, int maximum) = 0;
  virtual void setScrollPosition(int id, int position) = 0;
  virtual void setMenuItemEnabled(int id, bool enabled) = 0;
  // Replaces the rows of a list; none is selected afterwards.
  virtual void setListItems(int id, const std::vector<std::string>& items) = 0;
  // Selects row index of a list (-1 for none) and scrolls it into view, without reporting it.
  virtual void setListSelection(int id, int index) = 0;
  // The selected row of a list; -1 when none is.
  virtual int listSelection(int id) = 0;
  // Shows row index of a list in grey, or in the list's own colour again.
  virtual void setListRowGreyed(int id, int index, bool greyed) = 0;
  // Places the dialog's client area at screen rectangle r.
  virtual void setGeometry(const Rect& r) = 0;
  virtual void setControlGeometry(int id, const Rect& clientRect) = 0;
  virtual Size clientSize() = 0;
  virtual Point clientToScreen(Point client) = 0;
  // A canvas on the dialog's own face, for dialogs that paint themselves.
  virtual std::unique_ptr<Canvas> canvas() = 0;
  // Redraws the dialog's face at once through DialogEvents::onPaint.
  virtual void repaintAll() = 0;
  virtual bool isKeyDown(Key key) = 0;
  // Ends a modal dialog; runModal returns the result.
  virtual void end(int result) = 0;
  // The channel through which the dialog tells assistive technology what it paints on its face;
  // null where the host has none.
  virtual Accessibility* accessibility() { return nullptr; }
};

// A modeless dialog that is created hidden, so that it can be placed before it is first seen.
class FloatingDialog : public Dialog {
 public:
  // The dialog's outer rectangle on the screen, frame and caption included.
  virtual Rect frameRect() = 0;
  // Moves the outer rectangle's top-left corner to a screen point, without repainting.
  virtual void moveFrame(Point topLeft) = 0;
  virtual void show() = 0;
};

// What a dialog reports back. Every handler has an empty default.
class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  virtual void onInit(Dialog&) {}
  // The dialog is shown and active.
  virtual void onActivate(Dialog&) {}
  // A button, menu item, Enter (id 1) or Escape (id 2), or a list whose selected row the user
  // changed. The space bar in a list arrives as the character 32.
  virtual void onCommand(Dialog&, int id) {}
  virtual void onScroll(Dialog&, int id, ScrollCode code, int position) {}
  // The dialog's face must be painted (after the platform has drawn its controls' background).
  virtual void onPaint(Dialog&) {}
  virtual void onButtonDown(Dialog&, Point, Modifiers) {}
  virtual void onButtonUp(Dialog&, Point, Modifiers) {}
  virtual void onDoubleClick(Dialog&, Point, Modifiers) {}
  // A row of list id was double-clicked; it is the list's selected row.
  virtual void onListActivate(Dialog&, int id) {}
  virtual void onKey(Dialog&, Key, bool down) {}
  virtual void onCharacter(Dialog&, int code) {}
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // Runs the dialog modally over the active window and returns the value given to end().
  virtual int runModal(const DialogTemplate& dialog, DialogEvents& events) = 0;
  // Opens a dialog that stays open while the caller goes on; it closes when the result is
  // released.
  virtual std::unique_ptr<Dialog> openModeless(const DialogTemplate& dialog,
                                               DialogEvents& events) = 0;
  // Delivers waiting messages to open dialogs, for long jobs that keep a modeless dialog live.
  virtual void processPendingMessages() = 0;
  // Creates a modeless dialog, initialised but hidden, owned by the main window; the user
  // cannot close it from its frame. It closes when the result is released.
  virtual std::unique_ptr<FloatingDialog> openModelessHidden(const DialogTemplate& dialog,
                                                             DialogEvents& events) = 0;
};

}  // namespace dl
