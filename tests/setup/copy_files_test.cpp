/*
 * Drives CopyFiles, and in two tests the whole RunInstallation, against an in-memory file system,
 * then compares the bytes that arrive, the warnings shown and the files left behind. A test first
 * calls distribute to put files under /media/disk and name them in the script, and then adds
 * obstacles or faults. The copy reads that script through the same file system, so tests that
 * count or fail calls read it beforehand with ReadScriptText. Tests with a table of cases build a
 * new CopyFixture for each row where one row's files or faults would disturb the next.
 */
#include "setup/copy_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "setup/setup_fixture.h"
#include "setup/setup_window.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Kept apart from ::testing::Test so that a loop can declare one as a local variable. The class
// that derives from Test is abstract until TEST_F supplies its body, so it could not be used that
// way.
struct CopyFixture : SetupFixture {
  CopyFixture() {
    files.directories["/opt/app"] = true;
    // The trailing slash matters because script names go straight after it: "/opt/app/" and "four"
    // give "/opt/app/four".
    setup.DestinationDirectory = "/opt/app/";
  }
};

struct CopyFilesTest : CopyFixture, ::testing::Test {};

// Blocks are 2048 bytes, and a read that returns less ends the file. 5000 bytes come as 2048, 2048
// and 904, and the short third read is the last. 4096 bytes fill two blocks exactly, so a third
// read returning 0 is needed to find the end. An empty file takes that single read of 0 and still
// arrives as an empty file.
TEST_F(CopyFilesTest, FilesAreReadInFullBlocksUntilAShortOne) {
  distribute({{"four", std::string(4096, 'a')},
              {"five", std::string(5000, 'b')},
              {"empty", ""},
              {"small", "xyz"}});
  EXPECT_TRUE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings, IsEmpty());
  EXPECT_THAT(files.reads["/media/disk/four"], ElementsAre(2048, 2048, 0));
  EXPECT_THAT(files.reads["/media/disk/five"], ElementsAre(2048, 2048, 904));
  EXPECT_THAT(files.reads["/media/disk/empty"], ElementsAre(0));
  EXPECT_THAT(files.reads["/media/disk/small"], ElementsAre(3));
  EXPECT_EQ(files.contents("/opt/app/four"), std::string(4096, 'a'));
  EXPECT_EQ(files.contents("/opt/app/five"), std::string(5000, 'b'));
  EXPECT_EQ(files.contents("/opt/app/empty"), "");
  EXPECT_EQ(files.contents("/opt/app/small"), "xyz");
  EXPECT_EQ(files.openHandles(), 0);
}

TEST_F(CopyFilesTest, NothingToCopySucceeds) {
  // The empty string leaves no_files out of the script altogether, while "x" is present but not a
  // number. Both count as zero files and succeed like "0", without a warning.
  for (const char* count : {"", "0", "x"}) {
    SCOPED_TRACE(count);
    CopyFixture t;
    if (*count) t.script("FILES", "no_files", count);
    EXPECT_TRUE(CopyFiles(t.setup));
    EXPECT_THAT(t.boxes.warnings, IsEmpty());
    EXPECT_THAT(t.filesUnder("/opt/app"), IsEmpty());
  }
}

TEST_F(CopyFilesTest, AnExistingFileIsReplacedAndEachNameShownInTheBand) {
  distribute({{"dutyloom", "new program"}, {"help/index.html", "<p>help</p>"}});
  // The old content is longer than the 11 bytes that replace it, so writing over it in place
  // without cutting it would leave its tail behind.
  files.addFile("/opt/app/dutyloom", "an older and longer program");
  EXPECT_TRUE(CopyFiles(setup));
  EXPECT_EQ(files.contents("/opt/app/dutyloom"), "new program");
  EXPECT_EQ(files.contents("/opt/app/help/index.html"), "<p>help</p>");
  // The exact listing also shows that no temporary file outlives a successful copy.
  EXPECT_THAT(filesUnder("/opt/app"), ElementsAre("/opt/app/dutyloom", "/opt/app/help/index.html"));
  EXPECT_EQ(window.drawLog.texts("dutyloom").size(), 1u);
  EXPECT_EQ(window.drawLog.texts("help/index.html").size(), 1u);
  // A fill comes after the last name, so the drawing does not end with text in the band.
  EXPECT_EQ(window.drawLog.ops.back().kind, DrawOp::FillRect);
}

