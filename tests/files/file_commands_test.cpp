/*
 * Runs the file commands against fakes for the disk, the message boxes, the file chooser and the
 * window, and checks what is left on each. Most tests shape a worksheet, queue the answers that
 * the user will give, send a command through DispatchCommand and then read the worksheet flags and
 * the fakes' records. The order matters, since answers are used up one by one: a question with no
 * answer left counts as No, and a file dialog with none left counts as cancelled. Later fixtures
 * build on the first one for start directories and for the information dialog.
 */
#include "files/file_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/files_fixture.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/settings.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct FileCommandsTest : FilesFixture {
  // A worksheet of two names that was loaded from /plans/JUNE.QD_ and then changed.
  void namedAndAltered() {
    // The file is saved before the cell is changed, so disk and memory differ by the Z, and a test
    // can tell from it whether a save took place. A failed ASSERT here leaves this helper but not
    // the test that called it.
    shape(2, 1);
    ASSERT_TRUE(saveTo("/plans/JUNE.QD_"));
    app.ws.cell(1, 1)[0] = 'Z';
    app.ws.Altered = 1;
  }
  std::string saveQuestion() const { return std::string(res::String(res::kWorksheetAltered)); }
};

TEST_F(FileCommandsTest, AnUnalteredWorksheetIsNotOffered) {
  shape(1, 1);
  // The flag alone decides: with it at 0 the function returns true at once, and the caller may go
  // on.
  app.ws.Altered = 0;
  EXPECT_TRUE(AskSaveChanges(FileCommandsOf(app)));
  EXPECT_THAT(fakes.boxes.questions, IsEmpty());
}

// True means that the command may go on, not that anything was saved. No leaves Altered at 1, so
// whoever replaces the worksheet afterwards has to reset it.
TEST_F(FileCommandsTest, NoDiscardsTheChangesWithoutSaving) {
  namedAndAltered();
  std::string before = fakes.files.contents("/plans/JUNE.QD_");
  EXPECT_TRUE(AskSaveChanges(FileCommandsOf(app)));
  ASSERT_EQ(fakes.boxes.questions.size(), 1u);
  EXPECT_EQ(fakes.boxes.questions[0].text, saveQuestion());
  EXPECT_EQ(fakes.boxes.questions[0].caption, "Question");
  EXPECT_TRUE(fakes.boxes.questions[0].yesIsDefault);
  EXPECT_EQ(app.ws.Altered, 1);
  EXPECT_EQ(fakes.files.contents("/plans/JUNE.QD_"), before);
}

TEST_F(FileCommandsTest, YesSavesANamedWorksheet) {
  namedAndAltered();
  fakes.boxes.answers = {true};
  EXPECT_TRUE(AskSaveChanges(FileCommandsOf(app)));
  EXPECT_EQ(app.ws.Altered, 0);
  // The saved image has the Z in the place of cell(1, 1), so the file was written from the changed
  // worksheet.
  EXPECT_EQ(fakes.files.contents("/plans/JUNE.QD_")[410 + 26 + 77 + 11], 'Z');
}

TEST_F(FileCommandsTest, YesOnAnUntitledWorksheetAsksForAName) {
  shape(1, 1);
  app.ws.Altered = 1;
  // One Yes for each of the two calls below. The chooser has no answer for the first call, which
  // is how its dialog gets cancelled.
  fakes.boxes.answers = {true, true};
  EXPECT_FALSE(AskSaveChanges(FileCommandsOf(app)));  // the dialog was cancelled
  EXPECT_EQ(app.ws.Altered, 1);
  EXPECT_EQ(app.ws.HasFileName, 0);
  ASSERT_EQ(fakes.chooser.asked.size(), 1u);
  const FileChooserRequest& r = fakes.chooser.asked[0].request;
  EXPECT_TRUE(fakes.chooser.asked[0].save);
  EXPECT_EQ(r.title, "Save Work Sheet As");
  EXPECT_EQ(r.proposedName, "UNTITLED");
  EXPECT_EQ(r.flags, 0x880Eu);
  EXPECT_EQ(r.defaultExtension, "QD_");

  // The name is given without an extension, and the file appears as new.QD_ through the default
  // extension. The caption shows the file name without its directory and in small letters.
  fakes.chooser.answers.push_back("/plans/new");
  EXPECT_TRUE(AskSaveChanges(FileCommandsOf(app)));
  EXPECT_EQ(app.ws.HasFileName, 1);
  EXPECT_EQ(app.ws.Altered, 0);
  EXPECT_TRUE(fakes.files.hasFile("/plans/new.QD_"));
  EXPECT_EQ(fakes.window.caption, "DUTYLOOM > new.qd_");
}

