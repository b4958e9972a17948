// The installation's record: its text, the check of what it lists, and the removal's answers
// to a record that is missing, damaged or cannot be acted on in full, over the fake file system.
#include "setup/manifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/copy_files.h"
#include "setup/remove.h"
#include "setup/setup_fixture.h"
#include "setup/sha256.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Expected digests come from Sha256 itself rather than from literals, so these tests compare the
// record with the class's output and would not notice an error inside it.
std::string Digest(const std::string& bytes) {
  Sha256 d;
  d.add(bytes);
  return d.hex();
}

// Has the form of a digest, 64 lowercase hex digits, for tests that look only at the text and
// never compare it with a file.
const std::string kZeros(64, '0');

// The paths hold a space, a backslash, a tab and a newline. A tab separates fields and a newline
// ends a line, so both must be escaped, and the backslash too, or the text would split in the
// wrong places. A link carries no size or digest, only its target.
TEST(Manifest, EntriesComeBackFromTheTextAsTheyWere) {
  std::vector<ManifestEntry> entries = {
      {ManifestEntry::Kind::File, "/home/u/app/a b\\c\td\ne", 12, Digest("x"), ""},
      {ManifestEntry::Kind::MenuFile, "/home/u/.local/share/applications/e.desktop", 1, kZeros, ""},
      {ManifestEntry::Kind::Shared, "/home/u/.config/menus/g.menu", 0, kZeros,
       "/home/u/.local/share/applications/dutyloom-G\t-"},
      {ManifestEntry::Kind::Link, "/home/u/.local/bin/run", 0, "", "/home/u/app/run\\"},
  };
  // The header and four entries make 5 newlines; an unescaped one in the first path would make it
  // 6.
  std::string text = FormatManifest(entries);
  // One line per entry after the first, whatever the paths hold.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
  auto parsed = ParseManifest(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, entries);
  // An empty list still yields a valid record, which must stay distinct from the empty optional
  // that stands for a damaged one.
  EXPECT_THAT(ParseManifest(FormatManifest({})), ::testing::Optional(IsEmpty()));
}

TEST(Manifest, ADamagedRecordIsNoRecord) {
  const std::string head = "dutyloom setup manifest 1\n";
  const std::string good = "file\t3\t" + kZeros + "\t/a/b\n";
  // Proves that the base text parses, so that the refusals below come from what each text changes
  // and not from a fault they all share.
  ASSERT_TRUE(ParseManifest(head + good));
  // Besides bad sizes, digests and escapes, the texts cover the shape of each kind: a link needs
  // two full paths, a group line may not leave the field before its path empty, a menu line takes
  // one path only, and an unknown kind such as dir spoils the whole record. Even an empty line at
  // the end is refused.
  for (const std::string& text : {
           std::string(),
           "dutyloom setup manifest 2\n" + good,
           head + good.substr(0, good.size() - 1),  // its last line cut short
           head + "file\t3\t" + kZeros + "\tb\n",   // not a full path
           head + "file\t-3\t" + kZeros + "\t/a/b\n",
           head + "file\t3\t" + std::string(63, '0') + "\t/a/b\n",
           head + "file\t3\t" + std::string(64, 'A') + "\t/a/b\n",
           head + "file\t3\t" + kZeros + "\t/a/b\textra\n",
           head + "file\t3\t" + kZeros + "\t/a/\\x\n",  // an escape that is none
           head + "link\t/a/b\n",
           head + "link\trelative\t/a/b\n",
           head + "group\t3\t" + kZeros + "\t\t/a/b\n",
           head + "dir\t/a\n",
           head + "menu\t3\t" + kZeros + "\t/a\t/a/b\n",
           head + good + "\n",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseManifest(text));
  }
}

