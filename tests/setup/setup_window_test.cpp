/*
 * Takes the installer's window through a whole installation over the fakes, one event at a time.
 * StartSetup finds the script and sets a caption and a one-second timer; the event of that timer
 * shows the directory dialog and puts the copy timer in its place. Ticks of the copy timer then
 * move the files until the timer is gone, after which the menu group is made over DDE and the
 * window destroyed. The tests send these events by hand in that order, and read the outcome from
 * the fake window, boxes and file system that the fixture shares with the installer.
 */
#include "setup/setup_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "setup/copy_progress.h"
#include "setup/manifest.h"
#include "setup/setup_fixture.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Colour kCyan = Rgb(0, 255, 255);

// The base fixture fills in the program name and directory itself. They are emptied here, so that
// a test which finds them set knows StartSetup worked them out from the module path. The size of
// 472 by 320 is what the rectangles expected by the painting tests are reckoned from.
struct SetupWindowFixture : SetupFixture {
  SetupWindowFixture() {
    setup.SetupProgramName.clear();
    setup.SetupDirectory.clear();
    window.size = {472, 320};
    window.setEventSink(&events);
  }
  // Lets the copy timer tick until the copy is over; the number of ticks it took.
  int runCopy() {
    int ticks = 0;
    // The installer has no flag to ask: a copy is over when its timer is no longer among the
    // window's timers. Without a copy, as after a cancelled dialog, the loop does not run and the
    // result is 0. The cap of 10000 ends the loop for a copy that never removes its timer, which
    // would otherwise hang the test.
    while (window.timers.count(kCopyTimer) && ticks < 10000) {
      events.onTimer(kCopyTimer);
      ++ticks;
    }
    return ticks;
  }
  // Built from the base's setup, which exists by then because a base is constructed before the
  // members of the derived type.
  SetupWindowEvents events{setup};
};

// GoogleTest leaves TestBody of ::testing::Test pure virtual, so this type cannot be made as a
// local variable. Tests that need a fresh installer for each case make a SetupWindowFixture
// instead, which is why the two are kept apart.
struct SetupWindowTest : SetupWindowFixture, ::testing::Test {};

TEST_F(SetupWindowTest, StartUpTakesTheProgramsDirectoryTheCaptionAndTheTimer) {
  // The description has 40 characters, 34 times D and six more. The caption keeps the first 34,
  // which with "SETUP " in front makes 40 characters in all.
  script("PROGRAM", "progdesc", std::string(34, 'D') + "EFGHIJ");
  EXPECT_TRUE(StartSetup(setup));
  EXPECT_EQ(setup.SetupProgramName, "SETUP");
  EXPECT_EQ(setup.SetupDirectory, "/media/disk/");
  EXPECT_EQ(window.caption, "SETUP " + std::string(34, 'D'));
  EXPECT_THAT(window.timers, ElementsAre(std::pair(1, 1000)));
  EXPECT_THAT(dialogs.shown, IsEmpty());
}

TEST_F(SetupWindowTest, TheScriptIsFoundByExactNameFirstThenWithoutRegardToCase) {
  // The fixture has written SETUP.inf already, and the exact name would win, so it has to go
  // before the other spelling can be found. The text added next ends its lines with a bare line
  // feed, unlike the fixture's own scripts, and is read all the same.
  files.files.erase("/media/disk/SETUP.inf");
  files.addFile("/media/disk/Setup.INF", "[PROGRAM]\nprogdesc=mixed\n");
  ASSERT_TRUE(StartSetup(setup));
  EXPECT_EQ(window.caption, "SETUP mixed");

  // Writing a script value puts SETUP.inf back beside Setup.INF, so both names are present now and
  // the exact one must be taken.
  script("PROGRAM", "progdesc", "exact");
  ASSERT_TRUE(StartSetup(setup));
  EXPECT_EQ(window.caption, "SETUP exact");
}