// Yes followed by a failed write returns false, like a cancelled dialog, so the calling command
// stops and the unsaved text is still there. The warning gives the file name without its
// directory.
TEST_F(FileCommandsTest, AFailedSaveIsReportedAndKeepsTheChanges) {
  namedAndAltered();
  fakes.boxes.answers = {true};
  fakes.files.failOn(FakeFileSystem::Write, 1);
  EXPECT_FALSE(AskSaveChanges(FileCommandsOf(app)));
  EXPECT_EQ(app.ws.Altered, 1);
  EXPECT_THAT(fakes.boxes.warnings,
              ElementsAre(Alert(res::String(res::kUnableToWriteFile), "JUNE.QD_")));
}

// New, Open, Exit and closing the window keep a worksheet whose wanted save did not happen.
TEST_F(FileCommandsTest, AWantedSaveThatDidNotHappenStopsTheCommand) {
  for (int command : {res::kCmdNew, res::kCmdOpen, res::kCmdExit}) {
    SCOPED_TRACE(command);
    // Each round begins with a fresh worksheet of three names, so a command that went on by
    // mistake shows as a changed name count.
    shape(3, 1);
    app.ws.Altered = 1;
    // With no file name, Yes leads to the save dialog, which has no answer queued and is therefore
    // cancelled.
    app.ws.HasFileName = 0;
    fakes.boxes.answers = {true};
    fakes.chooser.asked.clear();
    DispatchCommand(app, command);
    EXPECT_EQ(app.ws.NameCount, 3);
    EXPECT_EQ(app.ws.Altered, 1);
    EXPECT_FALSE(fakes.window.destroyed);
    ASSERT_EQ(fakes.chooser.asked.size(), 1u);  // only the save dialog; Open asked no more
    EXPECT_TRUE(fakes.chooser.asked[0].save);
  }
  fakes.boxes.answers = {true};
  fakes.window.sink = nullptr;
  // The queued Yes leads to a cancelled save dialog, so the window stays open.
  CloseMainWindow(app);
  EXPECT_FALSE(fakes.window.destroyed);
  CloseMainWindow(app);  // No: discarded
  EXPECT_TRUE(fakes.window.destroyed);
}

// The save question offers Cancel: it goes back to the worksheet with nothing changed, saved
// or asked further, for New, Open and Exit alike.
TEST_F(FileCommandsTest, CancelOnTheSaveQuestionReturnsToTheWorksheet) {
  namedAndAltered();
  std::string before = fakes.files.contents("/plans/JUNE.QD_");
  for (int command : {res::kCmdNew, res::kCmdOpen, res::kCmdExit}) {
    SCOPED_TRACE(command);
    fakes.boxes.questions.clear();
    // Cancel does not fit in the yes-or-no answers, so it is queued as a choice. Unlike No, it has
    // to stop the command.
    fakes.boxes.choices = {MessageBoxes::Answer::Cancel};
    DispatchCommand(app, command);
    ASSERT_EQ(fakes.boxes.questions.size(), 1u);
    EXPECT_TRUE(fakes.boxes.questions[0].withCancel);
    EXPECT_EQ(fakes.boxes.questions[0].text, saveQuestion());
    EXPECT_EQ(app.ws.NameCount, 2);
    // The Z is still in memory and, as the last check shows, still not on disk: nothing was saved
    // and nothing was thrown away.
    EXPECT_EQ(app.ws.cell(1, 1)[0], 'Z');
    EXPECT_EQ(app.ws.Altered, 1);
    EXPECT_EQ(app.ws.HasFileName, 1);
    EXPECT_FALSE(fakes.window.destroyed);
    EXPECT_THAT(fakes.chooser.asked, IsEmpty());
    EXPECT_EQ(fakes.files.contents("/plans/JUNE.QD_"), before);
  }
}

