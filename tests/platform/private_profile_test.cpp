#include "platform/private_profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/posix_file_system.h"
#include "support/fake_file_system.h"
#include "support/temp_directory.h"

namespace dl {
namespace {

using test::FakeFileSystem;

const std::string kPath = "/home/ann/.config/dutyloom/DUTYLOOM.ini";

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

TEST(PrivateProfileTest, ReadsValuesByTheSettingsFileRules) {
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
    EXPECT_EQ(fs.openHandles(), 0) << c.what;
  }
}

struct WriteCase {
  const char* what;
  std::optional<std::string> before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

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
    EXPECT_EQ(profile.readString(kPath, c.section, c.key, "dflt", 80), c.value) << c.what;
    EXPECT_EQ(fs.files.size(), 1u) << c.what;
    EXPECT_EQ(fs.openHandles(), 0) << c.what;
  }
}

TEST(PrivateProfileTest, CreatesTheConfigurationDirectory) {
  FakeFileSystem fs;
  PrivateProfile profile(fs);
  ASSERT_FALSE(fs.isDirectory("/home/ann/.config"));
  EXPECT_TRUE(profile.writeString(kPath, "DUTYLOOM", "slt_auto_move", "12"));
  EXPECT_TRUE(fs.isDirectory("/home/ann/.config"));
  EXPECT_EQ(fs.contents(kPath), "[DUTYLOOM]\nslt_auto_move=12\n");

  FakeFileSystem failing;
  failing.failOn(FakeFileSystem::MakeDirectory, 1);
  PrivateProfile refused(failing);
  EXPECT_FALSE(refused.writeString(kPath, "DUTYLOOM", "slt_auto_move", "12"));
  EXPECT_TRUE(failing.files.empty());
}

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
  struct Case {
    const char* what;
    Op op;
    int nth;  // 0: a short write
  } cases[] = {
      {"read", Op::Read, 1},         {"create", Op::Open, 2}, {"write", Op::Write, 1},
      {"short write", Op::Write, 0}, {"flush", Op::Flush, 1}, {"close", Op::Close, 2},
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
  EXPECT_EQ(fs.callCount(FakeFileSystem::Write), 0);
}

TEST(PrivateProfileTest, AFileTooLargeToHoldIsNeverRewritten) {
  FakeFileSystem fs;
  std::string big = "[S]\nk=1\n" + Big(PrivateProfile::kMaxFileSize, ';');
  fs.addFile(kPath, big);
  PrivateProfile profile(fs);
  EXPECT_EQ(profile.readString(kPath, "S", "k", "", 5), "1");
  EXPECT_FALSE(profile.writeString(kPath, "S", "k", "2"));
  EXPECT_EQ(fs.contents(kPath), big);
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
  EXPECT_EQ(fs.listDirectory(dir / "config/dutyloom"), std::vector<std::string>{"DUTYLOOM.ini"});
}

}  // namespace
}  // namespace dl
