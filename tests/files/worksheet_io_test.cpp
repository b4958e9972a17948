/*
 * Saves and loads worksheets through a fake file system and compares the written bytes, the model
 * and the warnings with exact expectations. Byte images of old and current layouts go in through
 * load, and the resulting model goes out through saveTo, so each direction checks the other.
 * Faults planted in file calls and memory requests show what a failed load or save leaves behind.
 * The tests that loop over cases reshape the worksheet and clear the recorded warnings each round,
 * because the fixture's state carries over.
 */
#include "files/worksheet_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "files/file_commands.h"
#include "files/files_fixture.h"
#include "model/dates.h"
#include "resources/dutyloom/strings.h"
#include "support/fake_platform.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct SaveTest : FilesFixture {};
struct LoadTest : FilesFixture {};

// The size is a fixed 410 bytes (header 128, two footers 162, ten macros 120) plus 13 for each
// name and 77 for each name and week: 410 + 39 + 77 * 2 * 3 = 911. The names lie between header
// and footers, and the rows come last.
TEST_F(SaveTest, ANewWorksheetOfThreeNamesAndTwoWeeksIs911Bytes) {
  shape(3, 2);
  ASSERT_TRUE(saveTo("/plans/JUNE.QD_"));
  const std::string& file = fakes.files.contents("/plans/JUNE.QD_");
  ASSERT_EQ(file.size(), 911u);
  EXPECT_EQ(file.substr(0, 5), std::string("5.07\0", 5));
  EXPECT_EQ(file.substr(93, 3), std::string(" 2\0", 3));
  EXPECT_EQ(file.substr(96, 4), std::string("  3\0", 4));
  // The clock says 5 March 1996.
  EXPECT_EQ(file.substr(19, 12), std::string("05-Mar-1996\0", 12));
  EXPECT_EQ(file.substr(128 + 13, 13), std::string("\x07NAME 1     ", 12) + " ");
  // Rows start at 410 + 39 = 449, and a two-week row is 14 cells of 11 bytes, 154 in all. Two rows
  // and 13 cells further on, at 900, lies the last cell of the file.
  EXPECT_EQ(file.substr(410 + 39 + 154 * 2 + 11 * 13, 11), Padded("2.13", 11));
  EXPECT_THAT(leftovers(), IsEmpty());
  EXPECT_THAT(fakes.boxes.warnings, IsEmpty());
}

TEST_F(SaveTest, SavingTwiceLeavesOneFileAndNoBackup) {
  shape(3, 2);
  fakes.files.addFile("/plans/JUNE.BAK", "an old backup");
  ASSERT_TRUE(saveTo("/plans/JUNE.QD_"));
  ASSERT_TRUE(saveTo("/plans/JUNE.QD_"));
  EXPECT_THAT(fakes.files.listDirectory("/plans"), ElementsAre("JUNE.QD_"));
  EXPECT_EQ(fakes.files.openHandles(), 0);
}

// The backup name of a path ending in .BAK is that same path, so clearing away the backup as usual
// would delete the worksheet just written.
TEST_F(SaveTest, AWorksheetOpenedFromItsBackupNameKeepsItself) {
  shape(2, 1);
  ASSERT_TRUE(saveTo("/plans/JUNE.BAK"));
  ASSERT_TRUE(fakes.files.hasFile("/plans/JUNE.BAK"));
  EXPECT_EQ(fakes.files.contents("/plans/JUNE.BAK").size(), 410u + 26 + 2 * 77);
}

// 128 names and 10 weeks are the largest counts a header may state; the refusal test below turns
// away 129 and 11. The file takes 410 + 1664 + 98560 = 100634 bytes.
TEST_F(SaveTest, TheLargestWorksheetRoundTrips) {
  shape(128, 10);
  app.ws.FieldSize = 2;
  ASSERT_TRUE(saveTo("/plans/BIG.QD_"));
  EXPECT_EQ(fakes.files.contents("/plans/BIG.QD_").size(), 410u + 13 * 128 + 77 * 10 * 128);
  std::string saved = contents();
  // Shrinks the model first, so that the comparison cannot succeed merely because the old rows are
  // still there.
  shape(1, 1);
  ASSERT_TRUE(load("/plans/BIG.QD_"));
  EXPECT_EQ(contents(), saved);
}

