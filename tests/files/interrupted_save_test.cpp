// A real child process saving a worksheet to a real directory is killed in the middle of the
// save, again and again; the worksheet must always load as its old or its new contents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "files/files_fixture.h"
#include "platform/posix_file_system.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

// The host's file system, which stops the process for good at a chosen point of a save after
// telling the parent through a pipe.
class StoppingFileSystem : public PosixFileSystem {
 public:
  int stopAtWrite = 0;  // the nth write, counted from 1
  bool stopAtFlush = false;
  bool stopAfterRename = false;
  int pipe = -1;

  int64_t write(FileHandle file, const void* buffer, int64_t count) override {
    if (++writes_ == stopAtWrite) {
      // Half of the record reaches the file first, as when the kill lands inside the call.
      PosixFileSystem::write(file, buffer, count / 2);
      stop();
    }
    return PosixFileSystem::write(file, buffer, count);
  }
  int flush(FileHandle file) override {
    if (stopAtFlush) stop();
    return PosixFileSystem::flush(file);
  }
  ReplaceFailure commitReplace(Replacement& replacement) override {
    ReplaceFailure result = PosixFileSystem::commitReplace(replacement);
    if (stopAfterRename) stop();
    return result;
  }

 private:
  void stop() {
    char c = 's';
    if (::write(pipe, &c, 1) != 1) _exit(3);
    for (;;) pause();
  }
  int writes_ = 0;
};

TEST(InterruptedSave, AKilledSaveLeavesTheOldOrTheNewContents) {
  TempDirectory dir;
  const std::string path = dir / "JUNE.QD_";
  {
    PosixFileSystem files;
    HostApp first(files);
    first.fill('O');
    first.app.WorksheetFile->setFileName(path);
    ASSERT_TRUE(SaveNamedWorksheet(first.app));
  }

  struct Stop {
    const char* where;
    int write;
    bool flush, afterRename;
    char expected;  // the first mark the file must load with afterwards
  } stops[] = {
      {"in the rows", 16, false, false, 'O'},          {"in the rows again", 15, false, false, 'O'},
      {"in the header", 1, false, false, 'O'},         {"at the flush", 0, true, false, 'O'},
      {"right after the rename", 0, false, true, 'N'},
  };
  char mark = 'A';
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.where);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      StoppingFileSystem files;
      files.pipe = fds[1];
      files.stopAtWrite = s.write;
      files.stopAtFlush = s.flush;
      files.stopAfterRename = s.afterRename;
      HostApp saving(files);
      saving.fill(s.expected == 'N' ? 'N' : mark);
      saving.app.WorksheetFile->setFileName(path);
      SaveNamedWorksheet(saving.app);
      _exit(2);  // the save was meant to stop before it ended
    }
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    int ready = poll(&p, 1, 30000);
    char c = 0;
    bool stopped = ready == 1 && ::read(fds[0], &c, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(stopped) << "the child did not reach the stop";
    ASSERT_TRUE(WIFSIGNALED(status));

    PosixFileSystem files;
    HostApp reader(files);
    reader.fakes.chooser.answers.push_back(path);
    ASSERT_TRUE(LoadWorksheet(FileCommandsOf(reader.app)));
    EXPECT_THAT(reader.fakes.boxes.warnings, ::testing::IsEmpty());
    EXPECT_EQ(reader.app.ws.NameCount, 5);
    EXPECT_EQ(reader.firstMark(), s.expected);
    EXPECT_EQ(std::string(reader.app.ws.cell(4, 13), 4), std::string(1, s.expected) + "413");
    // A killed save leaves at most its own temporary file: each save removes those of the
    // killed saves before it. The reader's lock file stands beside them.
    std::vector<std::string> entries = files.listDirectory(dir.path());
    std::erase(entries, ".~lock.JUNE.QD_#");
    EXPECT_LE(entries.size(), 2u);
    ++mark;
  }

  // The killed saves each left their temporary file under a name of its own, which no later
  // save writes through; a save that is left to finish removes them, as nobody holds them any
  // more, and leaves nothing of its own.
  PosixFileSystem files;
  dir.write(".JUNE.QD_.KILLED01.tmp", "left by a writer that is gone");
  HostApp last(files);
  last.fill('L');
  last.app.WorksheetFile->setFileName(path);
  ASSERT_TRUE(SaveNamedWorksheet(last.app));
  EXPECT_THAT(files.listDirectory(dir.path()), ::testing::ElementsAre("JUNE.QD_"));
  HostApp reader(files);
  reader.fakes.chooser.answers.push_back(path);
  ASSERT_TRUE(LoadWorksheet(FileCommandsOf(reader.app)));
  EXPECT_EQ(reader.firstMark(), 'L');
}

}  // namespace
}  // namespace dl::test
