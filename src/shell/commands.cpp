/*
 * Turns a menu item's id into work on the App. DispatchCommand drops the id when CommandRefused
 * says so, then offers it to one function per menu until one of them claims it. Those functions
 * hand the file, print, loading and dialog code a context built from the App at the moment of the
 * call, so none is kept here between commands, except the one inside the Hours and Check Roster
 * windows. Changes made here mark app.damage and do not paint; the main window paints in
 * FinishEvent once the command has returned.
 */
#include "shell/commands.h"

#include <cstring>

#include "display/damage.h"
#include "display/reset_view.h"
#include "editing/block_buffer.h"
#include "editing/macros.h"
#include "files/file_commands.h"
#include "format/format_dialog.h"
#include "loading/loading_dialog.h"
#include "model/edit_history.h"
#include "model/text.h"
#include "personnel/personnel_dialog.h"
#include "platform/message_boxes.h"
#include "print/print_job.h"
#include "publish/publish_dialog.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "resources/version.h"
#include "shell/app.h"
#include "shell/paint_step.h"
#include "shell/settings.h"
#include "shell/undo.h"
#include "shifts/check_rules_dialog.h"
#include "shifts/shift_codes.h"
#include "shifts/shift_codes_dialog.h"

namespace dl {

PrintSource PrintSourceOf(App& app) {
  // The codes and rules are read for each job, so that a job prints with what the settings
  // file holds.
  std::string path = SettingsFilePath(app.platform.files);
  // Of what ReadCheckRules returns, only the rules member goes into the job.
  return PrintSource{app.ws,
                     app.loading,
                     app.platform.boxes,
                     app.memory,
                     ReadShiftCodes(app.platform.profile, path),
                     ReadCheckRules(app.platform.profile, path).rules};
}

PrintJobContext PrintJobContextOf(App& app) {
  const FileObject* file = app.WorksheetFile.get();
  // The path is empty unless the worksheet has a file name and the file object exists. HasFileName
  // is tested too, so that a name still held by the file object is not taken for that of an
  // untitled worksheet.
  std::string path = app.ws.HasFileName && file ? file->fileName : std::string();
  return PrintJobContext{
      PrintSourceOf(app), CancelDialogPlace{app.platform.dialogs, app.platform.window},
      app.platform.help,  app.platform.printing,
      app.platform.files, path};
}

LoadingDialogContext LoadingDialogContextOf(App& app) {
  return LoadingDialogContext{
      app.ws, app.loading, app.platform.dialogs, app.platform.boxes, app.platform.help, app.memory};
}

// The Hours and Check Roster windows, made on first use over the App's worksheet and services.
ShiftWindows& ShiftWindowsOf(App& app) {
  if (!app.shiftWindows) {
    // The callbacks hold app by reference and read the title and busy count at each call, so the
    // App must outlive these windows; the main window's onDestroy drops them. The settings path,
    // by contrast, is worked out once, here.
    app.shiftWindows = std::make_unique<ShiftWindows>(
        ShiftWindowsContext{app.ws, app.view, app.damage, app.platform.dialogs, app.platform.help,
                            app.platform.profile, SettingsFilePath(app.platform.files),
                            [&app] { return TitleFileName(app).value_or(std::string()); },
                            [&app] { PaintPendingDamage(app); }, [&app] { return app.busy > 0; }});
  }
  return *app.shiftWindows;
}

// Commands outside both groups pass. With a block tagged, for instance, Print and Undo are
// refused, while Copy, Save and Exit go through.
bool CommandRefused(const Worksheet& ws, const View& view, int command) {
  switch (command) {
    case res::kCmdNew:
    case res::kCmdOpen:
    case res::kCmdPrintMasterCalendar:
    case res::kCmdPrintMasterMatrix:
    case res::kCmdPrintIndividualCalendar:
    case res::kCmdPrintIndividualList:
    case res::kCmdPrintLoadingByDay:
    case res::kCmdPrintLoadingByPerson:
    case res::kCmdPrintHours:
    case res::kCmdClearWorksheet:
    case res::kCmdFormat:
    case res::kCmdPersonnel:
    case res::kCmdMacroButtons:
    case res::kCmdUndo:
    case res::kCmdRedo:
      return view.BlockTagged;
    case res::kCmdLoadingByDay:
    case res::kCmdLoadingByPerson:
    case res::kCmdHoursWindow:
    case res::kCmdCheckRoster:
      // This group looks only at the names: a tagged block does not hold it back, but a worksheet
      // with 0 names does.
      return ws.NameCount <= 0;
    default:
      return false;
  }
}

// WorksheetFile must be set before this is called, because it is dereferenced here. The callbacks
// refer to app, so the result must not outlive it.
FileCommandContext FileCommandsOf(App& app) {
  Platform& p = app.platform;
  return FileCommandContext{
      app.ws,
      app.view,
      app.history,
      *app.WorksheetFile,
      app.lock,
      p.files,
      p.boxes,
      p.chooser,
      p.dialogs,
      p.clock,
      app.memory,
      app.settings.LastWorksheetDirectory,
      [&app](std::string_view directory) {
        WriteLastWorksheetDirectory(app.settings, SettingsFileOf(app), directory);
      },
      [&app] { ShowWindowTitle(app); },
      [&app] {
        // The view is reset first and the whole window marked after, so that the mark is made with
        // the view as it will be painted.
        ResetView(app.ws, app.view, app.history, app.platform.window, TitleFileName(app));
        app.damage.markWholeWindow(app.view);
      },
  };
}

namespace {

void Block(App& app, int operation) {
  BlockCommand(app.ws, app.view, app.history, app.damage, app.platform.window, app.platform.boxes,
               app.memory, app.platform.clipboard, operation);
}

// The macro dialog is one step: OK rewrites every macro, Cancel changes none.
void MacroButtonsCommand(App& app) {
  // The step opens before the dialog runs, ahead of any change to the macros, and is cancelled
  // when the dialog reports none.
  EditStep step(app.history, app.ws, app.view);
  if (EditMacros(app.ws, app.platform.dialogs, app.platform.help)) {
    app.damage.mark(app.view, RepaintMacroTexts);
  } else {
    step.cancel();
  }
}

// The personnel dialog starts the view over at the first name and day, since names may come
// and go under the selector.
void SetupPersonnelCommand(App& app) {
  // Row and day 0 are set before the dialog opens, so no position from the old list of names is
  // left when it closes.
  app.view.SelectorName = app.view.SelectorDay = 0;
  app.view.FirstVisibleName = app.view.FirstVisibleDay = 0;
  OpenPersonnelDialog(app);
  // The range is set after the dialog, when NameCount is already the new count.
  app.platform.window.setScrollRange(ScrollBar::Vertical, 0, app.ws.NameCount, false);
  app.damage.markWholeWindow(app.view);
}

}  // namespace

namespace {

// Any command, whichever button it comes from, closes the box; ShowAboutBox ignores the id it ends
// with.
class AboutEvents : public DialogEvents {
 public:
  void onInit(Dialog& d) override { d.setText(res::kAboutVersionText, ProgramVersion); }
  void onCommand(Dialog& d, int id) override { d.end(id); }
};

}  // namespace

// Reached from the Help menu and from the main window's start-up timer. The events object lives on
// the stack, which is enough because runModal returns only when the box has closed.
void ShowAboutBox(App& app) {
  AboutEvents events;
  app.platform.dialogs.runModal(res::AboutDialog(), events);
}

namespace {

// The File menu's commands; false for a command of another menu.
bool FileMenuCommand(App& app, int command) {
  switch (command) {
    case res::kCmdNew:
      NewWorksheetCommand(FileCommandsOf(app));
      return true;
    case res::kCmdOpen:
      OpenWorksheetCommand(FileCommandsOf(app));
      return true;
    case res::kCmdSave:
      SaveWorksheetCommand(FileCommandsOf(app));
      return true;
    case res::kCmdSaveAs:
      SaveWorksheetAsCommand(FileCommandsOf(app));
      return true;
    case res::kCmdViewInfo:
      ShowFileInfo(FileCommandsOf(app));
      return true;
    case res::kCmdDelete:
      DeleteWorksheetFile(FileCommandsOf(app));
      return true;
    case res::kCmdExit:
      CloseMainWindow(app);
      return true;
    case res::kCmdPublish:
      PublishCalendarsCommand(PublishDialogContext{
          app.platform.dialogs, app.platform.files, app.platform.profile,
          SettingsFilePath(app.platform.files), app.platform.clock, app.platform.http, app.ws,
          app.WorksheetFile ? app.WorksheetFile->fileName : std::string()});
      return true;
    default:
      return false;
  }
}

// The Print menu's commands; false for a command of another menu.
bool PrintMenuCommand(App& app, int command) {
  switch (command) {
    case res::kCmdPrintMasterCalendar:
    case res::kCmdPrintMasterMatrix:
    case res::kCmdPrintIndividualCalendar:
    case res::kCmdPrintIndividualList:
    case res::kCmdPrintLoadingByDay:
    case res::kCmdPrintLoadingByPerson:
      // The kind of job is the distance from the master calendar's id, which is 0 for that item
      // itself. The six ids must therefore keep the order of PrintJob's kinds: moving or inserting
      // one would print another document.
      PrintJob(PrintJobContextOf(app), command - res::kCmdPrintMasterCalendar);
      return true;
    case res::kCmdPrintHours:
      PrintJob(PrintJobContextOf(app), kPrintHours);
      return true;
    default:
      return false;
  }
}

// The Loading menu's commands; false for a command of another menu.
bool LoadingMenuCommand(App& app, int command) {
  switch (command) {
    case res::kCmdLoadingByDay:
      OpenLoadingByDay(LoadingDialogContextOf(app), app.view.SelectorDay);
      return true;
    case res::kCmdLoadingByPerson:
      OpenLoadingByPerson(LoadingDialogContextOf(app), app.view.SelectorName);
      return true;
    case res::kCmdHoursWindow:
      // The windows get the history's state number, the same number FinishEvent passes to follow
      // after each event.
      ShiftWindowsOf(app).openHours(app.history.stateNumber());
      return true;
    case res::kCmdCheckRoster:
      ShiftWindowsOf(app).openCheck(app.history.stateNumber());
      return true;
    default:
      return false;
  }
}

// The Setup menu's commands; false for a command of another menu.
bool SetupMenuCommand(App& app, int command) {
  switch (command) {
    case res::kCmdFormat:
      FormatCommand(app);
      return true;
    case res::kCmdMacroButtons:
      MacroButtonsCommand(app);
      return true;
    case res::kCmdPersonnel:
      SetupPersonnelCommand(app);
      return true;
    case res::kCmdClearWorksheet:
      // Nothing is marked when the user declines, yet the result is still true: it tells that the
      // id belongs to this menu, not that something changed.
      if (ClearWorksheet(app)) app.damage.mark(app.view, RepaintCells | RepaintSelectorOn);
      return true;
    case res::kCmdConfiguration:
      // The number of macro rows may have changed, and the layout with it, so the whole window is
      // marked instead of single parts.
      if (EditSettings(app.settings, SettingsFileOf(app), app.platform.dialogs, app.platform.help))
        app.damage.markWholeWindow(app.view);
      return true;
    case res::kCmdShiftCodes:
      // The dialog stands first in the condition so that it opens even when the Hours and Check
      // Roster windows were never made. They are told only if they exist and the edit was
      // accepted.
      if (EditShiftCodes(ShiftCodesDialogContext{app.platform.dialogs, app.platform.boxes,
                                                 app.platform.help, app.platform.profile,
                                                 SettingsFilePath(app.platform.files)}) &&
          app.shiftWindows) {
        // Shift codes live in the settings file, outside the history, so the state number alone
        // would not show this edit; the second argument sets the call apart from the plain one in
        // FinishEvent.
        app.shiftWindows->follow(app.history.stateNumber(), true);
      }
      return true;
    case res::kCmdCheckRules:
      // As with the shift codes, the dialog must come before the test for the windows, or it would
      // not open until they had been made.
      if (EditCheckRules({app.platform.dialogs, app.platform.boxes, app.platform.help,
                          app.platform.profile, SettingsFilePath(app.platform.files)}) &&
          app.shiftWindows) {
        app.shiftWindows->follow(app.history.stateNumber(), true);
      }
      return true;
    default:
      return false;
  }
}

// The Edit menu's commands; false for a command of another menu.
bool EditMenuCommand(App& app, int command) {
  switch (command) {
    case res::kCmdUndo:
      UndoCommand(app);
      return true;
    case res::kCmdRedo:
      RedoCommand(app);
      return true;
    case res::kCmdCut:
      Block(app, kBlockCut);
      return true;
    case res::kCmdCopy:
      Block(app, kBlockCopy);
      return true;
    case res::kCmdPaste:
      Block(app, kBlockPaste);
      return true;
    default:
      return false;
  }
}

// The Help menu's commands; false for a command of another menu.
bool HelpMenuCommand(App& app, int command) {
  switch (command) {
    case res::kCmdHelpContents:
      app.platform.help.open(res::kHelpContents);
      return true;
    case res::kCmdAbout:
      ShowAboutBox(app);
      return true;
    default:
      return false;
  }
}

}  // namespace

void DispatchCommand(App& app, int command) {
  // A refused command returns before the busy count is raised, so the count needs no undoing here.
  if (CommandRefused(app.ws, app.view, command)) return;
  // Many commands run a modal dialog; the windows beside the main window hear of it.
  ++app.busy;
  // The destructor lowers the count on every way out, including the return inside the loop. It is
  // a count and not a flag because in-place input raises it as well, and the two may overlap. Done
  // refers to app.busy, so the App must outlive this call even when the command destroys the
  // window.
  struct Done {
    int& busy;
    ~Done() { --busy; }
  } done{app.busy};
  using MenuCommand = bool (*)(App&, int);
  // The first function to return true ends the search. An id that no menu knows runs through all
  // six and does nothing.
  for (MenuCommand menu : {FileMenuCommand, PrintMenuCommand, LoadingMenuCommand, SetupMenuCommand,
                           EditMenuCommand, HelpMenuCommand}) {
    if (menu(app, command)) return;
  }
}

bool ClearWorksheet(App& app) {
  // The last argument makes No the default answer.
  if (!app.platform.boxes.question(res::String(res::kClearWorksheetQuestion),
                                   res::String(res::kQuestion), false)) {
    return false;
  }
  Worksheet& ws = app.ws;
  // The step opens after the question, so declining leaves the history alone, and before the first
  // row is blanked.
  EditStep step(app.history, ws, app.view);
  for (int n = 0; n < ws.NameCount; ++n) {
    // Label rows keep their text. Of three rows with a label in the middle, rows 0 and 2 are
    // blanked and row 1 stays.
    if (ws.isLabel(n)) continue;
    // One fill covers the row because its cells lie side by side, kCellLength characters for each
    // of DayCount days. Marking the damage is left to the caller.
    std::memset(ws.row(n), ' ', static_cast<size_t>(ws.DayCount) * kCellLength);
  }
  return true;
}

// Serves both the Exit command and the window's own close message.
void CloseMainWindow(App& app) {
  // A worksheet the user wanted saved is not thrown away when saving it did not happen.
  if (!AskSaveChanges(FileCommandsOf(app))) return;
  // The lock is closed only once it is settled that the window goes; after an early return the
  // worksheet stays open and still needs it.
  app.lock.close();
  app.platform.window.destroy();
}

}  // namespace dl
