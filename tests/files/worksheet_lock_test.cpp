// The lock file of an open worksheet, the read-only open and the save that does not go over
// another program's changes unasked.
#include "files/worksheet_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/files_fixture.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Answer = MessageBoxes::Answer;

TEST(LockLineTest, FieldsAreEscapedAndReadBack) {
  struct Case {
    LockHolder holder;
    const char* line;
  } cases[] = {
      {{"Ann Day", "ann", "ward1", "05.03.1996 14:30", 4242},
       "Ann Day,ann,ward1,05.03.1996 14:30,4242;"},
      {{"Day, Ann", "a\\nn", "w,1", "", 7}, "Day\\, Ann,a\\\\nn,w\\,1,,7;"},
      {{"\\,", ",", "\\", "x", 1}, "\\\\\\,,\\,,\\\\,x,1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(LockLine(c.holder), c.line);
    std::optional<LockHolder> back = ParseLockLine(c.line);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.holder);
  }
  // Another program may end its line with a line break.
  EXPECT_EQ(ParseLockLine("a,b,c,d,12;\n")->pid, 12);
}

TEST(LockLineTest, TextsThatAreNoLockLineNameNobody) {
  for (const char* text :
       {"", ";", "a,b,c,d,12", "a,b,c,12;", "a,b,c,d,e,12;", "a,b,c,d,;", "a,b,c,d,-1;",
        "a,b,c,d,1x;", "a,b,c,d,1234567890;", "a,b,c,d\\", "a,b\nc,d,e,1;", "a,b,c,d,12\\;"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLockLine(text));
  }
}

TEST(LockLineTest, TheLockLiesBesideTheWorksheetAndNamesThisProcess) {
  EXPECT_EQ(LockFilePath("/plans/JUNE.QD_"), "/plans/.~lock.JUNE.QD_#");
  EXPECT_EQ(LockFilePath("JUNE.QD_"), ".~lock.JUNE.QD_#");
  EXPECT_EQ(LockFilePath("/a.b/x y"), "/a.b/.~lock.x y#");
  ProcessIdentity p{"", "bob", "host", 9, {2027, 1, 2, 3, 4}};
  EXPECT_EQ(LockLine(HolderOf(p)), "bob,bob,host,02.01.2027 03:04,9;");
  p.fullName = "Bob Night";
  EXPECT_EQ(HolderOf(p).name, "Bob Night");
}

struct LockFixture : FilesFixture {
  static constexpr const char* kJune = "/plans/JUNE.QD_";
  static constexpr const char* kJuneLock = "/plans/.~lock.JUNE.QD_#";
  static constexpr const char* kOurs = "Ann Day,ann,ward1,05.03.1996 14:30,4242;";

  LockFixture() {
    fakes.files.addFile(kJune, CurrentImage("5.07", 3, 1));
    fakes.files.addFile("/plans/JULY.QD_", CurrentImage("5.07", 4, 1));
  }
  bool lockIs(const std::string& path, const std::string& line) const {
    return fakes.files.hasFile(path) && fakes.files.contents(path) == line;
  }
  // Opens a file through the File menu's Open.
  void open(const std::string& path) {
    fakes.chooser.answers.push_back(path);
    OpenWorksheetCommand(FileCommandsOf(app));
  }
  void alter() {
    app.ws.cell(0, 0)[0] = app.ws.cell(0, 0)[0] == 'Q' ? 'R' : 'Q';
    app.ws.Altered = 1;
  }
};

