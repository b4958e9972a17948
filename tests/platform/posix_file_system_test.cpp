/*
 * Runs the POSIX file system on real files in a temporary directory and compares its answers with
 * what plain system calls and the directory itself show. Raw calls such as symlink, flock and
 * mkfifo set up states that an open, a create or a replace has to refuse or step over, and the
 * entries are then looked at again for side effects. A replacement goes from beginReplace, through
 * writes to its handle, to either commitReplace or abandonReplace. The umask, the file size limit
 * and the environment belong to the whole process, so tests that change them put them back before
 * other tests run.
 */
#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace dl {
namespace {

using test::TempDirectory;

// GoogleTest builds a new fixture for each test, so open handles, forced name parts and files do
// not carry over from one test to the next.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  PosixFileSystem fs;
  TempDirectory dir;
};

// Two opens of one file, the second tried while the first is still held, and whether the second
// may succeed.
struct LockCase {
  OpenMode first, second;
  bool secondOpens;
};

TEST_F(PosixFileSystemTest, ReadersShareAFileAndWritersHaveItAlone) {
  const LockCase cases[] = {
      {OpenMode::Read, OpenMode::Read, true},
      {OpenMode::Read, OpenMode::ReadWrite, false},
      {OpenMode::Read, OpenMode::Create, false},
      {OpenMode::ReadWrite, OpenMode::Read, false},
      {OpenMode::Create, OpenMode::Read, false},
      {OpenMode::Create, OpenMode::Create, false},
      {OpenMode::ReadWrite, OpenMode::ReadWrite, false},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.first) << " then " << int(c.second));
    // Written anew for each case, because a case that opens with Create leaves the file empty.
    dir.write("plan", "0123456789");
    FileHandle a = fs.open(dir / "plan", c.first);
    ASSERT_NE(a, kNoFile);
    // Both opens come from one process and one object, so the exclusion has to work between two
    // handles and not just between two programs.
    FileHandle b = fs.open(dir / "plan", c.second);
    EXPECT_EQ(b != kNoFile, c.secondOpens);
    if (b != kNoFile) {
      EXPECT_EQ(fs.close(b), 0);
    }
    EXPECT_EQ(fs.close(a), 0);
    // Once the first is closed nothing stands in the way.
    b = fs.open(dir / "plan", c.second);
    EXPECT_NE(b, kNoFile);
    fs.close(b);
  }
}

TEST_F(PosixFileSystemTest, CreateDoesNotEmptyAFileAnotherWriterHolds) {
  FileHandle a = fs.open(dir / "plan", OpenMode::Create);
  ASSERT_NE(a, kNoFile);
  ASSERT_EQ(fs.write(a, "held", 4), 4);
  // The refusal must come before the file is emptied. An open that truncated first and found the
  // other writer afterwards would return the same kNoFile but lose the four bytes checked below.
  EXPECT_EQ(fs.open(dir / "plan", OpenMode::Create), kNoFile);
  fs.close(a);
  EXPECT_EQ(dir.read("plan"), "held");
}

TEST_F(PosixFileSystemTest, OpenModesCreateEmptyOrRequireTheFile) {
  EXPECT_EQ(fs.open(dir / "missing", OpenMode::Read), kNoFile);
  EXPECT_EQ(fs.open(dir / "missing", OpenMode::ReadWrite), kNoFile);
  // A refused open must not leave an empty file behind as a side effect.
  EXPECT_FALSE(fs.exists(dir / "missing"));

  dir.write("old", "previous contents");
  // Create empties an existing file at the open itself; nothing is written through this handle
  // before it is closed.
  FileHandle h = fs.open(dir / "old", OpenMode::Create);
  ASSERT_NE(h, kNoFile);
  fs.close(h);
  EXPECT_EQ(dir.read("old"), "");

  dir.write("old", "kept");
  // CreateNew takes a name only when nothing stands there, so the old contents survive the
  // attempt.
  EXPECT_EQ(fs.open(dir / "old", OpenMode::CreateNew), kNoFile);
  EXPECT_EQ(dir.read("old"), "kept");
  h = fs.open(dir / "new", OpenMode::CreateNew);
  ASSERT_NE(h, kNoFile);
  fs.close(h);
  EXPECT_TRUE(fs.exists(dir / "new"));

  // Create makes the file but not a directory on the way to it.
  EXPECT_EQ(fs.open(dir / "no-such-dir/file", OpenMode::Create), kNoFile);
}

