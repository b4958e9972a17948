// The installation script as the installer reads it: its encodings, and the scripts it refuses
// before anything is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "setup/copy_files.h"
#include "setup/destination.h"
#include "setup/setup_fixture.h"
#include "setup/setup_window.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "für" in the two encodings a script is written in.
const std::string kFuerUtf8 = "f\xc3\xbcr";
const std::string kFuerCp1252 = "f\xfcr";

TEST(ScriptText, EachEncodingReadsAsTheSameText) {
  const std::string text = "[PROGRAM]\r\nprogdesc=" + kFuerUtf8 + "\r\n";
  std::string utf16le = "\xff\xfe", utf16be;
  for (char c : std::string("[PROGRAM]\r\nprogdesc=f\xfcr\r\n")) {
    utf16le += std::string{c, '\0'};
    utf16be += std::string{'\0', c};
  }
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", text},
      {"Windows-1252", "[PROGRAM]\r\nprogdesc=" + kFuerCp1252 + "\r\n"},
      {"UTF-8 with a byte order mark", "\xef\xbb\xbf" + text},
      {"a NUL first", std::string(1, '\0') + text},
      {"UTF-16 with a byte order mark", utf16le},
      {"UTF-16 without one", utf16be},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string decoded = DecodeScript(c.bytes);
    EXPECT_EQ(decoded, text);
    EXPECT_TRUE(HasScriptSection(decoded, "program"));
    EXPECT_EQ(FindScriptValue(decoded, "Program", "PROGDESC"), kFuerUtf8);
  }
  // One byte that is not UTF-8 makes the whole file Windows-1252, the valid sequences too.
  EXPECT_EQ(DecodeScript("\xc3\xbc \xfc"), "\xc3\x83\xc2\xbc \xc3\xbc");
  // Overlong forms and surrogates are not UTF-8.
  for (const char* bad : {"\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc3"}) {
    EXPECT_FALSE(IsUtf8(bad)) << bad;
  }
  EXPECT_EQ(Utf8Prefix("\xc3\xbc\xc3\xbc\xc3\xbc", 2), "\xc3\xbc\xc3\xbc");
  EXPECT_EQ(Utf8ToCp1252("\xe2\x82\xac \xc3\xbc \xe2\x98\x83"), "\x80 \xfc ?");
}

struct ScriptTest : SetupFixture, ::testing::Test {};

// A script in either encoding shows its caption, proposes its directory, makes it and copies
// its files under their own names; a message names a file as it was written, converted once.
TEST_F(ScriptTest, NonAsciiNamesArriveOnceConverted) {
  struct Case {
    const char* what;
    bool utf8;
    std::string before;  // what comes before the first section
  } cases[] = {
      {"UTF-8", true, ""},
      {"Windows-1252", false, ""},
      {"UTF-8 with a byte order mark", true, "\xef\xbb\xbf"},
      {"a NUL first", true, std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupFixture t;
    bool utf8 = c.utf8;
    auto in = [utf8](const std::string& s) { return utf8 ? s : Utf8ToCp1252(s); };
    t.script("PROGRAM", "progdesc", in(kFuerUtf8));
    t.script("DEFAULTS", "dirfold", in("~/\xc3\xbc\xc3\xbc"));
    t.script("FILES", "no_files", "1");
    t.script("FILES", "0", in("\xc3\xbc.txt"));
    t.files.addFile("/media/disk/\xc3\xbc.txt", "text");
    t.files.addFile("/media/disk/SETUP.inf", c.before + t.scriptText());
    ASSERT_TRUE(StartSetup(t.setup));
    EXPECT_EQ(t.window.caption, "SETUP " + kFuerCp1252);
    std::string proposed;
    t.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      proposed = d.text(res::setup::kDirEdit);
      e.onCommand(d, res::setup::kDirOk);
    });
    t.boxes.answers.push_back(true);
    ASSERT_TRUE(CheckScript(t.setup));
    ASSERT_TRUE(AskDestination(t.setup));
    EXPECT_TRUE(t.files.isDirectory("/home/user/\xc3\xbc\xc3\xbc"));
    EXPECT_EQ(proposed, "~/\xfc\xfc");
    EXPECT_EQ(t.setup.DestinationDirectory, "/home/user/\xc3\xbc\xc3\xbc/");
    EXPECT_TRUE(CopyFiles(t.setup));
    EXPECT_EQ(t.files.contents("/home/user/\xc3\xbc\xc3\xbc/\xc3\xbc.txt"), "text");

    t.files.files.erase("/media/disk/\xc3\xbc.txt");
    EXPECT_FALSE(CopyFiles(t.setup));
    EXPECT_THAT(t.boxes.warnings, ElementsAre(Lines("unable to open file", "\xfc.txt")));
  }
}

