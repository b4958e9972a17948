#pragma once
// The Hours and Check Roster windows: modeless windows beside the main window that show the
// hours and the roster check of the worksheet as it stands, and follow every change of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "display/damage.h"
#include "model/view.h"
#include "model/worksheet.h"
#include "platform/dialog_host.h"
#include "platform/help.h"
#include "platform/profile.h"
#include "shifts/hours.h"
#include "shifts/roster_check.h"
#include "shifts/shift_codes.h"

namespace dl {

// What the two windows work with: the worksheet they show, the view and damage list a jump to
// a finding moves the selector through, the services they open and help through, and the
// settings file their codes, rules and seen marks live in.
struct ShiftWindowsContext {
  const Worksheet& ws;
  View& view;
  Damage& damage;
  DialogHost& dialogs;
  Help& help;
  Profile& profile;
  std::string settingsPath;
  // The bare name of the worksheet's file, empty while it has none; seen marks are kept under
  // it.
  std::function<std::string()> worksheetName;
  // Paints what a jump to a finding spoiled, as the main window does at the end of its events.
  std::function<void()> finishEvent;
  // Whether a command or the in-place editor is running over the main window, so that a jump
  // would move the selector under it.
  std::function<bool()> mainWindowBusy;
};

// One line of the Hours window's table: its cells from the left, and whether it is a heading.
struct HoursLine {
  std::vector<std::string> cells;
  bool heading = false;
};
// The lines of the Hours window for hours counted on ws: a line a person (name, each week,
// total, nights, weekends), then, when there are any, an empty line, the not-counted heading
// and a line a cell (name, date, text).
void BuildHoursLines(const Worksheet& ws, const WorksheetHours& hours,
                     std::vector<HoursLine>& lines);

// The settings file's key under which a finding of the worksheet named worksheet is kept as
// seen: the worksheet, the person, the rule and the first and last dates, each part written so
// that no character of a name can break the settings line.
std::string SeenKey(const Worksheet& ws, std::string_view worksheet, const RosterFinding& f);

class HoursWindowEvents;
class CheckRosterEvents;

// The two windows, each open at most once. The shell calls follow() at the end of every event
// of the main window, so that an open window shows each change without being reopened.
class ShiftWindows {
 public:
  explicit ShiftWindows(ShiftWindowsContext context);
  ~ShiftWindows();
  ShiftWindows(const ShiftWindows&) = delete;
  ShiftWindows& operator=(const ShiftWindows&) = delete;

  // Opens the Hours window over the worksheet in state worksheetState, or brings the open one
  // up to date.
  void openHours(uint64_t worksheetState);
  // Opens the Check Roster window as openHours opens the Hours window.
  void openCheck(uint64_t worksheetState);
  // Brings the open windows up to date when the worksheet's state number differs from the one
  // they show, or when force is set (the codes or the rules changed).
  void follow(uint64_t worksheetState, bool force = false);
  bool hoursOpen() const;
  bool checkOpen() const;

 private:
  friend class HoursWindowEvents;
  friend class CheckRosterEvents;
  void readSettings();

  ShiftWindowsContext context_;
  ShiftCodeTable codes_;
  CheckRules rules_;
  uint64_t shownState_ = 0;
  std::unique_ptr<HoursWindowEvents> hoursEvents_;
  std::unique_ptr<Dialog> hours_;
  std::unique_ptr<CheckRosterEvents> checkEvents_;
  std::unique_ptr<Dialog> check_;
};

}  // namespace dl
