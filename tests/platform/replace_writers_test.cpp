// Every writer of both programs on the host's own file system: the worksheet save, the settings
// writer, the table and calendar exports and the print to PDF of the real program, and setup's
// copy. Each must refuse a file the user may not write, keep the old file's permissions, and
// never report success when what stands at the name is not what it wrote.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "files/files_fixture.h"
#include "platform/posix_file_system.h"
#include "platform/private_profile.h"
#include "resources/dutyloom/strings.h"
#include "resources/setup/strings.h"
#include "setup/copy_files.h"
#include "setup/setup_fixture.h"
#include "support/command_output.h"
#include "support/temp_directory.h"
#include "support/temporary_name_racer.h"

namespace dl::test {
namespace {

// What a writer said about its write.
struct Outcome {
  bool succeeded = false;
  int exitCode = 0;  // the program's, for the writers that run it
  std::string said;  // its messages or its standard error
};

// A folder holding a worksheet for the program to read, an old file at every writer's target
// and the distribution setup copies from.
struct Folder {
  Folder() {
    ::chmod(root.path().c_str(), 0777);
    // Open to every user, so that a writer may run as another one.
    for (const char* sub : {"w", "w/cal", "disk", "dest"}) {
      ::mkdir((root / sub).c_str(), 0777);
      ::chmod((root / sub).c_str(), 0777);
    }
    root.write("w/roster.QD_", CurrentImage("5.07", 3, 1));
    root.write("disk/dutyloom", std::string(3000, 'p'));
    ::chmod((root / "disk/dutyloom").c_str(), 0644);
  }
  TempDirectory root;
};

// One writer: where its target stands, what that holds before the write, and the write.
struct Writer {
  const char* name;
  std::string folder;  // under the root
  std::string target;  // in the folder
  std::string old;     // what the target holds before
  std::function<Outcome(Folder&)> write;
  // The messages of a write refused because the user may not write the target.
  std::function<std::string(Folder&)> refusal;
};

Outcome RunProgram(Folder& f, const std::string& arguments) {
  std::string err = f.root / "stderr";
  std::string command =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen '") +
      DUTYLOOM_PROGRAM + "' " + arguments + " 2>'" + err + "'";
  int status = std::system(command.c_str());
  Outcome o;
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  o.succeeded = o.exitCode == 0;
  o.said = f.root.read("stderr");
  return o;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

Outcome SaveWorksheetTo(Folder& f) {
  PosixFileSystem files;
  HostApp saving(files);
  saving.fill('N');
  saving.app.WorksheetFile->setFileName(f.root / "w/saved.QD_");
  Outcome o;
  o.succeeded = SaveNamedWorksheet(saving.app);
  o.said = Joined(saving.fakes.boxes.warnings);
  return o;
}

Outcome WriteSettings(Folder& f) {
  PosixFileSystem files;
  PrivateProfile profile(files);
  Outcome o;
  o.succeeded = profile.writeString(f.root / "w/DUTYLOOM.ini", "DUTYLOOM", "slt_auto_move", "12");
  return o;
}

Outcome CopyWithSetup(Folder& f) {
  FakeWindow window;
  FakeDialogHost dialogs;
  FakeMessageBoxes boxes;
  PosixFileSystem files;
  FakeProfile profile;
  FakeDdeClient dde;
  dl::Setup setup{SetupPlatform{window, dialogs, boxes, files, profile, dde}};
  setup.SetupProgramName = "SETUP";
  setup.SetupDirectory = f.root / "disk/";
  setup.DestinationDirectory = f.root / "dest/";
  setup.ScriptText = "[PROGRAM]\n[FILES]\nno_files=1\n0=dutyloom\n";
  Outcome o;
  o.succeeded = CopyFiles(setup);
  o.said = Joined(boxes.warnings);
  return o;
}

std::string OldWorksheet() {
  return CurrentImage("5.07", 2, 1);
}

std::vector<Writer> Writers() {
  auto line = [](const std::string& relative) -> std::function<std::string(Folder&)> {
    return
        [relative](Folder& f) { return "dutyloom: unable to write " + (f.root / relative) + "\n"; };
  };
  return {
      {"save", "w", "saved.QD_", OldWorksheet(), SaveWorksheetTo,
       [](Folder&) { return Alert(res::String(res::kUnableToOpenFile), "saved.QD_") + "\n"; }},
      {"settings", "w", "DUTYLOOM.ini", "[DUTYLOOM]\nslt_auto_move=0\n", WriteSettings,
       [](Folder&) { return std::string(); }},
      {"--csv", "w", "t.csv", "old table\n",
       [](Folder& f) {
         return RunProgram(
             f, "--csv '" + (f.root / "w/t.csv") + "' '" + (f.root / "w/roster.QD_") + "'");
       },
       line("w/t.csv")},
      {"--ics", "w/cal", "P0.ics", "old calendar\n",
       [](Folder& f) {
         return RunProgram(
             f, "--ics '" + (f.root / "w/cal") + "' '" + (f.root / "w/roster.QD_") + "'");
       },
       line("w/cal/P0.ics")},
      {"--pdf", "w", "o.pdf", "old print\n",
       [](Folder& f) {
         return RunProgram(f, "--print master-calendar --pdf '" + (f.root / "w/o.pdf") + "' '" +
                                  (f.root / "w/roster.QD_") + "'");
       },
       line("w/o.pdf")},
      {"setup's copy", "dest", "dutyloom", "old program", CopyWithSetup,
       [](Folder&) {
         return Lines(res::setup::Text(res::setup::kUnableToOpenFile), "dutyloom") + "\n";
       }},
  };
}

std::string PathOf(Folder& f, const Writer& w) {
  return f.root / (w.folder + "/" + w.target);
}

// The names in a folder that are temporary files of the writers.
std::vector<std::string> TemporaryFiles(const std::string& directory) {
  std::vector<std::string> found;
  PosixFileSystem files;
  for (const std::string& name : files.listDirectory(directory)) {
    if (name[0] == '.' && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
      found.push_back(name);
    }
  }
  return found;
}

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The racer swaps each writer's temporary files for links to the victim, twenty times: whenever
// it got in before a rename, the write is reported as failed and the target is still a file of
// its own holding what it held; the victim is byte for byte as it was every time.
TEST(ReplaceWriters, ALinkPutAtTheTemporaryNameIsNeverReportedAsSaved) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    int raced = 0;
    for (int run = 0; run < 20; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      Folder f;
      const std::string target = PathOf(f, w);
      f.root.write(w.folder + "/" + w.target, w.old);
      ::chmod(target.c_str(), 0644);
      f.root.write("victim", "the victim's own bytes");
      Outcome o;
      int swaps;
      {
        TemporaryNameRacer racer(f.root / w.folder, w.target, f.root / "victim");
        ASSERT_TRUE(racer.watching());
        o = w.write(f);
        swaps = racer.stop();
      }
      EXPECT_EQ(f.root.read("victim"), "the victim's own bytes");
      EXPECT_FALSE(IsLink(target));
      // A writer that saw its temporary file go before it wrote anything makes another one; a
      // write that succeeds is the writer's own, whole, and one that fails changed nothing.
      std::string now = f.root.read(w.folder + "/" + w.target);
      EXPECT_EQ(o.succeeded, now != w.old) << o.said;
      EXPECT_NE(now, "the victim's own bytes");
      if (o.succeeded) {
        EXPECT_TRUE(o.said.empty()) << o.said;
        continue;
      }
      EXPECT_GT(swaps, 0) << "failed without a racer: " << o.said;
      ++raced;
      if (o.exitCode != 0) {
        EXPECT_EQ(o.exitCode, 1) << o.said;
      }
    }
    EXPECT_GT(raced, 0) << "the racer never got in before a rename";
  }
}

// The moment no check can see, between the last look at the temporary name and the rename,
// is forced open: the name then holds a link, and the rename puts the link at the target's
// name. The target is put back, the link goes, and the replace fails.
TEST(ReplaceWriters, ALinkThatReachesTheTargetThroughTheRenameIsTakenBack) {
  for (bool targetExisted : {true, false}) {
    SCOPED_TRACE(targetExisted ? "over an old file" : "a new file");
    TempDirectory dir;
    dir.write("victim", "the victim's own bytes");
    if (targetExisted) dir.write("t.csv", "old");
    PosixFileSystem files;
    files.beforeRename([&](const std::string& temporary) {
      ::unlink(temporary.c_str());
      ::symlink((dir / "victim").c_str(), temporary.c_str());
    });
    Replacement r = files.beginReplace(dir / "t.csv");
    ASSERT_NE(r.handle, kNoFile);
    ASSERT_EQ(files.write(r.handle, "new", 3), 3);
    EXPECT_EQ(files.commitReplace(r), ReplaceFailure::Swapped);
    EXPECT_FALSE(IsLink(dir / "t.csv"));
    EXPECT_EQ(files.exists(dir / "t.csv"), targetExisted);
    if (targetExisted) {
      EXPECT_EQ(dir.read("t.csv"), "old");
    }
    EXPECT_EQ(dir.read("victim"), "the victim's own bytes");
  }
}

// How a target is made one the user may not write.
struct ReadOnlyKind {
  const char* what;
  mode_t mode;
  bool otherUser;  // owned by the superuser, written by nobody
  bool immutable;  // chattr +i
};

void PrintTo(const ReadOnlyKind& k, std::ostream* os) {
  *os << k.what;
}

class ReadOnlyTargets : public ::testing::TestWithParam<ReadOnlyKind> {};

// Whether the file system takes the immutable flag; the reason when it does not.
std::string ImmutableRefused(const std::string& probe) {
  std::string said = Output("chattr +i '" + probe + "' 2>&1 && lsattr -d '" + probe + "' 2>&1");
  Output("chattr -i '" + probe + "' 2>/dev/null");
  if (said.find("----i") == std::string::npos && said.find("i-") == std::string::npos) {
    return "chattr +i does not work here: " + said;
  }
  return "";
}

// Runs a writer as the user "nobody" in a child process: 0 when it was refused with the
// expected messages, 1 when it reported success, 2 when its messages differed.
int RunAsNobody(Folder& f, const Writer& w) {
  // The program keeps its caches under a home that is nobody's own.
  const std::string home = f.root / "nobody";
  ::mkdir(home.c_str(), 0777);
  ::chmod(home.c_str(), 0777);
  pid_t child = ::fork();
  if (child == 0) {
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) _exit(3);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    Outcome o = w.write(f);
    f.root.write("said", o.said);
    _exit(o.succeeded ? 1 : o.said == w.refusal(f) ? 0 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
}

TEST_P(ReadOnlyTargets, AreLeftByteForByteWithTheRefusal) {
  const ReadOnlyKind& kind = GetParam();
  if (kind.otherUser && ::geteuid() != 0) {
    GTEST_SKIP() << "a file of another user can only be made by the superuser";
  }
  if (kind.immutable) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may set the immutable flag";
    Folder probe;
    probe.root.write("probe", "");
    std::string refused = ImmutableRefused(probe.root / "probe");
    if (!refused.empty()) GTEST_SKIP() << refused;
  }
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    Folder f;
    const std::string target = PathOf(f, w);
    f.root.write(w.folder + "/" + w.target, w.old);
    ASSERT_EQ(::chmod(target.c_str(), kind.mode), 0);
    if (kind.immutable) Output("chattr +i '" + target + "'");
    struct stat before;
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    if (kind.otherUser) {
      f.root.write("stderr", "");
      ::chmod((f.root / "stderr").c_str(), 0666);
      EXPECT_EQ(RunAsNobody(f, w), 0) << f.root.read("said");
    } else {
      Outcome o = w.write(f);
      EXPECT_FALSE(o.succeeded);
      EXPECT_EQ(o.said, w.refusal(f));
      if (o.exitCode != 0) {
        EXPECT_EQ(o.exitCode, 1);
      }
    }
    if (kind.immutable) Output("chattr -i '" + target + "'");
    struct stat after;
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(f.root.read(w.folder + "/" + w.target), w.old);
    EXPECT_THAT(TemporaryFiles(f.root / w.folder), ::testing::IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyTargets,
                         ::testing::Values(ReadOnlyKind{"mode_0444", 0444, false, false},
                                           ReadOnlyKind{"mode_0400", 0400, false, false},
                                           ReadOnlyKind{"another_users_0644", 0644, true, false},
                                           ReadOnlyKind{"immutable", 0644, false, true}),
                         [](const ::testing::TestParamInfo<ReadOnlyKind>& info) {
                           return std::string(info.param.what);
                         });

// The mode, group and access list as the system's own tools show them.
std::string PermissionsOf(const std::string& path) {
  return Output("stat -c '%a %g' '" + path + "'; getfacl -cp '" + path + "' 2>&1");
}

// A private file, a file shared with a group and one shared with a user through an access list
// keep all of it through every writer that replaces a file in place of the old one.
TEST(ReplaceWriters, KeepTheOldFilesModeGroupAndAccessList) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another group needs the superuser";
  if (Output("command -v setfacl getfacl").empty()) GTEST_SKIP() << "setfacl is not installed";
  struct Sharing {
    const char* what;
    std::string commands;  // run on the target, "%" standing for its path
  } sharings[] = {
      {"private", "chmod 600 %"},
      {"a group", "chgrp 4242 % && chmod 660 %"},
      {"an access list", "chgrp 4242 % && chmod 640 % && setfacl -m u:nobody:rw %"},
  };
  for (const Writer& w : Writers()) {
    if (std::string(w.name) == "setup's copy") continue;  // takes the original's permissions
    for (const Sharing& s : sharings) {
      SCOPED_TRACE(std::string(w.name) + ", " + s.what);
      Folder f;
      const std::string target = PathOf(f, w);
      f.root.write(w.folder + "/" + w.target, w.old);
      std::string commands = s.commands;
      for (size_t at; (at = commands.find('%')) != std::string::npos;) {
        commands.replace(at, 1, "'" + target + "'");
      }
      ASSERT_EQ(std::system(commands.c_str()), 0) << commands;
      std::string before = PermissionsOf(target);
      struct stat old;
      ASSERT_EQ(::stat(target.c_str(), &old), 0);

      Outcome o = w.write(f);
      ASSERT_TRUE(o.succeeded) << o.said;
      struct stat now;
      ASSERT_EQ(::stat(target.c_str(), &now), 0);
      EXPECT_NE(now.st_ino, old.st_ino) << "not replaced";
      EXPECT_EQ(PermissionsOf(target), before);
    }
  }
}

}  // namespace
}  // namespace dl::test