TEST_F(SetupWindowTest, WithoutMemoryForTheDirectoriesTheWindowGoesWithoutAMessage) {
  // The gate refuses just the request for the directories and grants the others, so the failure
  // can come from that one step alone.
  setup.memory.gate = [](int request) { return request != kMemoryDirectories; };
  EXPECT_FALSE(StartSetup(setup));
  EXPECT_TRUE(window.destroyed);
  EXPECT_THAT(boxes.warnings, IsEmpty());
  EXPECT_THAT(window.timers, IsEmpty());
}

TEST_F(SetupWindowTest, ClosingTheWindowBeforeTheTimerInstallsNothing) {
  distribute({{"dutyloom", "program"}});
  ASSERT_TRUE(StartSetup(setup));
  // No copy is running yet, so the close destroys the window at once. No directory dialog and no
  // DDE connection may have come before it.
  events.onClose();
  EXPECT_TRUE(window.destroyed);
  EXPECT_THAT(dialogs.shown, IsEmpty());
  EXPECT_THAT(dde.connectedTo, IsEmpty());
}

TEST_F(SetupWindowTest, TheTimerRunsTheInstallationOnceThenEndsTheProgram) {
  distribute({{"dutyloom", "program"}});
  // The item list has a count and numbered entries from 0, each a file and its title. No group
  // name is given in the script, which is why the closing message speaks of the group UNTITLED.
  script("DEFAULTS", "no_items", "1");
  script("DEFAULTS", "0", "dutyloom,Scheduler");
  ASSERT_TRUE(StartSetup(setup));
  dialogs.expect([this](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    events.onClose();  // the dialog's own buttons decide while it is up
    EXPECT_FALSE(window.destroyed);
    d.type(res::setup::kDirEdit, "/home/user");
    e.onCommand(d, res::setup::kDirOk);
  });
  events.onTimer(1);
  // The map holds just the copy timer, so the timer that started the installation is gone and
  // cannot start it a second time. The interval is 0 as the environment sets no other.
  EXPECT_THAT(window.timers, ElementsAre(std::pair(kCopyTimer, 0)));
  EXPECT_FALSE(window.destroyed);
  EXPECT_EQ(runCopy(), 1) << "one tick copies a small file and ends the copy";
  EXPECT_EQ(window.fullRepaints, 1);
  ASSERT_FALSE(window.drawLog.ops.empty());
  EXPECT_EQ(window.drawLog.ops[0].rect, (Rect{0, 0, 472, 320}))
      << "the window is drawn afresh before the progress band";
  EXPECT_THAT(window.timers, IsEmpty());
  EXPECT_TRUE(window.destroyed);
  EXPECT_EQ(files.contents("/home/user/dutyloom"), "program");
  EXPECT_EQ(dde.commands.size(), 3u);
  EXPECT_THAT(boxes.warnings,
              ElementsAre("dutyloom is installed in\r\n/home/user\r\nIts menu group: UNTITLED"));
}

