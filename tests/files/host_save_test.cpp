// Saving into a real directory replaces the file a worksheet's name leads to, keeps who may read
// and write it, and writes through nothing a neighbour planted beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "files/files_fixture.h"
#include "platform/posix_file_system.h"
#include "resources/dutyloom/strings.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

mode_t Permissions(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(HostSave, ThroughALinkTheLinkedFileIsReplacedAndTheLinkStays) {
  TempDirectory dir;
  ASSERT_EQ(::mkdir((dir / "shared").c_str(), 0755), 0);
  const std::string target = dir / "shared/JUNE.QD_";
  const std::string link = dir / "june-link.QD_";
  PosixFileSystem files;
  {
    HostApp first(files);
    first.fill('O');
    first.app.WorksheetFile->setFileName(target);
    ASSERT_TRUE(SaveNamedWorksheet(first.app));
  }
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

  HostApp saving(files);
  saving.fill('N');
  saving.app.WorksheetFile->setFileName(link);
  ASSERT_TRUE(SaveNamedWorksheet(saving.app));
  EXPECT_THAT(saving.fakes.boxes.warnings, ::testing::IsEmpty());

  struct stat st;
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
  EXPECT_EQ(dir.read("shared/JUNE.QD_").substr(128 + 5 * 13 + 162 + 120, 4), "N0  ");
  EXPECT_EQ(files.listDirectory(dir / "shared"), std::vector<std::string>{"JUNE.QD_"});
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A neighbour who may write to the worksheet's folder plants links at the names a save could
// give its temporary file: the name older versions used, and the names the random parts
// (forced here) will produce. The save steps around every one of them, or, when no name is
// left, says so and keeps the previous file; the linked file never changes.
TEST(HostSave, LinksPlantedAtTheTemporaryNamesAreNeverWrittenThrough) {
  struct Case {
    const char* what;
    std::vector<std::string> parts;  // the random parts the save is given, in turn
    std::vector<std::string> planted;
    bool saved;
  } cases[] = {
      {"at the fixed name of older versions", {}, {".JUNE.QD_.tmp"}, true},
      {"at the first names picked",
       {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC"},
       {".JUNE.QD_.AAAAAAAA.tmp", ".JUNE.QD_.BBBBBBBB.tmp"},
       true},
      {"at every name picked", {"AAAAAAAA"}, {".JUNE.QD_.AAAAAAAA.tmp"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir;
    const std::string path = dir / "JUNE.QD_";
    const std::string victim = "the user's own letter\n";
    dir.write("letter.txt", victim);
    PosixFileSystem files;
    {
      HostApp first(files);
      first.fill('O');
      first.app.WorksheetFile->setFileName(path);
      ASSERT_TRUE(SaveNamedWorksheet(first.app));
    }
    const std::string previous = dir.read("JUNE.QD_");
    for (const std::string& name : c.planted) {
      ASSERT_EQ(::symlink((dir / "letter.txt").c_str(), (dir / name).c_str()), 0);
    }
    size_t next = 0;
    if (!c.parts.empty()) {
      files.forceTemporaryNameParts([&] { return c.parts[std::min(next++, c.parts.size() - 1)]; });
    }

    HostApp saving(files);
    saving.fill('N');
    saving.app.WorksheetFile->setFileName(path);
    if (c.saved) {
      EXPECT_TRUE(SaveNamedWorksheet(saving.app));
      EXPECT_THAT(saving.fakes.boxes.warnings, ::testing::IsEmpty());
      EXPECT_EQ(dir.read("JUNE.QD_").substr(128 + 5 * 13 + 162 + 120, 4), "N0  ");
    } else {
      EXPECT_FALSE(SaveNamedWorksheet(saving.app));
      EXPECT_THAT(saving.fakes.boxes.warnings,
                  ::testing::ElementsAre(Alert(res::String(res::kUnableToOpenFile), "JUNE.QD_")));
      EXPECT_EQ(dir.read("JUNE.QD_"), previous);
      EXPECT_EQ(next, static_cast<size_t>(kTemporaryNameTries));
    }
    EXPECT_EQ(dir.read("letter.txt"), victim);
    EXPECT_TRUE(IsRegularFile(path)) << "the worksheet became a link";
    EXPECT_TRUE(IsRegularFile(dir / "letter.txt"));
    std::vector<std::string> expected = c.planted;
    expected.push_back("JUNE.QD_");
    expected.push_back("letter.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files.listDirectory(dir.path()), expected);
  }
}

TEST(HostSave, TheNewFileKeepsTheOldFilesPermissions) {
  TempDirectory dir;
  const std::string path = dir / "JUNE.QD_";
  PosixFileSystem files;
  HostApp app(files);
  app.fill('O');
  app.app.WorksheetFile->setFileName(path);
  // A first save makes the file as any new file is made, whatever the temporary file had.
  mode_t oldMask = ::umask(027);
  ASSERT_TRUE(SaveNamedWorksheet(app.app));
  ::umask(oldMask);
  EXPECT_EQ(Permissions(path), mode_t(0640));
  for (mode_t mode : {mode_t(0640), mode_t(0664), mode_t(0600)}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(SaveNamedWorksheet(app.app));
    EXPECT_EQ(Permissions(path), mode);
  }
}

}  // namespace
}  // namespace dl::test