TEST_F(PosixFileSystemTest, DirectoriesAndPipesAreRefusedWithoutWaiting) {
  ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
  // The system lets a directory be opened for reading, so this refusal needs more than a failed
  // open(2).
  EXPECT_EQ(fs.open(dir / "sub", OpenMode::Read), kNoFile);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  // Without a writer a blocking open of the pipe would never return.
  EXPECT_EQ(fs.open(dir / "pipe", OpenMode::Read), kNoFile);
  EXPECT_EQ(fs.open(dir / "pipe", OpenMode::Create), kNoFile);
}

TEST_F(PosixFileSystemTest, ReadsWritesAndSeeksByPosition) {
  FileHandle h = fs.open(dir / "data", OpenMode::Create);
  ASSERT_NE(h, kNoFile);
  EXPECT_EQ(fs.write(h, "abcdefghij", 10), 10);
  // Writing at 2 replaces "cd" in place and leaves the handle at 4; the file keeps its ten bytes.
  EXPECT_EQ(fs.seek(h, 2, SeekOrigin::Start), 2);
  EXPECT_EQ(fs.write(h, "XY", 2), 2);
  // With ten bytes, one back from the end is 9 and three back from there is 6. Seven back from 6
  // would lie before the start, so that seek fails with -1 instead of stopping at 0.
  EXPECT_EQ(fs.seek(h, -1, SeekOrigin::End), 9);
  EXPECT_EQ(fs.seek(h, -3, SeekOrigin::Current), 6);
  EXPECT_EQ(fs.seek(h, -7, SeekOrigin::Current), -1);
  EXPECT_EQ(fs.flush(h), 0);
  EXPECT_EQ(fs.close(h), 0);
  EXPECT_EQ(dir.read("data"), "abXYefghij");

  h = fs.open(dir / "data", OpenMode::Read);
  char buffer[16] = {};
  EXPECT_EQ(fs.seek(h, 4, SeekOrigin::Start), 4);
  // Six bytes remain after position 4, so a request for 16 is cut short to 6. The next read gives
  // 0, which means the end of the file, while -1 is kept for failures.
  EXPECT_EQ(fs.read(h, buffer, 16), 6);
  EXPECT_EQ(std::string(buffer, 6), "efghij");
  EXPECT_EQ(fs.read(h, buffer, 16), 0);
  EXPECT_EQ(fs.write(h, "no", 2), -1);
  EXPECT_EQ(fs.close(h), 0);
  // The first close gave the handle up, so a second one is reported as an error.
  EXPECT_EQ(fs.close(h), -1);
}

TEST_F(PosixFileSystemTest, AWritePastTheSizeLimitReportsWhatFitAndThenFails) {
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // come back with an error that the test can look at.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  FileHandle h = fs.open(dir / "big", OpenMode::Create);
  ASSERT_NE(h, kNoFile);
  // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary user may raise
  // the soft one again afterwards.
  rlimit small = saved;
  small.rlim_cur = 600;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string bytes(1000, 'x');
  int64_t first = fs.write(h, bytes.data(), 1000);
  int64_t second = fs.write(h, bytes.data(), 1000);
  // The limit and the signal are put back before the results are checked, so that neither affects
  // what the test program writes from here on.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  fs.close(h);
  // The first write has room for 600 of its 1000 bytes and reports that number. The second starts
  // at the limit with no room at all and must give -1, not a count of 0.
  EXPECT_EQ(first, 600);
  EXPECT_EQ(second, -1);
}

TEST_F(PosixFileSystemTest, RenameReplacesRemoveDeletesAndDirectoriesFlush) {
  dir.write("a", "new");
  dir.write("b", "old");
  EXPECT_EQ(fs.rename(dir / "a", dir / "b"), 0);
  EXPECT_EQ(dir.read("b"), "new");
  EXPECT_FALSE(fs.exists(dir / "a"));
  // The first rename took the name "a" away, so there is nothing left to move.
  EXPECT_EQ(fs.rename(dir / "a", dir / "c"), -1);
  EXPECT_EQ(fs.flushDirectory(dir.path()), 0);
  // A missing path and a plain file both fail, so a caller with a wrong path is not told that a
  // directory was flushed.
  EXPECT_EQ(fs.flushDirectory(dir / "none"), -1);
  EXPECT_EQ(fs.flushDirectory(dir / "b"), -1);
  EXPECT_EQ(fs.remove(dir / "b"), 0);
  EXPECT_EQ(fs.remove(dir / "b"), -1);
}