TEST_F(SetupWindowTest, TheInstallationStopsAtTheFirstStepThatFails) {
  // Each case changes its own fixture after StartSetup and before the timer, so that start-up
  // succeeds in all of them and the failure falls in a later step. The flags tell how far the
  // installation came: files copied, then commands sent for the menu group.
  struct Case {
    const char* what;
    std::function<void(SetupWindowFixture&)> arrange;
    bool copied;
    bool grouped;
    std::vector<std::string> warnings;
  } cases[] = {
      {"cancelled", [](SetupWindowFixture&) {}, false, false, {}},
      {"copy fails",
       [](SetupWindowFixture& t) {
         t.answerDirectory("/home/user");
         t.files.files.erase("/media/disk/dutyloom");
       },
       false,
       false,
       {Lines("unable to open file", "dutyloom")}},
      {"edit level 1",
       [](SetupWindowFixture& t) {
         // With EditLevel at 1 the files are copied but no group is attempted. The closing message
         // therefore has its first two lines and no line about a menu group.
         t.answerDirectory("/home/user");
         t.profile.values[FakeProfile::keyOf("/home/user/.config/dutyloom/progman.ini",
                                             "Restrictions", "EditLevel")] = "1";
       },
       true,
       false,
       {"dutyloom is installed in\r\n/home/user"}},
      {"group fails",
       [](SetupWindowFixture& t) {
         // The files stay although the group fails. Two messages come in order, first the failed
         // connection and then the advice to start the program from a shell.
         t.answerDirectory("/home/user");
         t.dde.answers = false;
       },
       true,
       false,
       {Lines("Failed to connect"),
        Lines("Setup was unable to provide a", "group with program items.",
              "Start the program from a shell.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupWindowFixture t;
    t.distribute({{"dutyloom", "program"}});
    t.script("DEFAULTS", "no_items", "1");
    t.script("DEFAULTS", "0", "dutyloom,Scheduler");
    ASSERT_TRUE(StartSetup(t.setup));
    c.arrange(t);
    t.events.onTimer(1);
    t.runCopy();
    EXPECT_TRUE(t.window.destroyed);
    EXPECT_EQ(t.files.hasFile("/home/user/dutyloom"), c.copied);
    // Judged by the commands sent and not by the connections, since the last case does try to
    // connect.
    EXPECT_EQ(!t.dde.commands.empty(), c.grouped);
    EXPECT_EQ(t.boxes.warnings, c.warnings);
  }
}

// The copy runs a few blocks at each tick, so that the window answers between them: the band
// names each file, a repaint shows it again, and a close asks before it stops the copy, which
// leaves the files copied before and no temporary file.
TEST_F(SetupWindowTest, TheCopyRunsOverTheTimerAndAskedToCloseItStops) {
  // Two ticks' worth of blocks and 5 bytes more, so the first tick cannot finish this file and the
  // close arrives while it is half copied.
  const std::string big(kBlocksPerTick * kCopyBufferSize * 2 + 5, 'b');
  distribute({{"one", "1"}, {"big", big}, {"three", "3"}});
  script("DEFAULTS", "no_items", "1");
  script("DEFAULTS", "0", "one,One");
  files.env[kCopyTickVariable] = "25";
  ASSERT_TRUE(StartSetup(setup));
  answerDirectory("/home/user");
  events.onTimer(kInstallTimer);
  EXPECT_THAT(window.timers, ElementsAre(std::pair(kCopyTimer, 25)));
  events.onTimer(kCopyTimer);  // "one" and the first blocks of "big"
  EXPECT_EQ(files.contents("/home/user/one"), "1");
  EXPECT_EQ(setup.ProgressName, "big");
  // The tick has drawn the band already; with the log emptied, the name can only come from the
  // repaint.
  window.drawLog.ops.clear();
  events.onPaint();
  EXPECT_FALSE(window.drawLog.texts("big").empty()) << "a repaint shows the band again";

  boxes.answers = {false};
  events.onClose();
  ASSERT_EQ(boxes.questions.size(), 1u);
  EXPECT_EQ(boxes.questions[0].text, "Stop the installation?");
  EXPECT_FALSE(window.destroyed);
  EXPECT_THAT(window.timers, ElementsAre(std::pair(kCopyTimer, 25))) << "No goes on";

  boxes.answers = {true};
  events.onClose();
  EXPECT_TRUE(window.destroyed);
  EXPECT_THAT(window.timers, IsEmpty());
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("Installation stopped:", "1 of 3 files copied")));
  // The record lists the one file copied, so that it can be removed with the rest.
  EXPECT_THAT(filesUnder("/home/user"), ElementsAre("/home/user/SETUP.manifest", "/home/user/one"));
  auto record = ParseManifest(files.contents("/home/user/SETUP.manifest"));
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 1u);
  EXPECT_EQ((*record)[0].path, "/home/user/one");
  // The close fell in the middle of "big", so the files open for it had to be closed on the way
  // out.
  EXPECT_EQ(files.openHandles(), 0);
  EXPECT_THAT(dde.connectedTo, IsEmpty());
}

