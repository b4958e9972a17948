// What the main window tells assistive technology after the events that change what it shows,
// heard on the window's fake channel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editing/editing_fixture.h"
#include "resources/dutyloom/ids.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Told = FakeAccessibility::Told;

// Three people by five weeks in the widest field size, a window showing all of it, the
// selector on the first cell and a listener that has heard the first tell already.
struct ToldFixture : EditingFixture {
  // The cells are set and the selector placed before anybody listens. The channel then starts to
  // listen before the window is exposed and painted, so the opening reset is told here and thrown
  // away, and each test sees just what its own events cause.
  ToldFixture() {
    shape(3, 35, 3, 3, 8);
    SetCell(app, 0, 0, "D");
    SetCell(app, 0, 1, "N");
    SetCell(app, 1, 1, "E");
    // With the automatic move off, storing a cell leaves the selector where it is, so no tell of a
    // new current cell mixes with those of the stored text.
    app.settings.SelectorAutoMove = 0;
    at(0, 0);
    channel().listens = true;
    ExposeMainWindow(app);
    PaintMainWindow(app);
    channel().told.clear();
  }
  FakeAccessibility& channel() { return fakes.window.accessible; }
  std::vector<Told>& told() { return channel().told; }
  std::vector<Told> cells() const { return fakes.window.accessible.only(Told::Cell); }
  std::vector<int> elements() const {
    std::vector<int> out;
    for (const Told& t : fakes.window.accessible.only(Told::Element)) out.push_back(t.element);
    return out;
  }
};

// The status elements are numbered on from kAccessibleStatusBoxes: the number of the name, the
// number of the day, then the edit buffer.
constexpr int kNameNumber = kAccessibleStatusBoxes;
constexpr int kDayNumber = kAccessibleStatusBoxes + 1;
constexpr int kBuffer = kAccessibleStatusBoxes + 2;

TEST(ToldToAssistiveTechnology, TheFirstTellIsAResetWithTheCurrentCell) {
  EditingFixture f;
  f.shape(3, 35, 3, 3, 8);
  f.fakes.window.accessible.listens = true;
  ExposeMainWindow(f.app);
  // The window is handed the very object the app owns, so what is read through the channel is the
  // app's own content.
  EXPECT_EQ(f.fakes.window.accessible.content, f.app.accessibleContent.get());
  PaintMainWindow(f.app);
  EXPECT_THAT(f.fakes.window.accessible.told,
              ElementsAre(Told{Told::Reset, {}, -1}, Told{Told::Current, {0, 0}, -1}));
}

TEST(ToldToAssistiveTechnology, ASelectorMoveTellsTheNewCellAndTheNumbersAndNoText) {
  ToldFixture f;
  // Down changes the row alone, so the name number is told and the day number is not. Right,
  // further on, does the reverse. The numbers shown count from 1: column 1 reads "Day No. 2".
  f.press(Key::Down);
  EXPECT_THAT(f.told(), ElementsAre(Told{Told::Selection, {}, -1}, Told{Told::Current, {1, 0}, -1},
                                    Told{Told::Element, {}, kNameNumber}));
  f.told().clear();
  f.press(Key::Right);
  EXPECT_EQ(f.channel().only(Told::Current), (std::vector<Told>{{Told::Current, {1, 1}, -1}}));
  EXPECT_THAT(f.elements(), ElementsAre(kDayNumber));
  EXPECT_THAT(f.cells(), IsEmpty());
  EXPECT_EQ(f.channel().content->element(kDayNumber).name, "Day No. 2");
}

TEST(ToldToAssistiveTechnology, AStoredCellTellsItsNewTextOnce) {
  ToldFixture f;
  f.at(1, 1);
  // This paint tells the selector's move to (1, 1), which is then cleared so that the tells of the
  // stored text stand alone. The cell held "E" until now.
  PaintMainWindow(f.app);
  f.told().clear();
  f.willType("LATE");
  HandleCharacter(f.app, 'L');
  EXPECT_THAT(f.cells(), ElementsAre(Told{Told::Cell, {1, 1}, -1}));
  EXPECT_EQ(f.channel().content->cellText(1, 1), "LATE");
  EXPECT_THAT(f.elements(), ElementsAre(kBuffer)) << "the buffer holds the typed text";
  // Typing the same text again changes nothing a listener would hear of the cell.
  f.told().clear();
  f.willType("LATE");
  HandleCharacter(f.app, 'L');
  EXPECT_THAT(f.cells(), IsEmpty());
}