TEST(Manifest, AnEntryTellsAChangedFileFromAnUnchangedOne) {
  FakeFileSystem files;
  files.addFile("/app/a", "hello");
  // Recorded once, before the file is altered; each case below is checked against this same entry.
  auto entry = RecordFile(files, "/app/a");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->size, 5);
  EXPECT_EQ(entry->sha256, Digest("hello"));
  struct Case {
    const char* what;
    // An empty string is not nullptr: the emptied file still exists and counts as Changed, not
    // Missing.
    const char* contents;  // nullptr: the file is gone
    EntryStanding standing;
  } cases[] = {
      {"as written", "hello", EntryStanding::Unchanged},
      {"other bytes of the same size", "jello", EntryStanding::Changed},
      {"longer", "hello!", EntryStanding::Changed},
      {"emptied", "", EntryStanding::Changed},
      {"removed", nullptr, EntryStanding::Missing},
  };
  // "jello" has the recorded size of 5, so only the digest can tell it from "hello"; a check by
  // size alone would pass it as unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Erased first in each round, so that the case without contents finds no file left from the
    // round before.
    files.files.erase("/app/a");
    if (c.contents) files.addFile("/app/a", c.contents);
    EXPECT_EQ(CheckEntry(files, *entry), c.standing);
  }
  // A file that is not there gives an empty optional, so a caller must test the result before
  // using it.
  EXPECT_FALSE(RecordFile(files, "/app/missing"));
}

// The record of an installation: the copies, then what the menu service reported, each once;
// a name the service found taken and a file gone before the record was written are not listed.
TEST(Manifest, TheRecordListsTheCopiesAndWhatTheServiceReported) {
  SetupFixture f;
  f.setup.DestinationDirectory = "/home/user/app/";
  f.files.addFile("/home/user/app/run", "program");
  f.files.addFile("/home/user/app/help/a.html", "<p>");
  const std::string entry = "/home/user/.local/share/applications/dutyloom-G-run.desktop";
  const std::string menu = "/home/user/.config/menus/applications-merged/dutyloom-G.menu";
  f.files.addFile(entry, "first");
  f.files.addFile(menu, "<Menu/>");
  using K = MenuServiceReport::Kind;
  // The last path is never added to the file system; it stands for a copy that went away before
  // the record was written.
  f.setup.CopiedFiles = {"/home/user/app/run", "/home/user/app/help/a.html", "/home/user/app/gone"};
  // The entry is reported twice, as when setup writes the same menu file again. The record keeps
  // it at the place of its first report, after the menu and before the link.
  f.setup.ServiceReports = {
      {K::Shared, menu, "/home/user/.local/share/applications/dutyloom-G-"},
      {K::File, entry, ""},
      {K::CommandTaken, "/home/user/.local/bin/other", ""},
      {K::Link, "/home/user/.local/bin/run", "/home/user/app/run"},
      {K::File, entry, ""},
  };
  // Changed after the reports were made: the record must describe the file as it is when
  // WriteManifest runs, so the size expected below is 6 for "second", not 5 for "first".
  f.files.addFile(entry, "second");
  EXPECT_TRUE(WriteManifest(f.setup));
  EXPECT_THAT(f.boxes.warnings, IsEmpty());
  auto record = ParseManifest(f.files.contents("/home/user/app/SETUP.manifest"));
  ASSERT_TRUE(record);
  EXPECT_THAT(
      *record,
      ElementsAre(
          ManifestEntry{ManifestEntry::Kind::File, "/home/user/app/run", 7, Digest("program"), ""},
          ManifestEntry{ManifestEntry::Kind::File, "/home/user/app/help/a.html", 3, Digest("<p>"),
                        ""},
          ManifestEntry{ManifestEntry::Kind::Shared, menu, 7, Digest("<Menu/>"),
                        "/home/user/.local/share/applications/dutyloom-G-"},
          ManifestEntry{ManifestEntry::Kind::MenuFile, entry, 6, Digest("second"), ""},
          ManifestEntry{ManifestEntry::Kind::Link, "/home/user/.local/bin/run", 0, "",
                        "/home/user/app/run"}));
}