// Every script that cannot be installed is refused before the directory is asked for, with what
// is wrong, and leaves everything as it was.
TEST_F(ScriptTest, RefusedScriptsMakeNothing) {
  struct Case {
    const char* what;
    std::function<void(SetupFixture&)> arrange;
    std::string warning;
  } cases[] = {
      {"no script", [](SetupFixture& t) { t.files.files.erase("/media/disk/SETUP.inf"); },
       Lines("unable to open file", "SETUP.inf")},
      {"a directory for a script",
       [](SetupFixture& t) {
         t.files.files.erase("/media/disk/SETUP.inf");
         t.files.directories["/media/disk/SETUP.inf"] = true;
       },
       Lines("unable to open file", "SETUP.inf")},
      {"no PROGRAM section",
       [](SetupFixture& t) {
         t.files.addFile("/media/disk/SETUP.inf", "[FILES]\r\nno_files=1\r\n0=dutyloom\r\n");
       },
       Lines("Not an installation script", "SETUP.inf")},
      {"a count past three digits",
       [](SetupFixture& t) {
         std::vector<std::pair<std::string, std::string>> list;
         for (int k = 0; k < 1000; ++k) list.push_back({"f" + std::to_string(k), "x"});
         t.distribute(list);
       },
       Lines("Count does not match entries", "no_files")},
      {"fewer files than counted", [](SetupFixture& t) { t.script("FILES", "no_files", "3"); },
       Lines("Count does not match entries", "no_files")},
      {"more files than counted", [](SetupFixture& t) { t.script("FILES", "no_files", "1"); },
       Lines("Count does not match entries", "no_files")},
      {"files without a count", [](SetupFixture& t) { t.script("FILES", "no_files", ""); },
       Lines("Count does not match entries", "no_files")},
      {"a count that is no number", [](SetupFixture& t) { t.script("FILES", "no_files", "2x"); },
       Lines("Count does not match entries", "no_files")},
      {"an item count that is no number",
       [](SetupFixture& t) { t.script("DEFAULTS", "no_items", "1 or so"); },
       Lines("Count does not match entries", "no_items")},
      {"an item whose program is not copied",
       [](SetupFixture& t) { t.script("DEFAULTS", "0", "other,Other"); },
       Lines("Program item not installed", "other")},
      {"an item with no files at all",
       [](SetupFixture& t) {
         t.files.addFile("/media/disk/SETUP.inf",
                         "[PROGRAM]\r\n[DEFAULTS]\r\nno_items=1\r\n0=dutyloom,D\r\n");
       },
       Lines("Program item not installed", "dutyloom")},
      {"a name not allowed", [](SetupFixture& t) { t.script("FILES", "1", "../x"); },
       Lines("File name not allowed", "../x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupFixture t;
    t.distribute({{"dutyloom", "program"}, {"help.html", "<p>"}});
    t.script("DEFAULTS", "no_items", "1");
    t.script("DEFAULTS", "0", "dutyloom,Scheduler");
    c.arrange(t);
    auto files = t.files.files;
    auto directories = t.files.directories;
    ASSERT_TRUE(StartSetup(t.setup));
    RunInstallation(t.setup);
    EXPECT_THAT(t.boxes.warnings, ElementsAre(c.warning));
    EXPECT_THAT(t.dialogs.shown, IsEmpty());
    EXPECT_EQ(t.files.files, files);
    EXPECT_EQ(t.files.directories, directories);
    EXPECT_THAT(t.dde.connectedTo, IsEmpty());
  }
}

// A script that gives fewer items than it counts adds those it has, and one with no files and
// no items installs nothing and succeeds.
TEST_F(ScriptTest, ScriptsThatPass) {
  distribute({{"dutyloom", "program"}});
  script("DEFAULTS", "no_items", "  3");
  script("DEFAULTS", "0", "dutyloom,Scheduler");
  EXPECT_TRUE(CheckScript(setup));
  SetupFixture empty;
  EXPECT_TRUE(CheckScript(empty.setup));
  EXPECT_THAT(boxes.warnings, IsEmpty());
  EXPECT_THAT(empty.boxes.warnings, IsEmpty());
}

}  // namespace
}  // namespace dl::test
