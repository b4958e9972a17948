// Exports reach their place only complete, through a temporary file of their own.
#include "export/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix_file_system.h"
#include "support/fake_file_system.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

// These tests run on real files, because links and permission bits are what they check. The
// directory is new for each test.
class OutputFileTest : public ::testing::Test {
 protected:
  PosixFileSystem fs;
  TempDirectory dir;
};

TEST_F(OutputFileTest, ReplacesAFileKeepingItsPermissionsAndLeavesNothingBeside) {
  dir.write("out.csv", "old");
  // chmod sets the exact bits whatever the umask is.
  ASSERT_EQ(::chmod((dir / "out.csv").c_str(), 0640), 0);
  ASSERT_TRUE(ReplaceFile(fs, dir / "out.csv", "new text"));
  EXPECT_EQ(dir.read("out.csv"), "new text");
  // The mode also holds the file type, so it is masked down to the permission bits.
  struct stat st;
  ASSERT_EQ(::stat((dir / "out.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(fs.listDirectory(dir.path()), std::vector<std::string>{"out.csv"});
}

// A rename onto the link's own path would put a plain file in its place, so the link has to be
// followed before anything is replaced.
TEST_F(OutputFileTest, ALinkKeepsLeadingToTheReplacedFile) {
  ::mkdir((dir / "real").c_str(), 0777);
  dir.write("real/out.csv", "old");
  ASSERT_EQ(::symlink("real/out.csv", (dir / "link.csv").c_str()), 0);
  ASSERT_TRUE(ReplaceFile(fs, dir / "link.csv", "new"));
  // readlink writes no terminating zero. The cleared array and the size less one make sure that
  // there is one.
  char target[64] = {};
  ASSERT_GT(::readlink((dir / "link.csv").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "real/out.csv");
  EXPECT_EQ(dir.read("real/out.csv"), "new");
}

TEST_F(OutputFileTest, TemporaryFileIsNewAndNeverThroughALink) {
  // A link and a stranger's file planted on the first temporary names are passed over.
  const char* parts[] = {"LINK", "TAKEN", "FREE"};
  size_t next = 0;
  // Hands out the parts in turn, so the first two tries meet names that are taken and the third
  // succeeds.
  fs.forceTemporaryNameParts([&] { return std::string(parts[next++ % 3]); });
  dir.write("victim", "keep");
  ASSERT_EQ(
      ::symlink((dir / "victim").c_str(), TemporaryPathBeside(dir / "out.csv", "LINK").c_str()), 0);
  dir.write(".out.csv.TAKEN.tmp", "someone else's");
  ASSERT_TRUE(ReplaceFile(fs, dir / "out.csv", "new"));
  EXPECT_EQ(dir.read("out.csv"), "new");
  // Writing through the planted link would have changed this file.
  EXPECT_EQ(dir.read("victim"), "keep");
  EXPECT_EQ(dir.read(".out.csv.TAKEN.tmp"), "someone else's");
  // The temporary file that was used has been renamed to out.csv.
  EXPECT_FALSE(fs.exists(TemporaryPathBeside(dir / "out.csv", "FREE")));
}

TEST_F(OutputFileTest, PathsThatLeadToOneFileResolveAlike) {
  dir.write("june.QD_", "w");
  ::mkdir((dir / "sub").c_str(), 0777);
  // This link leads back to the directory that holds sub, so a path through it reaches the same
  // files by a longer way.
  ASSERT_EQ(::symlink(dir.path().c_str(), (dir / "sub/up").c_str()), 0);
  ASSERT_EQ(::symlink("june.QD_", (dir / "alias").c_str()), 0);
  std::string worksheet = fs.resolveLinks(dir / "june.QD_");
  EXPECT_EQ(ResolvedOutputPath(fs, dir / "alias"), worksheet);
  EXPECT_EQ(ResolvedOutputPath(fs, dir / "sub/up/june.QD_"), worksheet);
  // A file that does not exist yet resolves through its directory.
  EXPECT_EQ(ResolvedOutputPath(fs, dir / "sub/up/new.csv"),
            ResolvedOutputPath(fs, dir / "new.csv"));
  // The same file name in another directory must stay a different path.
  EXPECT_NE(ResolvedOutputPath(fs, dir / "sub/new.csv"), ResolvedOutputPath(fs, dir / "new.csv"));
}

TEST(OutputFile, AFailureLeavesTheOldFileAndNoTemporaryOne) {
  // Each call a replacement makes, failed in turn: the old text stays and nothing is added.
  for (FakeFileSystem::Op op :
       {FakeFileSystem::CreateTemporary, FakeFileSystem::CopyPermissions, FakeFileSystem::Write,
        FakeFileSystem::Flush, FakeFileSystem::Close, FakeFileSystem::Rename}) {
    // Each call starts from a new file system, so that a failure set for one does not reach the
    // next.
    FakeFileSystem files;
    files.directories["/out"] = true;
    files.addFile("/out/a.csv", "old");
    files.failOn(op, 1);
    EXPECT_FALSE(ReplaceFile(files, "/out/a.csv", "new")) << op;
    EXPECT_EQ(files.contents("/out/a.csv"), "old") << op;
    // Counts the files that are left: a second one would be the temporary file.
    EXPECT_EQ(files.files.size(), 1u) << op;
    // The handle must be given up on each of these paths, also when closing is the call that
    // fails.
    EXPECT_EQ(files.openHandles(), 0) << op;
  }
}

}  // namespace
}  // namespace dl::test
