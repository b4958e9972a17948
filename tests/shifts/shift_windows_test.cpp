#include "shifts/shift_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/dutyloom/ids.h"
#include "shell/main_window.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

// A two-week roster from Tuesday 05-Jan-2027 driven through the main window's own events, so
// that every change ends as the window ends its events.
struct Ward {
  StartedApp s;
  MainWindowEvents events{s.app};

  explicit Ward(const std::vector<std::pair<std::string, std::vector<std::string>>>& rows) {
    SetWeekCount(s.app, 2);
    SetStartDate(s.app, "05-Jan-2027");
    s.app.ws.FieldSize = 3;
    for (const auto& [name, cells] : rows) {
      AddName(s.app, name);
      for (size_t d = 0; d < cells.size(); ++d) {
        SetCell(s.app, s.app.ws.NameCount - 1, static_cast<int>(d), cells[d]);
      }
    }
    s.app.history.reset();
    PaintMainWindow(s.app);
  }

  FakeDialog& window() {
    EXPECT_FALSE(s.fakes.dialogs.modeless.empty());
    return *s.fakes.dialogs.modeless.back();
  }

  // Clears the cell at name and day as a user does: the selector moved there, then Delete.
  void clearCell(int name, int day) {
    s.app.view.SelectorName = static_cast<int16_t>(name);
    s.app.view.SelectorDay = static_cast<int16_t>(day);
    events.onKey(Key::Delete, true, false);
    events.onKey(Key::Delete, false, false);
  }

  // The texts the Hours window paints, in the order it paints them.
  std::vector<std::string> painted() {
    FakeDialog& d = window();
    d.drawLog.ops.clear();
    d.repaintAll();
    std::vector<std::string> out;
    for (const DrawOp& op : d.drawLog.ops) {
      if (op.kind == DrawOp::Text) out.push_back(op.text);
    }
    return out;
  }

  // The painted line of a person: the texts from the name to its weekends.
  std::vector<std::string> personLine(const std::string& name) {
    std::vector<std::string> texts = painted();
    for (size_t k = 0; k < texts.size(); ++k) {
      if (texts[k] == name) {
        size_t end = std::min(texts.size(), k + 6);
        return std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(k),
                                        texts.begin() + static_cast<std::ptrdiff_t>(end));
      }
    }
    return {};
  }
};

using Lines = std::vector<std::string>;

TEST(HoursWindow, FollowsTypingUndoAndClosing) {
  Ward w({{"ADAMS", {"7A-3P", "11P-7A", "", "", "7A-3P", "7A-7P"}},
          {"BAKER", {"", "NIGHT", "9A-5:30P"}}});
  w.events.onCommand(res::kCmdHoursWindow);
  ASSERT_EQ(w.s.fakes.dialogs.modeless.size(), 1u);
  // Tuesday to Monday is week 1: 8 + 8 + 8 + 12 hours, a night, and Saturday's and Sunday's
  // shifts are the weekends.
  EXPECT_EQ(w.personLine("ADAMS"), (Lines{"ADAMS", "36", "0", "36", "1", "2"}));
  EXPECT_EQ(w.personLine("BAKER"), (Lines{"BAKER", "8.5", "0", "8.5", "0", "0"}));
  // The headings: the week numbers, then each week's first date above its column.
  FakeDialog& d = w.window();
  w.painted();
  ASSERT_EQ(d.drawLog.texts("Week 2").size(), 1u);
  ASSERT_EQ(d.drawLog.texts("12-Jan").size(), 1u);
  EXPECT_EQ(d.drawLog.texts("12-Jan")[0].rect.right, d.drawLog.texts("Week 2")[0].rect.right);
  Lines all = w.painted();
  EXPECT_NE(std::find(all.begin(), all.end(), "NIGHT"), all.end()) << "the not-counted cell";

  int paints = w.window().paints;
  w.clearCell(0, 1);  // the night goes
  EXPECT_GT(w.window().paints, paints) << "a change repaints the open window";
  EXPECT_EQ(w.personLine("ADAMS"), (Lines{"ADAMS", "28", "0", "28", "0", "2"}));

  paints = w.window().paints;
  w.events.onScroll(ScrollBar::Vertical, ScrollCode::LineDown, 0);
  w.events.onScroll(ScrollBar::Vertical, ScrollCode::EndScroll, 0);
  EXPECT_EQ(w.window().paints, paints) << "an event that changes nothing repaints nothing";

  w.events.onCommand(res::kCmdUndo);
  EXPECT_EQ(w.personLine("ADAMS"), (Lines{"ADAMS", "36", "0", "36", "1", "2"}));

  // Escape closes it; a change after that reaches no window, and the menu opens it again.
  w.window().events->onKey(w.window(), Key::Escape, true);
  EXPECT_FALSE(w.s.app.shiftWindows->hoursOpen());
  w.clearCell(0, 0);
  w.events.onCommand(res::kCmdHoursWindow);
  ASSERT_EQ(w.s.fakes.dialogs.modeless.size(), 1u) << "the closed window was released";
  EXPECT_EQ(w.personLine("ADAMS"), (Lines{"ADAMS", "28", "0", "28", "1", "2"}));
}

