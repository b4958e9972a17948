/*
 * Runs the menu's commands over an EditingFixture and checks which are refused, what the others
 * change and what they repaint. CommandRefused is asked on its own for the rules, which depend on
 * the number of names and on a tagged block; RunCommand then shows that a refused command stops
 * before it asks the user anything. Answers for boxes, dialogs and the file chooser are queued
 * before the command that uses them; a question with none queued is answered No. The last test
 * follows the caption, which depends on the worksheet's file name and on whether it has one.
 */
#include "shell/commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/window_title.h"
#include "editing/editing_fixture.h"
#include "resources/dutyloom/ids.h"
#include "shell/settings.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Commands, WhichAreRefusedWhileABlockIsTagged) {
  EditingFixture f;
  f.shape(3, 35, 5, 5, 5);
  f.app.view.BlockTagged = 1;
  // The commands that would replace or reshape the worksheet, print it or undo work in it, and so
  // may not run under a tagged block. A command in the ranges below that is missing from this set
  // is expected to be allowed, so a new one that must be refused has to be added here.
  const std::set<int> refused = {res::kCmdNew,
                                 res::kCmdOpen,
                                 res::kCmdPrintMasterCalendar,
                                 res::kCmdPrintMasterMatrix,
                                 res::kCmdPrintIndividualCalendar,
                                 res::kCmdPrintIndividualList,
                                 res::kCmdPrintLoadingByDay,
                                 res::kCmdPrintLoadingByPerson,
                                 res::kCmdClearWorksheet,
                                 res::kCmdFormat,
                                 res::kCmdPersonnel,
                                 res::kCmdMacroButtons,
                                 res::kCmdUndo,
                                 res::kCmdRedo,
                                 res::kCmdPrintHours};
  std::vector<int> commands;
  // The command numbers lie in two ranges. Each is walked number by number and not from a list, so
  // that a command added inside a range is checked without a change to the loops.
  for (int command = res::kCmdNew; command <= res::kCmdAbout; ++command)
    commands.push_back(command);
  for (int command = res::kCmdUndo; command <= res::kCmdShiftCodes; ++command) {
    commands.push_back(command);
  }
  for (int command : commands) {
    SCOPED_TRACE(command);
    EXPECT_EQ(CommandRefused(f.app.ws, f.app.view, command), refused.count(command) != 0);
  }
  // The worksheet has five names, so with the tag gone neither reason for a refusal is left and
  // every number must pass.
  f.app.view.BlockTagged = 0;
  for (int command : commands) {
    EXPECT_FALSE(CommandRefused(f.app.ws, f.app.view, command)) << command;
  }
}

TEST(Commands, ShiftCodesOpensItsDialogOverTheSettingsFile) {
  EditingFixture f;
  // The code is stored before the command runs, as the dialog fills its list when it opens. The
  // key "N" is listed as "n", and the 30 after the comma as the minutes of the break.
  f.fakes.profile.writeString(SettingsFilePath(f.app.platform.files), "Shift codes", "N",
                              "23:00-07:00,30");
  std::vector<std::string> rows;
  f.fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    // The rows are copied out while the dialog is open, to be checked once the command has
    // returned.
    rows = d.control(res::kCodesList).items;
    d.click(res::kIdCancel);
  });
  DispatchCommand(f.app, res::kCmdShiftCodes);
  EXPECT_THAT(f.fakes.dialogs.shown, ElementsAre("shift_codes_dialog"));
  EXPECT_THAT(rows, ElementsAre("n: 23:00-07:00, 30 min break"));
}

TEST(Commands, LoadingIsRefusedOnlyWithoutNames) {
  EditingFixture f;
  // The third number is the count of names. With none there is nobody to count, so both loading
  // dialogs are refused, while the command that prints the loading by day is not.
  f.shape(3, 35, 0, 5, 5);
  EXPECT_TRUE(CommandRefused(f.app.ws, f.app.view, res::kCmdLoadingByDay));
  EXPECT_TRUE(CommandRefused(f.app.ws, f.app.view, res::kCmdLoadingByPerson));
  EXPECT_FALSE(CommandRefused(f.app.ws, f.app.view, res::kCmdPrintLoadingByDay));
  f.shape(3, 35, 1, 5, 5);
  // One name is enough, and these two commands go ahead even with a block tagged, since they are
  // not among those the tag holds back.
  f.app.view.BlockTagged = 1;
  EXPECT_FALSE(CommandRefused(f.app.ws, f.app.view, res::kCmdLoadingByDay));
  EXPECT_FALSE(CommandRefused(f.app.ws, f.app.view, res::kCmdLoadingByPerson));
}