TEST_F(FileCommandsTest, NewStartsAnUntitledWorksheet) {
  namedAndAltered();
  DispatchCommand(app, res::kCmdNew);  // No to the question
  // Painting what is pending comes before the repaint count is read.
  PaintPendingDamage(app);
  EXPECT_EQ(app.ws.NameCount, 0);
  EXPECT_EQ(app.ws.HasFileName, 0);
  EXPECT_EQ(app.ws.Altered, 0);
  EXPECT_EQ(fakes.window.caption, "DUTYLOOM > untitled.qd_");
  EXPECT_GT(fakes.window.fullRepaints, 0);
}

TEST_F(FileCommandsTest, OpenLoadsAFileAndNamesTheWorksheet) {
  fakes.files.addFile("/plans/JULY.QD_", CurrentImage("5.07", 7, 2));
  // The view is moved away from its start first, so the zeros below show that opening a file
  // resets it. Left as they were, these positions could lie outside a smaller worksheet.
  app.view.SelectorName = 3;
  app.view.FirstVisibleDay = 5;
  fakes.chooser.answers.push_back("/plans/JULY.QD_");
  DispatchCommand(app, res::kCmdOpen);
  EXPECT_EQ(app.ws.NameCount, 7);
  EXPECT_EQ(app.ws.HasFileName, 1);
  EXPECT_EQ(app.ws.Altered, 0);
  EXPECT_EQ(app.view.SelectorName, 0);
  EXPECT_EQ(app.view.FirstVisibleDay, 0);
  EXPECT_EQ(fakes.window.caption, "DUTYLOOM > july.qd_");
  // The scroll ranges follow the loaded file: seven names, and two weeks of seven days make 14.
  EXPECT_EQ(fakes.window.vertical.maximum, 7);
  EXPECT_EQ(fakes.window.horizontal.maximum, 14);
}

// By the time Open has its answer the old worksheet is gone, so a cancelled dialog and a file that
// cannot be read end alike, with an empty untitled worksheet.
TEST_F(FileCommandsTest, AFailedOrCancelledOpenLeavesANewWorksheet) {
  fakes.files.addFile("/plans/BAD.QD_", "ABCDE" + std::string(200, ' '));
  for (std::optional<std::string> answer :
       {std::optional<std::string>{}, std::optional<std::string>{"/plans/BAD.QD_"}}) {
    namedAndAltered();
    // Keeps the save question out of this test, which is about the dialog and the file.
    app.ws.Altered = 0;
    fakes.chooser.answers.push_back(answer);
    DispatchCommand(app, res::kCmdOpen);
    EXPECT_EQ(app.ws.NameCount, 0);
    EXPECT_EQ(app.ws.HasFileName, 0);
    // Header fields have a fixed width, so the length is passed instead of relying on a
    // terminating zero.
    EXPECT_EQ(std::string(app.ws.headerField(header::kStartDate), 11), "05-Mar-1996");
    EXPECT_EQ(fakes.window.caption, "DUTYLOOM > untitled.qd_");
  }
}

// New and Open would replace the worksheet under the tagged block, and they return before any
// dialog appears. The other three commands keep the worksheet and go on to their dialogs.
TEST_F(FileCommandsTest, NewAndOpenAreRefusedWhileABlockIsTagged) {
  shape(2, 1);
  app.view.BlockTagged = 1;
  DispatchCommand(app, res::kCmdNew);
  DispatchCommand(app, res::kCmdOpen);
  EXPECT_EQ(app.ws.NameCount, 2);
  EXPECT_THAT(fakes.chooser.asked, IsEmpty());
  // The worksheet has no file name, so Save also opens a dialog. That makes three in all, with one
  // each for the information and for deleting.
  DispatchCommand(app, res::kCmdSave);
  DispatchCommand(app, res::kCmdViewInfo);
  DispatchCommand(app, res::kCmdDelete);
  EXPECT_EQ(fakes.chooser.asked.size(), 3u);
}