TEST(HoursWindow, ScrollsByKeysWithinItsLines) {
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  for (int k = 0; k < 40; ++k) rows.push_back({"P" + std::to_string(k), {"7A-3P"}});
  Ward w(rows);
  w.events.onCommand(res::kCmdHoursWindow);
  FakeDialog& d = w.window();
  d.size = {711, 174};  // room for 8 lines below the headings
  // The two headings paint 6 texts each; the first line below them starts with its name.
  auto first = [&] {
    Lines texts = w.painted();
    return texts.size() > 12 ? texts[12] : std::string();
  };
  struct Step {
    Key key;
    std::string firstName;
  };
  const Step steps[] = {{Key::Up, "P0"},   {Key::Down, "P1"},  {Key::PageDown, "P8"},
                        {Key::End, "P32"}, {Key::Down, "P32"}, {Key::PageUp, "P25"},
                        {Key::Home, "P0"}};
  for (const Step& step : steps) {
    d.events->onKey(d, step.key, true);
    EXPECT_EQ(first(), step.firstName) << "after key " << static_cast<int>(step.key);
  }
}

// Three breaches: ADAMS a night then an early shift, ADAMS a 14-hour shift, BAKER five nights.
std::vector<std::pair<std::string, std::vector<std::string>>> ThreeBreaches() {
  return {{"ADAMS", {"11P-7A", "7A-3P", "", "", "", "", "", "", "7A-9P"}},
          {"BAKER", {"11P-7A", "11P-7A", "11P-7A", "11P-7A", "11P-7A"}}};
}