// Reads the bytes of a file through whatever link leads to it.
std::string Bytes(const std::string& path) {
  // A file that cannot be opened gives "(none)", which tells a missing file apart from an empty
  // one.
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "(none)";
  std::string bytes;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// Every kind of entry a neighbour could leave at a temporary name is stepped over untouched:
// a link to one of the user's files, a dangling link, a live writer's file and a directory.
TEST_F(PosixFileSystemTest, ATemporaryFileIsNewAndNeverMadeThroughAnEntryAtItsName) {
  const std::string target = dir / "JUNE.QD_";
  dir.write("victim.txt", "the user's own file");
  // The name parts in the order they are offered. The first four meet an entry set up below, and
  // only the last is free.
  const std::string names[] = {"LINK0001", "DANGLING", "LIVE0001", "ADIRECTY", "FREE0001"};
  ASSERT_EQ(::symlink((dir / "victim.txt").c_str(), TemporaryPathBeside(target, names[0]).c_str()),
            0);
  ASSERT_EQ(::symlink((dir / "planted").c_str(), TemporaryPathBeside(target, names[1]).c_str()), 0);
  dir.write(".JUNE.QD_.LIVE0001.tmp", "live");
  // This descriptor plays another program that is still writing. A flock belongs to one opening of
  // the file, so it also stands in the way of other opens in this same process.
  int live = ::open((dir / ".JUNE.QD_.LIVE0001.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  ASSERT_EQ(::mkdir(TemporaryPathBeside(target, names[3]).c_str(), 0755), 0);
  size_t next = 0;
  // Hands out the names in order and wraps round, so that asking more than five times does not run
  // past the array; the count is checked afterwards.
  fs.forceTemporaryNameParts([&] { return names[next++ % std::size(names)]; });

  // With a mask of 0 the mode asked for at creation shows in full, 0666. The old mask returns
  // right after the call, as the mask applies to every file the process makes.
  mode_t oldMask = ::umask(0);
  Replacement made = fs.beginReplace(target);
  ::umask(oldMask);
  ASSERT_NE(made.handle, kNoFile);
  EXPECT_EQ(made.path, dir / ".JUNE.QD_.FREE0001.tmp");
  // Four taken names and one free one make five requests, so each collision cost exactly one name.
  EXPECT_EQ(next, 5u);
  struct stat st;
  // lstat looks at the entry itself. With stat, a link to a regular file would pass the check
  // below.
  ASSERT_EQ(::lstat(made.path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0666u) << "a new file's permissions under the umask";
  EXPECT_EQ(fs.write(made.handle, "new", 3), 3);
  // Like any created file it is the writer's alone.
  EXPECT_EQ(fs.open(made.path, OpenMode::Read), kNoFile);
  // The other writer's lock is still held here, and it must not hinder the commit of this
  // replacement.
  EXPECT_EQ(fs.commitReplace(made), ReplaceFailure::None);
  ::close(live);

  EXPECT_EQ(Bytes(dir / "victim.txt"), "the user's own file");
  // A create that followed the dangling link would have made this file.
  EXPECT_FALSE(fs.exists(dir / "planted"));
  // Neither the search for a name nor the clearing of leftovers may touch a file whose lock is
  // held.
  EXPECT_EQ(dir.read(".JUNE.QD_.LIVE0001.tmp"), "live");
  EXPECT_EQ(dir.read("JUNE.QD_"), "new");
}

TEST_F(PosixFileSystemTest, ATemporaryFileFailsWhenEveryNameIsTakenOrTheDirectoryIsMissing) {
  const std::string target = dir / "JUNE.QD_";
  int asked = 0;
  // Offers the same taken name each time, so the search can end only by giving up.
  fs.forceTemporaryNameParts([&] {
    ++asked;
    return std::string("TAKEN");
  });
  ASSERT_EQ(::symlink((dir / "victim").c_str(), TemporaryPathBeside(target, "TAKEN").c_str()), 0);
  Replacement made = fs.beginReplace(target);
  EXPECT_EQ(made.handle, kNoFile);
  EXPECT_EQ(made.path, "");
  EXPECT_EQ(made.failure, ReplaceFailure::Open);
  // The number of tries is bounded; without that limit a name that stays taken would keep the call
  // going forever.
  EXPECT_EQ(asked, kTemporaryNameTries);
  // The link at the taken name points here, so a file at this place would mean the link was
  // followed.
  EXPECT_FALSE(fs.exists(dir / "victim"));

  // Goes back from forced name parts to random ones for the rest of the test.
  fs.forceTemporaryNameParts(nullptr);
  EXPECT_EQ(fs.beginReplace(dir / "none/JUNE.QD_").failure, ReplaceFailure::Open);
  // Random parts differ from one file to the next, and the second replace of one target leaves
  // the first one's live file alone.
  Replacement a = fs.beginReplace(target), b = fs.beginReplace(target);
  ASSERT_NE(a.handle, kNoFile);
  ASSERT_NE(b.handle, kNoFile);
  EXPECT_NE(a.path, b.path);
  EXPECT_TRUE(fs.exists(a.path));
  // A random part has eight characters, the length of the 12345678 used for comparison.
  EXPECT_EQ(a.path.size(), (dir / ".JUNE.QD_.12345678.tmp").size());
  // Abandoning deletes the temporary file and leaves no entry for a later replace to clear.
  fs.abandonReplace(a);
  fs.abandonReplace(b);
  EXPECT_FALSE(fs.exists(a.path));
  EXPECT_FALSE(fs.exists(b.path));
}

TEST(TemporaryPathBeside, IsAHiddenNameInTheTargetsDirectoryThatFitsAnEntry) {
  EXPECT_EQ(TemporaryPathBeside("/plans/JUNE.QD_", "ab12"), "/plans/.JUNE.QD_.ab12.tmp");
  EXPECT_EQ(TemporaryPathBeside("JUNE", "ab12"), ".JUNE.ab12.tmp");
  // For a target in the root directory the slash is kept and not doubled.
  EXPECT_EQ(TemporaryPathBeside("/DUTYLOOM.ini", "x"), "/.DUTYLOOM.ini.x.tmp");
  // A file name on the usual Linux file systems holds at most 255 bytes, so this one leaves no
  // room for the additions and must be cut. The leading dot and ".ab12.tmp" take 1 + 9 bytes,
  // which leaves 245 of the n's. The 7 is the length of "/plans/".
  std::string longName(255, 'n');
  std::string made = TemporaryPathBeside("/plans/" + longName, "ab12");
  EXPECT_EQ(made.size(), 7u + 255u);
  EXPECT_EQ(made.substr(7, 2), ".n");
  EXPECT_EQ(made.substr(made.size() - 10), "n.ab12.tmp");
}

// A replacement without a file to keep the permissions of gets those of any new file.
TEST_F(PosixFileSystemTest, PermissionsComeFromTheOldFileOrTheUmask) {
  // A new file starts from 0666 less the mask: 027 leaves 0640 and 002 leaves 0664. The first row
  // differs from that rule on purpose, since a new file under 022 would get 0644 and not the old
  // file's 0640.
  struct Case {
    const char* what;
    mode_t old;  // 0: no old file
    mode_t umask;
    mode_t expected;
  } cases[] = {
      {"the old file's", 0640, 022, 0640},
      {"set-id bits kept", 02770, 022, 02770},
      {"a new file under 027", 0, 027, 0640},
      {"a new file under 002", 0, 002, 0664},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string target = dir / "JUNE.QD_";
    ::unlink(target.c_str());
    if (c.old != 0) {
      dir.write("JUNE.QD_", "old");
      // chmod is not subject to the umask, so the old file has exactly the mode of the case.
      ASSERT_EQ(::chmod(target.c_str(), c.old), 0);
    }
    mode_t oldMask = ::umask(c.umask);
    Replacement made = fs.beginReplace(target);
    ::umask(oldMask);
    ASSERT_NE(made.handle, kNoFile);
    struct stat st;
    ASSERT_EQ(::stat(made.path.c_str(), &st), 0);
    // The mode is already right on the temporary file, before the commit gives it the target's
    // name, so the target does not pass through a moment with other permissions.
    EXPECT_EQ(st.st_mode & 07777, c.expected);
    ASSERT_EQ(fs.commitReplace(made), ReplaceFailure::None);
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected);
  }
}

TEST_F(PosixFileSystemTest, MakesOneDirectoryAtATimeAndListsNamesInOrder) {
  EXPECT_EQ(fs.makeDirectory(dir / "sub"), 0);
  // A directory that is already there counts as success, so callers need not check first.
  EXPECT_EQ(fs.makeDirectory(dir / "sub"), 0);
  EXPECT_TRUE(fs.isDirectory(dir / "sub"));
  // The parent "x" does not exist and is not made along the way.
  EXPECT_EQ(fs.makeDirectory(dir / "x/y"), -1);
  dir.write("file", "");
  // Success for an existing name holds for directories only; a file in that place is an error.
  EXPECT_EQ(fs.makeDirectory(dir / "file"), -1);
  EXPECT_FALSE(fs.isDirectory(dir / "file"));
  EXPECT_TRUE(fs.exists(dir / "file"));
  dir.write("B.QD_", "");
  dir.write("a.qd_", "");
  // Names are ordered by their bytes, so the capital B comes before the small a. The entries "."
  // and ".." are left out.
  EXPECT_EQ(fs.listDirectory(dir.path()),
            (std::vector<std::string>{"B.QD_", "a.qd_", "file", "sub"}));
  // A missing directory gives the same empty list as one without entries; a caller who needs the
  // difference has to ask isDirectory.
  EXPECT_TRUE(fs.listDirectory(dir / "none").empty());
}

TEST_F(PosixFileSystemTest, ModuleFileNameIsTheRunningProgram) {
  std::string path = fs.moduleFileName();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], '/');
  struct stat mine, named;
  // Linux keeps a link to the running program here. Comparing inodes and not the text of the paths
  // lets the same file pass under another spelling.
  ASSERT_EQ(::stat("/proc/self/exe", &mine), 0);
  ASSERT_EQ(::stat(path.c_str(), &named), 0);
  EXPECT_EQ(mine.st_ino, named.st_ino);
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, because the text getenv points to may change or go away once setenv
    // or unsetenv runs.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again, not left behind with some value.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as the string literals used
  // below do.
  const char* name_;
  // Holds nothing when the variable was not set, which is different from a variable set to an
  // empty text.
  std::optional<std::string> old_;
};

TEST_F(PosixFileSystemTest, ConfigDirectoryFollowsTheDesktopRules) {
  // A null xdg leaves the variable unset. A slash at the end of either path is not doubled, and a
  // relative XDG_CONFIG_HOME is passed over in favour of .config under HOME.
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/xdg/conf", "/home/ann", "/xdg/conf/dutyloom"},
      {"/xdg/conf/", "/home/ann", "/xdg/conf/dutyloom"},
      {"relative/conf", "/home/ann", "/home/ann/.config/dutyloom"},
      {"", "/home/ann", "/home/ann/.config/dutyloom"},
      {nullptr, "/home/ann/", "/home/ann/.config/dutyloom"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(fs.configDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  ScopedEnv set("DUTYLOOM_TEST_VALUE", "a,b\\c");
  EXPECT_EQ(fs.environment("DUTYLOOM_TEST_VALUE"), "a,b\\c");
  // Objects go in reverse order: this one first puts "a,b\c" back, then the one before it restores
  // what stood there at the start.
  ScopedEnv unset("DUTYLOOM_TEST_VALUE", nullptr);
  EXPECT_EQ(fs.environment("DUTYLOOM_TEST_VALUE"), "");
}

TEST_F(PosixFileSystemTest, AFileIsItselfThroughEveryLinkAndNoOtherFileIs) {
  dir.write("file", "x");
  dir.write("other", "x");
  // The link's text is relative, so it is resolved from the directory that holds the link and not
  // from the current one.
  ASSERT_EQ(::symlink("file", (dir / "soft").c_str()), 0);
  ASSERT_EQ(::link((dir / "file").c_str(), (dir / "hard").c_str()), 0);
  ASSERT_EQ(::symlink(dir.path().c_str(), (dir / "here").c_str()), 0);
  auto file = fs.fileIdentity(dir / "file");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(fs.fileIdentity(dir / "soft"), file);
  EXPECT_EQ(fs.fileIdentity(dir / "hard"), file);
  EXPECT_EQ(fs.fileIdentity(dir / "here/file"), file);
  // The other file has the same size and contents, so the identity cannot come from either of
  // them.
  EXPECT_NE(fs.fileIdentity(dir / "other"), file);
  EXPECT_FALSE(fs.fileIdentity(dir / "missing").has_value());
}

// A replace removes the temporary files of its target (and, when asked, of the folder's files
// of a kind) that no live writer holds, and nothing else: not a live writer's file, nor one of
// another target, nor a link, a directory or a name of another form.
TEST(PosixReplace, RemovesTheLeftoversOfItsTargetAndNothingElse) {
  // A leftover's name is a dot, the file's name, a dot, eight letters or digits and ".tmp". The
  // near misses differ in one point each: ABCDEFG is one character short, ABCD-FGH holds a hyphen,
  // one lacks the leading dot and one has ".old" after the end.
  struct Entry {
    const char* name;
    enum { File, LockedFile, Link, Directory } kind;
    bool removedForTheTarget;  // by a replace of JUNE.QD_
    bool removedForTheFolder;  // by a replace of P0.ics that removes the leftovers of "*.ics"
  } entries[] = {
      {".JUNE.QD_.ABCDEFGH.tmp", Entry::File, true, false},
      {".JUNE.QD_.12345678.tmp", Entry::File, true, false},
      {".JUNE.QD_.LIVELIVE.tmp", Entry::LockedFile, false, false},
      {".JUNE.QD_.LINKLINK.tmp", Entry::Link, false, false},
      {".JUNE.QD_.DIRECTOR.tmp", Entry::Directory, false, false},
      {".JUNE.QD_.ABCDEFG.tmp", Entry::File, false, false},
      {".JUNE.QD_.ABCD-FGH.tmp", Entry::File, false, false},
      {"JUNE.QD_.ABCDEFGH.tmp", Entry::File, false, false},
      {".JUNE.QD_.ABCDEFGH.tmp.old", Entry::File, false, false},
      {".JULY.QD_.ABCDEFGH.tmp", Entry::File, false, false},
      {".Gone.ics.ABCDEFGH.tmp", Entry::File, false, true},
      {".P0.ics.ABCDEFGH.tmp", Entry::File, false, true},
      {".Gone.csv.ABCDEFGH.tmp", Entry::File, false, false},
      {"JUNE.QD_", Entry::File, false, false},
  };
  // Each pass gets its own directory with the full set of entries, since the first pass already
  // removes some.
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "the calendar folder" : "the target");
    test::TempDirectory dir;
    std::vector<int> locks;
    for (const Entry& e : entries) {
      std::string path = dir / e.name;
      if (e.kind == Entry::Directory) {
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
      } else if (e.kind == Entry::Link) {
        ASSERT_EQ(::symlink("JUNE.QD_", path.c_str()), 0);
      } else {
        dir.write(e.name, "kept");
      }
      if (e.kind == Entry::LockedFile) {
        // The descriptors stay open until the checks are done, because closing one would release
        // its lock and turn the file into a leftover.
        locks.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(locks.back(), LOCK_EX), 0);
      }
    }
    PosixFileSystem fs;
    ReplaceOptions options;
    // Widens the clearing from P0.ics to the other .ics files of the folder, such as Gone.ics,
    // whose target is no longer there; Gone.csv stays out of it.
    if (folder) options.leftoversEndingIn = ".ics";
    Replacement r = fs.beginReplace(dir / (folder ? "P0.ics" : "JUNE.QD_"), options);
    ASSERT_NE(r.handle, kNoFile);
    // The leftovers must be gone although this replacement is never committed, so the clearing
    // belongs to its beginning or its abandoning.
    fs.abandonReplace(r);
    for (const Entry& e : entries) {
      struct stat st;
      bool removed = folder ? e.removedForTheFolder : e.removedForTheTarget;
      // lstat finds the link entry itself, whatever happens to the file it leads to.
      EXPECT_EQ(::lstat((dir / e.name).c_str(), &st) != 0, removed) << e.name;
    }
    for (int fd : locks) ::close(fd);
  }
}

