/*
 * Checks how a FileObject opens, reads, writes, seeks, replaces and closes one file, and how it
 * takes names from the file dialogs. Each test drives the object against fakes that stand in for
 * disk, message boxes and file chooser, then looks at the return value, the recorded alerts and
 * the number of open handles. The name set on the object is separate from the handle it holds, so
 * several tests change one while the other stays. A failed read, write or seek gives one alert and
 * closes the file.
 */
#include "files/file_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/files_fixture.h"
#include "resources/dutyloom/strings.h"
#include "support/fake_platform.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct FileObjectTest : ::testing::Test {
  FileObjectTest() {
    files.directories["/plans"] = true;
    file.setFileName("/plans/JUNE.QD_");
  }
  FakeFileSystem files;
  FakeMessageBoxes boxes;
  FakeFileChooser chooser;
  // Declared last, so it is built after the three fakes it is given and destroyed before them; its
  // destructor can then still close a handle through files. The chooser goes in by pointer because
  // it may be null.
  FileObject file{files, boxes, &chooser};
};

TEST_F(FileObjectTest, ASecondOpenIsRefusedAndTheFirstFileStaysUsable) {
  files.addFile("/plans/JUNE.QD_", "first file");
  ASSERT_TRUE(file.open(FileOpenMode::ReadShared));
  files.addFile("/plans/OTHER.QD_", "other");
  // Renaming does not touch the open handle: the refusal below names OTHER.QD_, yet the read still
  // yields the start of "first file".
  file.setFileName("/plans/OTHER.QD_");
  EXPECT_FALSE(file.open(FileOpenMode::ReadShared));
  EXPECT_THAT(boxes.warnings, ElementsAre(Alert("OTHER.QD_", "is already opened")));
  char buffer[16] = {};
  EXPECT_EQ(file.read(buffer, 5), 5);
  EXPECT_EQ(std::string(buffer, 5), "first");
}

TEST_F(FileObjectTest, AShortReadIsNoFailure) {
  files.addFile("/plans/JUNE.QD_", std::string(100, 'x'));
  ASSERT_TRUE(file.open(FileOpenMode::ReadShared));
  char buffer[128];
  EXPECT_EQ(file.read(buffer, 128), 100);
  // At the end of the file a read gives 0; -1 is kept for failures.
  EXPECT_EQ(file.read(buffer, 128), 0);
  EXPECT_THAT(boxes.warnings, IsEmpty());
}