// What stands at the lock's name before the open, how the user answers a question, and what
// the open comes to.
TEST_F(LockFixture, OpeningMakesTakesOverOrAsksAboutTheLock) {
  struct Case {
    const char* what;
    std::function<void(FakeFileSystem&)> before;
    std::optional<Answer> answer;  // none: no question may be asked
    bool loaded, readOnly;
    std::string lockAfter;  // the lock file's contents afterwards; empty: none
    std::string question;
  } cases[] = {
      {"no lock", [](FakeFileSystem&) {}, std::nullopt, true, false, kOurs, ""},
      {"a stale lock of this host",
       [](FakeFileSystem& f) { f.addFile(kJuneLock, "Bob,bob,ward1,01.03.1996 07:00,77;"); },
       std::nullopt, true, false, kOurs, ""},
      {"a lock of this host under this program's own number, which holds none",
       [](FakeFileSystem& f) { f.addFile(kJuneLock, "Bob,bob,ward1,01.03.1996 07:00,4242;"); },
       std::nullopt, true, false, kOurs, ""},
      {"a live lock, opened read-only",
       [](FakeFileSystem& f) {
         f.addFile(kJuneLock, "Bob Night,bob,ward1,01.03.1996 07:00,77;");
         f.runningProcesses.insert(77);
       },
       Answer::Yes, true, true, "Bob Night,bob,ward1,01.03.1996 07:00,77;",
       "JUNE.QD_ is in use by Bob Night on ward1 since 01.03.1996 07:00."},
      {"a live lock, taken over",
       [](FakeFileSystem& f) {
         f.addFile(kJuneLock, "Bob Night,bob,ward1,01.03.1996 07:00,77;");
         f.runningProcesses.insert(77);
       },
       Answer::No, true, false, kOurs,
       "JUNE.QD_ is in use by Bob Night on ward1 since 01.03.1996 07:00."},
      {"a live lock, cancelled",
       [](FakeFileSystem& f) {
         f.addFile(kJuneLock, "Bob Night,bob,ward1,01.03.1996 07:00,77;");
         f.runningProcesses.insert(77);
       },
       Answer::Cancel, false, false, "Bob Night,bob,ward1,01.03.1996 07:00,77;",
       "JUNE.QD_ is in use by Bob Night on ward1 since 01.03.1996 07:00."},
      // Whether a process of another host runs cannot be known here: always the question.
      {"another host's lock whose number runs nowhere here",
       [](FakeFileSystem& f) { f.addFile(kJuneLock, "Cy,cy,ward2,01.03.1996 07:00,78;"); },
       Answer::Yes, true, true, "Cy,cy,ward2,01.03.1996 07:00,78;",
       "JUNE.QD_ is in use by Cy on ward2 since 01.03.1996 07:00."},
      {"a lock that says nothing readable",
       [](FakeFileSystem& f) { f.addFile(kJuneLock, "garbage"); }, Answer::No, true, false, kOurs,
       "JUNE.QD_ is in use by unknown on unknown since unknown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.lock.close();
    NewWorksheetCommand(FileCommandsOf(app));
    fakes.files.files.erase(kJuneLock);
    fakes.files.runningProcesses = {4242};
    fakes.boxes.questions.clear();
    fakes.boxes.warnings.clear();
    c.before(fakes.files);
    if (c.answer) fakes.boxes.choices.push_back(*c.answer);

    open(kJune);
    EXPECT_EQ(app.ws.HasFileName, c.loaded);
    EXPECT_EQ(app.ws.NameCount, c.loaded ? 3 : 0);
    EXPECT_EQ(app.lock.readOnly(), c.readOnly);
    EXPECT_EQ(fakes.window.caption, !c.loaded    ? "DUTYLOOM > untitled.qd_"
                                    : c.readOnly ? "DUTYLOOM > june.qd_ (read-only)"
                                                 : "DUTYLOOM > june.qd_");
    if (c.lockAfter.empty()) {
      EXPECT_FALSE(fakes.files.hasFile(kJuneLock));
    } else {
      EXPECT_TRUE(lockIs(kJuneLock, c.lockAfter));
    }
    if (c.answer) {
      ASSERT_EQ(fakes.boxes.questions.size(), 1u);
      EXPECT_EQ(fakes.boxes.questions[0].text, c.question);
      EXPECT_EQ(fakes.boxes.questions[0].caption, "Worksheet in Use");
      EXPECT_THAT(fakes.boxes.questions[0].buttons,
                  ElementsAre("Open &Read-Only", "Open &Anyway", "Cancel"));
    } else {
      EXPECT_THAT(fakes.boxes.questions, IsEmpty());
    }
    EXPECT_THAT(fakes.boxes.warnings, IsEmpty());
  }
}

TEST_F(LockFixture, AFolderThatTakesNoLockOpensReadOnlyAndSaysSo) {
  fakes.files.refusedDirectories.insert("/plans");
  open(kJune);
  EXPECT_EQ(app.ws.NameCount, 3);
  EXPECT_TRUE(app.lock.readOnly());
  EXPECT_EQ(fakes.window.caption, "DUTYLOOM > june.qd_ (read-only)");
  EXPECT_THAT(fakes.boxes.warnings,
              ElementsAre("JUNE.QD_ is opened read-only: its folder does not take the lock file "
                          "that tells others it is in use."));
  EXPECT_FALSE(fakes.files.hasFile(kJuneLock));
}

// The lock goes with the worksheet: another opened, a new one, Save As to another name (the
// lock moves), a load that fails, and the end of the program.
TEST_F(LockFixture, TheLockGoesWhenTheWorksheetIsClosed) {
  const std::string julyLock = "/plans/.~lock.JULY.QD_#";
  open(kJune);
  ASSERT_TRUE(lockIs(kJuneLock, kOurs));
  open("/plans/JULY.QD_");
  EXPECT_FALSE(fakes.files.hasFile(kJuneLock));
  EXPECT_TRUE(lockIs(julyLock, kOurs));

  // Opening the same file again keeps its lock and asks nothing.
  open("/plans/JULY.QD_");
  EXPECT_TRUE(lockIs(julyLock, kOurs));
  EXPECT_THAT(fakes.boxes.questions, IsEmpty());

  fakes.chooser.answers.push_back("/plans/AUGUST.QD_");
  SaveWorksheetAsCommand(FileCommandsOf(app));
  EXPECT_TRUE(fakes.files.hasFile("/plans/AUGUST.QD_"));
  EXPECT_FALSE(fakes.files.hasFile(julyLock));
  EXPECT_TRUE(lockIs("/plans/.~lock.AUGUST.QD_#", kOurs));

  NewWorksheetCommand(FileCommandsOf(app));
  EXPECT_FALSE(fakes.files.hasFile("/plans/.~lock.AUGUST.QD_#"));

  // A file that does not load leaves no lock behind.
  fakes.files.addFile("/plans/BROKEN.QD_", "not a worksheet");
  open("/plans/BROKEN.QD_");
  EXPECT_FALSE(fakes.files.hasFile("/plans/.~lock.BROKEN.QD_#"));
  EXPECT_EQ(fakes.boxes.warnings.size(), 1u);
  fakes.boxes.warnings.clear();

  // An untitled worksheet saved for the first time takes the lock of its name.
  fakes.chooser.answers.push_back("/plans/NEW.QD_");
  SaveWorksheetCommand(FileCommandsOf(app));
  EXPECT_TRUE(lockIs("/plans/.~lock.NEW.QD_#", kOurs));
  CloseMainWindow(app);
  EXPECT_FALSE(fakes.files.hasFile("/plans/.~lock.NEW.QD_#"));
  EXPECT_THAT(fakes.boxes.warnings, IsEmpty());
}

TEST_F(LockFixture, ALockTakenOverByAnotherStaysWhenThisProgramLetsGo) {
  open(kJune);
  const std::string theirs = "Bob,bob,ward1,05.03.1996 15:00,77;";
  fakes.files.files[kJuneLock] = theirs;
  NewWorksheetCommand(FileCommandsOf(app));
  EXPECT_TRUE(lockIs(kJuneLock, theirs));
  open("/plans/JULY.QD_");
  fakes.files.files["/plans/.~lock.JULY.QD_#"] = theirs;
  app.lock.close();
  EXPECT_TRUE(lockIs("/plans/.~lock.JULY.QD_#", theirs));

  // Opened again after another took its lock over, the worksheet is asked about like any other.
  open(kJune);
  fakes.files.files[kJuneLock] = theirs;
  fakes.files.runningProcesses.insert(77);
  fakes.boxes.choices.push_back(Answer::Yes);
  open(kJune);
  EXPECT_EQ(fakes.boxes.questions.size(), 1u);
  EXPECT_TRUE(app.lock.readOnly());
  EXPECT_TRUE(lockIs(kJuneLock, theirs));
}

TEST_F(LockFixture, SaveAsOverAnotherPlannersWorksheetAsksFirst) {
  open("/plans/JULY.QD_");
  fakes.files.addFile(kJuneLock, "Bob Night,bob,ward1,01.03.1996 07:00,77;");
  fakes.files.runningProcesses.insert(77);
  std::string june = fakes.files.contents(kJune);
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    fakes.boxes.answers.push_back(yes);
    fakes.chooser.answers.push_back(kJune);
    SaveWorksheetAsCommand(FileCommandsOf(app));
    EXPECT_EQ(fakes.boxes.questions.back().text,
              "JUNE.QD_ is in use by Bob Night on ward1 since 01.03.1996 07:00. Save over it all "
              "the same?");
    EXPECT_FALSE(fakes.boxes.questions.back().yesIsDefault);
    EXPECT_EQ(fakes.files.contents(kJune) == june, !yes);
    // Declined, the worksheet keeps its own name and lock.
    EXPECT_EQ(fakes.window.caption, yes ? "DUTYLOOM > june.qd_" : "DUTYLOOM > july.qd_");
    EXPECT_EQ(fakes.files.hasFile("/plans/.~lock.JULY.QD_#"), !yes);
    EXPECT_TRUE(lockIs(kJuneLock, yes ? kOurs : "Bob Night,bob,ward1,01.03.1996 07:00,77;"));
  }
}

