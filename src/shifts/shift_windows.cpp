/*
 * Runs two modeless windows over the open worksheet: a table of hours per person, and a list of
 * roster findings whose rows can be marked seen. ShiftWindows holds the shift codes and rules and
 * both windows read them from there, so readSettings has to run before a window counts or checks.
 * openHours and openCheck create a window or refresh the open one, and follow passes worksheet
 * changes on to whichever is open. Each refresh recomputes everything from the worksheet, compares
 * the result with what was shown and touches the screen only when something differs. Seen marks
 * live in the settings file under keys built from the worksheet name and the finding.
 */
#include "shifts/shift_windows.h"

#include <algorithm>
#include <cstdio>

#include "display/palette.h"
#include "editing/selector.h"
#include "model/dates.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr unsigned kCellText = kTextSingleLine | kTextVCentre | kTextNoPrefix;

// The Hours table's geometry in pixels: its left and top, the height of a line, and the width
// of each column (name, a week, total, nights, weekends).
constexpr int kTableLeft = 6;
constexpr int kTableTop = 6;
constexpr int kLineHeight = 16;
constexpr int kNameWidth = 80;
constexpr int kWeekWidth = 44;
constexpr int kTotalWidth = 52;
constexpr int kNightsWidth = 48;
constexpr int kWeekendsWidth = 60;
// The table's two heading lines: the week numbers and the weeks' first dates.
constexpr int kHeadingLines = 2;
// The not-counted lines' date column.
constexpr int kDateWidth = 90;