TEST(Commands, ClearWorksheetOnYesBlanksPersonRowsOnly) {
  EditingFixture f;
  // The last argument makes row 1 a heading, whose cells are filled with '~'. Clearing has to
  // leave that filling alone and blank rows 0 and 2, the two persons.
  f.shape(3, 35, 3, 5, 5, {1});
  for (int d = 0; d < 35; ++d) {
    std::memcpy(f.app.ws.cell(0, d), "EARLY      ", 11);
    std::memcpy(f.app.ws.cell(2, d), "LATE       ", 11);
  }
  // The edit buffer is no part of the worksheet's cells, so what was copied before must still be
  // there to paste after the clearing.
  std::memcpy(f.app.ws.EditBuffer.data(), "KEEP       ", 11);
  f.fakes.boxes.answers.push_back(true);
  RunCommand(f.app, res::kCmdClearWorksheet);
  ASSERT_EQ(f.fakes.boxes.questions.size(), 1u);
  EXPECT_EQ(f.fakes.boxes.questions[0].text, "Are you sure you want to clear work sheet");
  EXPECT_EQ(f.fakes.boxes.questions[0].caption, "Question");
  // No is the default button, so that pressing Enter without reading does not clear the worksheet.
  EXPECT_FALSE(f.fakes.boxes.questions[0].yesIsDefault);
  // A row is one run of 35 days by 11 characters, 385 in all, compared whole so that a single day
  // left over would show.
  EXPECT_EQ(std::string(f.app.ws.row(0), 35 * 11), std::string(35 * 11, ' '));
  EXPECT_EQ(std::string(f.app.ws.row(1), 35 * 11), std::string(35 * 11, '~'));
  EXPECT_EQ(std::string(f.app.ws.row(2), 35 * 11), std::string(35 * 11, ' '));
  EXPECT_EQ(f.buffer(), "KEEP       ");
  EXPECT_EQ(f.app.ws.Altered, 1);
  EXPECT_THAT(f.masks, ElementsAre(RepaintCells | RepaintSelectorOn));
}

TEST(Commands, ClearWorksheetOnNoChangesNothing) {
  EditingFixture f;
  f.shape(3, 35, 1, 5, 5);
  std::memcpy(f.app.ws.cell(0, 4), "EARLY      ", 11);
  RunCommand(f.app, res::kCmdClearWorksheet);  // the fake answers No
  EXPECT_EQ(f.fakes.boxes.questions.size(), 1u);
  EXPECT_EQ(f.cell(0, 4), "EARLY      ");
  // A worksheet marked as altered would later cause an offer to save, so a declined clearing must
  // not mark it, nor ask for a repaint.
  EXPECT_EQ(f.app.ws.Altered, 0);
  EXPECT_THAT(f.masks, IsEmpty());
}

TEST(Commands, WithABlockTaggedClearWorksheetAsksNothing) {
  EditingFixture f;
  f.shape(3, 35, 1, 5, 5);
  f.app.view.BlockTagged = 1;
  // A Yes is ready, so a question put by mistake would really clear the sheet. The refusal has to
  // come before the question.
  f.fakes.boxes.answers.push_back(true);
  RunCommand(f.app, res::kCmdClearWorksheet);
  EXPECT_THAT(f.fakes.boxes.questions, IsEmpty());
}

TEST(Commands, WithABlockTaggedConfigurationHelpAndAboutStillWork) {
  EditingFixture f;
  f.shape(3, 35, 1, 5, 5);
  f.app.view.BlockTagged = 1;
  // No answer is queued for the two dialogs. It is enough here that they open and that the help is
  // asked for its contents page.
  RunCommand(f.app, res::kCmdConfiguration);
  RunCommand(f.app, res::kCmdHelpContents);
  RunCommand(f.app, res::kCmdAbout);
  EXPECT_THAT(f.fakes.dialogs.shown, ElementsAre("qd_cfg_dialog", "about_dialog"));
  EXPECT_THAT(f.fakes.help.opened, ElementsAre(res::kHelpContents));
}