TEST_F(LockFixture, AReadOnlyWorksheetIsSavedOnlyUnderAnotherName) {
  fakes.files.addFile(kJuneLock, "Bob,bob,ward2,01.03.1996 07:00,77;");
  fakes.boxes.choices.push_back(Answer::Yes);
  open(kJune);
  ASSERT_TRUE(app.lock.readOnly());
  std::string june = fakes.files.contents(kJune);
  alter();

  // No: nothing is written; Yes: the Save As dialog, here cancelled.
  for (bool yes : {false, true}) {
    fakes.boxes.answers.push_back(yes);
    SaveWorksheetCommand(FileCommandsOf(app));
    EXPECT_EQ(fakes.boxes.questions.back().text,
              "JUNE.QD_ is open read-only and is not saved under its name. Save it under another "
              "name?");
    EXPECT_EQ(fakes.files.contents(kJune), june);
    EXPECT_EQ(app.ws.Altered, 1);
  }
  ASSERT_EQ(fakes.chooser.asked.size(), 2u);
  EXPECT_TRUE(fakes.chooser.asked[1].save);

  // Saved elsewhere, the worksheet is its own again: the lock and the caption follow it.
  fakes.boxes.answers.push_back(true);
  fakes.chooser.answers.push_back("/plans/MINE.QD_");
  SaveWorksheetCommand(FileCommandsOf(app));
  EXPECT_EQ(app.ws.Altered, 0);
  EXPECT_TRUE(fakes.files.hasFile("/plans/MINE.QD_"));
  EXPECT_EQ(fakes.files.contents(kJune), june);
  EXPECT_TRUE(lockIs(kJuneLock, "Bob,bob,ward2,01.03.1996 07:00,77;"));
  EXPECT_TRUE(lockIs("/plans/.~lock.MINE.QD_#", kOurs));
  EXPECT_FALSE(app.lock.readOnly());
  EXPECT_EQ(fakes.window.caption, "DUTYLOOM > mine.qd_");
}