// A copy that fails part way records the files it did copy, which stay, so that a removal
// takes them; one that copied nothing leaves no record.
TEST_F(SetupWindowTest, AFailedCopyRecordsTheFilesItCopied) {
  for (bool firstMissing : {false, true}) {
    SCOPED_TRACE(firstMissing ? "nothing copied" : "one of two copied");
    SetupWindowFixture t;
    t.distribute({{"one", "1"}, {"two", "2"}});
    // The files are copied in the order listed: without "one" the copy fails before anything is
    // done, without "two" it fails after one file.
    t.files.files.erase(firstMissing ? "/media/disk/one" : "/media/disk/two");
    ASSERT_TRUE(StartSetup(t.setup));
    t.answerDirectory("/home/user");
    t.events.onTimer(kInstallTimer);
    t.runCopy();
    EXPECT_TRUE(t.window.destroyed);
    ASSERT_EQ(t.files.hasFile("/home/user/SETUP.manifest"), !firstMissing);
    if (firstMissing) continue;
    auto record = ParseManifest(t.files.contents("/home/user/SETUP.manifest"));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->size(), 1u);
    EXPECT_EQ((*record)[0].path, "/home/user/one");
  }
}

TEST_F(SetupWindowTest, PaintFillsCyanWithABlackLineAlongTheBottomAndUpTheRight) {
  events.onPaint();
  const auto& ops = window.drawLog.ops;
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, DrawOp::FillRect);
  EXPECT_EQ(ops[0].rect, (Rect{0, 0, 472, 320}));
  EXPECT_EQ(ops[0].brush.colour, kCyan);
  EXPECT_EQ(ops[1].kind, DrawOp::Line);
  // In a window 472 wide and 320 high the last column is 471 and the last row 319. The second line
  // starts where this one ends and goes up to -1, one beyond the top row, so that row 0 is covered
  // even where a line leaves out its end point.
  EXPECT_EQ(ops[1].rect, (Rect{0, 319, 471, 319}));
  EXPECT_EQ(ops[2].rect, (Rect{471, 319, 471, -1}));
  EXPECT_EQ(ops[2].pen.colour, kBlack);
}

TEST_F(SetupWindowTest, TheProgressBandShowsTheNameThreeQuartersDown) {
  ShowCopyProgress(setup, "help/index.html", false);
  const auto& ops = window.drawLog.ops;
  ASSERT_EQ(ops.size(), 3u);
  // The band begins at 320 * 3 / 4 = 240 and is 20 high. Its label takes the left quarter, 472 / 4
  // = 118, set to the right so that it meets the file name, which starts at 118.
  EXPECT_EQ(ops[0].rect, (Rect{0, 240, 472, 260}));
  EXPECT_EQ(ops[0].brush.colour, kCyan);
  EXPECT_EQ(ops[1].text, "Copying: ");
  EXPECT_EQ(ops[1].rect, (Rect{0, 240, 118, 260}));
  EXPECT_EQ(ops[1].flags, kTextRight | kTextSingleLine | kTextVCentre | kTextNoPrefix);
  EXPECT_EQ(ops[2].text, "help/index.html");
  EXPECT_EQ(ops[2].rect, (Rect{118, 240, 472, 260}));
  EXPECT_EQ(ops[2].flags, kTextLeft | kTextSingleLine | kTextVCentre | kTextNoPrefix);
  EXPECT_EQ(ops[2].backgroundColour, kCyan);
  EXPECT_EQ(ops[2].font.height, 16);
  EXPECT_EQ(ops[2].font.weight, 700);
  EXPECT_TRUE(ops[2].opaque);

  window.drawLog.clear();
  // An empty name fills the band and draws no text, which wipes the last file's name off the
  // window.
  ShowCopyProgress(setup, "", true);
  ASSERT_EQ(window.drawLog.ops.size(), 1u);
  EXPECT_EQ(window.drawLog.ops[0].kind, DrawOp::FillRect);
}

}  // namespace
}  // namespace dl::test