// The text starts one byte into the name entry and has a fixed width, so the spaces that fill it
// at the end are cut off; leading ones stay.
std::string NameText(const Worksheet& ws, int name) {
  std::string_view s(ws.nameEntry(name) + 1, kCellLength);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

std::string DateText(const Worksheet& ws, int day) {
  return std::string(ws.dayDate(day), static_cast<size_t>(kDateTextLength));
}

// A part of a seen key: letters, digits and a few safe marks stand; every other byte is
// written as %XX, so that "=", ";", "[" and spaces at either end never reach the settings line.
std::string KeyPart(std::string_view text) {
  // "%" is not among the plain marks and becomes %25, and "," becomes %2C, so two different texts
  // never give the same part and the commas SeenKey adds can only be separators. "DAY WARD" gives
  // "DAY%20WARD".
  std::string out;
  for (char ch : text) {
    // Without the unsigned type a byte such as 0x96 could turn negative and print as FFFFFF96,
    // which would not fit hex; as it is, the buffer needs exactly "%", two digits and the closing
    // zero.
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.';
    if (plain) {
      out += ch;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// Folds ASCII letters only. Every key goes through here both on entering seen_ and on being looked
// up, so marks match with letter case aside.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

void BuildHoursLines(const Worksheet& ws, const WorksheetHours& hours,
                     std::vector<HoursLine>& lines) {
  lines.clear();
  HoursLine weeks{{std::string(res::String(res::kHoursName))}, true};
  HoursLine dates{{""}, true};
  char number[16];
  for (int w = 0; w < ws.WeekCount; ++w) {
    std::snprintf(number, sizeof number, "%d", w + 1);
    std::string head(res::String(res::kHoursWeek));
    weeks.cells.push_back(head + number);
    // The day and month alone, "05-Jan" of "05-Jan-2027", to fit the narrow column. Week w starts
    // at day 7 * w, so the third week (w = 2) shows the date of day 14.
    dates.cells.push_back(std::string(ws.dayDate(7 * w), 6));
  }
  weeks.cells.emplace_back(res::String(res::kHoursTotal));
  weeks.cells.emplace_back(res::String(res::kHoursNights));
  weeks.cells.emplace_back(res::String(res::kHoursWeekends));
  // The dates line has the table's columns, the last three empty.
  dates.cells.resize(weeks.cells.size());
  lines.push_back(std::move(weeks));
  lines.push_back(std::move(dates));
  for (const PersonHours& p : hours.people) {
    HoursLine line;
    line.cells.push_back(NameText(ws, p.name));
    for (int w = 0; w < ws.WeekCount; ++w) {
      line.cells.push_back(HoursText(p.weekMinutes[static_cast<size_t>(w)]));
    }
    line.cells.push_back(HoursText(p.totalMinutes));
    line.cells.push_back(std::to_string(p.nights));
    line.cells.push_back(std::to_string(p.weekends));
    lines.push_back(std::move(line));
  }
  if (hours.notCounted.empty()) return;
  // A line without cells is a spacer: paintLine draws nothing for it, yet it takes up a row and
  // counts in the scrolling.
  lines.push_back(HoursLine{});
  lines.push_back(HoursLine{
      {std::string(res::String(res::kHoursName)), std::string(res::String(res::kHoursDate)),
       std::string(res::String(res::kHoursWindowNotCounted))},
      true});
  // These lines have three cells, while a table line has at least four, so paintLine cannot take
  // one for the other.
  for (const UncountedCell& cell : hours.notCounted) {
    lines.push_back(HoursLine{{NameText(ws, cell.name), DateText(ws, cell.day), cell.text}});
  }
}

// The figure and the limit are left out of the key, so a mark holds while the person, rule and
// dates stay the same, even if the breach grows or shrinks. Dates are used rather than day
// numbers, which mean something only within one worksheet.
std::string SeenKey(const Worksheet& ws, std::string_view worksheet, const RosterFinding& f) {
  return KeyPart(worksheet) + "," + KeyPart(NameText(ws, f.name)) + "," +
         KeyPart(CheckRuleKey(f.rule)) + "," + KeyPart(DateText(ws, f.firstDay)) + "," +
         KeyPart(DateText(ws, f.lastDay));
}

// The Hours window: the table painted on its face, scrolled a line, a page or to an end by the
// arrow, page, Home and End keys or by its scroll bar.
class HoursWindowEvents : public DialogEvents {
 public:
  explicit HoursWindowEvents(ShiftWindows& owner) : owner_(owner) {}

  // Set by close() and read by hoursOpen(); the dialog object itself lives on until the next
  // openHours or the destructor releases it.
  bool closed = false;

  void onInit(Dialog& d) override {
    d.setCaption(res::String(res::kHoursWindowTitle));
    // The lines must be counted before showRange, which takes the scroll range from their number.
    recount();
    showRange(d);
    d.setFocus(res::kHoursKeys);
  }

  // Counts again; repaints only when a shown line changed.
  void refresh(Dialog& d) {
    std::vector<HoursLine> before;
    before.swap(lines_);
    recount();
    // The sizes are compared first because std::equal is given no end for the second list and
    // would read past a shorter one.
    bool same = before.size() == lines_.size() &&
                std::equal(before.begin(), before.end(), lines_.begin(),
                           [](const HoursLine& a, const HoursLine& b) {
                             return a.cells == b.cells && a.heading == b.heading;
                           });
    if (same) return;
    // Fewer lines can leave top_ beyond the last position: with 10 rows visible, going from 30
    // body lines to 25 lowers the limit from 20 to 15.
    top_ = std::min(top_, lastTop(d));
    showRange(d);
    d.repaintAll();
  }

  void onPaint(Dialog& d) override {
    std::unique_ptr<Canvas> c = d.canvas();
    int rows = visibleRows(d);
    Size size = d.clientSize();
    FillBox(*c, {0, 0, size.width, size.height}, palette::kLightGrey);
    c->setTextColour(kBlack);
    c->setBackgroundColour(palette::kLightGrey);
    c->setBackgroundOpaque(false);
    // The two heading lines stay put; the lines below them scroll.
    for (int k = 0; k < kHeadingLines && k < static_cast<int>(lines_.size()); ++k) {
      paintLine(*c, lines_[static_cast<size_t>(k)], kTableTop + k * kLineHeight);
    }
    c->setPen(Pen{PenStyle::Solid, 1, palette::kMidGrey});
    int ruleY = kTableTop + kHeadingLines * kLineHeight;
    Line(*c, kTableLeft, ruleY, kTableLeft + tableWidth(), ruleY);
    for (int k = 0; k < rows; ++k) {
      // top_ counts from the first line below the headings, so with top_ at 5 the first scrolling
      // row is lines_[7].
      size_t index = static_cast<size_t>(kHeadingLines + top_ + k);
      if (index >= lines_.size()) break;
      paintLine(*c, lines_[index], ruleY + 2 + k * kLineHeight);
    }
  }

  void onKey(Dialog& d, Key key, bool down) override {
    // A key's release is reported here too; acting on it would scroll twice a stroke.
    if (!down) return;
    // One row less than is visible, so that the last row of a page is still in view on the next;
    // at least 1, so that paging moves even in a window one row high.
    int page = std::max(1, visibleRows(d) - 1);
    switch (key) {
      case Key::Up:
        scrollTo(d, top_ - 1);
        break;
      case Key::Down:
        scrollTo(d, top_ + 1);
        break;
      case Key::PageUp:
        scrollTo(d, top_ - page);
        break;
      case Key::PageDown:
        scrollTo(d, top_ + page);
        break;
      case Key::Home:
        scrollTo(d, 0);
        break;
      case Key::End:
        scrollTo(d, lastTop(d));
        break;
      case Key::Escape:
        close(d);
        break;
      default:
        break;
    }
  }

  void onScroll(Dialog& d, int id, ScrollCode code, int position) override {
    if (id != res::kHoursBar) return;
    int page = std::max(1, visibleRows(d) - 1);
    switch (code) {
      case ScrollCode::LineUp:
        scrollTo(d, top_ - 1);
        break;
      case ScrollCode::LineDown:
        scrollTo(d, top_ + 1);
        break;
      case ScrollCode::PageUp:
        scrollTo(d, top_ - page);
        break;
      case ScrollCode::PageDown:
        scrollTo(d, top_ + page);
        break;
      case ScrollCode::ThumbPosition:
      case ScrollCode::ThumbTrack:
        // The bar's range is 0 to lastTop, the same scale as top_, so its position needs no
        // conversion.
        scrollTo(d, position);
        break;
      case ScrollCode::Top:
        scrollTo(d, 0);
        break;
      case ScrollCode::Bottom:
        scrollTo(d, lastTop(d));
        break;
      default:
        break;
    }
  }

  void onCommand(Dialog& d, int id) override {
    if (id == res::kIdCancel) close(d);
  }

  int top() const { return top_; }
  const std::vector<HoursLine>& lines() const { return lines_; }

 private:
  // Uses the codes ShiftWindows read last and does not read the settings file itself; a changed
  // code shows only after readSettings.
  void recount() {
    const Worksheet& ws = owner_.context_.ws;
    ComputeHours(ws, owner_.codes_, hours_);
    BuildHoursLines(ws, hours_, lines_);
  }

  // The sum of the column widths paintLine steps through: for four weeks 80 + 4 * 44 + 52 + 48 +
  // 60 = 416 pixels.
  int tableWidth() const {
    return kNameWidth + owner_.context_.ws.WeekCount * kWeekWidth + kTotalWidth + kNightsWidth +
           kWeekendsWidth;
  }

  void paintLine(Canvas& c, const HoursLine& line, int top) {
    int bottom = top + kLineHeight - 1;
    if (line.cells.empty()) return;
    int weeks = owner_.context_.ws.WeekCount;
    bool table = line.cells.size() == static_cast<size_t>(weeks) + 4;
    int x = kTableLeft;
    if (!table) {
      // A not-counted line or its heading: the name, the date, then the text to the right edge.
      int right[] = {x + kNameWidth, x + kNameWidth + kDateWidth, x + tableWidth()};
      // Bounded by the three right edges above, whatever number of cells the line has.
      for (size_t k = 0; k < line.cells.size() && k < 3; ++k) {
        c.drawText({x, top, right[k] - 4, bottom}, line.cells[k], kCellText | kTextLeft);
        x = right[k];
      }
      return;
    }
    for (size_t k = 0; k < line.cells.size(); ++k) {
      // The last three columns are found from the end of the line. With four weeks there are 8
      // cells: 1 to 4 are weeks, 5 the total, 6 the nights and 7 the weekends.
      int width = k == 0                            ? kNameWidth
                  : k <= static_cast<size_t>(weeks) ? kWeekWidth
                  : k == line.cells.size() - 3      ? kTotalWidth
                  : k == line.cells.size() - 2      ? kNightsWidth
                                                    : kWeekendsWidth;
      unsigned align = k == 0 ? kTextLeft : kTextRight;
      c.drawText({x, top, x + width - 4, bottom}, line.cells[k], kCellText | align);
      x += width;
    }
  }

  int visibleRows(Dialog& d) const {
    // Takes off the top margin, the headings and 8 pixels that cover the gap under the rule and
    // some room at the bottom. A client height of 300 leaves 254, which is 15 whole rows.
    int height = d.clientSize().height - kTableTop - kHeadingLines * kLineHeight - 8;
    return std::max(1, height / kLineHeight);
  }

  int bodyLines() const { return std::max(0, static_cast<int>(lines_.size()) - kHeadingLines); }

  // The largest top_ that still fills the window: 20 body lines with 15 visible give 5, and 0
  // means everything fits.
  int lastTop(Dialog& d) const { return std::max(0, bodyLines() - visibleRows(d)); }

  void showRange(Dialog& d) {
    d.setScrollRange(res::kHoursBar, 0, lastTop(d));
    d.setScrollPosition(res::kHoursBar, top_);
  }

  // Keys and scroll bar both end here, so callers may pass any position; one clamped to where the
  // table already stands repaints nothing.
  void scrollTo(Dialog& d, int top) {
    int next = std::clamp(top, 0, lastTop(d));
    if (next == top_) return;
    top_ = next;
    d.setScrollPosition(res::kHoursBar, top_);
    d.repaintAll();
  }

  void close(Dialog& d) {
    closed = true;
    d.end(0);
  }

  ShiftWindows& owner_;
  WorksheetHours hours_;
  std::vector<HoursLine> lines_;
  int top_ = 0;
};

// The Check Roster window: the findings, then the cells not checked, in a list; Enter, a
// double click or Go To moves the selector to a row's first cell, and the space bar or Seen
// marks a finding seen or clears the mark.
class CheckRosterEvents : public DialogEvents {
 public:
  explicit CheckRosterEvents(ShiftWindows& owner) : owner_(owner) {}

  // Set on Cancel and read by checkOpen(), as in the Hours window.
  bool closed = false;

  void onInit(Dialog& d) override {
    d.setCaption(res::String(res::kRosterWindowTitle));
    // Must come before recheck, which looks each finding up in seen_ under the name in worksheet_.
    readSeen();
    recheck();
    show(d);
    d.setFocus(res::kRosterList);
    if (!rows_.empty()) d.setListSelection(res::kRosterList, 0);
  }

  // Checks again; the list is set anew only when a row's text or mark changed, and the row
  // selected stays selected where it still stands.
  void refresh(Dialog& d) {
    std::string name = owner_.context_.worksheetName();
    // The worksheet's name is part of every key, so a new name needs its marks read again. Under
    // the same name the file is not read, as toggleSeen keeps seen_ in step with it.
    if (name != worksheet_) readSeen();
    std::vector<std::string> before = texts_;
    std::vector<bool> greyBefore = grey_;
    recheck();
    if (before == texts_ && greyBefore == grey_) return;
    int selected = d.listSelection(res::kRosterList);
    std::string selectedText =
        selected >= 0 && static_cast<size_t>(selected) < before.size() ? before[selected] : "";
    show(d);
    auto at = std::find(texts_.begin(), texts_.end(), selectedText);
    // The row is found again by its text. If it is gone, the row now at its place is taken, or the
    // last one: index 4 in a list cut to 3 rows becomes 2, and an empty list gives -1, no
    // selection.
    int again = at != texts_.end() ? static_cast<int>(at - texts_.begin())
                                   : std::min(selected, static_cast<int>(texts_.size()) - 1);
    d.setListSelection(res::kRosterList, again);
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      // Go To and Enter arrive as OK, but the window stays open so that the planner can step
      // through the findings.
      case res::kIdOk:
        goTo(d);
        break;
      case res::kRosterSeen:
        toggleSeen(d);
        break;
      case res::kIdCancel:
        closed = true;
        d.end(0);
        break;
      case res::kRosterHelp:
        owner_.context_.help.open(res::kHelpCheckRules);
        break;
      default:
        break;
    }
  }

  void onListActivate(Dialog& d, int id) override {
    if (id == res::kRosterList) goTo(d);
  }

  void onCharacter(Dialog& d, int code) override {
    if (code == ' ') toggleSeen(d);
  }

  const RosterCheck& check() const { return check_; }

 private:
  // One entry for each list row, kept in step with texts_ and grey_: the same index means the same
  // row in all three.
  struct Row {
    int name;
    int day;
    // The finding's index, -1 for a cell not checked.
    int finding;
  };

  void readSeen() {
    ShiftWindowsContext& c = owner_.context_;
    worksheet_ = c.worksheetName();
    seen_.clear();
    for (const std::string& line :
         c.profile.readSection(c.settingsPath, res::String(res::kRosterSeenSection))) {
      size_t eq = line.find('=');
      // The key alone makes the mark; its value is not looked at. Marks of other worksheets are
      // loaded as well and match nothing here, their keys starting with another name.
      if (eq != std::string::npos) seen_.insert(Lower(line.substr(0, eq)));
    }
  }

  bool isSeen(const RosterFinding& f) const {
    return seen_.count(Lower(SeenKey(owner_.context_.ws, worksheet_, f))) != 0;
  }

  void recheck() {
    const Worksheet& ws = owner_.context_.ws;
    // check_ is filled anew, which makes every old finding index stale, so rows_, texts_ and grey_
    // are rebuilt along with it.
    CheckRoster(ws, owner_.codes_, owner_.rules_, check_);
    rows_.clear();
    texts_.clear();
    grey_.clear();
    seenCount_ = 0;
    for (size_t k = 0; k < check_.findings.size(); ++k) {
      const RosterFinding& f = check_.findings[k];
      rows_.push_back({f.name, f.firstDay, static_cast<int>(k)});
      texts_.push_back(FindingText(ws, f));
      bool seen = isSeen(f);
      grey_.push_back(seen);
      seenCount_ += seen ? 1 : 0;
    }
    for (const UncountedCell& cell : check_.notChecked) {
      rows_.push_back({cell.name, cell.day, -1});
      texts_.push_back(NotCheckedText(ws, cell));
      // A cell not checked cannot be marked seen, so its row is never grey and toggleSeen passes
      // it over by its -1.
      grey_.push_back(false);
    }
  }

  // Refills the whole list, so callers set the selection again afterwards.
  void show(Dialog& d) {
    int findings = static_cast<int>(check_.findings.size());
    int notChecked = static_cast<int>(check_.notChecked.size());
    d.setText(res::kRosterCount, findings == 0 && notChecked == 0
                                     ? std::string(res::String(res::kRosterFindingsNone))
                                     : res::FormatNumbers(res::String(res::kRosterFindingsCount),
                                                          {findings, seenCount_, notChecked}));
    d.setListItems(res::kRosterList, texts_);
    for (size_t k = 0; k < grey_.size(); ++k) {
      if (grey_[k]) d.setListRowGreyed(res::kRosterList, static_cast<int>(k), true);
    }
  }

  // Moves the selector to the selected row's first cell, the view following as a key move
  // makes it, and paints the main window.
  void goTo(Dialog& d) {
    int selected = d.listSelection(res::kRosterList);
    if (selected < 0 || static_cast<size_t>(selected) >= rows_.size()) return;
    ShiftWindowsContext& c = owner_.context_;
    // The selector stays where it is while cells are being tagged, a block is tagged or the main
    // window is busy.
    if (c.view.Tagging || c.view.BlockTagged || c.mainWindowBusy()) return;
    const Row& row = rows_[static_cast<size_t>(selected)];
    // The rows date from the last check, and the worksheet may have lost names or days since.
    if (row.name >= c.ws.NameCount || row.day >= c.ws.DayCount) return;
    MoveSelector(c.ws, c.view, c.damage, MoveCommand::ToName, row.name);
    MoveSelector(c.ws, c.view, c.damage, MoveCommand::ToDay, row.day);
    // Called once after both moves, so that the main window is not painted between them.
    c.finishEvent();
  }

  void toggleSeen(Dialog& d) {
    int selected = d.listSelection(res::kRosterList);
    if (selected < 0 || static_cast<size_t>(selected) >= rows_.size()) return;
    int finding = rows_[static_cast<size_t>(selected)].finding;
    if (finding < 0) return;
    ShiftWindowsContext& c = owner_.context_;
    const RosterFinding& f = check_.findings[static_cast<size_t>(finding)];
    std::string key = SeenKey(c.ws, worksheet_, f);
    std::string_view section = res::String(res::kRosterSeenSection);
    bool seen = isSeen(f);
    // The file is changed first and the marks in memory only when that worked, so the list does
    // not show a mark the file failed to take.
    bool written = seen ? c.profile.removeKey(c.settingsPath, section, key)
                        : c.profile.writeString(c.settingsPath, section, key, "1");
    if (!written) return;
    if (seen) {
      seen_.erase(Lower(key));
    } else {
      seen_.insert(Lower(key));
    }
    // The row's mark and the count are adjusted in place; a mark does not alter the findings, so
    // no new check is needed.
    grey_[static_cast<size_t>(selected)] = !seen;
    seenCount_ += seen ? -1 : 1;
    show(d);
    d.setListSelection(res::kRosterList, selected);
  }

  ShiftWindows& owner_;
  RosterCheck check_;
  std::vector<Row> rows_;
  std::vector<std::string> texts_;
  std::vector<bool> grey_;
  int seenCount_ = 0;
  // The name seen_ was read for, which may lag behind the worksheet's present name until the next
  // refresh.
  std::string worksheet_;
  // Whole keys as SeenKey builds them, in lower case.
  std::set<std::string> seen_;
};

ShiftWindows::ShiftWindows(ShiftWindowsContext context) : context_(std::move(context)) {}

ShiftWindows::~ShiftWindows() {
  // The dialogs go before the events they report to.
  hours_.reset();
  check_.reset();
}

void ShiftWindows::readSettings() {
  codes_ = ReadShiftCodes(context_.profile, context_.settingsPath);
  // Only the rules are kept; a line that did not read leaves its rule at the default.
  rules_ = ReadCheckRules(context_.profile, context_.settingsPath).rules;
}

bool ShiftWindows::hoursOpen() const {
  // The events are looked at only when a dialog exists, so this holds before the first opening
  // too.
  return hours_ && !hoursEvents_->closed;
}

bool ShiftWindows::checkOpen() const {
  return check_ && !checkEvents_->closed;
}

void ShiftWindows::openHours(uint64_t worksheetState) {
  // Records the state and brings windows already open up to it. The settings are read after that
  // in any case, since follow reads them only when forced.
  follow(worksheetState);
  readSettings();
  if (hoursOpen()) {
    hoursEvents_->refresh(*hours_);
    return;
  }
  // A window closed by the user is only hidden; it is released here, outside its own events.
  hours_.reset();
  // The old dialog has to be gone before its events are replaced, or it would report to a
  // destroyed object. The new events start at the top of the table.
  hoursEvents_ = std::make_unique<HoursWindowEvents>(*this);
  hours_ = context_.dialogs.openModeless(res::HoursWindow(), *hoursEvents_);
}

void ShiftWindows::openCheck(uint64_t worksheetState) {
  follow(worksheetState);
  readSettings();
  if (checkOpen()) {
    checkEvents_->refresh(*check_);
    return;
  }
  check_.reset();
  checkEvents_ = std::make_unique<CheckRosterEvents>(*this);
  check_ = context_.dialogs.openModeless(res::CheckRosterWindow(), *checkEvents_);
}

// Cheap to call often: an unchanged state returns at once. After state 7 was shown, follow(7) does
// nothing and follow(8) refreshes the open windows; force is for changed settings, which leave the
// state number as it was.
void ShiftWindows::follow(uint64_t worksheetState, bool force) {
  if (!force && worksheetState == shownState_) return;
  shownState_ = worksheetState;
  // With no window open only the state is recorded; nothing is lost, since opening one reads the
  // settings and counts afresh.
  if (!hoursOpen() && !checkOpen()) return;
  if (force) readSettings();
  if (hoursOpen()) hoursEvents_->refresh(*hours_);
  if (checkOpen()) checkEvents_->refresh(*check_);
}

}  // namespace dl
