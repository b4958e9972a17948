/*
 * Checks how the directory typed into the dialog becomes setup.DestinationDirectory, and what
 * happens when it is refused or missing. Each test queues the dialog's answer, and where needed
 * the reply to the question, before it calls AskDestination, which uses them up. A path must pass
 * the test for a full path before its existence matters, and only then may the question appear and
 * the directories be made. Two tests go on into CopyFiles or RunInstallation to show where a
 * destination that was not made ends the work.
 */
#include "setup/destination.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "setup/copy_files.h"
#include "setup/setup_fixture.h"
#include "setup/setup_window.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fake file system with a record of the directories made, in order.
class DirectoryRecordingFileSystem : public ReadRecordingFileSystem {
 public:
  int makeDirectory(const std::string& path) override {
    // Recorded before the call is passed on, so an attempt that fails is listed too.
    made.push_back(path);
    return FakeFileSystem::makeDirectory(path);
  }
  std::vector<std::string> made;
};

struct DestinationTest : SetupFixture, ::testing::Test {};

// One message serves every path that is not full or names the root, so the tests compare against
// it whole.
const std::string kThreeLines =
    Lines("Full path begins with a slash", "(or ~/ for the home directory).",
          "Do not use the root directory.");

TEST_F(DestinationTest, TheDialogProposesDirfoldCutTo67Characters) {
  script("DEFAULTS", "dirfold", "/opt/" + std::string(70, 'p'));
  std::string shown;
  int limit = 0;
  dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    // The initial event has to run first, because it fills the edit field and sets its limit; both
    // are read here while the dialog is open.
    e.onInit(d);
    shown = d.text(res::setup::kDirEdit);
    limit = d.control(res::setup::kDirEdit).limit;
    e.onCommand(d, res::setup::kDirCancel);
  });
  EXPECT_FALSE(AskDestination(setup));
  EXPECT_THAT(dialogs.shown, ElementsAre("dir_or_folder"));
  EXPECT_EQ(limit, 67);
  // "/opt/" takes 5 of the 67 characters, which leaves 62 of the 70 letters.
  EXPECT_EQ(shown, "/opt/" + std::string(62, 'p'));
  EXPECT_THAT(boxes.warnings, IsEmpty());
}

TEST_F(DestinationTest, AnExistingDirectoryIsTakenWithOneTrailingSlash) {
  files.directories["/opt/product"] = true;
  // With or without a slash at the end, the stored path has exactly one, because the copy puts
  // file names directly behind it.
  for (const char* text : {"/opt/product", "/opt/product/"}) {
    answerDirectory(text);
    EXPECT_TRUE(AskDestination(setup));
    EXPECT_EQ(setup.DestinationDirectory, "/opt/product/");
  }
  EXPECT_THAT(boxes.questions, IsEmpty());
}

TEST_F(DestinationTest, PathsThatAreNotFullOrNameTheRootAreRefused) {
  // "//" is still the root, "~" and "~/" name the home directory itself without anything below it,
  // and "~x/y" is not expanded as another user's home.
  for (const char* text : {"C:\\PRODUCT", "C:\\", "product", "", "/", "//", "~/", "~", "~x/y"}) {
    SCOPED_TRACE(text);
    boxes.warnings.clear();
    answerDirectory(text);
    EXPECT_FALSE(AskDestination(setup));
    EXPECT_THAT(boxes.warnings, ElementsAre(kThreeLines));
  }
  EXPECT_THAT(boxes.questions, IsEmpty());
}

TEST_F(DestinationTest, TheHomeDirectoryStandsForTilde) {
  files.directories["/home/user/x"] = true;
  answerDirectory("~/x");
  EXPECT_TRUE(AskDestination(setup));
  EXPECT_EQ(setup.DestinationDirectory, "/home/user/x/");

  // Without HOME the tilde cannot be expanded, and the path is refused like one that is not full.
  files.env.erase("HOME");
  answerDirectory("~/x");
  EXPECT_FALSE(AskDestination(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(kThreeLines));
}

TEST_F(DestinationTest, AfterYesTheMissingDirectoriesAreMadeFromTheTopDown) {
  DirectoryRecordingFileSystem recording;
  recording.directories["/opt"] = true;
  recording.directories["/opt/app"] = true;
  recording.env["HOME"] = "/home/user";
  // The fixture's own setup is tied to its plain file system, so a second one is built around the
  // recording one and given the same names and directories.
  dl::Setup s(SetupPlatform{window, dialogs, boxes, recording, profile, dde});
  s.SetupProgramName = "SETUP";
  s.SetupDirectory = "/media/disk/";
  boxes.answers.push_back(true);
  answerDirectory("/opt/app/sub/data");
  EXPECT_TRUE(AskDestination(s));
  ASSERT_EQ(boxes.questions.size(), 1u);
  EXPECT_EQ(boxes.questions[0].text, "Directory or folder does not exist, shall I make it?");
  EXPECT_EQ(boxes.questions[0].caption, "Question");
  EXPECT_TRUE(boxes.questions[0].yesIsDefault);
  // /opt/app exists already and is not made again. The parent has to come before the child, since
  // a directory cannot be made inside one that is missing.
  EXPECT_THAT(recording.made, ElementsAre("/opt/app/sub", "/opt/app/sub/data"));
  EXPECT_EQ(s.DestinationDirectory, "/opt/app/sub/data/");
}

TEST_F(DestinationTest, NoGoesOnWithTheMissingDirectoryAndTheCopyFindsIt) {
  distribute({{"dutyloom", "program"}});
  answerDirectory("/opt/missing");
  // No reply was queued, and the question then counts as answered with No. That is not a cancel:
  // the path is kept and the call succeeds.
  EXPECT_TRUE(AskDestination(setup));
  EXPECT_EQ(setup.DestinationDirectory, "/opt/missing/");
  EXPECT_FALSE(files.isDirectory("/opt/missing"));
  EXPECT_FALSE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("unable to open file", "dutyloom")));
}

TEST_F(DestinationTest, APlainFileInTheChainStopsTheInstallation) {
  distribute({{"dutyloom", "program"}});
  files.addFile("/opt/app", "a file");
  boxes.answers.push_back(true);
  answerDirectory("/opt/app/sub");
  RunInstallation(setup);
  // The obstacle is /opt/app, but the warning names the full directory that was asked for. The
  // installation ends there, before any copy or menu work.
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("Unable to make directory", "/opt/app/sub")));
  EXPECT_THAT(filesUnder("/opt"), ElementsAre("/opt/app"));
  EXPECT_THAT(dde.connectedTo, IsEmpty());
}

TEST_F(DestinationTest, MakeDirectoryChainRefusesPathsThatAreNotFull) {
  EXPECT_FALSE(MakeDirectoryChain(setup, "C:\\APP"));
  EXPECT_FALSE(MakeDirectoryChain(setup, "app/sub"));
  // Called directly, the function tests for a full path and expands the tilde itself, without
  // relying on AskDestination having done so.
  EXPECT_TRUE(MakeDirectoryChain(setup, "~/a/b"));
  EXPECT_TRUE(files.isDirectory("/home/user/a/b"));
  // Directories were already made above, but the count starts here, so the next one to be made is
  // the one that fails.
  files.failOn(FakeFileSystem::MakeDirectory, 1);
  EXPECT_FALSE(MakeDirectoryChain(setup, "/srv/new"));
}

}  // namespace
}  // namespace dl::test