TEST_F(FileCommandsTest, SaveOfAnUntitledWorksheetAsksForAName) {
  shape(2, 1);
  app.ws.Altered = 1;
  // A cancelled dialog must leave both the name flag and Altered as they were, or a later exit
  // would drop the changes without asking.
  DispatchCommand(app, res::kCmdSave);  // cancelled
  EXPECT_EQ(app.ws.HasFileName, 0);
  EXPECT_EQ(app.ws.Altered, 1);
  ASSERT_EQ(fakes.chooser.asked.size(), 1u);
  EXPECT_EQ(fakes.chooser.asked[0].request.proposedName, "UNTITLED");

  fakes.chooser.answers.push_back("/plans/FIRST.QD_");
  DispatchCommand(app, res::kCmdSave);
  EXPECT_EQ(app.ws.HasFileName, 1);
  EXPECT_EQ(app.ws.Altered, 0);
  EXPECT_TRUE(fakes.files.hasFile("/plans/FIRST.QD_"));
  // A named worksheet saves without a dialog.
  DispatchCommand(app, res::kCmdSave);
  // Still the two dialogs from before, so the last Save asked for nothing.
  EXPECT_EQ(fakes.chooser.asked.size(), 2u);
}

TEST_F(FileCommandsTest, SaveAsProposesTheCurrentPathAndACancelKeepsTheName) {
  namedAndAltered();
  DispatchCommand(app, res::kCmdSaveAs);  // cancelled
  ASSERT_EQ(fakes.chooser.asked.size(), 1u);
  // An untitled worksheet proposes a bare name. A named one proposes its full path.
  EXPECT_EQ(fakes.chooser.asked[0].request.proposedName, "/plans/JUNE.QD_");
  EXPECT_EQ(app.ws.HasFileName, 1);
  // The chosen name is taken over after the dialog is confirmed and not before. Otherwise the next
  // Save could write to a wrong or an empty path.
  EXPECT_EQ(app.WorksheetFile->fileName, "/plans/JUNE.QD_");
  EXPECT_EQ(app.ws.Altered, 1);
  // So the next Save writes the old file again without asking.
  DispatchCommand(app, res::kCmdSave);
  EXPECT_EQ(fakes.chooser.asked.size(), 1u);
  EXPECT_EQ(app.ws.Altered, 0);

  fakes.chooser.answers.push_back("/plans/COPY.QD_");
  DispatchCommand(app, res::kCmdSaveAs);
  EXPECT_TRUE(fakes.files.hasFile("/plans/COPY.QD_"));
  EXPECT_EQ(fakes.window.caption, "DUTYLOOM > copy.qd_");
  // The comparison starts at byte 100, so the two files may differ before that and must agree from
  // there on.
  EXPECT_EQ(fakes.files.contents("/plans/COPY.QD_").substr(100),
            fakes.files.contents("/plans/JUNE.QD_").substr(100));
}

