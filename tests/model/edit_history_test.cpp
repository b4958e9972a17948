#include "model/edit_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace dl {
namespace {

// A worksheet with its tables allocated as start-up allocates them: `names` persons over
// `weeks` weeks, cell (n, d) holding "<n>.<d>".
struct Sheet {
  Sheet(int names, int weeks) {
    ws.NameList = std::make_unique<NameListTable>();
    ws.NameOffsets = std::make_unique<std::array<int16_t, 129>>();
    for (int i = 0; i <= kMaxNames; ++i) (*ws.NameOffsets)[i] = static_cast<int16_t>(13 * i);
    ws.Header = std::make_unique<HeaderBlock>();
    ws.Header->fill(' ');
    ws.Footers = std::make_unique<FooterBlock>();
    ws.Footers->fill(' ');
    ws.CellOffsets = std::make_unique<std::array<int16_t, 71>>();
    for (int d = 0; d <= kMaxDays; ++d) (*ws.CellOffsets)[d] = static_cast<int16_t>(11 * d);
    ws.DayDates = std::make_unique<DayDateTable>();
    ws.DayDates->fill('0');
    ws.DayDateOffsets = std::make_unique<std::array<int16_t, 71>>();
    for (int d = 0; d <= kMaxDays; ++d) (*ws.DayDateOffsets)[d] = static_cast<int16_t>(12 * d);
    ws.Macros = std::make_unique<MacroTable>();
    ws.Macros->fill(' ');
    for (int k = 0; k < kMacroCount; ++k) ws.MacroSlots[k] = ws.Macros->data() + 12 * k;
    ws.Rows = std::make_unique<RowTable>();
    ws.WeekCount = static_cast<int16_t>(weeks);
    ws.DayCount = static_cast<int16_t>(7 * weeks);
    for (int n = 0; n < names; ++n) addName("NAME " + std::to_string(n));
  }

  void addName(const std::string& name) {
    int n = ws.NameCount++;
    char* entry = ws.nameEntry(n);
    entry[0] = kPersonKind;
    put(entry + 1, name);
    entry[12] = ' ';
    (*ws.Rows)[n].reset(new char[static_cast<size_t>(ws.DayCount) * kCellLength]);
    for (int d = 0; d < ws.DayCount; ++d)
      setCell(n, d, std::to_string(n) + "." + std::to_string(d));
  }

  static void put(char* target, const std::string& text) {
    std::memset(target, ' ', kCellLength);
    std::memcpy(target, text.data(), std::min<size_t>(text.size(), kCellLength));
  }
  void setCell(int n, int d, const std::string& text) { put(ws.cell(n, d), text); }
  std::string cell(int n, int d) const { return std::string(ws.cell(n, d), 3); }

  // Everything the history keeps, for comparing two moments.
  std::string dump() const {
    std::string s = std::to_string(ws.NameCount) + "/" + std::to_string(ws.WeekCount) + "/" +
                    std::to_string(ws.DayCount) + "/" + std::to_string(ws.FieldSize) + "|";
    s.append(ws.NameList->data(), ws.NameList->size());
    s.append(ws.Header->data(), ws.Header->size());
    s.append(ws.Footers->data(), ws.Footers->size());
    s.append(ws.Macros->data(), ws.Macros->size());
    s.append(ws.DayDates->data(), ws.DayDates->size());
    for (int n = 0; n < kMaxNames; ++n) {
      if (n < ws.NameCount) {
        s.append(ws.row(n), static_cast<size_t>(ws.DayCount) * kCellLength);
      } else if (ws.row(n) != nullptr) {
        s += "<row past the last name>";
      }
    }
    return s;
  }

  // One change made as a user's step: the selector stands at (name, day) before it and moves
  // one day on after it, as after a typed entry.
  bool step(EditHistory& h, int name, int day, const std::string& text) {
    at(name, day);
    h.begin(ws, view);
    setCell(name, day, text);
    at(name, day + 1);
    return h.commit(ws, view);
  }