TEST_F(FileObjectTest, AFailedCallIsReportedByNameAndClosesTheFile) {
  struct Case {
    const char* what;
    FakeFileSystem::Op op;
    std::function<void(FileObject&)> call;
    std::string message;
    // The alert for the same call made again, once the failure has closed the file. Seek also
    // names the file there, while read and write do not.
    std::string next;
  } cases[] = {
      {"read", FakeFileSystem::Read,
       [](FileObject& f) {
         char b[4];
         EXPECT_EQ(f.read(b, 4), -1);
       },
       Alert("unable to read file", "JUNE.QD_"),
       Alert("unable to read file", "file is not opened")},
      {"write", FakeFileSystem::Write, [](FileObject& f) { EXPECT_FALSE(f.write("abcd", 4)); },
       Alert("unable to write file", "JUNE.QD_"),
       Alert("unable to write file", "file is not opened")},
      {"seek", FakeFileSystem::Seek,
       [](FileObject& f) { EXPECT_EQ(f.seek(3, SeekOrigin::Start), -1); },
       Alert("can not reposition ptr in file", "JUNE.QD_"),
       Alert("can not reposition ptr in file", "JUNE.QD_", "file is not opened")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.warnings.clear();
    // Reopening the same object works in each round only because the failed call of the round
    // before closed it; an open on top of an open file is refused.
    ASSERT_TRUE(file.open(FileOpenMode::CreateWrite));
    files.failOn(c.op, 1);
    c.call(file);
    EXPECT_FALSE(file.isOpen);
    EXPECT_EQ(files.openHandles(), 0);
    c.call(file);
    EXPECT_THAT(boxes.warnings, ElementsAre(c.message, c.next));
  }
}

TEST_F(FileObjectTest, AFullDiskIsAFailedWrite) {
  ASSERT_TRUE(file.open(FileOpenMode::CreateWrite));
  // Unlike a short read, a write that takes fewer bytes than asked counts as a failure and closes
  // the file.
  files.shortWriteOn(1);
  EXPECT_FALSE(file.write("abcdef", 6));
  EXPECT_FALSE(file.isOpen);
  EXPECT_THAT(boxes.warnings, ElementsAre(Alert("unable to write file", "JUNE.QD_")));
}

TEST_F(FileObjectTest, AFileThatCannotBeOpenedIsReported) {
  EXPECT_FALSE(file.open(FileOpenMode::ReadShared));
  // The first open fails for want of the file, this one for want of the directory. Both alerts
  // carry just the bare name, so they read the same.
  file.setFileName("/nowhere/JUNE.QD_");
  EXPECT_FALSE(file.open(FileOpenMode::CreateWrite));
  EXPECT_THAT(boxes.warnings, ElementsAre(Alert("unable to open file", "JUNE.QD_"),
                                          Alert("unable to open file", "JUNE.QD_")));
  EXPECT_FALSE(file.isOpen);
}

TEST_F(FileObjectTest, CreateWriteEmptiesAnExistingFile) {
  files.addFile("/plans/JUNE.QD_", "old contents");
  ASSERT_TRUE(file.open(FileOpenMode::CreateWrite));
  ASSERT_TRUE(file.write("new", 3));
  file.close();
  // Without truncation the three bytes would land on "old contents" and leave "new contents".
  EXPECT_EQ(files.contents("/plans/JUNE.QD_"), "new");
}

TEST_F(FileObjectTest, TheBareNameIsTheLastPathComponent) {
  EXPECT_EQ(file.setFileName("UNTITLED"), 0);
  EXPECT_EQ(file.bareName(), "UNTITLED");
  // The result is the offset of the bare name: "/plans/" takes 7 characters. A name without a
  // slash gives 0.
  EXPECT_EQ(file.setFileName("/plans/JUNE.QD_"), 7);
  EXPECT_EQ(file.dialogRecord.fileNameOffset, 7);
  EXPECT_EQ(file.bareName(), "JUNE.QD_");
  EXPECT_EQ(file.directoryName(), "/plans");
  // Paths are not cut on this host.
  std::string longPath = "/" + std::string(120, 'd') + "/JUNE.QD_";
  file.setFileName(longPath);
  EXPECT_EQ(file.fileName, longPath);
}

TEST_F(FileObjectTest, TheDeleteFilterHasThreePairs) {
  file.loadFilter(res::kDeleteFilter, 1);
  EXPECT_EQ(file.dialogRecord.filterIndex, 1);
  using P = std::pair<std::string, std::string>;
  EXPECT_THAT(file.filterPairs(),
              ElementsAre(P{"QD Files (*.QD_)", "*.qd_"}, P{"Templates (*.QDT)", "*.qdt"},
                          P{"All (*.*)", "*.*"}));
  // The list ends in two NULs. The explicit length 5 is needed because a plain literal would stop
  // at the first one.
  EXPECT_EQ(file.filter.substr(file.filter.size() - 5), std::string("*.*\0\0", 5));
  file.loadFilter(res::kWorksheetFilter, 0);
  EXPECT_EQ(file.dialogRecord.filterIndex, 1);
  EXPECT_EQ(file.filterPairs().size(), 2u);
}

TEST_F(FileObjectTest, TheSaveDialogAddsTheOverwritePromptAndACancelChangesNothing) {
  file.dialogRecord.flags = 0x880C;
  // With no answer queued, the chooser acts as cancelled.
  EXPECT_FALSE(file.chooseSaveName());
  EXPECT_EQ(file.fileName, "/plans/JUNE.QD_");
  ASSERT_EQ(chooser.asked.size(), 1u);
  EXPECT_TRUE(chooser.asked[0].save);
  // The prompt adds bit 2 to the flags already set: 0x880C becomes 0x880E.
  EXPECT_EQ(chooser.asked[0].request.flags, 0x880Eu);
  EXPECT_EQ(chooser.asked[0].request.proposedName, "/plans/JUNE.QD_");
  chooser.answers.push_back("/plans/july");
  file.dialogRecord.defaultExtension = "QD_";
  EXPECT_TRUE(file.chooseOpenName());
  EXPECT_EQ(file.fileName, "/plans/july.QD_");
  EXPECT_EQ(file.dialogRecord.fileNameOffset, 7);
  // In "/plans/july.QD_" the dot stands at 11, so the extension starts at 12.
  EXPECT_EQ(file.dialogRecord.extensionOffset, 12);
}

TEST_F(FileObjectTest, DestroyingAnOpenObjectClosesItsFile) {
  files.addFile("/plans/JUNE.QD_", "x");
  {
    FileObject shortLived(files, boxes, nullptr);
    shortLived.setFileName("/plans/JUNE.QD_");
    ASSERT_TRUE(shortLived.open(FileOpenMode::ReadShared));
    EXPECT_EQ(files.openHandles(), 1);
    EXPECT_FALSE(shortLived.chooseOpenName());  // a program without dialogs
  }
  EXPECT_EQ(files.openHandles(), 0);
  EXPECT_THAT(boxes.warnings, IsEmpty());
}

TEST_F(FileObjectTest, AnAbandonedReplacementLeavesTheFileAsItWas) {
  files.addFile("/plans/JUNE.QD_", "old");
  ASSERT_TRUE(file.openReplacement());
  ASSERT_TRUE(file.write("new contents", 12));
  // Until the commit, the new bytes stay out of the named file.
  EXPECT_EQ(files.contents("/plans/JUNE.QD_"), "old");
  file.abandonReplacement();
  EXPECT_EQ(files.contents("/plans/JUNE.QD_"), "old");
  EXPECT_THAT(files.listDirectory("/plans"), ElementsAre("JUNE.QD_"));
  ASSERT_TRUE(file.openReplacement());
  ASSERT_TRUE(file.write("new contents", 12));
  ASSERT_TRUE(file.commitReplacement());
  EXPECT_EQ(files.contents("/plans/JUNE.QD_"), "new contents");
  EXPECT_THAT(files.listDirectory("/plans"), ElementsAre("JUNE.QD_"));
}

}  // namespace
}  // namespace dl::test