// Deleting acts on the file that was chosen and not on the worksheet in memory, even when both
// have the same path.
TEST_F(FileCommandsTest, DeleteAsksWithTheFullPathAndLeavesTheWorksheet) {
  namedAndAltered();
  // No comes first, because the file has to survive that round for the second one to delete it.
  for (bool yes : {false, true}) {
    fakes.boxes.questions.clear();
    fakes.boxes.answers = {yes};
    fakes.chooser.answers.push_back("/plans/JUNE.QD_");
    DispatchCommand(app, res::kCmdDelete);
    ASSERT_EQ(fakes.boxes.questions.size(), 1u);
    EXPECT_EQ(fakes.boxes.questions[0].text, "OK to delete /plans/JUNE.QD_");
    // The save question has Yes as its default. This one does not, so pressing Enter by habit
    // deletes nothing.
    EXPECT_FALSE(fakes.boxes.questions[0].yesIsDefault);
    EXPECT_EQ(fakes.files.hasFile("/plans/JUNE.QD_"), !yes);
  }
  const FileChooserRequest& r = fakes.chooser.asked.back().request;
  EXPECT_FALSE(fakes.chooser.asked.back().save);
  EXPECT_EQ(r.title, "Delete Work Sheet or Template");
  EXPECT_EQ(r.flags, 0x880Cu);
  ASSERT_EQ(r.filters.size(), 3u);
  EXPECT_EQ(r.filters[1].pattern, "*.qdt");
  EXPECT_EQ(r.proposedName, "");
  // The worksheet stays, and the next Save writes the file again.
  EXPECT_EQ(app.ws.HasFileName, 1);
  EXPECT_EQ(app.ws.NameCount, 2);
  // Memory still holds the worksheet and its file name, so Save needs no dialog to bring the
  // deleted file back.
  DispatchCommand(app, res::kCmdSave);
  EXPECT_TRUE(fakes.files.hasFile("/plans/JUNE.QD_"));
  // A cancelled dialog asks nothing.
  fakes.boxes.questions.clear();
  DispatchCommand(app, res::kCmdDelete);
  EXPECT_THAT(fakes.boxes.questions, IsEmpty());
}

// Every file dialog starts in the current worksheet's directory; without one, in that of the
// last worksheet opened or saved, which the settings file keeps for later runs; else at home.
struct StartDirectoryTest : FileCommandsTest {
  // A directory is used as a start only if it exists, so the fake disk has to know those that the
  // tests expect.
  StartDirectoryTest() {
    fakes.files.env["HOME"] = "/home/user";
    fakes.files.directories["/home/user"] = true;
    fakes.files.directories["/archive"] = true;
  }
  // The start directory of each of the four dialogs, in the order Save As, View Info, Delete,
  // Open; every dialog is cancelled (Open last, since a cancelled Open leaves a new worksheet).
  std::vector<std::string> startDirectories() {
    // Earlier dialogs stay on record, so only those added from here on are returned. That lets a
    // test call this more than once.
    size_t before = fakes.chooser.asked.size();
    DispatchCommand(app, res::kCmdSaveAs);
    DispatchCommand(app, res::kCmdViewInfo);
    DispatchCommand(app, res::kCmdDelete);
    DispatchCommand(app, res::kCmdOpen);
    std::vector<std::string> found;
    for (size_t i = before; i < fakes.chooser.asked.size(); ++i) {
      found.push_back(fakes.chooser.asked[i].request.startDirectory);
    }
    return found;
  }
  // Reads the settings file itself and not the copy in memory, since a later run sees just the
  // file. An empty result means that nothing was stored.
  std::string storedDirectory() {
    return fakes.profile.readString(SettingsFilePath(app.platform.files), "DUTYLOOM",
                                    "last_worksheet_dir", "", 4096);
  }
};

TEST_F(StartDirectoryTest, DialogsStartAtHomeWhenNoWorksheetWasEverOpenedOrSaved) {
  app.ws.Altered = 0;
  std::vector<std::string> home(4, "/home/user");
  EXPECT_EQ(startDirectories(), home);
  // A remembered directory that is gone is passed over.
  app.settings.LastWorksheetDirectory = "/gone";
  EXPECT_EQ(startDirectories(), home);
}

TEST_F(StartDirectoryTest, DialogsStartInTheCurrentWorksheetsDirectory) {
  fakes.files.addFile("/archive/MAY.QD_", CurrentImage("5.07", 3, 1));
  app.settings.LastWorksheetDirectory = "/plans";
  app.ws.Altered = 0;
  fakes.chooser.answers.push_back("/archive/MAY.QD_");
  DispatchCommand(app, res::kCmdOpen);
  ASSERT_EQ(app.ws.HasFileName, 1);
  // The worksheet was untitled when this dialog appeared, so it started in the remembered
  // directory.
  EXPECT_EQ(fakes.chooser.asked.back().request.startDirectory, "/plans");
  // The worksheet's directory comes before one remembered from elsewhere.
  app.settings.LastWorksheetDirectory = "/plans";
  std::vector<std::string> archive(4, "/archive");
  EXPECT_EQ(startDirectories(), archive);
  // Save As still proposes the worksheet's own path.
  EXPECT_EQ(fakes.chooser.asked[1].request.proposedName, "/archive/MAY.QD_");
}