// A file made once: whatever stands at its name (a file, a link to a file, a dangling link, a
// directory) is left alone and nothing is made through it; a directory that is missing refuses.
TEST_F(PosixFileSystemTest, AFileMadeOnceIsNewAndNeverMadeThroughAnEntryAtItsName) {
  dir.write("victim.txt", "the user's own file");
  dir.write("taken", "taken");
  ASSERT_EQ(::symlink((dir / "victim.txt").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "planted").c_str(), (dir / "dangling").c_str()), 0);
  ASSERT_EQ(::mkdir((dir / "directory").c_str(), 0755), 0);
  for (const char* name : {"taken", "link", "dangling", "directory"}) {
    SCOPED_TRACE(name);
    // A dangling link counts as an existing entry too, although its target is missing.
    EXPECT_EQ(fs.createFileOnce(dir / name, "line;"), NewFileResult::Exists);
  }
  EXPECT_EQ(Bytes(dir / "victim.txt"), "the user's own file");
  EXPECT_EQ(dir.read("taken"), "taken");
  EXPECT_FALSE(fs.exists(dir / "planted"));
  EXPECT_EQ(fs.createFileOnce(dir / "missing/file", "line;"), NewFileResult::Refused);

  // The mask 027 takes write from the group and everything from others, which turns 0666 into
  // 0640.
  mode_t oldMask = ::umask(027);
  NewFileResult made = fs.createFileOnce(dir / "new", "a line;");
  ::umask(oldMask);
  ASSERT_EQ(made, NewFileResult::Made);
  EXPECT_EQ(dir.read("new"), "a line;");
  struct stat st;
  ASSERT_EQ(::lstat((dir / "new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // A second call fails even on the file this object made itself, and the first contents stay.
  EXPECT_EQ(fs.createFileOnce(dir / "new", "another;"), NewFileResult::Exists);
  EXPECT_EQ(dir.read("new"), "a line;");
}

// A file's stamp changes with any write, even one of the same size within the same second, and
// with a file put in its place; a link is stamped as the file it leads to.
TEST_F(PosixFileSystemTest, AStampTellsAWrittenOrReplacedFile) {
  EXPECT_FALSE(fs.fileStamp(dir / "none"));
  dir.write("june", "aaaa");
  std::optional<FileStamp> first = fs.fileStamp(dir / "june");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size, 4);
  // Taking a stamp does not change the file, so two stamps without a write between them are equal.
  EXPECT_EQ(fs.fileStamp(dir / "june"), first);
  ASSERT_EQ(::symlink((dir / "june").c_str(), (dir / "link").c_str()), 0);
  EXPECT_EQ(fs.fileStamp(dir / "link"), first);

  // Written again with the same bytes a moment later: the nanoseconds tell it.
  timespec pause{0, 20 * 1000 * 1000};
  ::nanosleep(&pause, nullptr);
  dir.write("june", "aaaa");
  std::optional<FileStamp> second = fs.fileStamp(dir / "june");
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);

  // Another file of the same size and time put in its place: the inode tells it.
  dir.write("other", "bbbb");
  // Leaves the access time alone and gives "other" the modification time of "june" down to the
  // nanosecond.
  timespec times[2] = {{0, UTIME_OMIT},
                       {second->modifiedSeconds, static_cast<long>(second->modifiedNanoseconds)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "other").c_str(), times, 0), 0);
  // A rename keeps the size and the modification time. Both files exist up to this point, so they
  // cannot share an inode number.
  ASSERT_EQ(::rename((dir / "other").c_str(), (dir / "june").c_str()), 0);
  std::optional<FileStamp> third = fs.fileStamp(dir / "june");
  ASSERT_TRUE(third);
  // Makes sure the copied time took hold; otherwise the difference checked next could come from
  // the time alone.
  EXPECT_EQ(third->modifiedNanoseconds, second->modifiedNanoseconds);
  EXPECT_NE(third, second);
}

TEST_F(PosixFileSystemTest, TheProcessIsNamedAndOthersAreFoundRunningOrGone) {
  ProcessIdentity me = fs.currentProcess();
  EXPECT_EQ(me.pid, static_cast<int>(::getpid()));
  EXPECT_FALSE(me.login.empty());
  EXPECT_FALSE(me.host.empty());
  EXPECT_GE(me.now.year, 2000);
  EXPECT_TRUE(fs.processRunning(me.pid));
  EXPECT_TRUE(fs.processRunning(1));  // the first process of the system, whoever runs it

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit leaves without running exit handlers or flushing the output buffers the child copied
  // from the test program.
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is waited for, an ended child remains as a zombie and its number still counts as a
  // process.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(fs.processRunning(child));
  // To kill(2), 0 means the caller's own process group and -1 every process it may signal, so a
  // check that passed them on would find something running.
  EXPECT_FALSE(fs.processRunning(0));
  EXPECT_FALSE(fs.processRunning(-1));
}

}  // namespace
}  // namespace dl