// An earlier record in the destination keeps in the new one what this installation did not
// write again, as long as it is as recorded.
TEST(Manifest, TheRecordKeepsWhatAnEarlierInstallationLeftUnchanged) {
  SetupFixture f;
  f.setup.DestinationDirectory = "/home/user/app/";
  for (const char* path : {"/home/user/app/run", "/home/user/app/old", "/home/user/app/edited",
                           "/home/user/app/removed"}) {
    f.files.addFile(path, "v1");
  }
  // All four files are recorded while they still hold "v1". The changes on disk come afterwards,
  // so that the old record and the files disagree in a different way for each path.
  std::vector<ManifestEntry> earlier;
  for (const char* path : {"/home/user/app/run", "/home/user/app/old", "/home/user/app/edited",
                           "/home/user/app/removed"}) {
    earlier.push_back(*RecordFile(f.files, path));
  }
  f.files.addFile("/home/user/app/SETUP.manifest", FormatManifest(earlier));
  f.files.addFile("/home/user/app/run", "v2");
  f.files.addFile("/home/user/app/edited", "mine");
  f.files.files.erase("/home/user/app/removed");
  // Only run counts as written by this installation; the other three can reach the new record
  // through the earlier one alone.
  f.setup.CopiedFiles = {"/home/user/app/run"};
  EXPECT_TRUE(WriteManifest(f.setup));
  auto record = ParseManifest(f.files.contents("/home/user/app/SETUP.manifest"));
  ASSERT_TRUE(record);
  std::vector<std::string> paths;
  for (const ManifestEntry& e : *record) paths.push_back(e.path);
  // The new copy comes first, then what is carried over. The edited file no longer matches its
  // digest and the removed one is gone, so both drop out, and a later removal has no entry by
  // which to take the user's edited file.
  EXPECT_THAT(paths, ElementsAre("/home/user/app/run", "/home/user/app/old"));
  // The path is in both the new copies and the earlier record; it must appear once, with the
  // digest of the new contents.
  EXPECT_EQ((*record)[0].sha256, Digest("v2"));
}

TEST(Manifest, ARecordThatCannotBeWrittenIsSaid) {
  SetupFixture f;
  f.setup.DestinationDirectory = "/home/user/app/";
  f.files.addFile("/home/user/app/run", "program");
  f.setup.CopiedFiles = {"/home/user/app/run"};
  // Only the record's own path refuses writing, so the failure comes from the record and not from
  // the copied file.
  f.files.readOnly.insert("/home/user/app/SETUP.manifest");
  EXPECT_FALSE(WriteManifest(f.setup));
  EXPECT_THAT(f.boxes.warnings, ElementsAre(Lines("unable to write file", "SETUP.manifest")));
  EXPECT_FALSE(f.files.hasFile("/home/user/app/SETUP.manifest"));
}

// Two recorded files, one copy and one menu entry, with the record that lists them. It is kept
// apart from ::testing::Test so that a test with a table can build a fresh one for each case. The
// refresh callback captures this, so an object must not be copied or moved once built.
struct RecordedInstallation : SetupFixture {
  RecordedInstallation() {
    files.directories["/home/user/app"] = true;
    files.addFile("/home/user/app/run", "program");
    files.addFile("/home/user/.local/share/applications/dutyloom-G-run.desktop", "entry");
    // Both files must exist by now: RecordFile reads them, and its result is dereferenced without
    // a check.
    std::vector<ManifestEntry> entries = {
        *RecordFile(files, "/home/user/app/run"),
        *RecordFile(files, "/home/user/.local/share/applications/dutyloom-G-run.desktop",
                    ManifestEntry::Kind::MenuFile)};
    files.addFile("/home/user/app/SETUP.manifest", FormatManifest(entries));
    setup.RefreshDesktop = [this] { ++refreshes; };
    // The folders in which a removal may take menu files and links; the planted entries further
    // down depend on this limit.
    setup.DesktopFolders = {"/home/user/.local/share/applications", "/home/user/.local/bin"};
  }
  // Counts calls of RefreshDesktop: one is expected after a menu entry is removed, none when only
  // copies were looked at.
  int refreshes = 0;
};