TEST_F(StartDirectoryTest, ASaveElsewhereIsWhereTheNextRunStarts) {
  shape(2, 1);
  app.ws.Altered = 1;
  fakes.chooser.answers.push_back("/archive/NEW.QD_");
  DispatchCommand(app, res::kCmdSave);
  ASSERT_TRUE(fakes.files.hasFile("/archive/NEW.QD_"));
  EXPECT_EQ(storedDirectory(), "/archive");

  // A fresh start reads the directory back, and with no worksheet of its own starts there.
  StartedApp next;
  // The profile is all that passes from one run to the next. The new fakes have a disk of their
  // own, where /archive must be set up again or it would be passed over as missing.
  next.fakes.profile = fakes.profile;
  next.fakes.files.env["HOME"] = "/home/user";
  next.fakes.files.directories["/archive"] = true;
  // The settings have to be read before the start directory is asked for, as it is taken from them
  // when the worksheet has no file.
  ReadSettings(next.app.settings, SettingsFileOf(next.app));
  EXPECT_EQ(next.app.settings.LastWorksheetDirectory, "/archive");
  EXPECT_EQ(DialogStartDirectory(FileCommandsOf(next.app)), "/archive");
}

TEST_F(StartDirectoryTest, OnlyAWorksheetOpenedOrSavedSuccessfullyIsRemembered) {
  fakes.files.addFile("/archive/BAD.QD_", "ABCDE" + std::string(200, ' '));
  fakes.files.directories["/elsewhere"] = true;
  app.ws.Altered = 0;
  fakes.chooser.answers.push_back("/archive/BAD.QD_");
  DispatchCommand(app, res::kCmdOpen);  // not a worksheet file
  // The directory is stored after the load succeeds, so a file that turns out to be no worksheet
  // leaves the setting empty.
  EXPECT_EQ(storedDirectory(), "");

  shape(1, 1);
  app.ws.Altered = 1;
  // The dialog is confirmed and the write fails after it, so choosing a path is not enough to have
  // it remembered.
  fakes.files.failOn(FakeFileSystem::Write, 1);
  fakes.chooser.answers.push_back("/elsewhere/X.QD_");
  DispatchCommand(app, res::kCmdSave);  // the write fails
  EXPECT_EQ(app.ws.Altered, 1);
  EXPECT_EQ(storedDirectory(), "");

  // Answering Yes to the offer to save counts as a save.
  fakes.files.addFile("/archive/GOOD.QD_", CurrentImage("5.07", 2, 1));
  fakes.boxes.answers = {true};
  fakes.chooser.answers.push_back("/plans/KEPT.QD_");
  // The answers are used in order: the first goes to the save dialog that Yes brings up, the
  // second to the Open dialog.
  fakes.chooser.answers.push_back("/archive/GOOD.QD_");
  // Without a file name, Yes has to ask for one, which gives the first chooser answer its use.
  // Altered is still 1 from the failed save.
  app.ws.HasFileName = 0;
  DispatchCommand(app, res::kCmdOpen);
  EXPECT_TRUE(fakes.files.hasFile("/plans/KEPT.QD_"));
  EXPECT_EQ(app.ws.HasFileName, 1);
  // The save stored /plans first and the open then replaced it, so the last success decides.
  EXPECT_EQ(storedDirectory(), "/archive");
  EXPECT_EQ(app.settings.LastWorksheetDirectory, "/archive");
}

// What the information dialog showed, control by control.
struct Shown {
  bool ran = false;
  std::string caption;
  std::map<int, FakeControl> controls;
};