// Each old layout loads into the current model, then saves as 5.07 and loads back equal.
struct OldLayoutCase {
  const char* what;
  std::string image;
  std::vector<std::string> warnings;
  std::function<void(FilesFixture&)> check;
};

// The parameter is an index into OldLayoutCases(), so each test builds the table again and picks
// its entry.
struct OldLayoutTest : FilesFixture, ::testing::WithParamInterface<int> {};

std::vector<OldLayoutCase> OldLayoutCases() {
  std::string noWarnings;
  return {
      {"below 2.00 with month 13",
       OldestImage("1.5", "1995", "13", "07"),
       {Alert(res::String(res::kInvalidStartDate), res::String(res::kStartDateIsNow))},
       [](FilesFixture& f) {
         // An unusable start date becomes 1 January 2000, not the fixture clock's day in March
         // 1996.
         EXPECT_EQ(f.headerText(header::kStartDate, 12), std::string("01-Jan-2000\0", 12));
         EXPECT_EQ(f.headerText(header::kStartWeekday, 1), "6");  // a Saturday
         EXPECT_EQ(f.headerText(header::kSavedDate, 12), std::string("12-Feb-1991\0", 12));
         EXPECT_EQ(f.app.ws.FieldSize, 1);
         EXPECT_EQ(f.headerText(header::kFieldSizeDigit, 1), "1");
         EXPECT_EQ(f.app.ws.WeekCount, 5);
         EXPECT_EQ(f.app.ws.NameCount, 32);
         // The old title has 44 characters and the current field 60 and a null, so the text sits
         // between 8 spaces on each side: 8 + 44 + 8 + 1 = 61.
         EXPECT_EQ(f.headerText(header::kTitle, 61),
                   std::string(8, ' ') + Padded("OLDEST TITLE", 44) + std::string(8, ' ') + '\0');
         EXPECT_EQ(f.headerText(header::kWeeksText, 7), std::string(" 5\0 32\0", 7));
         EXPECT_EQ(f.headerText(header::kReserved, 28), std::string(28, ' '));
         for (int n = 0; n < 32; ++n) {
           EXPECT_EQ(f.app.ws.nameEntry(n)[0], kPersonKind);
           EXPECT_EQ(f.name(n), Padded("O" + std::to_string(n), 11));
           EXPECT_EQ(f.app.ws.nameEntry(n)[12], ' ');
         }
         EXPECT_EQ(f.cell(0, 0), Padded("A", 11));
         // The last cell of 32 names by 35 days: (31 + 34) % 26 is 13, so the letter is N, padded
         // to the current eleven characters.
         EXPECT_EQ(f.cell(31, 34), Padded(std::string(1, 'A' + (31 + 34) % 26), 11));
         EXPECT_EQ(std::string(f.app.ws.Footers->data(), 162),
                   Padded("oldest footer", 80) + '\0' + std::string(80, ' ') + '\0');
         for (int k = 0; k < 10; ++k) EXPECT_EQ(f.macro(k), std::string(11, ' ') + '\0');
       }},
      {"below 2.00 with a good date",
       OldestImage("1.00", "1995", "03", "07"),
       {},
       [](FilesFixture& f) {
         EXPECT_EQ(f.headerText(header::kStartDate, 12), std::string("07-Mar-1995\0", 12));
         EXPECT_EQ(f.headerText(header::kStartWeekday, 1), "2");
         EXPECT_EQ(std::string(f.app.ws.dayDate(0), 11), "07-Mar-1995");
       }},
      {"below 2.00 with month 00",
       OldestImage("0.9", "1995", "00", "07"),
       {Alert(res::String(res::kInvalidStartDate), res::String(res::kStartDateIsNow))},
       [](FilesFixture& f) { EXPECT_EQ(f.headerText(header::kStartDate, 11), "01-Jan-2000"); }},
      {"2.x whatever its counts say",
       SecondImage("2.50", "05-Mar-1996", "99", "abc"),
       {},
       [](FilesFixture& f) {
         // The image's header claims 99 weeks, more than the 10 a current file may have. A 2.x
         // file has a fixed shape of 5 weeks and 32 names, so its count texts are ignored and
         // replaced in the model's header by the real counts.
         EXPECT_EQ(f.app.ws.WeekCount, 5);
         EXPECT_EQ(f.app.ws.DayCount, 35);
         EXPECT_EQ(f.app.ws.NameCount, 32);
         EXPECT_EQ(f.app.ws.FieldSize, 2);
         EXPECT_EQ(f.headerText(header::kWeeksText, 7), std::string(" 5\0 32\0", 7));
         EXPECT_EQ(f.headerText(header::kReserved, 4), "kept");
         EXPECT_EQ(f.headerText(header::kTitle, 9), "OLD TITLE");
         EXPECT_EQ(f.name(7), Padded("N7", 11));
         EXPECT_EQ(f.app.ws.nameEntry(7)[0], kPersonKind);
         EXPECT_EQ(f.cell(31, 34), Padded("31-34", 11));
         EXPECT_EQ(std::string(f.app.ws.Footers->data(), 162),
                   Padded("the footer", 80) + '\0' + std::string(80, ' ') + '\0');
       }},
      {"3.x with a start date that does not parse",
       SecondImage("3.99", "31-Feb-1996"),
       {Alert(res::String(res::kInvalidStartDate), res::String(res::kStartDateIsNow))},
       [](FilesFixture& f) {
         EXPECT_EQ(f.headerText(header::kStartDate, 12), std::string("01-Jan-2000\0", 12));
       }},
      {"4.x with its macros blank",
       CurrentImage("4.00", 6, 3),
       {},
       [](FilesFixture& f) {
         EXPECT_EQ(f.app.ws.NameCount, 6);
         EXPECT_EQ(f.app.ws.WeekCount, 3);
         EXPECT_EQ(f.app.ws.FieldSize, 3);
         // Name 4 is a label, and a label's cells hold ~ throughout. Day 20 is the last of three
         // weeks.
         EXPECT_TRUE(f.app.ws.isLabel(4));
         EXPECT_EQ(f.cell(4, 20), std::string(11, '~'));
         EXPECT_EQ(f.cell(5, 20), Padded("5/20", 11));
         for (int k = 0; k < 10; ++k) EXPECT_EQ(f.macro(k), std::string(11, ' ') + '\0');
       }},
      {"5.00 with macros ^E to ^J blank",
       CurrentImage("5.00", 3, 1),
       {},
       [](FilesFixture& f) {
         // Only the first four macros are taken from a 5.00 file, so k = 4 is ^E, the first that
         // must come out blank.
         for (int k = 0; k < 4; ++k)
           EXPECT_EQ(f.macro(k), Padded("M" + std::to_string(k), 11) + '\0');
         for (int k = 4; k < 10; ++k) EXPECT_EQ(f.macro(k), std::string(11, ' ') + '\0');
         EXPECT_EQ(f.cell(2, 6), Padded("2/6", 11));
       }},
      {"5.07 with ten macros",
       CurrentImage("5.07", 12, 10),
       {},
       [](FilesFixture& f) {
         EXPECT_EQ(f.macro(9), Padded("M9", 11) + '\0');
         EXPECT_EQ(f.cell(11, 69), Padded("11/69", 11));
         EXPECT_EQ(f.headerText(header::kReserved, 14), "reserved bytes");
       }},
  };
}

