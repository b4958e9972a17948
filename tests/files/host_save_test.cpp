// Saving into a real directory replaces the file a worksheet's name leads to and keeps who may
// read and write it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/files_fixture.h"
#include "files/worksheet_file.h"
#include "platform/posix_file_system.h"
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
    ASSERT_EQ(SaveWorksheet(first.app), 0);
  }
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);

  HostApp saving(files);
  saving.fill('N');
  saving.app.WorksheetFile->setFileName(link);
  ASSERT_EQ(SaveWorksheet(saving.app), 0);
  EXPECT_THAT(saving.fakes.boxes.warnings, ::testing::IsEmpty());

  struct stat st;
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
  EXPECT_EQ(dir.read("shared/JUNE.QD_").substr(128 + 5 * 13 + 162 + 120, 4), "N0  ");
  EXPECT_EQ(files.listDirectory(dir / "shared"), std::vector<std::string>{"JUNE.QD_"});
}

TEST(HostSave, TheNewFileKeepsTheOldFilesPermissions) {
  TempDirectory dir;
  const std::string path = dir / "JUNE.QD_";
  PosixFileSystem files;
  HostApp app(files);
  app.fill('O');
  app.app.WorksheetFile->setFileName(path);
  ASSERT_EQ(SaveWorksheet(app.app), 0);
  for (mode_t mode : {mode_t(0640), mode_t(0664), mode_t(0600)}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(SaveWorksheet(app.app), 0);
    EXPECT_EQ(Permissions(path), mode);
  }
}

}  // namespace
}  // namespace dl::test