struct FileInfoTest : FileCommandsTest {
  // Shows the information of the file at path, clicking `click` when it is not 0.
  Shown show(const std::string& path, int click = 0) {
    Shown shown;
    // The script plays the user: it lets the dialog fill its controls, clicks if asked to, copies
    // what is shown and then confirms. Filling comes first, since a click before it would be
    // overwritten.
    fakes.dialogs.expect([&shown, click](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      if (click) d.click(click);
      shown.ran = true;
      shown.caption = d.caption;
      shown.controls = d.controls;
      e.onCommand(d, res::kIdOk);
    });
    fakes.chooser.answers.push_back(path);
    ShowFileInfo(FileCommandsOf(app));
    // If no dialog appeared, the script is still queued and holds a reference to the local shown.
    // Left there, a later dialog would write to a variable that no longer exists.
    fakes.dialogs.scripts.clear();
    return shown;
  }
  static std::string text(const Shown& s, int id) { return s.controls.at(id).text; }
  // Returns the id of the one checked button, 0 if there is none and -1 if there are several, so a
  // single comparison also proves that the others are off.
  static int checked(const Shown& s) {
    int found = 0;
    for (int id = res::kInfoFieldSize0; id <= res::kInfoFieldSize3; ++id) {
      if (s.controls.at(id).checked) found = found ? -1 : id;
    }
    return found;
  }
};

TEST_F(FileInfoTest, AnOldestFileShowsItsDateAsStored) {
  std::string image = OldestImage("1.2", "1994", "13", "45");
  fakes.files.addFile("/plans/OLD.QD_", image);
  Shown s = show("/plans/OLD.QD_");
  ASSERT_TRUE(s.ran);
  EXPECT_EQ(s.caption, "OLD.QD_");
  EXPECT_EQ(checked(s), res::kInfoFieldSize1);
  EXPECT_EQ(text(s, res::kInfoWeeks), " 5");
  // The month 13 has no name and shows as three question marks, while the day 45 stays as stored:
  // the date is shown, not corrected. The backslashes keep the question marks and the hyphen from
  // being read as a trigraph.
  EXPECT_EQ(text(s, res::kInfoStartDate), "45-?\?\?-1994");
  EXPECT_EQ(text(s, res::kInfoTitle), "OLDEST TITLE");
  EXPECT_EQ(text(s, res::kInfoFirstFooter), Padded("oldest footer", 80));
  // This layout fills one footer, and the other shows as 80 spaces, not as an empty text.
  EXPECT_EQ(text(s, res::kInfoSecondFooter), std::string(80, ' '));
  EXPECT_EQ(s.controls.at(res::kInfoTitle).limit, 60);
  EXPECT_EQ(s.controls.at(res::kInfoFirstFooter).limit, 80);
  EXPECT_EQ(s.controls.at(res::kInfoStartDate).limit, 11);
  EXPECT_EQ(s.controls.at(res::kInfoWeeks).limit, 2);
  EXPECT_TRUE(s.controls.at(res::kInfoTitle).readOnly);
  // The file is closed again after its details have been read.
  EXPECT_EQ(fakes.files.openHandles(), 0);
  EXPECT_THAT(fakes.boxes.warnings, IsEmpty());
  // Nothing was loaded.
  EXPECT_EQ(app.ws.NameCount, 0);
  const FileChooserRequest& r = fakes.chooser.asked.back().request;
  EXPECT_EQ(r.title, "FILE_INFO");
  EXPECT_EQ(r.filters.size(), 2u);
}