  void at(int name, int day) {
    view.SelectorName = static_cast<int16_t>(name);
    view.SelectorDay = static_cast<int16_t>(day);
    view.FirstVisibleName = static_cast<int16_t>(name / 10);
    view.FirstVisibleDay = static_cast<int16_t>(day / 7 * 7);
  }

  Worksheet ws;
  View view;
};

TEST(EditHistory, UndoAndRedoPutBackTheWorksheetAndTheSelectorWhereTheChangeWas) {
  Sheet s(6, 2);
  EditHistory h;
  EXPECT_FALSE(h.canUndo());
  EXPECT_FALSE(h.canRedo());
  std::string before = s.dump();
  EXPECT_TRUE(s.step(h, 4, 9, "NIGHT"));
  std::string after = s.dump();
  EXPECT_TRUE(h.canUndo());
  EXPECT_FALSE(h.canRedo());

  s.at(0, 0);
  EXPECT_EQ(h.undo(s.ws, s.view), HistoryResult::Done);
  EXPECT_EQ(s.dump(), before);
  // Undo goes back to the cell the change was made in.
  EXPECT_EQ(s.view.SelectorName, 4);
  EXPECT_EQ(s.view.SelectorDay, 9);
  EXPECT_EQ(s.view.FirstVisibleDay, 7);
  EXPECT_FALSE(h.canUndo());
  EXPECT_TRUE(h.canRedo());
  EXPECT_EQ(h.undo(s.ws, s.view), HistoryResult::Nothing);

  s.at(1, 1);
  EXPECT_EQ(h.redo(s.ws, s.view), HistoryResult::Done);
  EXPECT_EQ(s.dump(), after);
  // Redo leaves the selector where the change left it.
  EXPECT_EQ(s.view.SelectorName, 4);
  EXPECT_EQ(s.view.SelectorDay, 10);
  EXPECT_EQ(h.redo(s.ws, s.view), HistoryResult::Nothing);
}

// Changes of every part of the worksheet, rows coming and going and changing length included.
TEST(EditHistory, EveryPartOfTheWorksheetComesBackExactly) {
  struct Case {
    const char* what;
    std::function<void(Sheet&)> change;
  };
  const Case cases[] = {
      {"a cell", [](Sheet& s) { s.setCell(2, 3, "D"); }},
      {"a name entry",
       [](Sheet& s) {
         s.ws.nameEntry(1)[0] = kLabelKind;
         std::memset(s.ws.row(1), '~', static_cast<size_t>(s.ws.DayCount) * kCellLength);
       }},
      {"a tag mark", [](Sheet& s) { s.ws.nameEntry(0)[12] = kTagMark; }},
      {"an entry past the last name", [](Sheet& s) { Sheet::put(s.ws.nameEntry(5) + 1, "GHOST"); }},
      {"the title", [](Sheet& s) { std::memcpy(s.ws.headerField(header::kTitle), "ROTA", 4); }},
      {"a footer", [](Sheet& s) { std::memcpy(s.ws.Footers->data() + 81, "signed", 6); }},
      {"a macro", [](Sheet& s) { Sheet::put(s.ws.macro(9), "LATE"); }},
      {"the day dates", [](Sheet& s) { std::memcpy(s.ws.dayDate(3), "01-Jan-2000", 11); }},
      {"the field size", [](Sheet& s) { s.ws.FieldSize = 0; }},
      {"a name added", [](Sheet& s) { s.addName("NEW"); }},
      {"a name deleted",
       [](Sheet& s) {
         RowTable& rows = *s.ws.Rows;
         for (int i = 1; i < s.ws.NameCount - 1; ++i) rows[i] = std::move(rows[i + 1]);
         rows[s.ws.NameCount - 1].reset();
         --s.ws.NameCount;
       }},
      {"two names exchanged", [](Sheet& s) { std::swap((*s.ws.Rows)[0], (*s.ws.Rows)[3]); }},
      {"fewer weeks",
       [](Sheet& s) {
         s.ws.WeekCount = 1;
         s.ws.DayCount = 7;
         for (int n = 0; n < s.ws.NameCount; ++n) {
           std::unique_ptr<char[]> row(new char[7 * kCellLength]);
           std::memcpy(row.get(), s.ws.row(n), 7 * kCellLength);
           (*s.ws.Rows)[n] = std::move(row);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet s(4, 2);
    EditHistory h;
    std::string before = s.dump();
    h.begin(s.ws, s.view);
    c.change(s);
    ASSERT_TRUE(h.commit(s.ws, s.view));
    std::string after = s.dump();
    ASSERT_NE(after, before);
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(h.undo(s.ws, s.view), HistoryResult::Done);
      EXPECT_EQ(s.dump(), before);
      EXPECT_EQ(h.redo(s.ws, s.view), HistoryResult::Done);
      EXPECT_EQ(s.dump(), after);
    }
  }
}

TEST(EditHistory, AChangeThatChangesNothingIsNoStepAndNestedChangesAreOne) {
  Sheet s(3, 1);
  EditHistory h;
  h.begin(s.ws, s.view);
  s.setCell(1, 1, "1.1");  // what the cell held already
  EXPECT_FALSE(h.commit(s.ws, s.view));
  EXPECT_FALSE(h.canUndo());

  std::string before = s.dump();
  h.begin(s.ws, s.view);
  s.setCell(0, 0, "A");
  h.begin(s.ws, s.view);
  s.setCell(0, 1, "B");
  EXPECT_FALSE(h.commit(s.ws, s.view));
  // Nothing can be undone while a change is being made.
  EXPECT_FALSE(h.canUndo());
  EXPECT_EQ(h.undo(s.ws, s.view), HistoryResult::Nothing);
  EXPECT_TRUE(h.commit(s.ws, s.view));
  EXPECT_EQ(h.undoSteps(), 1u);
  h.undo(s.ws, s.view);
  EXPECT_EQ(s.dump(), before);
  // A commit without its begin does nothing.
  EXPECT_FALSE(h.commit(s.ws, s.view));
}

TEST(EditHistory, ANewChangeAfterUndoDropsWhatCouldBeRedone) {
  Sheet s(3, 1);
  EditHistory h;
  s.step(h, 0, 0, "A");
  s.step(h, 0, 1, "B");
  s.step(h, 0, 2, "C");
  h.undo(s.ws, s.view);
  h.undo(s.ws, s.view);
  EXPECT_EQ(h.redoSteps(), 2u);
  s.step(h, 2, 2, "X");
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undoSteps(), 2u);
  EXPECT_EQ(s.cell(0, 1), "0.1");
  EXPECT_EQ(s.cell(2, 2), "X  ");
  h.undo(s.ws, s.view);
  h.undo(s.ws, s.view);
  EXPECT_EQ(s.cell(0, 0), "0.0");
  EXPECT_EQ(s.cell(2, 2), "2.2");
}

TEST(EditHistory, TheSavedStateIsKnownAgainAfterUndoAndRedo) {
  Sheet s(3, 1);
  EditHistory h;
  EXPECT_TRUE(h.atSavedState());
  s.step(h, 0, 0, "A");
  EXPECT_FALSE(h.atSavedState());
  h.undo(s.ws, s.view);
  EXPECT_TRUE(h.atSavedState());
  h.redo(s.ws, s.view);
  EXPECT_FALSE(h.atSavedState());

  // Saved after the first change: undoing it leaves the saved state, redoing comes back.
  h.markSaved(s.ws);
  s.step(h, 0, 1, "B");
  EXPECT_FALSE(h.atSavedState());
  h.undo(s.ws, s.view);
  EXPECT_TRUE(h.atSavedState());
  h.undo(s.ws, s.view);
  EXPECT_FALSE(h.atSavedState());
  h.redo(s.ws, s.view);
  EXPECT_TRUE(h.atSavedState());

  // A change after undo can never come back to a saved state that was undone.
  h.redo(s.ws, s.view);
  h.markSaved(s.ws);
  h.undo(s.ws, s.view);
  s.step(h, 2, 2, "C");
  EXPECT_FALSE(h.atSavedState());
  h.undo(s.ws, s.view);
  EXPECT_FALSE(h.atSavedState());

  h.reset();
  EXPECT_TRUE(h.atSavedState());
  EXPECT_FALSE(h.canUndo());
  EXPECT_FALSE(h.canRedo());
}

TEST(EditHistory, SixHundredStepsKeepTheLastFiveHundred) {
  Sheet s(2, 10);
  EditHistory h;
  for (int i = 0; i < 600; ++i) s.step(h, i % 2, (i / 2) % 70, std::to_string(i));
  EXPECT_EQ(h.undoSteps(), 500u);
  int undone = 0;
  while (h.undo(s.ws, s.view) == HistoryResult::Done) ++undone;
  EXPECT_EQ(undone, 500);
  // The first hundred steps are gone: their cells keep what the steps wrote.
  EXPECT_EQ(s.cell(0, 0), "0  ");
  EXPECT_EQ(s.cell(1, 49), "99 ");
  // Step 100 and everything after it were taken back.
  EXPECT_EQ(s.cell(0, 50), "0.5");
  EXPECT_EQ(s.cell(1, 69), "1.6");
  EXPECT_EQ(h.redoSteps(), 500u);
}

TEST(EditHistory, TheOldestStepsGoWhenTheStatesOutgrowTheMemoryBound) {
  // Every step rewrites all 128 rows of 70 days, so no state shares a row with another.
  Sheet s(kMaxNames, kMaxWeeks);
  const size_t bound = 4 * 1024 * 1024;
  EditHistory h(kHistorySteps, bound);
  for (int i = 0; i < 60; ++i) {
    h.begin(s.ws, s.view);
    for (int n = 0; n < kMaxNames; ++n) s.setCell(n, 0, std::to_string(i));
    h.commit(s.ws, s.view);
    EXPECT_LE(h.bytes(), bound);
  }
  size_t kept = h.undoSteps();
  // A state of the largest worksheet takes a little over 100 KB, and the history keeps as many
  // as fit: one state more would not.
  EXPECT_GE(kept, 30u);
  EXPECT_LE(kept, 40u);
  EXPECT_GT(h.bytes() + h.bytes() / kept, bound);
  while (h.canUndo()) h.undo(s.ws, s.view);
  // Back where the oldest step kept began: after the last step that was dropped.
  std::string dropped = std::to_string(60 - kept - 1);
  dropped.resize(3, ' ');
  EXPECT_EQ(s.cell(5, 0), dropped);
}

TEST(EditHistory, UnchangedRowsAreSharedBetweenStates) {
  Sheet s(kMaxNames, kMaxWeeks);
  EditHistory h;
  s.step(h, 0, 0, "A");
  size_t one = h.bytes();
  // The first state holds the whole grid of 98,560 bytes.
  EXPECT_GT(one, 98560u);
  for (int i = 1; i <= 100; ++i) s.step(h, i % kMaxNames, i % 70, "X");
  // Each further typed cell costs its state's tables and one row, not another grid.
  EXPECT_LT((h.bytes() - one) / 100, 8000u);

  // Rows that only moved, as exchanging names moves them, are found where they went.
  size_t before = h.bytes();
  h.begin(s.ws, s.view);
  for (int n = 0; n < kMaxNames / 2; ++n)
    std::swap((*s.ws.Rows)[n], (*s.ws.Rows)[kMaxNames - 1 - n]);
  EXPECT_TRUE(h.commit(s.ws, s.view));
  EXPECT_LT(h.bytes() - before, 8000u);
  std::string after = s.dump();
  h.undo(s.ws, s.view);
  EXPECT_EQ(s.cell(0, 0), "A  ");
  h.redo(s.ws, s.view);
  EXPECT_EQ(s.dump(), after);

  h.reset();
  EXPECT_EQ(h.bytes(), 0u);
}

TEST(EditHistory, WithoutMemoryForAStateNothingIsLostAndNothingIsUndoneWrongly) {
  Sheet s(3, 1);
  EditHistory h;
  bool memory = true;
  h.memoryAvailable = [&memory] { return memory; };
  s.step(h, 0, 0, "A");
  s.step(h, 0, 1, "B");

  // Undo needs a state for redo; without it the worksheet stays as it is.
  memory = false;
  std::string now = s.dump();
  EXPECT_EQ(h.undo(s.ws, s.view), HistoryResult::OutOfMemory);
  EXPECT_EQ(s.dump(), now);
  EXPECT_EQ(h.undoSteps(), 2u);

  // A change whose state cannot be kept still happens, but no step could lead back past it.
  EXPECT_FALSE(s.step(h, 0, 2, "C"));
  EXPECT_EQ(s.cell(0, 2), "C  ");
  EXPECT_FALSE(h.canUndo());
  EXPECT_FALSE(h.atSavedState());
  memory = true;
  EXPECT_EQ(h.undo(s.ws, s.view), HistoryResult::Nothing);
  EXPECT_EQ(s.cell(0, 2), "C  ");
}

// The edit step is the one place that makes the worksheet altered: a change made, the same
// bytes written again (still the user's change), a step that backed out, a step that backed
// out after changing something, and steps nested inside one another.
TEST(EditStep, MakesTheWorksheetAlteredUnlessItBackedOutUnchanged) {
  struct Case {
    const char* what;
    std::function<void(Sheet&, EditHistory&)> act;
    bool altered;
    size_t steps;
  };
  const Case cases[] = {
      {"a changed cell",
       [](Sheet& s, EditHistory& h) {
         EditStep step(h, s.ws, s.view);
         s.setCell(0, 0, "X");
       },
       true, 1},
      {"a cell written with what it held",
       [](Sheet& s, EditHistory& h) {
         EditStep step(h, s.ws, s.view);
         s.setCell(0, 0, "0.0");
       },
       true, 0},
      {"backed out unchanged",
       [](Sheet& s, EditHistory& h) {
         EditStep step(h, s.ws, s.view);
         step.cancel();
       },
       false, 0},
      {"backed out after a change",
       [](Sheet& s, EditHistory& h) {
         EditStep step(h, s.ws, s.view);
         s.setCell(1, 1, "Y");
         step.cancel();
       },
       true, 1},
      {"an inner step inside one that backs out",
       [](Sheet& s, EditHistory& h) {
         EditStep outer(h, s.ws, s.view);
         {
           EditStep inner(h, s.ws, s.view);
           s.setCell(1, 2, "Z");
         }
         outer.cancel();
       },
       true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet s(2, 1);
    EditHistory h;
    c.act(s, h);
    EXPECT_EQ(s.ws.Altered, c.altered ? 1 : 0);
    EXPECT_EQ(h.undoSteps(), c.steps);
  }
}

// Undo and redo leave the worksheet altered exactly when it is not the state last saved, and
// saving is what clears it.
TEST(EditStep, UndoRedoAndSavingDecideAlteredByTheSavedState) {
  Sheet s(1, 1);
  EditHistory h;
  auto change = [&](int day, const std::string& text) {
    EditStep step(h, s.ws, s.view);
    s.setCell(0, day, text);
  };
  change(0, "A");
  EXPECT_EQ(s.ws.Altered, 1);
  h.markSaved(s.ws);
  EXPECT_EQ(s.ws.Altered, 0);
  change(1, "B");
  EXPECT_EQ(s.ws.Altered, 1);
  h.undo(s.ws, s.view);
  EXPECT_EQ(s.ws.Altered, 0);
  h.undo(s.ws, s.view);
  EXPECT_EQ(s.ws.Altered, 1);
  h.redo(s.ws, s.view);
  EXPECT_EQ(s.ws.Altered, 0);
}

}  // namespace
}  // namespace dl