TEST(ToldToAssistiveTechnology, TaggingTellsTheSelectionAndCuttingTellsEveryChangedCell) {
  ToldFixture f;
  // A block gives its first row and column, then its last row and column. Tagging to the right
  // makes it {0, 0, 0, 1}, and going down from there makes it {0, 0, 1, 1}, with one selection
  // tell for each step.
  f.press(Key::Right, false, true);
  EXPECT_EQ(f.channel().content->selection(), (AccessibleBlock{0, 0, 0, 1}));
  EXPECT_EQ(f.channel().only(Told::Selection).size(), 1u);
  f.press(Key::Down, false, true);
  EXPECT_EQ(f.channel().content->selection(), (AccessibleBlock{0, 0, 1, 1}));
  EXPECT_EQ(f.channel().only(Told::Selection).size(), 2u);
  EXPECT_THAT(f.cells(), IsEmpty()) << "tagging repaints the cells but changes none";
  HandleKey(f.app, Key::Shift, false, false);  // letting Shift go ends the tagging

  f.told().clear();
  f.press(Key::Delete);  // cuts the tagged block
  // Of the four cells of the block, (1, 0) was empty already.
  EXPECT_THAT(f.cells(), ElementsAre(Told{Told::Cell, {0, 0}, -1}, Told{Told::Cell, {0, 1}, -1},
                                     Told{Told::Cell, {1, 1}, -1}));
  EXPECT_EQ(f.channel().only(Told::Selection).size(), 1u) << "the block is gone";
  // The expected selection is made from the current cell, because a block that is gone shrinks to
  // the one cell under the selector, wherever the cut leaves it.
  AccessibleCell at = f.channel().content->current();
  EXPECT_EQ(f.channel().content->selection(),
            (AccessibleBlock{at.row, at.column, at.row, at.column}));
  EXPECT_EQ(f.channel().content->element(kAccessibleEditButtons + 2).shown, true)
      << "paste is shown once the block is in the buffer";
}

TEST(ToldToAssistiveTechnology, ANewShapeIsAResetAndTheSameShapeRepaintedTellsNothing) {
  ToldFixture f;
  // The whole window is marked for repainting both times. Just the second paint finds another
  // number of names, so it is the content that decides on a tell and not the extent of the
  // repaint.
  f.app.damage.markWholeWindow(f.app.view);
  PaintPendingDamage(f.app);
  EXPECT_THAT(f.told(), IsEmpty());

  AddName(f.app, "DAVIS");
  f.app.damage.markWholeWindow(f.app.view);
  PaintPendingDamage(f.app);
  EXPECT_THAT(f.told(), ElementsAre(Told{Told::Reset, {}, -1}, Told{Told::Current, {0, 0}, -1}));
  EXPECT_EQ(f.channel().content->rowCount(), 4);

  // A renamed person is a new row header, however the window was told to repaint.
  f.told().clear();
  // Row 3 is the name added above. The text starts one byte into its entry and fills 11 characters
  // with blanks. Writing it straight into the table skips the editing code, so the change can be
  // noticed at the repaint alone.
  std::memcpy(f.app.ws.nameEntry(3) + 1, "EVANS      ", 11);
  f.app.damage.mark(f.app.view, RepaintNamesAndCells);
  PaintPendingDamage(f.app);
  EXPECT_EQ(f.channel().only(Told::Reset).size(), 1u);
}

TEST(ToldToAssistiveTechnology, NothingIsToldWhileNobodyListensAndAListenerStartsAfresh) {
  ToldFixture f;
  // While nobody listens the selector goes to row 1 and cell (2, 2) gets a text, and neither is
  // told later on its own. The next Down leads to row 2, and the returning listener gets a reset
  // and that position, which makes up for all it missed.
  f.channel().listens = false;
  f.press(Key::Down);
  SetCell(f.app, 2, 2, "X");
  f.app.damage.mark(f.app.view, RepaintCells);
  PaintPendingDamage(f.app);
  EXPECT_THAT(f.told(), IsEmpty());

  f.channel().listens = true;
  f.press(Key::Down);
  EXPECT_THAT(f.told(), ElementsAre(Told{Told::Reset, {}, -1}, Told{Told::Current, {2, 0}, -1}));
}

TEST(ToldToAssistiveTechnology, AWindowThatShrankTellsTheSelectorItPulledBack) {
  ToldFixture f;
  f.at(2, 0);
  PaintMainWindow(f.app);
  f.told().clear();
  // The selector stands on the last of three rows. With room for two, row 2 is out of the window
  // and the selector is pulled back to row 1, which a listener must hear although no key was
  // pressed.
  f.fakes.window.size.height -= 15;  // one row fewer
  PaintMainWindow(f.app);
  EXPECT_EQ(f.channel().only(Told::Current), (std::vector<Told>{{Told::Current, {1, 0}, -1}}));
}

TEST(ToldToAssistiveTechnology, TheWindowsDestructionTakesTheContentAway) {
  FakePlatform fakes;
  App app(fakes.platform());
  MainWindowEvents events(app);
  // The window's own events have to be connected, since it is through them that destroying the
  // window reaches the app and takes the content off the channel.
  fakes.window.setEventSink(&events);
  ASSERT_EQ(StartMainWindow(app), 0);
  EXPECT_NE(fakes.window.accessible.content, nullptr);
  fakes.window.destroy();
  EXPECT_EQ(fakes.window.accessible.content, nullptr)
      << "nothing may read the worksheet once its tables are freed";
}

}  // namespace
}  // namespace dl::test