TEST_F(FileInfoTest, ACurrentFileShowsBothFootersAfterItsNames) {
  std::string image = CurrentImage("5.07", 40, 7, "14-Apr-1997", '2');
  // Overwrites the place where the first footer of a file with 40 names lies. A reader using a
  // fixed place would show something else.
  Put(image, 648, Padded("footer at 648", 80));
  fakes.files.addFile("/plans/FORTY.QD_", image);
  Shown s = show("/plans/FORTY.QD_");
  ASSERT_TRUE(s.ran);
  EXPECT_EQ(checked(s), res::kInfoFieldSize2);
  EXPECT_EQ(text(s, res::kInfoWeeks), " 7");
  EXPECT_EQ(text(s, res::kInfoStartDate), "14-Apr-1997");
  EXPECT_EQ(text(s, res::kInfoTitle), "A TITLE");
  EXPECT_EQ(text(s, res::kInfoFirstFooter), Padded("footer at 648", 80));
  EXPECT_EQ(text(s, res::kInfoSecondFooter), Padded("second footer", 80));
}

// The weeks shown come to five, as for the oldest file, and the start date here is one text that
// needs no putting together.
TEST_F(FileInfoTest, ASecondLayoutFileShowsFiveWeeks) {
  fakes.files.addFile("/plans/TWO.QD_", SecondImage("2.10", "03-Jun-1993", "99"));
  Shown s = show("/plans/TWO.QD_");
  ASSERT_TRUE(s.ran);
  EXPECT_EQ(text(s, res::kInfoWeeks), " 5");
  EXPECT_EQ(text(s, res::kInfoStartDate), "03-Jun-1993");
  EXPECT_EQ(text(s, res::kInfoFirstFooter), Padded("the footer", 80));
}

TEST_F(FileInfoTest, AnAllSpaceTitleShowsEmpty) {
  std::string image = CurrentImage("5.07", 2, 1, "05-Mar-1996", '3');
  Put(image, 32, std::string(60, ' '));
  fakes.files.addFile("/plans/BLANK.QD_", image);
  Shown s = show("/plans/BLANK.QD_");
  ASSERT_TRUE(s.ran);
  // The padding of a title is dropped, so sixty spaces leave nothing. The footers in the tests
  // above keep theirs.
  EXPECT_EQ(text(s, res::kInfoTitle), "");
}

TEST_F(FileInfoTest, TheFieldSizeButtonsCannotBeChanged) {
  fakes.files.addFile("/plans/A.QD_", CurrentImage("5.07", 2, 1, "05-Mar-1996", '3'));
  // The click comes after the dialog is filled, when size 3 is already checked. If it took effect,
  // checked would return size 2, or -1 with both on.
  Shown s = show("/plans/A.QD_", res::kInfoFieldSize2);
  EXPECT_EQ(checked(s), res::kInfoFieldSize3);
}

TEST_F(FileInfoTest, AFileThatIsNotAWorksheetShowsNothing) {
  std::string good = CurrentImage("5.07", 2, 1);
  std::string badWeeks = good;
  // Changes just the week count in a copy of a good file, so that nothing else can be the reason
  // for refusing it.
  Put(badWeeks, 93, "12");
  struct Case {
    const char* what;
    std::string image;
    size_t warnings;
  } cases[] = {
      {"letters", "ABCDEFG", 0}, {"weeks 12", badWeeks, 0}, {"cut header", good.substr(0, 60), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes.files.addFile("/plans/X.QD_", c.image);
    Shown s = show("/plans/X.QD_");
    EXPECT_FALSE(s.ran);
    EXPECT_EQ(fakes.boxes.warnings.size(), c.warnings);
    // Giving up early must still close the file.
    EXPECT_EQ(fakes.files.openHandles(), 0);
  }
  // A file that cannot be opened is reported by the file object.
  Shown s = show("/plans/MISSING.QD_");
  EXPECT_FALSE(s.ran);
  // This is the first warning of the whole test, which confirms that the refused files above were
  // passed over in silence.
  EXPECT_THAT(fakes.boxes.warnings, ElementsAre(Alert("unable to open file", "MISSING.QD_")));
  // A cancelled dialog shows nothing either.
  fakes.chooser.answers.clear();
  ShowFileInfo(FileCommandsOf(app));
  // Covers the whole test: neither the refused files, the missing one nor the cancelled choice
  // brought up the information dialog.
  EXPECT_TRUE(fakes.dialogs.shown.empty());
}

}  // namespace
}  // namespace dl::test