TEST_F(CopyFilesTest, ASubdirectoryThatCannotBeMadeStopsTheCopy) {
  distribute({{"help/index.html", "<p>"}});
  // A plain file holds the name that the directory needs. The copy must neither delete it nor
  // write through it, and the warning names the directory as the script gives it, without the
  // destination.
  files.addFile("/opt/app/help", "a file in the way");
  EXPECT_FALSE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("Unable to make directory", "help")));
  EXPECT_EQ(files.contents("/opt/app/help"), "a file in the way");
  EXPECT_EQ(files.openHandles(), 0);
}

TEST_F(CopyFilesTest, AMissingSourceMakesNoDirectoryForIt) {
  distribute({{"help/index.html", "<p>"}});
  // The script still lists the file, so the copy finds it missing only when it tries the source.
  // That has to come before help is made, or a failed copy would leave an empty directory. This
  // warning shows only the last part of the name.
  files.files.erase("/media/disk/help/index.html");
  EXPECT_FALSE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("unable to open file", "index.html")));
  EXPECT_FALSE(files.isDirectory("/opt/app/help"));
}

TEST_F(CopyFilesTest, ALongNameIsCopiedWhole) {
  // 96 characters and the ending make 100, well beyond the 31 to which messages cut a name. That
  // cut must not reach the path used for the copy.
  std::string name = std::string(96, 'n') + ".txt";
  distribute({{name, "long"}});
  EXPECT_TRUE(CopyFiles(setup));
  EXPECT_EQ(files.contents("/opt/app/" + name), "long");
}