TEST(CheckRosterWindow, GoesToAFindingAndFollowsItsFix) {
  Ward w(ThreeBreaches());
  w.s.app.view.FirstVisibleDay = 10;
  w.events.onCommand(res::kCmdCheckRoster);
  FakeDialog& d = w.window();
  const Lines three = {"ADAMS 05-Jan-2027 to 06-Jan-2027: rest 0:00 h, 11:00 h short of 11:00 h",
                       "ADAMS 13-Jan-2027: shift 14:00 h, 1:00 h over 13:00 h",
                       "BAKER 05-Jan-2027 to 09-Jan-2027: 5 nights in a row, 1 over 4"};
  EXPECT_EQ(d.control(res::kRosterList).items, three);
  EXPECT_EQ(d.text(res::kRosterCount), "Findings: 3, seen: 0, cells not checked: 0");

  struct Move {
    const char* how;
    int row;
    int name, day;
  };
  const Move moves[] = {{"Enter", 1, 0, 8}, {"double click", 2, 1, 0}, {"Enter", 0, 0, 0}};
  for (const Move& m : moves) {
    if (std::string(m.how) == "Enter") {
      d.choose(res::kRosterList, m.row);
      d.events->onCommand(d, res::kIdOk);
    } else {
      d.activate(res::kRosterList, m.row);
    }
    EXPECT_EQ(w.s.app.view.SelectorName, m.name) << m.how << " on row " << m.row;
    EXPECT_EQ(w.s.app.view.SelectorDay, m.day) << m.how << " on row " << m.row;
    EXPECT_GE(m.day, w.s.app.view.FirstVisibleDay) << "the grid scrolled to the cell";
    EXPECT_TRUE(w.s.app.damage.empty()) << "the move was painted";
  }

  // While a dialog or the in-place editor runs over the main window, the selector stays.
  w.s.app.busy = 1;
  d.choose(res::kRosterList, 1);
  d.events->onCommand(d, res::kIdOk);
  EXPECT_EQ(w.s.app.view.SelectorDay, 0) << "the selector moved under a running command";
  w.s.app.busy = 0;

  d.events->onCommand(d, res::kIdOk);
  w.clearCell(0, 8);  // the 14-hour shift goes
  EXPECT_EQ(d.control(res::kRosterList).items, (Lines{three[0], three[2]}));
  EXPECT_EQ(d.text(res::kRosterCount), "Findings: 2, seen: 0, cells not checked: 0");
  w.events.onCommand(res::kCmdUndo);
  EXPECT_EQ(d.control(res::kRosterList).items, three);
}

TEST(CheckRosterWindow, SeenIsKeptInTheSettingsFileAndGreysTheFinding) {
  Ward w(ThreeBreaches());
  w.events.onCommand(res::kCmdCheckRoster);
  FakeDialog* d = &w.window();
  d->choose(res::kRosterList, 2);
  d->events->onCharacter(*d, ' ');
  EXPECT_EQ(d->control(res::kRosterList).greyed, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(d->control(res::kRosterList).items.size(), 3u) << "seen findings stay listed";
  EXPECT_EQ(d->text(res::kRosterCount), "Findings: 3, seen: 1, cells not checked: 0");
  ASSERT_EQ(w.s.fakes.profile.values.size(), 1u);
  EXPECT_NE(w.s.fakes.profile.values.begin()->first.find("baker"), std::string::npos);

  // Closed and opened again, the mark is read back from the settings file.
  d->events->onCommand(*d, res::kIdCancel);
  w.events.onCommand(res::kCmdCheckRoster);
  d = &w.window();
  EXPECT_EQ(d->control(res::kRosterList).greyed, (std::vector<bool>{false, false, true}));

  // A change that moves the finding's dates makes it another finding, not seen.
  w.clearCell(1, 0);
  EXPECT_EQ(d->control(res::kRosterList).items.size(), 2u);
  w.events.onCommand(res::kCmdUndo);
  EXPECT_EQ(d->control(res::kRosterList).greyed, (std::vector<bool>{false, false, true}));

  // The space bar again clears the mark and its line.
  d->choose(res::kRosterList, 2);
  d->events->onCharacter(*d, ' ');
  EXPECT_EQ(d->control(res::kRosterList).greyed, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(w.s.fakes.profile.values.empty());
}

TEST(CheckRosterWindow, SeenKeysHoldAnyName) {
  // Two findings that differ only in a character the settings line would otherwise take apart.
  Ward w({{"A=B", {"7A-9P"}}, {"A;B", {"7A-9P"}}});
  RosterCheck check;
  CheckRoster(w.s.app.ws, {}, {}, check);
  ASSERT_EQ(check.findings.size(), 2u);
  std::string a = SeenKey(w.s.app.ws, "ward [a].dlm", check.findings[0]);
  std::string b = SeenKey(w.s.app.ws, "ward [a].dlm", check.findings[1]);
  EXPECT_NE(a, b);
  for (const std::string& key : {a, b}) {
    EXPECT_EQ(key.find_first_of("=;[] "), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace dl::test