// The first load and the case's own check prove the conversion. Saving, loading again and
// comparing contents() then proves that the current layout holds all of the converted model that
// contents() covers.
TEST_P(OldLayoutTest, LoadsThenSavesAsTheCurrentLayoutAndLoadsBackEqual) {
  OldLayoutCase c = OldLayoutCases()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(c.what);
  fakes.files.addFile("/plans/OLD.QD_", c.image);
  ASSERT_TRUE(load("/plans/OLD.QD_"));
  EXPECT_EQ(fakes.boxes.warnings, c.warnings);
  c.check(*this);
  EXPECT_EQ(fakes.files.openHandles(), 0);

  std::string loaded = contents();
  ASSERT_TRUE(saveTo("/plans/NEW.QD_"));
  const std::string& saved = fakes.files.contents("/plans/NEW.QD_");
  EXPECT_EQ(saved.substr(0, 5), std::string("5.07\0", 5));
  // Byte 5 of the version is carried over, from a header the oldest layout fills with spaces.
  EXPECT_EQ(saved[5], ParseFileVersion(c.image.c_str()) < 200 ? ' ' : c.image[5]);
  EXPECT_EQ(saved.size(), 410u + 13 * app.ws.NameCount + 77 * app.ws.WeekCount * app.ws.NameCount);
  // The first load may have warned about the start date. The save wrote the replacement date, so
  // the second load must be silent.
  fakes.boxes.warnings.clear();
  ASSERT_TRUE(load("/plans/NEW.QD_"));
  EXPECT_THAT(fakes.boxes.warnings, IsEmpty());
  EXPECT_EQ(contents(), loaded);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OldLayoutTest,
                         ::testing::Range(0, static_cast<int>(OldLayoutCases().size())));