TEST_F(CopyFilesTest, AFailureLeavesTheOldFileAndNoTemporaryFile) {
  // Each row breaks one step between opening the source and the final rename. The number given to
  // failOn picks the call that fails, counted from the moment the fault is set.
  struct Case {
    const char* what;
    std::function<void(FakeFileSystem&)> fault;
    std::string message;
  } cases[] = {
      {"source open", [](FakeFileSystem& f) { f.failOn(FakeFileSystem::Open, 1); },
       Lines("unable to open file", "dutyloom")},
      {"temporary open", [](FakeFileSystem& f) { f.failOn(FakeFileSystem::CreateTemporary, 1); },
       Lines("unable to open file", "dutyloom")},
      {"read", [](FakeFileSystem& f) { f.failOn(FakeFileSystem::Read, 2); },
       Lines("unable to read file", "dutyloom")},
      {"write", [](FakeFileSystem& f) { f.failOn(FakeFileSystem::Write, 2); },
       Lines("unable to write file", "dutyloom")},
      {"short write", [](FakeFileSystem& f) { f.shortWriteOn(1); },
       Lines("unable to write file", "dutyloom")},
      {"flush", [](FakeFileSystem& f) { f.failOn(FakeFileSystem::Flush, 1); },
       Lines("unable to write file", "dutyloom")},
      {"close", [](FakeFileSystem& f) { f.failOn(FakeFileSystem::Close, 2); },
       Lines("unable to write file", "dutyloom")},
      {"rename", [](FakeFileSystem& f) { f.failOn(FakeFileSystem::Rename, 1); },
       Lines("unable to write file", "dutyloom")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture t;
    // 3000 bytes are read as 2048 and 952, so the faults on the second read and the second write
    // strike when one block has already gone through.
    t.distribute({{"dutyloom", std::string(3000, 'n')}});
    t.files.addFile("/opt/app/dutyloom", "old program");
    // The script is read before the faults begin.
    ASSERT_TRUE(ReadScriptText(t.setup));
    c.fault(t.files);
    EXPECT_FALSE(CopyFiles(t.setup));
    EXPECT_THAT(t.boxes.warnings, ElementsAre(c.message));
    // New bytes go to a temporary file that takes the real name only by the rename. Whatever fails
    // up to that point must leave the old program whole and take the temporary file away.
    EXPECT_THAT(t.filesUnder("/opt/app"), ElementsAre("/opt/app/dutyloom"));
    EXPECT_EQ(t.files.contents("/opt/app/dutyloom"), "old program");
    EXPECT_EQ(t.files.contents("/media/disk/dutyloom"), std::string(3000, 'n'));
    EXPECT_EQ(t.files.openHandles(), 0);
  }
}

TEST_F(CopyFilesTest, AFailureStopsTheCopyAndKeepsTheFilesBeforeIt) {
  distribute({{"one", "1"}, {"two", "2"}, {"three", "3"}});
  // The gap is in the middle: "one" stays copied, since a failure does not undo earlier files, and
  // "three" is never reached.
  files.files.erase("/media/disk/two");
  EXPECT_FALSE(CopyFiles(setup));
  EXPECT_THAT(filesUnder("/opt/app"), ElementsAre("/opt/app/one"));
}

TEST_F(CopyFilesTest, SourceAndDestinationThatAreOneFileAreRefused) {
  distribute({{"dutyloom", "program"}});
  for (const char* destination : {"/media/disk/", "/mnt/alias/"}) {
    SCOPED_TRACE(destination);
    boxes.warnings.clear();
    // The second destination differs in its path but leads to the same file, so comparing path
    // text would miss it. The copy has to ask the file system about identity.
    files.sameFileAs["/mnt/alias/dutyloom"] = "/media/disk/dutyloom";
    setup.DestinationDirectory = destination;
    ASSERT_TRUE(ReadScriptText(setup));
    // Counted after the script has been read, so that any further open would belong to the copy.
    // The refusal must come before either file is opened.
    int opens = files.callCount(FakeFileSystem::Open);
    EXPECT_FALSE(CopyFiles(setup));
    EXPECT_THAT(boxes.warnings,
                ElementsAre(Lines("Source and destination", "are the same file", "dutyloom")));
    EXPECT_EQ(files.contents("/media/disk/dutyloom"), "program");
    EXPECT_EQ(files.callCount(FakeFileSystem::Open), opens);
  }
}

TEST_F(CopyFilesTest, WithoutACopyBufferNothingIsCopied) {
  distribute({{"dutyloom", "program"}});
  // Refuses just the request for the copy buffer; other requests for memory still succeed, so the
  // script can be read as usual.
  setup.memory.gate = [](int request) { return request != kMemoryCopyBuffer; };
  EXPECT_FALSE(CopyFiles(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("Unable to allocate memory")));
  EXPECT_THAT(filesUnder("/opt/app"), IsEmpty());
}

TEST_F(CopyFilesTest, BadNamesRefuseTheWholeInstallationBeforeAnythingIsWritten) {
  // Covers empty, dot and parent parts, full paths, doubled and trailing slashes, backslashes,
  // drive letters, control characters and excessive length. The explicit length of 4 keeps the
  // null character inside its string, and the last name is too long in one part, 256 characters,
  // behind a short directory.
  const std::string bad[] = {"",
                             ".",
                             "..",
                             "../x",
                             "a/../../x",
                             "/etc/passwd",
                             "a//b",
                             "a/",
                             "./a",
                             "..\\x",
                             "C:\\X.TXT",
                             "C:X.TXT",
                             "a\tb",
                             std::string("n\0ul", 4),
                             std::string(300, 'c'),
                             "d/" + std::string(256, 'c')};
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    CopyFixture t;
    // The allowed name comes first, so a check made file by file would already have copied "good"
    // before meeting the bad one.
    t.distribute({{"good", "first"}, {name, "bad"}});
    t.script("DEFAULTS", "no_items", "1");
    t.script("DEFAULTS", "0", "good,Good");
    t.answerDirectory("/opt/app");
    auto before = t.files.files;
    RunInstallation(t.setup);
    // A control character shows as a caret and a letter, so that the whole name is seen.
    std::string shown = name == "a\tb" ? "a^Ib" : name[0] == 'n' ? "n^@ul" : name.substr(0, 31);
    EXPECT_THAT(t.boxes.warnings, ElementsAre(Lines("File name not allowed", shown)));
    EXPECT_EQ(t.files.files, before);
    // No conversation with the menu service was begun either, so no program group is left pointing
    // at files that were not copied.
    EXPECT_THAT(t.dde.connectedTo, IsEmpty());
  }
}

TEST_F(CopyFilesTest, AProgramItemOutsideTheDestinationIsRefused) {
  distribute({{"good", "first"}});
  script("DEFAULTS", "no_items", "2");
  script("DEFAULTS", "0", "good,Good");
  // This name is only a program item and is not among the files to copy, yet it is held to the
  // same rule before the copy starts. The part after the comma is the title and does not appear in
  // the warning.
  script("DEFAULTS", "1", "../../usr/bin/x,Name");
  answerDirectory("/opt/app");
  RunInstallation(setup);
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("File name not allowed", "../../usr/bin/x")));
  EXPECT_THAT(filesUnder("/opt/app"), IsEmpty());
  EXPECT_THAT(dde.connectedTo, IsEmpty());
}

// Near misses of the refused names: two dots inside a part are not a parent directory, a colon
// after a digit is not a drive letter, and bytes above 127 are not control characters.
TEST_F(CopyFilesTest, GoodNamesPass) {
  for (const char* name :
       {"dutyloom", "help/index.html", ".hidden", "a..b", "x.", "d/e/f", "1:2", "\xe9t\xe9"}) {
    EXPECT_TRUE(IsAllowedFileName(files, name, {&setup.SetupDirectory}));
  }
}

}  // namespace
}  // namespace dl::test