// The refusal reaches the real commands: with a block tagged, New and Open ask for nothing and
// keep the worksheet, while the file commands that only read or write it go ahead.
TEST(Commands, WithABlockTaggedFileCommandsThatKeepTheWorksheetStillWork) {
  EditingFixture f;
  f.shape(3, 35, 2, 5, 5);
  f.app.view.BlockTagged = 1;
  // An altered worksheet is what makes New and Open offer to save first. With the mark set, the
  // lack of a question shows that the refusal comes before that offer.
  f.app.ws.Altered = 1;
  RunCommand(f.app, res::kCmdNew);
  RunCommand(f.app, res::kCmdOpen);
  EXPECT_THAT(f.fakes.chooser.asked, IsEmpty());
  EXPECT_TRUE(f.fakes.boxes.questions.empty()) << "no offer to save before a refused command";
  EXPECT_EQ(f.app.ws.NameCount, 2);

  for (int command : {res::kCmdSave, res::kCmdSaveAs, res::kCmdViewInfo, res::kCmdDelete}) {
    SCOPED_TRACE(command);
    // The chooser's record grows over the loop, so each command is measured against the count just
    // before it.
    size_t before = f.fakes.chooser.asked.size();
    // An empty answer is a cancelled file dialog, so the four commands get as far as choosing a
    // file and then leave the files and the worksheet as they were.
    f.fakes.chooser.answers.push_back(std::nullopt);
    RunCommand(f.app, command);
    EXPECT_EQ(f.fakes.chooser.asked.size(), before + 1) << "the file dialog opens";
  }
  RunCommand(f.app, res::kCmdLoadingByDay);
  EXPECT_THAT(f.fakes.dialogs.shown, ElementsAre("loading_dialog"));
  // Neither the cancelled file commands nor the loading dialog may drop the tag, or the user would
  // lose the block while merely looking something up.
  EXPECT_EQ(f.app.view.BlockTagged, 1);
  EXPECT_EQ(f.app.ws.NameCount, 2);
}

TEST(Commands, ConfigurationRepaintsEverythingOnlyAfterOk) {
  EditingFixture f;
  f.shape(3, 35, 1, 5, 5);
  RunCommand(f.app, res::kCmdConfiguration);  // cancelled
  EXPECT_EQ(f.fakes.window.fullRepaints, 0);
  // This run ends with OK, which may have changed settings that show all over the window, so the
  // whole of it is repainted once. The cancelled run before it must leave the count at 0.
  f.fakes.dialogs.expect([](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    e.onCommand(d, res::kIdOk);
  });
  RunCommand(f.app, res::kCmdConfiguration);
  EXPECT_EQ(f.fakes.window.fullRepaints, 1);
}

TEST(WindowTitle, ShowsTheBareFileNameInLowerCase) {
  EditingFixture f;
  UpdateWindowTitle(f.app, true);
  EXPECT_EQ(f.fakes.window.caption, "DUTYLOOM > untitled.qd_");

  // The path loses its directories and is put in lower case, so that "JUNE.QD_" at its end becomes
  // "june.qd_" in the caption.
  f.app.WorksheetFile->setFileName("/home/ann/PLANS/JUNE.QD_");
  f.app.ws.HasFileName = 1;
  // With false the caption on the window stays as it was, although BuildWindowTitle gives the new
  // text already.
  UpdateWindowTitle(f.app, false);
  EXPECT_EQ(f.fakes.window.caption, "DUTYLOOM > untitled.qd_");  // built, not shown
  EXPECT_EQ(BuildWindowTitle(f.app), "DUTYLOOM > june.qd_");
  UpdateWindowTitle(f.app, true);
  EXPECT_EQ(f.fakes.window.caption, "DUTYLOOM > june.qd_");

  // A name without any directory must come out whole, there being no slash to cut at.
  f.app.WorksheetFile->setFileName("JUNE.QD_");
  UpdateWindowTitle(f.app, true);
  EXPECT_EQ(f.fakes.window.caption, "DUTYLOOM > june.qd_");

  // The flag decides and not the stored name: the file object still holds "JUNE.QD_", yet the
  // caption goes back to untitled.
  f.app.ws.HasFileName = 0;
  UpdateWindowTitle(f.app, true);
  EXPECT_EQ(f.fakes.window.caption, "DUTYLOOM > untitled.qd_");
}

}  // namespace
}  // namespace dl::test