// Pins the images that other tests build on. Both layouts load as 32 names by 35 days, 1120 cells;
// 1756 bytes leave no room for eleven characters a cell, while 12913 do.
TEST_F(LoadTest, AnOldLayoutFileHasItsStatedSize) {
  EXPECT_EQ(OldestImage("1.0", "1995", "01", "01").size(), 1756u);
  EXPECT_EQ(SecondImage("2.0").size(), 12913u);
}

// Files that are refused: the message, nothing loaded, and the worksheet left consistent.
TEST_F(LoadTest, BrokenFilesAreRefusedWithTheirMessage) {
  std::string versionLines =
      Alert(res::String(res::kUnableToReadFileVersion), res::String(res::kFileNotLoaded));
  std::string headerLines =
      Alert(res::String(res::kFileHeaderNotValid), res::String(res::kFileNotLoaded));
  std::string good = CurrentImage("5.07", 3, 2);
  // Patches a copy, so the damage of one case does not reach the next.
  auto with = [&good](size_t offset, std::string_view bytes) {
    std::string image = good;
    Put(image, offset, bytes);
    return image;
  };
  // The order of the checks decides the message. The version is judged first, so an empty file
  // fails there, while a bare "5.07" passes and then fails for want of a whole 128-byte header.
  // Zero weeks are refused as well as too many, and field size 4 is refused although 3 loads in
  // the 4.x case above.
  struct Case {
    const char* what;
    std::string image;
    std::string message;
  } cases[] = {
      {"letters for a version", with(0, "ABCDE"), versionLines},
      {"two points", with(0, "5.0.7"), versionLines},
      {"a sign in the version", with(0, "-5.07"), versionLines},
      {"an empty file", "", versionLines},
      {"a bare version", "5.07", headerLines},
      {"cut inside the header", good.substr(0, 100), headerLines},
      {"129 names", with(96, "129"), headerLines},
      {"999 names", with(96, "999"), headerLines},
      {"no weeks", with(93, " 0"), headerLines},
      {"11 weeks", with(93, "11"), headerLines},
      {"letters for weeks", with(93, "xx"), headerLines},
      {"field size 4", with(31, "4"), headerLines},
      {"field size letter", with(31, "A"), headerLines},
      {"2.x field size 9", with(0, "2.00\0").replace(31, 1, "9"), headerLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Four names, where the good image has three, so a load that began to fill the model would
    // show below.
    shape(4, 2);
    fakes.boxes.warnings.clear();
    fakes.files.addFile("/plans/BAD.QD_", c.image);
    EXPECT_FALSE(load("/plans/BAD.QD_"));
    EXPECT_THAT(fakes.boxes.warnings, ElementsAre(c.message));
    EXPECT_EQ(fakes.files.openHandles(), 0);
    // Refused before anything was read into the model.
    EXPECT_EQ(app.ws.NameCount, 4);
    EXPECT_EQ(cell(3, 13), Padded("3.13", 11));
  }
}

TEST_F(LoadTest, AFileThatCannotBeOpenedIsReportedByName) {
  EXPECT_FALSE(load("/plans/GONE.QD_"));
  EXPECT_THAT(fakes.boxes.warnings,
              ElementsAre(Alert(res::String(res::kUnableToOpenFile), "GONE.QD_")));
}

TEST_F(LoadTest, AFailedReadEndsTheLoadWithTheFileClosed) {
  fakes.files.addFile("/plans/A.QD_", CurrentImage("5.07", 5, 2));
  fakes.files.failOn(FakeFileSystem::Read, 4);  // header, names, footers, then the first macro
  EXPECT_FALSE(load("/plans/A.QD_"));
  EXPECT_THAT(fakes.boxes.warnings,
              ElementsAre(Alert(res::String(res::kUnableToReadFile), "A.QD_")));
  EXPECT_EQ(fakes.files.openHandles(), 0);
  // Whatever count the failed load leaves, each name below it needs a row, or code that walks the
  // rows would meet a null pointer.
  for (int n = 0; n < app.ws.NameCount; ++n) EXPECT_NE(app.ws.row(n), nullptr);
}

TEST_F(LoadTest, ARowThatCannotBeAllocatedEndsTheLoad) {
  fakes.files.addFile("/plans/A.QD_", CurrentImage("5.07", 5, 2));
  int rows = 0;
  // The || skips the counter for requests other than rows. Rows one and two are granted, and the
  // third is refused.
  app.memory.gate = [&rows](int request) { return request != kMemoryRow || ++rows < 3; };
  EXPECT_FALSE(load("/plans/A.QD_"));
  EXPECT_THAT(fakes.boxes.warnings, ElementsAre(Alert(res::String(res::kUnableToAllocateMemory))));
  // The file states five names, but the count ends at the two whose rows were obtained, so no name
  // is left without one.
  EXPECT_EQ(app.ws.NameCount, 2);
  EXPECT_EQ(fakes.files.openHandles(), 0);
}

// A fault of the contents is told when the load meets it, before a later failure or the short
// file's warning ends the load, so the user hears of every fault in the order it was met.
TEST_F(LoadTest, FaultsAreToldInTheOrderTheyAreMet) {
  std::string startDate =
      Alert(res::String(res::kInvalidStartDate), res::String(res::kStartDateIsNow));
  std::string cutShort = Alert(res::String(res::kFileShorter), res::String(res::kFileShorterBlank),
                               res::String(res::kFileShorterCheck));
  std::string badDate = CurrentImage("5.07", 5, 2, "31-Feb-1996");
  // The start date is judged before the rest of the contents is read, so its warning comes first
  // in each case. A read or memory failure ends the load, while a file that is merely cut short
  // still counts as loaded.
  struct Case {
    const char* what;
    std::string image;
    std::function<void(FilesFixture&)> arm;
    bool loaded;
    std::vector<std::string> warnings;
  } cases[] = {
      {"the oldest layout's title cannot be read",
       OldestImage("1.0", "1995", "13", "07"),
       [](FilesFixture& f) { f.fakes.files.failOn(FakeFileSystem::Read, 2); },
       false,
       {startDate, Alert(res::String(res::kUnableToReadFile), "A.QD_")}},
      {"a row cannot be had",
       badDate,
       [](FilesFixture& f) {
         f.app.memory.gate = [](int request) { return request != kMemoryRow; };
       },
       false,
       {startDate, Alert(res::String(res::kUnableToAllocateMemory))}},
      {"the file ends inside the names",
       badDate.substr(0, 150),
       [](FilesFixture&) {},
       true,
       {startDate, cutShort}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's gate would otherwise still refuse rows in this one.
    app.memory.gate = nullptr;
    shape(2, 1);
    fakes.boxes.warnings.clear();
    fakes.files.addFile("/plans/A.QD_", c.image);
    c.arm(*this);
    EXPECT_EQ(load("/plans/A.QD_"), c.loaded);
    EXPECT_EQ(fakes.boxes.warnings, c.warnings);
    EXPECT_EQ(fakes.files.openHandles(), 0);
  }
}

// No such file was added, so getting the memory message alone shows that the work buffer is
// requested before the dialog is shown or a file opened.
TEST_F(LoadTest, NoWorkBufferNoLoad) {
  app.memory.gate = [](int request) { return request != kMemoryWorkArea; };
  EXPECT_FALSE(load("/plans/A.QD_"));
  EXPECT_THAT(fakes.boxes.warnings, ElementsAre(Alert(res::String(res::kUnableToAllocateMemory))));
  EXPECT_TRUE(fakes.chooser.asked.empty());
}

TEST_F(LoadTest, TheOpenDialogIsAskedForAWorksheet) {
  EXPECT_FALSE(LoadWorksheet(FileCommandsOf(app)));  // no answer: cancelled
  ASSERT_EQ(fakes.chooser.asked.size(), 1u);
  const FileChooserRequest& r = fakes.chooser.asked[0].request;
  EXPECT_FALSE(fakes.chooser.asked[0].save);
  EXPECT_EQ(r.title, "Load Work Sheet");
  EXPECT_EQ(r.defaultExtension, "QD_");
  EXPECT_EQ(r.flags, 0x880Cu);
  EXPECT_EQ(r.filterIndex, 1);
  ASSERT_EQ(r.filters.size(), 2u);
  EXPECT_EQ(r.filters[0].description, "QD Files (*.QD_)");
  EXPECT_EQ(r.filters[0].pattern, "*.qd_");
  EXPECT_EQ(r.filters[1].pattern, "*.*");
}

// A file with a whole header but cut short loads what it holds, the rest blank, with a warning.
TEST_F(LoadTest, AShortFileLoadsWhatItHoldsWithTheRestBlank) {
  // Five names over two weeks make 410 + 65 + 770 = 1245 bytes: names from 128, footers from 193,
  // macros from 355, rows from 475. The cuts fall at 150, 293, 385, 833 and 1244.
  std::string full = CurrentImage("5.07", 5, 2);
  std::string shorter = Alert(res::String(res::kFileShorter), res::String(res::kFileShorterBlank),
                              res::String(res::kFileShorterCheck));
  // Inside the names, inside the footers, inside the macros, inside a row, one byte short.
  for (size_t length : {size_t{150}, size_t{128 + 65 + 100}, size_t{128 + 65 + 162 + 30},
                        size_t{410 + 65 + 154 * 2 + 50}, full.size() - 1}) {
    SCOPED_TRACE(length);
    shape(2, 1);
    fakes.boxes.warnings.clear();
    // A file of garbage beyond the cut must not show through, so the bytes are another file's.
    fakes.files.addFile("/plans/CUT.QD_", full.substr(0, length));
    ASSERT_TRUE(load("/plans/CUT.QD_"));
    EXPECT_THAT(fakes.boxes.warnings, ElementsAre(shorter));
    EXPECT_EQ(app.ws.NameCount, 5);
    EXPECT_EQ(app.ws.WeekCount, 2);
    // Every byte the file held is in place; every byte it lacked is blank.
    ASSERT_TRUE(saveTo("/plans/BACK.QD_"));
    const std::string& back = fakes.files.contents("/plans/BACK.QD_");
    ASSERT_EQ(back.size(), full.size());
    // Starts at byte 100, past the saved date, field size and counts in the header.
    EXPECT_EQ(back.substr(100, length - 100), full.substr(100, length - 100));
    for (size_t i = length; i < back.size(); ++i) {
      char expected = ' ';
      size_t rows = 410 + 65;
      // The kind byte of name 4 is at 128 + 52 = 180. Cut at 150, the file never said that this
      // name is a label, so it becomes a person with a row of spaces. At the longer cuts the
      // missing part of its row, which starts at 475 + 616 = 1091, is ~.
      bool labelKindRead = length > 128 + 13 * 4;
      if (i >= 128 && i < 128 + 65 && (i - 128) % 13 == 0) expected = kPersonKind;
      if (i >= rows && ((i - rows) / 154) % 5 == 4 && labelKindRead) expected = '~';
      // The footers' closing nulls are at 273 and 354; those of the macros follow at 366 and every
      // 12 bytes after it.
      if (i == 128 + 65 + 80 || i == 128 + 65 + 161) expected = '\0';
      if (i >= 128 + 65 + 162 && i < rows && (i - 128 - 65 - 162) % 12 == 11) expected = '\0';
      ASSERT_EQ(back[i], expected) << "at " << i;
    }
  }
}

// Each call of a save fails in turn: the previous file stays, nothing is left behind, the
// message names the file, and the next save succeeds.
TEST_F(SaveTest, EveryFailingCallOfASaveKeepsThePreviousFile) {
  using F = FakeFileSystem;
  const std::string path = "/plans/JUNE.QD_";
  const std::string openLines = Alert(res::String(res::kUnableToOpenFile), "JUNE.QD_");
  // A fault before the first write, such as a refused permission copy, is told as a failure to
  // open; from the header write on it is a failure to write.
  const std::string writeLines = Alert(res::String(res::kUnableToWriteFile), "JUNE.QD_");
  // Three names take 16 writes: header, names and footers are 1 to 3, the ten macros 4 to 13, and
  // the rows 14 to 16. The numbers in the cases count on this order, so another write in a save
  // would shift them.
  struct Case {
    const char* what;
    std::function<void(F&)> arm;
    std::string message;
    bool previousKept = true;
    bool temporaryLeft = false;
  } cases[] = {
      {"the create", [](F& f) { f.failOn(F::CreateTemporary, 1); }, openLines},
      {"the permission copy", [](F& f) { f.failOn(F::CopyPermissions, 1); }, openLines},
      {"the header write", [](F& f) { f.failOn(F::Write, 1); }, writeLines},
      {"the names write", [](F& f) { f.failOn(F::Write, 2); }, writeLines},
      {"the footers write", [](F& f) { f.failOn(F::Write, 3); }, writeLines},
      {"the first macro write", [](F& f) { f.failOn(F::Write, 4); }, writeLines},
      {"the last macro write", [](F& f) { f.failOn(F::Write, 13); }, writeLines},
      {"the first row write", [](F& f) { f.failOn(F::Write, 14); }, writeLines},
      {"the last row write", [](F& f) { f.failOn(F::Write, 16); }, writeLines},
      {"a short write in the rows", [](F& f) { f.shortWriteOn(15); }, writeLines},
      {"a short header write", [](F& f) { f.shortWriteOn(1); }, writeLines},
      {"the flush", [](F& f) { f.failOn(F::Flush, 1); }, writeLines},
      {"the close", [](F& f) { f.failOn(F::Close, 1); }, writeLines},
      {"the rename", [](F& f) { f.failOn(F::Rename, 1); }, writeLines},
      {"a file the user may not write", [&](F& f) { f.readOnly.insert(path); }, openLines},
      {"the name taken by another file during the rename",
       [&](F& f) { f.swapOnRename.insert(path); }, writeLines},
      // After the rename the new contents are whole under the name; the save is still reported
      // as failed because a power cut could bring back the old ones.
      {"the directory flush", [](F& f) { f.failOn(F::FlushDirectory, 1); }, writeLines, false},
      // The temporary file that cannot be removed stays, but it is never the worksheet and the
      // next save does not trip over it.
      {"a write, then the removal of the temporary file",
       [](F& f) {
         f.failOn(F::Write, 5);
         f.failOn(F::Remove, 1);
       },
       writeLines, true, true},
      {"the rename, then the removal of the temporary file",
       [](F& f) {
         f.failOn(F::Rename, 1);
         f.failOn(F::Remove, 1);
       },
       writeLines, true, true},
      {"the permission copy, then the removal of the temporary file",
       [](F& f) {
         f.failOn(F::CopyPermissions, 1);
         f.failOn(F::Remove, 1);
       },
       openLines, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case whose removal fails leaves its temporary file, which would be counted against the
    // next case. leftovers() gives names without their directory.
    for (const std::string& name : leftovers()) fakes.files.files.erase("/plans/" + name);
    shape(3, 1);
    ASSERT_TRUE(saveTo(path));
    // That save went around the File commands, as another program's would; the commands start
    // afresh with the file as it is now.
    app.lock.close();
    std::string previous = fakes.files.contents(path);
    // Swapping between X and Y is sure to change the cell, so the old and new files differ and the
    // comparisons with previous mean something.
    char* cell = app.ws.cell(2, 6);
    cell[0] = cell[0] == 'X' ? 'Y' : 'X';
    app.ws.Altered = 1;
    fakes.boxes.warnings.clear();
    int writesBefore = fakes.files.callCount(F::Write);

    c.arm(fakes.files);
    SaveWorksheetCommand(FileCommandsOf(app));
    // A failed save must not clear the mark, or the changes could later be dropped without an
    // offer to save them.
    EXPECT_EQ(app.ws.Altered, 1);
    EXPECT_THAT(fakes.boxes.warnings, ElementsAre(c.message));
    if (c.previousKept) {
      EXPECT_EQ(fakes.files.contents(path), previous);
    } else {
      // The new contents are in place and whole: one character changed, so the length is still 410
      // + 39 + 231 = 680.
      EXPECT_EQ(fakes.files.contents(path).size(), previous.size());
    }
    EXPECT_EQ(leftovers().size(), c.temporaryLeft ? 1u : 0u);
    EXPECT_EQ(fakes.files.openHandles(), 0);
    // 16 writes are one full save, so more would mean that the command started over after the
    // fault.
    EXPECT_LE(fakes.files.callCount(F::Write) - writesBefore, 16);

    fakes.boxes.warnings.clear();
    // The failed save may have added to these two lists, and the exact matches below concern the
    // second save alone. The two sets after them are faults tied to a path, lifted so that the
    // save can succeed.
    fakes.files.flushedDirectories.clear();
    fakes.files.permissionCopies.clear();
    fakes.files.readOnly.clear();
    fakes.files.swapOnRename.clear();
    SaveWorksheetCommand(FileCommandsOf(app));
    EXPECT_EQ(app.ws.Altered, 0);
    EXPECT_THAT(fakes.boxes.warnings, IsEmpty());
    EXPECT_NE(fakes.files.contents(path), previous);
    EXPECT_EQ(leftovers().size(), c.temporaryLeft ? 1u : 0u);
    // The rename is made lasting in the worksheet's own directory, and the new file took the
    // permissions of the one it replaced.
    EXPECT_THAT(fakes.files.flushedDirectories, ElementsAre("/plans"));
    ASSERT_EQ(fakes.files.permissionCopies.size(), 1u);
    EXPECT_EQ(fakes.files.permissionCopies[0].first, path);
    // rfind from position 0 can match only at the start, so this tests a prefix. The temporary
    // file lies in the worksheet's own directory, which keeps the rename within one file system.
    EXPECT_EQ(fakes.files.permissionCopies[0].second.rfind("/plans/.JUNE.QD_.", 0), 0u);
  }
}

}  // namespace
}  // namespace dl::test