namespace dl::test {
namespace {

// Starts the program on the arguments with nothing on its standard streams; its process id.
pid_t StartProgram(const std::vector<std::string>& arguments) {
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv{const_cast<char*>(DUTYLOOM_PROGRAM)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(DUTYLOOM_PROGRAM, argv.data());
    _exit(127);
  }
  return child;
}

// A hundred exports killed at random moments leave at most the temporary files of the run that
// was killed last, and the next export that is left to finish removes those too.
TEST(ReplaceWriters, KilledWritesLeaveNoTemporaryFilesPilingUp) {
  Folder f;
  f.root.write("w/roster.QD_", CurrentImage("5.07", 12, 4));
  const std::vector<std::string> arguments = {"--csv", f.root / "w/t.csv", "--ics",
                                              f.root / "w/cal", f.root / "w/roster.QD_"};
  const std::string folders[] = {f.root / "w", f.root / "w/cal"};
  auto leftovers = [&] {
    size_t n = 0;
    for (const std::string& folder : folders) n += TemporaryFiles(folder).size();
    return n;
  };

  // The writes begin when the first file appears in the folders; the kills land at random
  // moments from there to a little past the end of the writes of a whole run.
  int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  for (const std::string& folder : folders) {
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
  }
  auto startAndAwaitWrites = [&] {
    char events[4096];
    while (::read(watch, events, sizeof events) > 0) {
    }
    pid_t child = StartProgram(arguments);
    pollfd p{watch, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 60000), 1) << "the program wrote nothing";
    return child;
  };
  auto wholeStart = std::chrono::steady_clock::now();
  pid_t whole = startAndAwaitWrites();
  auto writesStart = std::chrono::steady_clock::now();
  int status = 0;
  ASSERT_EQ(::waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  long writes = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - writesStart)
                    .count();
  ASSERT_LT(wholeStart, writesStart);

