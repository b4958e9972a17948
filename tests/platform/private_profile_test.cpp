/*
 * Tests how PrivateProfile reads, writes and removes keys in an INI-style settings file, down to
 * the exact bytes left behind. Tables of cases each get a fresh FakeFileSystem holding the
 * starting bytes, then one call is made and the result, the file contents, the open handles or the
 * number of files is compared. LinesOf and KeepsEveryOtherLine compare a file before and after a
 * write line by line, where spelling out the expected bytes for each pairing would be unwieldy.
 * Faults are armed on the fake before the write, because a write goes through a temporary file
 * that is renamed over the old one. The tests on the real disk use PosixFileSystem in a
 * TempDirectory to check links and permissions.
 */
#include "platform/private_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/fake_file_system.h"
#include "support/temp_directory.h"

namespace dl {
namespace {

using test::FakeFileSystem;

// Used only with FakeFileSystem, so nothing is created at this path on the host. A fresh fake does
// not have the parent directories either, so a first write has to make them.
const std::string kPath = "/home/ann/.config/dutyloom/DUTYLOOM.ini";

// A file of nullopt is not added at all, which is a different case from a file that is there but
// empty. The limit in maxLength counts characters of the value with no room set aside for a
// terminator: 80 characters read with 67 give exactly 67.
struct ReadCase {
  const char* what;
  std::optional<std::string> file;
  const char* section;
  const char* key;
  size_t maxLength;
  std::string expected;
};

std::string Big(size_t n, char c) {
  return std::string(n, c);
}

// Names match in any case, spaces around names and values are dropped, and quotes go only when a
// matching pair encloses the value. Backslashes are plain characters, even at the end of a line.
// The search ends with the first section of the name: for "[S]", "j=1", "[s]", "k=2", asking for k
// gives the default, because the second section is not looked into.
TEST(PrivateProfileTest, ReadsValuesByTheSettingsFileRules) {
  // The explicit length keeps the two NULs; built from the bare literal, the string would end
  // after "1" and the case would expect the wrong value.
  const std::string nulValue("1\0\0", 3);
  const ReadCase cases[] = {
      {"no file", std::nullopt, "DUTYLOOM", "no_macro_rows", 5, "dflt"},
      {"plain", "[DUTYLOOM]\nno_macro_rows=2\n", "DUTYLOOM", "no_macro_rows", 5, "2"},
      {"crlf", "[DUTYLOOM]\r\nno_macro_rows=2\r\n", "DUTYLOOM", "no_macro_rows", 5, "2"},
      {"no last break", "[DUTYLOOM]\nno_macro_rows=2", "DUTYLOOM", "no_macro_rows", 5, "2"},
      {"any case", "[dutyloom]\nNO_Macro_Rows=2\n", "DUTYLOOM", "no_macro_rows", 5, "2"},
      {"spaces", "  [ DUTYLOOM ]  \n\t no_macro_rows =  2 \t\n", "DUTYLOOM", "no_macro_rows", 5,
       "2"},
      {"commas", "[DEFAULTS]\n0=PROG.EXE,Scheduler\n", "DEFAULTS", "0", 39, "PROG.EXE,Scheduler"},
      {"backslashes", "[DEFAULTS]\ndirfold=C:\\DUTY\\n\\\n", "DEFAULTS", "dirfold", 67,
       "C:\\DUTY\\n\\"},
      {"equals inside", "[S]\nk=a=b\n", "S", "k", 20, "a=b"},
      {"quotes dropped", "[PROGRAM]\nprogdesc=\"Duty Loom\"\n", "PROGRAM", "progdesc", 34,
       "Duty Loom"},
      {"single quotes", "[S]\nk='x, y'\n", "S", "k", 20, "x, y"},
      {"one quote kept", "[S]\nk=\"x\n", "S", "k", 20, "\"x"},
      {"empty value", "[S]\nk=\n", "S", "k", 20, ""},
      {"cut to length", "[S]\nk=" + Big(80, 'd') + "\n", "S", "k", 67, Big(67, 'd')},
      {"other section", "[OTHER]\nk=1\n[S]\nj=2\n", "S", "k", 5, "dflt"},
      {"before any section", "k=1\n[S]\n", "S", "k", 5, "dflt"},
      {"first of two keys", "[S]\nk=1\nK=2\n", "S", "k", 5, "1"},
      {"first of two sections", "[S]\nj=1\n[s]\nk=2\n", "S", "k", 5, "dflt"},
      {"comment", "[S]\n;k=1\n", "S", "k", 5, "dflt"},
      {"no bracket", "[S\nk=1\n", "S", "k", 5, "dflt"},
      {"no equals", "[S]\nk\n", "S", "k", 5, "dflt"},
      {"nul bytes", std::string("[S]\nk=1\0\0\n\0[T]", 14), "S", "k", 5, nulValue},
      {"huge line", Big(300000, 'x') + "\n[S]\nk=7\n", "S", "k", 5, "7"},
      {"past the size limit", Big(PrivateProfile::kMaxFileSize, '\n') + "[S]\nk=7\n", "S", "k", 5,
       "dflt"},
      {"binary", Big(5000, '\0') + "\xff\xfe[S]\r\r\n=\n", "S", "", 5, "dflt"},
  };
  for (const ReadCase& c : cases) {
    FakeFileSystem fs;
    if (c.file) fs.addFile(kPath, *c.file);
    PrivateProfile profile(fs);
    EXPECT_EQ(profile.readString(kPath, c.section, c.key, "dflt", c.maxLength), c.expected)
        << c.what;
    // Holds for the missing file and for the one past the size limit too, so an early way out of a
    // read may not leave a handle open.
    EXPECT_EQ(fs.openHandles(), 0) << c.what;
  }
}

// The expected text is the whole file, so an extra blank line or a changed line break fails the
// case. A before of nullopt means that the write has to create the file.
struct WriteCase {
  const char* what;
  std::optional<std::string> before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

// A changed line keeps its own spelling and the spaces before the value, but loses those after it.
// A new key goes after the last key line of its section, ahead of trailing comments and blank
// lines: with "a=1", "; about other" and "[OTHER]", c=3 lands right after a=1. A new section is
// set off by a blank line, and a last line without a break gets one first.
TEST(PrivateProfileTest, WritesChangeOneLineAndKeepTheRest) {
  const WriteCase cases[] = {
      {"new file", std::nullopt, "DUTYLOOM", "no_macro_rows", "2", "[DUTYLOOM]\nno_macro_rows=2\n"},
      {"one line changes",
       "; settings\n[DUTYLOOM]\nno_macro_rows=1\nslt_auto_move=3\n\n[OTHER]\nx=PROG.EXE,S\n",
       "DUTYLOOM", "no_macro_rows", "2",
       "; settings\n[DUTYLOOM]\nno_macro_rows=2\nslt_auto_move=3\n\n[OTHER]\nx=PROG.EXE,S\n"},
      {"spelling and spaces kept", "[dutyloom]\r\n  No_Macro_Rows =  1  \r\n", "DUTYLOOM",
       "no_macro_rows", "12", "[dutyloom]\r\n  No_Macro_Rows =  12\r\n"},
      {"key added to its section", "[DUTYLOOM]\na=1\n; about other\n\n[OTHER]\nb=2\n", "DUTYLOOM",
       "c", "3", "[DUTYLOOM]\na=1\nc=3\n; about other\n\n[OTHER]\nb=2\n"},
      {"crlf kept", "[DUTYLOOM]\r\nslt_auto_move=0\r\n", "DUTYLOOM", "no_macro_rows", "2",
       "[DUTYLOOM]\r\nslt_auto_move=0\r\nno_macro_rows=2\r\n"},
      {"empty section", "[DUTYLOOM]", "DUTYLOOM", "c", "3", "[DUTYLOOM]\nc=3\n"},
      {"section added", "[OTHER]\nb=2", "DUTYLOOM", "c", "3", "[OTHER]\nb=2\n\n[DUTYLOOM]\nc=3\n"},
      {"bytes kept", "[S]\nk=old\n", "S", "k", "C:\\A,B \"q\"", "[S]\nk=C:\\A,B \"q\"\n"},
      {"only the first section", "[S]\nk=1\n[S]\nk=1\n", "s", "K", "2", "[S]\nk=2\n[S]\nk=1\n"},
      {"empty value", "[S]\nk=1\n", "S", "k", "", "[S]\nk=\n"},
  };
  for (const WriteCase& c : cases) {
    FakeFileSystem fs;
    if (c.before) fs.addFile(kPath, *c.before);
    PrivateProfile profile(fs);
    EXPECT_TRUE(profile.writeString(kPath, c.section, c.key, c.value)) << c.what;
    ASSERT_TRUE(fs.hasFile(kPath)) << c.what;
    EXPECT_EQ(fs.contents(kPath), c.after) << c.what;
    // Reading back shows that what was written is found by the same names. The limit of 80 is
    // longer than any value in the table, so nothing is cut, and an empty value must come back
    // empty and not as the default.
    EXPECT_EQ(profile.readString(kPath, c.section, c.key, "dflt", 80), c.value) << c.what;
    // A second entry would be a temporary file left beside the settings file.
    EXPECT_EQ(fs.files.size(), 1u) << c.what;
    EXPECT_EQ(fs.openHandles(), 0) << c.what;
  }
}

// A file's lines as the reader sees them: each line's text and the line break after it ("\n",
// "\r\n", a lone "\r", or nothing).
struct TextLine {
  std::string text, lineBreak;
};

// Splits without losing a byte, so joining the parts again gives the input: "a\r\nb\r" becomes "a"
// with "\r\n" and "b" with "\r". A break at the very end starts no further empty line, and an
// empty string has no lines.
std::vector<TextLine> LinesOf(const std::string& s) {
  std::vector<TextLine> lines;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = s.size();
    // The pair "\r\n" is tested first so that it counts as one break and not as two lines. At the
    // last byte compare sees a single character, which cannot equal the pair, so a lone "\r" there
    // is taken as one byte.
    size_t next = end == s.size() ? end : end + (s.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    lines.push_back({s.substr(pos, end - pos), s.substr(end, next - end)});
    pos = next;
  }
  return lines;
}

// Whether `after` holds every line of `before`, text and line break, in order, but for one line
// whose value changed or a run of lines added in one place; added lines end with `lineBreak`.
// The last line of `before` may gain the break it lacked.
::testing::AssertionResult KeepsEveryOtherLine(const std::string& before, const std::string& after,
                                               const std::string& lineBreak) {
  std::vector<TextLine> a = LinesOf(before), b = LinesOf(after);
  // Line i of the old file matches line j of the new one when text and break agree. The one
  // exception is the old file's last line, whose missing break may have been added to make room
  // for lines after it.
  auto same = [&](size_t i, size_t j) {
    if (a[i].text != b[j].text) return false;
    if (a[i].lineBreak == b[j].lineBreak) return true;
    return i + 1 == a.size() && a[i].lineBreak.empty();
  };
  // Counts the matching lines from the top and then from the bottom; what lies between the two
  // runs is what the write touched. For "[S]\nk=1" becoming "[S]\nk=1\nj=2\n" the prefix is 2 and
  // the suffix 0, which leaves j=2 as the added line.
  size_t prefix = 0, suffix = 0;
  while (prefix < a.size() && prefix < b.size() && same(prefix, prefix)) ++prefix;
  // The suffix may use only lines the prefix has not taken, in both files. Without these limits
  // repeated lines would be counted twice, and the indexes could run below zero.
  while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
         same(a.size() - 1 - suffix, b.size() - 1 - suffix)) {
    ++suffix;
  }
  // With equal counts the two runs may leave at most one line uncovered. None uncovered means that
  // nothing changed, which also passes; one is the changed value, and it must keep its break
  // exactly, even a missing one.
  if (b.size() == a.size()) {
    if (prefix + suffix + 1 < a.size()) return ::testing::AssertionFailure() << "lines changed";
    if (prefix + suffix < a.size() && a[prefix].lineBreak != b[prefix].lineBreak) {
      return ::testing::AssertionFailure() << "the changed line lost its line break";
    }
    return ::testing::AssertionSuccess();
  }
  // Past this check the new file is longer and each old line is covered by one of the two runs, so
  // the lines from prefix up to b.size() - suffix are exactly the added ones.
  if (b.size() < a.size() || prefix + suffix < a.size()) {
    return ::testing::AssertionFailure() << "lines lost or changed beside the added ones";
  }
  for (size_t j = prefix; j < b.size() - suffix; ++j) {
    if (b[j].lineBreak != lineBreak) {
      return ::testing::AssertionFailure() << "added line " << j << " ends differently";
    }
  }
  return ::testing::AssertionSuccess();
}

// Every kind of line end, a NUL and a line of 20 MiB: a write of one key changes its own line or
// adds lines in one place, and every other line and every other setting stays as it was.
TEST(PrivateProfileTest, AWriteKeepsEveryOtherLineByteForByte) {
  const std::string huge(20 << 20, 'x');
  struct File {
    const char* what;
    std::string text;
    std::string lineBreak;  // what added lines end with
  } files[] = {
      {"lf", "[files]\nNO_FILES=v\n[DUTYLOOM]\nno_macro_rows=1\n", "\n"},
      {"crlf", "[files]\r\nNO_FILES=v\r\n[DUTYLOOM]\r\nno_macro_rows=1\r\n", "\r\n"},
      {"lone cr at the end", std::string("\0[files]\r\nNO_FILES=v\r", 21), "\r\n"},
      {"lone cr after the section", "[DUTYLOOM]\nno_macro_rows=1\n[files]\r", "\n"},
      {"lone cr inside", "[files]\nNO_FILES=a\rb\n[DUTYLOOM]\rno_macro_rows=1\n", "\n"},
      {"lone cr everywhere", "[files]\rNO_FILES=v\r[DUTYLOOM]\rno_macro_rows=1\r", "\r"},
      {"no final line end", "[files]\nNO_FILES=v\n[DUTYLOOM]\nno_macro_rows=1", "\n"},
      {"mixed line ends", "[files]\r\nNO_FILES=v\n[DUTYLOOM]\nno_macro_rows=1\r\n", "\r\n"},
      {"a nul", std::string("[files]\nNO_FILES=a\0b\n\0\n[DUTYLOOM]\nno_macro_rows=1\0\n", 45),
       "\n"},
      {"a 20 MiB line", "[files]\nNO_FILES=v\n;" + huge + "\n[DUTYLOOM]\nno_macro_rows=1\n", "\n"},
      {"a 20 MiB value", "[files]\nNO_FILES=" + huge + "\n[DUTYLOOM]\nno_macro_rows=1", "\n"},
      {"empty", "", "\n"},
  };
  struct Setting {
    const char *section, *key;
  };
  // On a file that holds both sections these stand for a changed value in either one, a key added
  // to an existing section and a section added to the file. Each is written in turn to a fresh
  // copy of each file.
  const Setting settings[] = {
      {"DUTYLOOM", "no_macro_rows"}, {"files", "NO_FILES"}, {"files", "added"}, {"NEW", "k"}};
  for (const File& f : files) {
    for (const Setting& written : settings) {
      SCOPED_TRACE(std::string(f.what) + ", writing " + written.section + "/" + written.key);
      FakeFileSystem fs;
      fs.addFile(kPath, f.text);
      PrivateProfile profile(fs);
      std::vector<std::string> before;
      for (const Setting& s : settings) {
        // The default "?" records that a setting is absent, so a write that made another setting
        // appear would be noticed. The limit is one more than the longest value, so the 20 MiB
        // value is compared whole.
        before.push_back(profile.readString(kPath, s.section, s.key, "?", huge.size() + 1));
      }
      ASSERT_TRUE(profile.writeString(kPath, written.section, written.key, "7,C:\\X"));
      EXPECT_TRUE(KeepsEveryOtherLine(f.text, fs.contents(kPath), f.lineBreak));
      for (size_t i = 0; i < std::size(settings); ++i) {
        std::string now =
            profile.readString(kPath, settings[i].section, settings[i].key, "?", huge.size() + 1);
        // The addresses tell which setting was written, which works because the loop above takes
        // written by reference; a copy would never match, and the new value would be compared with
        // the old one.
        EXPECT_EQ(now, &settings[i] == &written ? "7,C:\\X" : before[i]) << settings[i].key;
      }
    }
  }
}

TEST(PrivateProfileTest, CreatesTheConfigurationDirectory) {
  FakeFileSystem fs;
  PrivateProfile profile(fs);
  ASSERT_FALSE(fs.isDirectory("/home/ann/.config"));
  EXPECT_TRUE(profile.writeString(kPath, "DUTYLOOM", "slt_auto_move", "12"));
  EXPECT_TRUE(fs.isDirectory("/home/ann/.config"));
  EXPECT_EQ(fs.contents(kPath), "[DUTYLOOM]\nslt_auto_move=12\n");

  // When the directory cannot be made, the write has to report failure and leave no file of any
  // kind.
  FakeFileSystem failing;
  failing.failOn(FakeFileSystem::MakeDirectory, 1);
  PrivateProfile refused(failing);
  EXPECT_FALSE(refused.writeString(kPath, "DUTYLOOM", "slt_auto_move", "12"));
  EXPECT_TRUE(failing.files.empty());
}

// Each of these texts would be read back as something else. Key "k=j" with value "1" would give
// the line "k=j=1", which is key k with value "j=1"; a value holding "\n[T]" would open a new
// section; a key starting with ";" would be a comment, and one starting with a space would lose it
// on reading.
TEST(PrivateProfileTest, RefusesTextsThatWouldBreakTheFile) {
  const char* const before = "[S]\nk=1\n";
  struct Case {
    const char *section, *key, *value;
  } cases[] = {
      {"S", "k", "1\n[T]"}, {"S", "k", "1\r"}, {"S", "k=j", "1"}, {"S]", "k", "1"},  {"S", "", "1"},
      {"", "k", "1"},       {"S", ";k", "1"},  {"S", " k", "1"},  {"S\n", "k", "1"},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    fs.addFile(kPath, before);
    PrivateProfile profile(fs);
    EXPECT_FALSE(profile.writeString(kPath, c.section, c.key, c.value)) << c.key << c.value;
    EXPECT_EQ(fs.contents(kPath), before);
  }
}

TEST(PrivateProfileTest, AFailedWriteLeavesTheFileAsItWas) {
  const std::string before = "[DUTYLOOM]\nno_macro_rows=1\n";
  using Op = FakeFileSystem::Op;
  // The number counts calls of that operation within the one write, so Close with 2 lets the first
  // close succeed and fails the second. Whichever step fails, the old bytes stay, since the target
  // is replaced only by the rename.
  struct Case {
    const char* what;
    Op op;
    int nth;  // 0: a short write
  } cases[] = {
      {"read", Op::Read, 1},
      {"create", Op::CreateTemporary, 1},
      {"permission copy", Op::CopyPermissions, 1},
      {"write", Op::Write, 1},
      {"short write", Op::Write, 0},
      {"flush", Op::Flush, 1},
      {"close", Op::Close, 2},
      {"rename", Op::Rename, 1},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    fs.addFile(kPath, before);
    if (c.nth == 0) {
      fs.shortWriteOn(1);
    } else {
      fs.failOn(c.op, c.nth);
    }
    PrivateProfile profile(fs);
    EXPECT_FALSE(profile.writeString(kPath, "DUTYLOOM", "no_macro_rows", "2")) << c.what;
    EXPECT_EQ(fs.contents(kPath), before) << c.what;
    EXPECT_EQ(fs.files.size(), 1u) << c.what << ": the temporary file was left";
    EXPECT_EQ(fs.openHandles(), 0) << c.what;
  }
}

TEST(PrivateProfileTest, AnUnchangedValueIsNotWrittenAgain) {
  FakeFileSystem fs;
  fs.addFile(kPath, "[S]\nk=1\n");
  PrivateProfile profile(fs);
  EXPECT_TRUE(profile.writeString(kPath, "S", "k", "1"));
  // The call still reports success, but no byte is written, so tests that need a real write must
  // use a value that differs from the stored one.
  EXPECT_EQ(fs.callCount(FakeFileSystem::Write), 0);
}

// The file is 8 bytes over the limit. The key stands in its first bytes and can still be read, but
// what lies past the limit is not seen by a read, so rewriting the file from what was read would
// lose its end.
TEST(PrivateProfileTest, AFileTooLargeToHoldIsNeverRewritten) {
  FakeFileSystem fs;
  std::string big = "[S]\nk=1\n" + Big(PrivateProfile::kMaxFileSize, ';');
  fs.addFile(kPath, big);
  PrivateProfile profile(fs);
  EXPECT_EQ(profile.readString(kPath, "S", "k", "", 5), "1");
  EXPECT_FALSE(profile.writeString(kPath, "S", "k", "2"));
  EXPECT_EQ(fs.contents(kPath), big);
}

TEST(PrivateProfileTest, AWriteThatWouldGrowTheFilePastTheLimitIsRefused) {
  FakeFileSystem fs;
  // The parts add up to 8 + (limit - 12) + 1, which is 3 bytes under the limit. Changing "1" to
  // "2" keeps the size and passes; "123456" adds 5 bytes and ends 2 over, and a new section with
  // its key needs more than the 3 bytes left.
  std::string full = "[S]\nk=1\n" + Big(PrivateProfile::kMaxFileSize - 12, ';') + "\n";
  fs.addFile(kPath, full);
  PrivateProfile profile(fs);
  EXPECT_TRUE(profile.writeString(kPath, "S", "k", "2"));
  // Index 6 is the value: "[S]" and its break take 0 to 3, and "k=" takes 4 and 5.
  full[6] = '2';
  EXPECT_EQ(fs.contents(kPath), full);
  EXPECT_FALSE(profile.writeString(kPath, "S", "k", "123456"));
  EXPECT_FALSE(profile.writeString(kPath, "T", "k", "1"));
  EXPECT_EQ(fs.contents(kPath), full);
}

TEST(PrivateProfileTest, WorksOnTheRealDisk) {
  test::TempDirectory dir;
  PosixFileSystem fs;
  PrivateProfile profile(fs);
  std::string path = dir / "config/dutyloom/DUTYLOOM.ini";
  ASSERT_TRUE(profile.writeString(path, "DUTYLOOM", "no_macro_rows", "2"));
  ASSERT_TRUE(profile.writeString(path, "DUTYLOOM", "slt_auto_move", "15"));
  EXPECT_EQ(profile.readString(path, "dutyloom", "NO_MACRO_ROWS", "", 5), "2");
  EXPECT_EQ(dir.read("config/dutyloom/DUTYLOOM.ini"),
            "[DUTYLOOM]\nno_macro_rows=2\nslt_auto_move=15\n");
  // The listing includes names that begin with a dot, so a leftover temporary file would show up
  // here.
  EXPECT_EQ(fs.listDirectory(dir / "config/dutyloom"), std::vector<std::string>{"DUTYLOOM.ini"});
}

// Uses lstat, which does not follow links, so a link to a regular file gives false, as does a
// missing name.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Links planted in the configuration directory at the fixed name older versions used and at the
// names the (forced) random parts give are stepped around; with no name left the write fails
// and the file stays. A settings file that is itself a link stays one.
TEST(PrivateProfileTest, OnTheRealDiskNoLinkAtATemporaryNameIsWrittenThrough) {
  test::TempDirectory dir;
  ASSERT_EQ(::mkdir((dir / "dutyloom").c_str(), 0700), 0);
  const std::string path = dir / "dutyloom/DUTYLOOM.ini";
  const std::string letter = "the user's own letter\n";
  dir.write("letter.txt", letter);
  dir.write("dutyloom/DUTYLOOM.ini", "[DUTYLOOM]\nno_macro_rows=1\n");
  for (const char* name : {".DUTYLOOM.ini.tmp", ".DUTYLOOM.ini.AAAAAAAA.tmp"}) {
    ASSERT_EQ(::symlink((dir / "letter.txt").c_str(), (dir / "dutyloom/" + name).c_str()), 0);
  }
  PosixFileSystem fs;
  PrivateProfile profile(fs);
  std::vector<std::string> parts = {"AAAAAAAA", "BBBBBBBB"};
  size_t next = 0;
  // Hands out the parts in order and then repeats the last one. The lambda refers to parts and
  // next themselves, so changing parts later changes the names the next write is given.
  fs.forceTemporaryNameParts([&] { return parts[std::min(next++, parts.size() - 1)]; });
  ASSERT_TRUE(profile.writeString(path, "DUTYLOOM", "no_macro_rows", "2"));
  // The first name was taken by a planted link and the second was free, so exactly two were asked
  // for.
  EXPECT_EQ(next, 2u);
  EXPECT_EQ(dir.read("dutyloom/DUTYLOOM.ini"), "[DUTYLOOM]\nno_macro_rows=2\n");
  EXPECT_TRUE(IsRegularFile(path));
  EXPECT_EQ(dir.read("letter.txt"), letter);

  // With next already at 2 and one part left, the index is always 0, so each try meets the same
  // planted link and the write has to give up. The value differs from the stored "2", because an
  // unchanged one would succeed without needing a temporary name.
  parts = {"AAAAAAAA"};
  EXPECT_FALSE(profile.writeString(path, "DUTYLOOM", "no_macro_rows", "1"));
  EXPECT_EQ(dir.read("dutyloom/DUTYLOOM.ini"), "[DUTYLOOM]\nno_macro_rows=2\n");
  EXPECT_TRUE(IsRegularFile(path));
  EXPECT_EQ(dir.read("letter.txt"), letter);
  EXPECT_EQ(fs.listDirectory(dir / "dutyloom"),
            (std::vector<std::string>{".DUTYLOOM.ini.AAAAAAAA.tmp", ".DUTYLOOM.ini.tmp",
                                      "DUTYLOOM.ini"}));

  // A settings file kept elsewhere and linked in is changed where it is kept.
  fs.forceTemporaryNameParts(nullptr);
  dir.write("kept.ini", "[DUTYLOOM]\r\nslt_auto_move=3\r\n");
  ASSERT_EQ(::chmod((dir / "kept.ini").c_str(), 0640), 0);
  // The name has to be free first, since symlink fails on one that exists.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ASSERT_EQ(::symlink((dir / "kept.ini").c_str(), path.c_str()), 0);
  ASSERT_TRUE(profile.writeString(path, "DUTYLOOM", "slt_auto_move", "12"));
  EXPECT_FALSE(IsRegularFile(path)) << "the link was replaced";
  EXPECT_EQ(dir.read("kept.ini"), "[DUTYLOOM]\r\nslt_auto_move=12\r\n");
  struct stat st;
  ASSERT_EQ(::stat((dir / "kept.ini").c_str(), &st), 0);
  // The mask drops the file type and leaves the permission bits. The group's read permission must
  // survive the replacement of the linked file.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.read("letter.txt"), letter);
}

// Lines come back whole, not split at "=": outer spaces go, but "N = 11P-7A" keeps its inner ones,
// and a line without "=" is returned too. A missing file, a missing section and an empty section
// all give an empty list, so a caller cannot tell them apart.
TEST(PrivateProfileTest, ReadsTheLinesOfTheFirstSectionOfAName) {
  struct SectionCase {
    const char* what;
    std::optional<std::string> file;
    std::vector<std::string> lines;
  };
  const SectionCase cases[] = {
      {"no file", std::nullopt, {}},
      {"no section", "[DUTYLOOM]\nN=23:00-07:00\n", {}},
      {"lines in order, trimmed, comments and blanks left out",
       "[Other]\nx=1\n[shift CODES]\r\n  N = 11P-7A  \r\n; night\r\n\r\nbroken line\r\nD=7A-3P",
       {"N = 11P-7A", "broken line", "D=7A-3P"}},
      {"the first section only", "[Shift codes]\nD=7A-3P\n[Shift codes]\nE=3P-11P\n", {"D=7A-3P"}},
      {"empty section", "[Shift codes]\n[Next]\nk=v\n", {}},
  };
  for (const SectionCase& c : cases) {
    FakeFileSystem fs;
    if (c.file) fs.addFile(kPath, *c.file);
    PrivateProfile profile(fs);
    EXPECT_EQ(profile.readSection(kPath, "Shift codes"), c.lines) << c.what;
    EXPECT_EQ(fs.openHandles(), 0) << c.what;
  }
}

// The line goes together with its own break, so when the last line had none, the line before it
// keeps its break and the file ends with that. A key that is not there counts as success, as the
// wanted state already holds.
TEST(PrivateProfileTest, RemovesOneKeyLineAndKeepsEveryOtherByte) {
  struct RemoveCase {
    const char* what;
    std::string before;
    const char* key;
    std::string after;
  };
  const RemoveCase cases[] = {
      {"a middle line", "; codes\r\n[Shift codes]\r\nD=7A-3P\r\n  n = 11P-7A\r\nE=3P-11P\r\n", "N",
       "; codes\r\n[Shift codes]\r\nD=7A-3P\r\nE=3P-11P\r\n"},
      {"a last line without a break", "[Shift codes]\nD=7A-3P\nN=11P-7A", "n",
       "[Shift codes]\nD=7A-3P\n"},
      {"the key of another section stays", "[Other]\nN=1\n[Shift codes]\nN=11P-7A\n", "N",
       "[Other]\nN=1\n[Shift codes]\n"},
      {"a missing key changes nothing", "[Shift codes]\nD=7A-3P\n", "E",
       "[Shift codes]\nD=7A-3P\n"},
  };
  for (const RemoveCase& c : cases) {
    FakeFileSystem fs;
    fs.addFile(kPath, c.before);
    PrivateProfile profile(fs);
    EXPECT_TRUE(profile.removeKey(kPath, "Shift codes", c.key)) << c.what;
    EXPECT_EQ(fs.contents(kPath), c.after) << c.what;
    EXPECT_EQ(fs.files.size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace dl