// The file is replaced by another writer after the open; the Save's question and each answer.
TEST_F(LockFixture, ASaveOverAFileChangedSinceAsksFirst) {
  struct Case {
    Answer answer;
    bool replaced;
    bool saveAsAsked;
  } cases[] = {
      {Answer::Cancel, false, false},
      {Answer::No, false, true},
      {Answer::Yes, true, false},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Each round's other writer puts bytes of its own, unlike any before.
    const std::string theirs = CurrentImage("5.07", 5 + round++, 2);
    open(kJune);
    fakes.files.files[kJune] = theirs;
    alter();
    fakes.boxes.questions.clear();
    fakes.chooser.asked.clear();
    fakes.boxes.choices.push_back(c.answer);
    SaveWorksheetCommand(FileCommandsOf(app));
    ASSERT_EQ(fakes.boxes.questions.size(), 1u);
    EXPECT_EQ(fakes.boxes.questions[0].text,
              "JUNE.QD_ was changed by another program since you opened it. Replace it with your "
              "version?");
    EXPECT_TRUE(fakes.boxes.questions[0].withCancel);
    EXPECT_FALSE(fakes.boxes.questions[0].yesIsDefault);
    EXPECT_EQ(fakes.files.contents(kJune) != theirs, c.replaced);
    EXPECT_EQ(fakes.chooser.asked.size(), c.saveAsAsked ? 1u : 0u);
    EXPECT_EQ(app.ws.Altered, c.replaced ? 0 : 1);
    app.ws.Altered = 0;
  }

  // After its own save the file counts as unchanged again; a file that is gone is written anew.
  fakes.boxes.questions.clear();
  alter();
  SaveWorksheetCommand(FileCommandsOf(app));
  fakes.files.files.erase(kJune);
  alter();
  SaveWorksheetCommand(FileCommandsOf(app));
  EXPECT_THAT(fakes.boxes.questions, IsEmpty());
  EXPECT_TRUE(fakes.files.hasFile(kJune));
  EXPECT_EQ(app.ws.Altered, 0);
}

// The offer to save before the worksheet goes runs the same checks as Save.
TEST_F(LockFixture, TheOfferToSaveAsksAboutAChangedFileToo) {
  open(kJune);
  const std::string theirs = CurrentImage("5.07", 5, 2);
  fakes.files.files[kJune] = theirs;
  alter();
  fakes.boxes.choices = {Answer::Yes, Answer::Cancel};
  CloseMainWindow(app);
  EXPECT_EQ(fakes.files.contents(kJune), theirs);
  EXPECT_EQ(fakes.boxes.questions.size(), 2u);
  EXPECT_TRUE(lockIs(kJuneLock, kOurs));  // the program did not end
}

}  // namespace
}  // namespace dl::test