struct RemoveFixture : RecordedInstallation, ::testing::Test {};

TEST_F(RemoveFixture, WithoutASoundRecordNothingIsAskedOrRemoved) {
  struct Case {
    const char* what;
    std::string directory;
    const char* record;  // nullptr: none
    std::string message;
  } cases[] = {
      {"no record", "/home/user/app", nullptr,
       Lines("No record of an installation in", "/home/user/app")},
      {"no directory", "/home/user/none", nullptr,
       Lines("No record of an installation in", "/home/user/none")},
      {"a damaged record", "/home/user/app", "dutyloom setup manifest 1\nfile\t1\n",
       Lines("Not a record of an installation", "SETUP.manifest")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh installation per case hides the fixture's own members, so no warning or missing file
    // carries over from one case to the next.
    RecordedInstallation t;
    t.files.files.erase("/home/user/app/SETUP.manifest");
    if (c.record) t.files.addFile("/home/user/app/SETUP.manifest", c.record);
    EXPECT_FALSE(RemoveInstallation(t.setup, c.directory));
    // The refusal must come before the question: a user is not asked to confirm a removal that has
    // nothing to go by.
    EXPECT_THAT(t.boxes.questions, IsEmpty());
    EXPECT_THAT(t.boxes.warnings, ElementsAre(c.message));
    EXPECT_TRUE(t.files.hasFile("/home/user/app/run"));
  }
}

TEST_F(RemoveFixture, TheHomeDirectoryMayBeWrittenAsTilde) {
  // The queued answer is the user's yes to the removal's question.
  boxes.answers = {true};
  EXPECT_TRUE(RemoveInstallation(setup, "~/app"));
  EXPECT_FALSE(files.hasFile("/home/user/app/run"));
  // With the copy and the record gone the directory is empty and goes too.
  EXPECT_FALSE(files.isDirectory("/home/user/app"));
  EXPECT_EQ(refreshes, 1);
}

// A file that cannot be removed is said, and stays in the record, so that a second removal
// takes it once it can.
TEST_F(RemoveFixture, WhatCannotBeRemovedStaysInTheRecord) {
  boxes.answers = {true};
  // Fails the first removal only. The copy is first in the record, so it is the one that stays,
  // while the menu entry after it is still taken.
  files.failOn(FakeFileSystem::Remove, 1);
  EXPECT_FALSE(RemoveInstallation(setup, "/home/user/app"));
  EXPECT_TRUE(files.hasFile("/home/user/app/run"));
  EXPECT_FALSE(files.hasFile("/home/user/.local/share/applications/dutyloom-G-run.desktop"));
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_THAT(boxes.warnings[0], HasSubstr("\r\nFiles removed from it: 0\r\nMenu entries, icons "
                                           "and menu files removed: 1\r\nCould not be "
                                           "removed:\r\n/home/user/app/run\r\n"));
  // The record is rewritten with just what is left; the menu entry already removed must not be
  // listed again.
  auto record = ParseManifest(files.contents("/home/user/app/SETUP.manifest"));
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 1u);
  EXPECT_EQ((*record)[0].path, "/home/user/app/run");

  boxes.warnings.clear();
  boxes.answers = {true};
  // The failure was used up by the first run, so this one takes the copy and then the directory.
  EXPECT_TRUE(RemoveInstallation(setup, "/home/user/app"));
  EXPECT_FALSE(files.hasFile("/home/user/app/run"));
  EXPECT_FALSE(files.isDirectory("/home/user/app"));
}

