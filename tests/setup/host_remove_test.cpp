// An installation on the host's own file system, through the desktop's menu service itself, and
// its removal: the record lists everything the installation wrote, and the removal takes exactly
// that, leaving what anybody else wrote or changed.
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>

#include "platform/posix_file_system.h"
#include "platform/xdg_menu_service.h"
#include "setup/manifest.h"
#include "setup/remove.h"
#include "setup/setup_fixture.h"
#include "setup/setup_window.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Every file and link below a directory, as full paths.
void Walk(const std::string& directory, std::set<std::string>& found) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = directory + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      Walk(path, found);
    } else {
      found.insert(path);
    }
  }
  ::closedir(dir);
}

bool Present(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

struct HostInstallation {
  HostInstallation() {
    for (const char* d : {"disk", "disk/help", "disk/desktop", "dest"}) {
      ::mkdir((root / d).c_str(), 0755);
    }
    root.write("disk/run", "#!/bin/sh\necho run\n");
    ::chmod((root / "disk/run").c_str(), 0755);
    root.write("disk/help/index.html", "<p>help</p>");
    root.write("disk/desktop/run.svg", "<svg/>");
    root.write("disk/desktop/run.command", "run\n");
    list({"run", "help/index.html", "desktop/run.svg", "desktop/run.command"});
    setup.SetupProgramName = "SETUP";
    setup.SetupDirectory = root / "disk/";
    service.setReportNotification(
        [this](const MenuServiceReport& r) { setup.ServiceReports.push_back(r); });
    setup.RefreshDesktop = [this] { ++refreshes; };
    setup.DesktopFolders = service.writtenFolders();
  }
  void list(const std::vector<std::string>& names) {
    std::string text =
        "[PROGRAM]\nprogdesc=Run\n[DEFAULTS]\ngroup=G\nno_items=1\n0=run,Run\n[FILES]\n";
    text += "no_files=" + std::to_string(names.size()) + "\n";
    for (size_t k = 0; k < names.size(); ++k) text += std::to_string(k) + "=" + names[k] + "\n";
    root.write("disk/SETUP.inf", text);
  }
  // Runs the installation into the directory, as the window runs it.
  void install(const std::string& directory) {
    setup.ScriptText.reset();
    setup.CopiedFiles.clear();
    setup.ServiceReports.clear();
    dialogs.expect([directory](FakeDialog& d, DialogEvents& e) {
      e.onInit(d);
      d.type(res::setup::kDirEdit, directory);
      e.onCommand(d, res::setup::kDirOk);
    });
    boxes.answers = {true};
    RunInstallation(setup);
  }
  // Removes the installation in the directory, answering the question as given.
  bool remove(const std::string& directory, bool yes = true) {
    boxes.warnings.clear();
    boxes.questions.clear();
    boxes.answers = {yes};
    return RemoveInstallation(setup, directory);
  }
  std::vector<ManifestEntry> record(const std::string& directory) {
    std::ifstream in(directory + "/SETUP.manifest", std::ios::binary);
    auto entries = ParseManifest(std::string(std::istreambuf_iterator<char>(in), {}));
    return entries.value_or(std::vector<ManifestEntry>{});
  }
  std::set<std::string> recordedPaths(const std::string& directory) {
    std::set<std::string> paths;
    for (const ManifestEntry& e : record(directory)) paths.insert(e.path);
    return paths;
  }
  // Everything the installation could have written: the destination, the menu folders and the
  // command folder.
  std::set<std::string> written() {
    std::set<std::string> found;
    for (const char* d : {"dest", "data", "config", "bin"}) Walk(root / d, found);
    return found;
  }

  TempDirectory root;
  FakeWindow window;
  FakeDialogHost dialogs;
  FakeMessageBoxes boxes;
  PosixFileSystem files;
  FakeProfile profile;
  XdgMenuService service{files, root / "data", root / "config", root / "bin"};
  dl::Setup setup{SetupPlatform{window, dialogs, boxes, files, profile, service}};
  int refreshes = 0;
};

struct HostRemoveTest : HostInstallation, ::testing::Test {};

TEST_F(HostRemoveTest, TheRecordListsEverythingTheInstallationWrote) {
  install(root / "dest");
  ASSERT_THAT(boxes.warnings, ElementsAre(HasSubstr("dutyloom is installed in")));
  std::set<std::string> all = written();
  ASSERT_TRUE(all.erase(root / "dest/SETUP.manifest"));
  EXPECT_EQ(recordedPaths(root / "dest"), all);
  // The copies, the entry, the group's two files, the icon and the command link.
  EXPECT_EQ(all.size(), 9u);
  for (const ManifestEntry& e : record(root / "dest")) {
    SCOPED_TRACE(e.path);
    if (e.path == root / "bin/run") {
      EXPECT_EQ(e.kind, ManifestEntry::Kind::Link);
      EXPECT_EQ(e.other, root / "dest/run");
    } else if (e.path.find("desktop-directories") != std::string::npos ||
               e.path.find("applications-merged") != std::string::npos) {
      EXPECT_EQ(e.kind, ManifestEntry::Kind::Shared);
      EXPECT_EQ(e.other, root / "data/applications/dutyloom-G-");
    } else if (e.path.find("/icons/") != std::string::npos) {
      EXPECT_EQ(e.kind, ManifestEntry::Kind::Shared);
      EXPECT_EQ(e.other, root / "data/applications/dutyloom-G-run.desktop");
    } else if (e.path.find("/applications/") != std::string::npos) {
      EXPECT_EQ(e.kind, ManifestEntry::Kind::MenuFile);
    } else {
      EXPECT_EQ(e.kind, ManifestEntry::Kind::File);
      EXPECT_EQ(e.size,
                static_cast<int64_t>(root.read(e.path.substr(root.path().size() + 1)).size()));
    }
  }
}

TEST_F(HostRemoveTest, RemovalTakesWhatWasRecordedAndLeavesWhatTheUserAdded) {
  install(root / "dest");
  std::set<std::string> recorded = recordedPaths(root / "dest");
  root.write("dest/notes.txt", "mine");
  ::mkdir((root / "dest/mine").c_str(), 0755);

  EXPECT_TRUE(remove(root / "dest"));
  ASSERT_EQ(boxes.questions.size(), 1u);
  EXPECT_EQ(boxes.questions[0].text,
            Lines("Remove what setup installed in", root / "dest", "with its menu entries?"));
  EXPECT_FALSE(boxes.questions[0].yesIsDefault);
  for (const std::string& path : recorded) EXPECT_FALSE(Present(path)) << path;
  EXPECT_FALSE(Present(root / "dest/SETUP.manifest"));
  // What the user put there stays, and so does the directory that holds it; the directory the
  // copy made for the help pages goes with them.
  EXPECT_EQ(root.read("dest/notes.txt"), "mine");
  EXPECT_TRUE(Present(root / "dest/mine"));
  EXPECT_FALSE(Present(root / "dest/help"));
  EXPECT_EQ(refreshes, 1);
  EXPECT_THAT(boxes.warnings,
              ElementsAre("Removed what setup installed in\r\n" + (root / "dest") +
                          "\r\nFiles removed from it: 4"
                          "\r\nMenu entries, icons and menu files removed: 4"
                          "\r\nCommand removed: " +
                          (root / "bin/run") + "\r\nThe directory stays: it holds other files."));
}

TEST_F(HostRemoveTest, AnEmptiedDestinationGoesAndTheGroupLeavesTheMenu) {
  install(root / "dest");
  EXPECT_TRUE(remove(root / "dest/"));
  EXPECT_FALSE(Present(root / "dest"));
  EXPECT_THAT(written(), IsEmpty());
  EXPECT_THAT(boxes.warnings, ElementsAre(Not(HasSubstr("stays"))));
}

TEST_F(HostRemoveTest, ADestinationNamedThroughALinkGoesWhole) {
  install(root / "dest");
  ASSERT_EQ(::symlink((root / "dest").c_str(), (root / "via").c_str()), 0);
  EXPECT_TRUE(remove(root / "via"));
  EXPECT_FALSE(Present(root / "dest"));
  EXPECT_THAT(written(), IsEmpty());
  EXPECT_EQ(refreshes, 1);
}

// A destination that holds the menu's folders, as the home directory does, loses the copies and
// the menu files, never the desktop's own folders.
TEST_F(HostRemoveTest, TheMenusFoldersStayWhenTheDestinationHoldsThem) {
  install(root.path());
  std::set<std::string> recorded = recordedPaths(root.path());
  ASSERT_THAT(recorded, ::testing::Contains(root / "help/index.html"));
  EXPECT_TRUE(remove(root.path()));
  for (const std::string& path : recorded) EXPECT_FALSE(Present(path)) << path;
  EXPECT_FALSE(Present(root / "help"));
  for (const char* folder :
       {"data/applications", "data/desktop-directories", "config/menus/applications-merged",
        "data/icons/hicolor/scalable/apps", "bin"}) {
    EXPECT_TRUE(Present(root / folder)) << folder;
  }
  EXPECT_EQ(refreshes, 1);
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_THAT(boxes.warnings[0], HasSubstr("\r\nFiles removed from it: 4\r\nMenu entries, icons "
                                           "and menu files removed: 4\r\n"));
}

TEST_F(HostRemoveTest, NoLeavesEverythingAsItWas) {
  install(root / "dest");
  std::set<std::string> before = written();
  EXPECT_TRUE(remove(root / "dest", false));
  EXPECT_EQ(written(), before);
  EXPECT_THAT(boxes.warnings, IsEmpty());
  EXPECT_EQ(refreshes, 0);
}

TEST_F(HostRemoveTest, WhatChangedSinceStays) {
  struct Case {
    const char* what;
    std::function<void(HostInstallation&)> change;
    std::string kept;  // relative to the temporary root
    // Whether the files that serve the entry stay with it: the group's and the icon.
    bool servingStay = false;
  } cases[] = {
      {"a copy's bytes, its size kept",
       [](HostInstallation& t) { t.root.write("dest/help/index.html", "<p>HELP</p>"); },
       "dest/help/index.html"},
      {"an entry edited by the user",
       [](HostInstallation& t) {
         t.root.write("data/applications/dutyloom-G-run.desktop",
                      t.root.read("data/applications/dutyloom-G-run.desktop") + "NoDisplay=true\n");
       },
       "data/applications/dutyloom-G-run.desktop", true},
      {"a copy replaced by a link to the same bytes",
       [](HostInstallation& t) {
         t.root.write("elsewhere", t.root.read("dest/run"));
         ::unlink((t.root / "dest/run").c_str());
         ::symlink((t.root / "elsewhere").c_str(), (t.root / "dest/run").c_str());
       },
       "dest/run"},
      {"the command link pointed elsewhere",
       [](HostInstallation& t) {
         ::unlink((t.root / "bin/run").c_str());
         ::symlink("/usr/bin/true", (t.root / "bin/run").c_str());
       },
       "bin/run"},
      {"the command link replaced by a file",
       [](HostInstallation& t) {
         ::unlink((t.root / "bin/run").c_str());
         t.root.write("bin/run", "someone's");
       },
       "bin/run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostInstallation t;
    t.install(t.root / "dest");
    c.change(t);
    EXPECT_TRUE(t.remove(t.root / "dest"));
    EXPECT_TRUE(Present(t.root / c.kept));
    // Only the changed file, and the files that serve it when it is an entry, stay of the
    // installation.
    std::set<std::string> left = {t.root / c.kept};
    std::vector<std::string> serving = {
        t.root / "data/desktop-directories/dutyloom-G.directory",
        t.root / "config/menus/applications-merged/dutyloom-G.menu",
        t.root / "data/icons/hicolor/scalable/apps/dutyloom-G-run.svg"};
    if (c.servingStay) left.insert(serving.begin(), serving.end());
    EXPECT_EQ(t.written(), left);
    ASSERT_EQ(t.boxes.warnings.size(), 1u);
    EXPECT_THAT(t.boxes.warnings[0],
                HasSubstr("\r\nKept, changed since setup wrote them:\r\n" + (t.root / c.kept)));
    EXPECT_EQ(
        t.boxes.warnings[0].find("\r\nKept, still used by menu entries left:\r\n" + serving[0] +
                                 "\r\n" + serving[1] + "\r\n" + serving[2]) != std::string::npos,
        c.servingStay);
  }
}

// A link in the destination may lead anywhere: a record naming a file through it names that
// file, and it stays, as does one reached through a link in the desktop's folders.
TEST_F(HostRemoveTest, ARecordReachingOutThroughALinkRemovesNothingThere) {
  install(root / "dest");
  ::mkdir((root / "mine").c_str(), 0755);
  root.write("mine/letter", "dear");
  ::symlink((root / "mine").c_str(), (root / "dest/sub").c_str());
  ::symlink((root / "mine").c_str(), (root / "data/applications/sub").c_str());
  std::vector<ManifestEntry> entries = record(root / "dest");
  entries.push_back(*RecordFile(files, root / "dest/sub/letter"));
  entries.push_back(
      *RecordFile(files, root / "data/applications/sub/letter", ManifestEntry::Kind::MenuFile));
  root.write("dest/SETUP.manifest", FormatManifest(entries));
  EXPECT_FALSE(remove(root / "dest"));
  EXPECT_EQ(root.read("mine/letter"), "dear");
  EXPECT_FALSE(Present(root / "dest/run"));
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_THAT(boxes.warnings[0], HasSubstr("\r\nLeft, not in a place setup writes to:\r\n" +
                                           (root / "dest/sub/letter") + "\r\n" +
                                           (root / "data/applications/sub/letter")));
}

TEST_F(HostRemoveTest, TheGroupsMenuFilesStayWhileAnotherInstallationsEntryIsInIt) {
  install(root / "dest");
  // Another installation of the same group, into another directory, with another item.
  root.write("data/applications/dutyloom-G-other.desktop", "[Desktop Entry]\n");
  EXPECT_TRUE(remove(root / "dest"));
  EXPECT_TRUE(Present(root / "data/desktop-directories/dutyloom-G.directory"));
  EXPECT_TRUE(Present(root / "config/menus/applications-merged/dutyloom-G.menu"));
  EXPECT_FALSE(Present(root / "data/applications/dutyloom-G-run.desktop"));
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_THAT(boxes.warnings[0],
              HasSubstr("\r\nKept, still used by menu entries left:\r\n" +
                        (root / "data/desktop-directories/dutyloom-G.directory")));
  // The icon served only the entry removed.
  EXPECT_FALSE(Present(root / "data/icons/hicolor/scalable/apps/dutyloom-G-run.svg"));
}

// The same group installed again elsewhere writes the same menu files, icon and entry name with
// the same bytes where they do not name the directory: removing the first installation leaves
// every one of them to the second, which then removes them itself.
TEST_F(HostRemoveTest, RemovingAnEarlierInstallationOfTheGroupLeavesTheLaterOneWhole) {
  install(root / "dest");
  ::mkdir((root / "dest2").c_str(), 0755);
  install(root / "dest2");
  std::vector<ManifestEntry> later = record(root / "dest2");
  ASSERT_FALSE(later.empty());
  EXPECT_TRUE(remove(root / "dest"));
  for (const ManifestEntry& e : later) {
    EXPECT_EQ(CheckEntry(files, e), EntryStanding::Unchanged) << e.path;
  }
  EXPECT_FALSE(Present(root / "dest"));
  EXPECT_TRUE(remove(root / "dest2"));
  EXPECT_THAT(written(), IsEmpty());
}

// An installation again into the same directory keeps in its record what the one before wrote
// and it did not, as long as that is unchanged, so that one removal takes all of it.
TEST_F(HostRemoveTest, AReinstallationKeepsTheEarlierRecordOfWhatItDidNotWriteAgain) {
  install(root / "dest");
  list({"run", "desktop/run.svg"});
  root.write("dest/desktop/run.command", "changed\n");
  install(root / "dest");
  std::set<std::string> recorded = recordedPaths(root / "dest");
  EXPECT_THAT(recorded, ::testing::Contains(root / "dest/help/index.html"));
  EXPECT_THAT(recorded, Not(::testing::Contains(root / "dest/desktop/run.command")));
  EXPECT_TRUE(remove(root / "dest"));
  EXPECT_FALSE(Present(root / "dest/help/index.html"));
  EXPECT_EQ(root.read("dest/desktop/run.command"), "changed\n");
}

TEST_F(HostRemoveTest, ACommandNameTakenBySomethingElseIsSaidAtTheEnd) {
  ::mkdir((root / "bin").c_str(), 0700);
  root.write("bin/run", "someone's");
  install(root / "dest");
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_THAT(boxes.warnings[0], HasSubstr("\r\nIts menu group: G\r\nNot linked as a command, the "
                                           "name is taken: " +
                                           (root / "bin/run")));
  EXPECT_EQ(root.read("bin/run"), "someone's");
  EXPECT_THAT(recordedPaths(root / "dest"), Not(::testing::Contains(root / "bin/run")));
  EXPECT_TRUE(remove(root / "dest"));
  EXPECT_EQ(root.read("bin/run"), "someone's");
}

}  // namespace
}  // namespace dl::test
