// The copy on the host's own file system, where links, permissions and file identities are
// real.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix_file_system.h"
#include "resources/dutyloom/strings.h"
#include "resources/setup/strings.h"
#include "setup/copy_files.h"
#include "setup/setup_fixture.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the file system is real here; window, dialogs, messages, profile and menu service are the
// fakes. The distribution lies in disk and the destination in dest, both below a temporary root.
struct HostCopyTest : ::testing::Test {
  HostCopyTest() {
    ::mkdir((root / "disk").c_str(), 0755);
    ::mkdir((root / "dest").c_str(), 0755);
    setup.SetupProgramName = "SETUP";
    setup.SetupDirectory = root / "disk/";
    setup.DestinationDirectory = root / "dest/";
  }
  // Replaces the whole script with one that lists a single file. Its name follows from
  // SetupProgramName, and it lies in SetupDirectory, where the copy looks for it.
  void list(const std::string& name) {
    root.write("disk/SETUP.inf", "[PROGRAM]\n[FILES]\nno_files=1\n0=" + name + "\n");
  }
  static mode_t modeOf(const std::string& path) {
    struct stat st;
    // A path that cannot be examined gives 0, which matches none of the modes the tests expect.
    // The mask drops the file type and keeps the permission bits.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  std::vector<std::string> entries(const std::string& directory) {
    return files.listDirectory(root / directory);
  }

  TempDirectory root;
  FakeWindow window;
  FakeDialogHost dialogs;
  FakeMessageBoxes boxes;
  PosixFileSystem files;
  FakeProfile profile;
  FakeDdeClient dde;
  // Must stay below the members above, because members are initialized in the order of declaration
  // and this initializer uses them.
  dl::Setup setup{SetupPlatform{window, dialogs, boxes, files, profile, dde}};
};

TEST_F(HostCopyTest, ACopyTakesTheSourcesPermissionsAndReplacesTheOldFile) {
  root.write("disk/dutyloom", std::string(5000, 'p'));
  ::chmod((root / "disk/dutyloom").c_str(), 0750);
  root.write("dest/dutyloom", "old");
  ::chmod((root / "dest/dutyloom").c_str(), 0600);
  list("dutyloom");
  EXPECT_TRUE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings, IsEmpty());
  EXPECT_EQ(root.read("dest/dutyloom"), std::string(5000, 'p'));
  // The replaced file had 0600, so 0750 can only have come from the source.
  EXPECT_EQ(modeOf(root / "dest/dutyloom"), 0750u);
  EXPECT_THAT(entries("dest"), ElementsAre("dutyloom"));
}

TEST_F(HostCopyTest, ADestinationLinkedToTheSetupDirectoryIsTheSameFile) {
  root.write("disk/dutyloom", "program");
  ::symlink((root / "disk").c_str(), (root / "linked").c_str());
  // The two paths share no text that gives them away; only the identity of the file behind the
  // link does. Without that test the copy would replace the distribution's own file.
  setup.DestinationDirectory = root / "linked/";
  list("dutyloom");
  EXPECT_FALSE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings,
              ElementsAre(Lines("Source and destination", "are the same file", "dutyloom")));
  EXPECT_EQ(root.read("disk/dutyloom"), "program");
  // The destination is really disk, so a temporary file left by the refused copy would show up
  // here.
  EXPECT_THAT(entries("disk"), ::testing::UnorderedElementsAre("SETUP.inf", "dutyloom"));
}

TEST_F(HostCopyTest, ALinkLeadingOutOfEitherDirectoryIsRefused) {
  ::mkdir((root / "outside").c_str(), 0755);
  root.write("outside/secret", "secret");
  // Each row places one link that leads to outside, then copies the name that passes through it.
  // The link is taken away at the end of the round so that the next row meets only its own.
  struct Case {
    const char* what;
    const char* link;
    const char* target;
    const char* name;
  } cases[] = {
      {"a directory link in the destination", "dest/help", "outside", "help/x"},
      {"a file link in the destination", "dest/x", "outside/secret", "x"},
      {"a file link in the distribution", "disk/y", "outside/secret", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.warnings.clear();
    ::symlink((root / c.target).c_str(), (root / c.link).c_str());
    // When the link lies in disk it is itself the source, so no payload is written to that name;
    // doing so could go through the link and change the secret.
    if (std::string(c.link).compare(0, 5, "disk/") != 0) {
      root.write(std::string("disk/") + c.name, "payload");
    }
    list(c.name);
    // The script text stays in setup once it has been read. Without the reset, the second round
    // would still copy the name from the first.
    setup.ScriptText.reset();
    EXPECT_FALSE(CopyFiles(setup));
    EXPECT_THAT(boxes.warnings, ElementsAre(Lines(c.name, "is a link")));
    // If the link were followed, the first row would put its payload at outside/x.
    EXPECT_THAT(entries("outside"), ElementsAre("secret"));
    EXPECT_EQ(root.read("outside/secret"), "secret");
    ::unlink((root / c.link).c_str());
  }
}

TEST_F(HostCopyTest, ALinkThatStaysInsideIsFollowed) {
  ::mkdir((root / "disk/pages").c_str(), 0755);
  // The link's target is relative, so disk/help/index.html leads to this file. A link is refused
  // for where it leads, not for being one.
  root.write("disk/pages/index.html", "<p>");
  ::symlink("pages", (root / "disk/help").c_str());
  list("help/index.html");
  EXPECT_TRUE(CopyFiles(setup));
  EXPECT_EQ(root.read("dest/help/index.html"), "<p>");
}

TEST_F(HostCopyTest, AReadOnlyDestinationIsFoundAtTheFirstCopy) {
  // The permission bits do not hold back the superuser, so the copy would succeed and the test
  // would fail for no reason.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only directories";
  root.write("disk/dutyloom", "program");
  ::chmod((root / "dest").c_str(), 0555);
  list("dutyloom");
  EXPECT_FALSE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("unable to write file", "dutyloom")));
  ::chmod((root / "dest").c_str(), 0755);
}

TEST(SetupStrings, TheFileObjectsMessagesReadAsInTheSchedulersTable) {
  // These ids exist in both string tables and must keep the same text in each, so a change to one
  // has to be made in the other.
  for (int id = 1200; id <= 1205; ++id) {
    EXPECT_EQ(res::setup::String(id), res::String(id)) << id;
    // Two empty strings would also be equal, so equality alone would not show that the messages
    // exist.
    EXPECT_FALSE(res::setup::String(id).empty()) << id;
  }
  for (int id : {res::setup::kFullPathBegins, res::setup::kOrHomeDirectory,
                 res::setup::kDoNotUseRoot, res::setup::kUnableToProvideGroup,
                 res::setup::kGroupWithProgramItems, res::setup::kStartUsingRun}) {
    // Each line may have 31 characters at most. "(or ~/ for the home directory)." has exactly 31,
    // so there is no room to lengthen it.
    EXPECT_LE(res::setup::String(id).size(), 31u) << id;
  }
}

}  // namespace
}  // namespace dl::test