  PosixFileSystem files;
  const size_t outputs = 1 + files.listDirectory(f.root / "w/cal").size();

  std::mt19937 random(28);
  std::uniform_int_distribution<long> moment(0, writes + writes / 4);
  size_t killedMidWrite = 0;
  for (int run = 0; run < 100; ++run) {
    pid_t child = startAndAwaitWrites();
    ::usleep(static_cast<useconds_t>(moment(random)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    size_t left = leftovers();
    // One run writes the table and the calendars, each through one temporary file at a time.
    EXPECT_LE(left, outputs) << "run " << run;
    if (left > 0) ++killedMidWrite;
  }
  ::close(watch);
  EXPECT_GT(killedMidWrite, 0u) << "no kill landed while a file was written";

  pid_t last = StartProgram(arguments);
  ASSERT_EQ(::waitpid(last, &status, 0), last);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(leftovers(), 0u);
  EXPECT_THAT(TemporaryFiles(f.root / "w/cal"), ::testing::IsEmpty());
  EXPECT_EQ(f.root.read("w/roster.QD_"), CurrentImage("5.07", 12, 4));
}

}  // namespace
}  // namespace dl::test

namespace dl::test {
namespace {

// A user who may write a shared file but is not in its group cannot give the new file that
// group: the save still happens, with the old file's mode, and the group is the user's own.
TEST(ReplaceWriters, AGroupTheUserIsNotInIsGivenUpButTheSaveHappens) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of a group the user is not in needs the superuser";
  Folder f;
  const std::string target = f.root / "w/shared.csv";
  f.root.write("w/shared.csv", "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 4242), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0660), 0);
  pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0) {
      _exit(3);
    }
    PosixFileSystem files;
    Replacement r = files.beginReplace(target);
    bool ok = r.handle != kNoFile && files.write(r.handle, "new", 3) == 3 &&
              files.commitReplace(r) == ReplaceFailure::None;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(f.root.read("w/shared.csv"), "new");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_gid, 65534u);
}

}  // namespace
}  // namespace dl::test