TEST_F(RemoveFixture, TheClosingMessageNamesTenKeptFilesAndCountsTheRest) {
  std::vector<ManifestEntry> entries;
  for (int i = 0; i < 12; ++i) {
    std::string path = "/home/user/app/f" + std::to_string(i);
    // Recorded with "x" and then overwritten with "y", so each file counts as changed by the user
    // and is kept.
    files.addFile(path, "x");
    entries.push_back(*RecordFile(files, path));
    files.addFile(path, "y");
  }
  // Replaces the fixture's record, so the menu entry is no longer listed and no refresh is due.
  files.addFile("/home/user/app/SETUP.manifest", FormatManifest(entries));
  boxes.answers = {true};
  // Keeping changed files is not a failure, so the removal still succeeds.
  EXPECT_TRUE(RemoveInstallation(setup, "/home/user/app"));
  ASSERT_EQ(boxes.warnings.size(), 1u);
  // Of f0 to f11 the first ten are named, ending with f9; f10 and f11 are only counted.
  EXPECT_THAT(boxes.warnings[0], HasSubstr("/home/user/app/f9\r\nand 2 more\r\n"));
  EXPECT_THAT(boxes.warnings[0], ::testing::Not(HasSubstr("f10")));
  EXPECT_EQ(refreshes, 0) << "no menu file was removed";
}

// The record is a file in a folder the user may share: whatever it names, a removal takes only
// the destination's copies and files in the desktop's folders, even when the digest matches.
TEST_F(RemoveFixture, ARecordNamingOtherFilesRemovesNoneOfThem) {
  // Each kind has its own limit: a copy must lie in the destination, a menu or shared file in a
  // desktop folder. "/home/user/application" starts with "/home/user/app", so comparing without
  // the closing slash would let it through, and "/home/user/app/.." passes even that comparison.
  struct Case {
    const char* what;
    const char* path;
    ManifestEntry::Kind kind;
  } cases[] = {
      {"a copy outside the destination", "/home/user/notes.txt", ManifestEntry::Kind::File},
      {"a copy beside it, by its name's start", "/home/user/application",
       ManifestEntry::Kind::File},
      {"a copy named the destination's parent", "/home/user/app/..", ManifestEntry::Kind::File},
      {"a menu file outside the desktop's folders", "/home/user/.bashrc",
       ManifestEntry::Kind::MenuFile},
      {"a menu file in the destination", "/home/user/app/extra", ManifestEntry::Kind::MenuFile},
      {"a shared file outside them", "/home/user/.profile", ManifestEntry::Kind::Shared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedInstallation t;
    t.files.addFile(c.path, "the user's own");
    // A shared file is kept while an entry of the group's prefix is left; there is none.
    std::optional<ManifestEntry> planted = RecordFile(
        t.files, c.path, c.kind, c.kind == ManifestEntry::Kind::Shared ? "/home/user/none-" : "");
    // The planted entry has the file's true size and digest, so only its place can save the file.
    ASSERT_TRUE(planted);
    std::vector<ManifestEntry> entries =
        *ParseManifest(t.files.contents("/home/user/app/SETUP.manifest"));
    // Added to the sound entries rather than replacing them, to show that one refused entry does
    // not stop the rest: run is still removed, yet the result is false.
    entries.push_back(*planted);
    t.files.addFile("/home/user/app/SETUP.manifest", FormatManifest(entries));
    t.boxes.answers = {true};
    EXPECT_FALSE(RemoveInstallation(t.setup, "/home/user/app"));
    EXPECT_EQ(t.files.contents(c.path), "the user's own");
    EXPECT_FALSE(t.files.hasFile("/home/user/app/run"));
    ASSERT_EQ(t.boxes.warnings.size(), 1u);
    EXPECT_THAT(t.boxes.warnings[0],
                HasSubstr(std::string("\r\nLeft, not in a place setup writes to:\r\n") + c.path));
  }
}

// The record is written under this name in the destination, so a distributed file of that name
// would collide with it. CheckScript refuses it before anything is copied.
TEST_F(RemoveFixture, AScriptMayNotListTheRecordsName) {
  distribute({{"SETUP.manifest", "forged"}});
  EXPECT_FALSE(CheckScript(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("File name not allowed", "SETUP.manifest")));
}

}  // namespace
}  // namespace dl::test
