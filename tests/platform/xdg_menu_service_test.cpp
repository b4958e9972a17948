/*
 * Drives a menu service that takes bracketed Program Manager commands, such as [CreateGroup("g")],
 * and turns them into freedesktop menu files, with results checked on real files under a temporary
 * directory. The usual path is to connect, create a group, add items to it, then read back the
 * .desktop, .directory and .menu files or the reports of what was written. That order matters,
 * since an item is refused until its conversation has a group. Refusals are read from lastError()
 * as errno values. Some tests run the desktop's own programs, so they need python3 with its xdg
 * module, desktop-file-validate and gio on the machine.
 */
#include "platform/xdg_menu_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/posix_file_system.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A shell word in single quotes.
std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the word is closed, a backslashed quote
      // added and the word opened again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// GoogleTest builds a new fixture for each test, so every test starts with its own directory tree
// and a service that has no conversations yet.
struct XdgMenuServiceTest : ::testing::Test {
  // The names come back without their directory, so a test that needs a path puts the directory in
  // front again.
  std::vector<std::string> entries(const std::string& directory) {
    return files.listDirectory(directory);
  }
  Conversation connect() { return service.connect("PROGMAN", "PROGMAN"); }
  std::string applications() { return root / "data/applications"; }

  // The order of these members matters: service is built from root and files, so both must be
  // declared before it, and it is destroyed before them.
  TempDirectory root;
  PosixFileSystem files;
  XdgMenuService service{files, root / "data", root / "config"};
};

TEST_F(XdgMenuServiceTest, TheConnectionMakesTheMenuDirectories) {
  // The name "OTHER" is refused outright, and the same service still accepts a proper connection
  // afterwards.
  EXPECT_EQ(service.connect("OTHER", "PROGMAN"), kNoConversation);
  Conversation c = connect();
  EXPECT_NE(c, kNoConversation);
  // These three directories exist as soon as the connection is made, before any command has run.
  EXPECT_TRUE(files.isDirectory(root / "data/applications"));
  EXPECT_TRUE(files.isDirectory(root / "data/desktop-directories"));
  EXPECT_TRUE(files.isDirectory(root / "config/menus/applications-merged"));
  service.disconnect(c);
  // The command is well formed, so ENOTCONN can only come from the conversation, which is dead
  // once disconnected.
  EXPECT_FALSE(service.execute(c, "[ShowGroup(\"g\",1)]", 1000));
  EXPECT_EQ(service.lastError(), static_cast<uint32_t>(ENOTCONN));
}

TEST_F(XdgMenuServiceTest, UnusableDirectoriesRefuseTheConnection) {
  // With a plain file named data in the way, data/applications cannot be made beneath it, which is
  // the ENOTDIR expected below.
  root.write("data", "a file where a directory should be");
  EXPECT_EQ(connect(), kNoConversation);
  EXPECT_EQ(service.lastError(), static_cast<uint32_t>(ENOTDIR));
  // Empty locations are what DataHome gives when neither the variable nor the home directory is
  // set. Such a service must refuse to connect rather than write to paths made from nothing.
  XdgMenuService homeless(files, "", "");
  EXPECT_EQ(homeless.connect("PROGMAN", "PROGMAN"), kNoConversation);
}

TEST_F(XdgMenuServiceTest, TheMenuLocationsFollowTheDesktopsRules) {
  EXPECT_EQ(XdgMenuService::DataHome("/x/data", "/home/u"), "/x/data");
  // A relative value counts as unset and the default under the home directory is used, so the
  // location never depends on the current directory.
  EXPECT_EQ(XdgMenuService::DataHome("relative", "/home/u"), "/home/u/.local/share");
  EXPECT_EQ(XdgMenuService::DataHome("", "/home/u"), "/home/u/.local/share");
  EXPECT_EQ(XdgMenuService::DataHome("", ""), "");
  EXPECT_EQ(XdgMenuService::ConfigHome("/x/config", "/home/u"), "/x/config");
  EXPECT_EQ(XdgMenuService::ConfigHome("", "/home/u"), "/home/u/.config");
}

TEST_F(XdgMenuServiceTest, CommandsOutsideTheGrammarRunNothing) {
  Conversation c = connect();
  // The cases cover missing brackets, an unquoted argument, a stray character, an unknown command,
  // a lone quote inside a string, an empty last argument, an empty name, a line break in a name
  // and one argument too many. In [CreateGroup("g")][CreateGroup(x)] the first half is valid, so
  // the whole string has to be checked before any of it runs.
  for (const char* command :
       {"", "CreateGroup(\"g\")", "[CreateGroup(g)]", "[CreateGroup(\"g\")",
        "[CreateGroup(\"g\"))]", "[CreateGroup(\"g\")]x", "[Frob(\"g\")]",
        "[CreateGroup(\"a\"b\")]", "[CreateGroup(\"g\",)]", "[CreateGroup(\"g\")][CreateGroup(x)]",
        "[CreateGroup(\"\")]", "[CreateGroup(\"a\nb\")]", "[CreateGroup(\"g\", \"h\")]"}) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(service.execute(c, command, 1000));
    EXPECT_EQ(service.lastError(), static_cast<uint32_t>(EINVAL));
  }
  // Connecting made these directories, so anything in them now would come from a refused command
  // that had been partly carried out.
  EXPECT_THAT(entries(root / "data/desktop-directories"), IsEmpty());
  EXPECT_THAT(entries(root / "config/menus/applications-merged"), IsEmpty());
  EXPECT_THAT(entries(applications()), IsEmpty());
}

TEST_F(XdgMenuServiceTest, AnItemNeedsAGroupAndAFullPath) {
  Conversation c = connect();
  // The path is acceptable here, so ENOENT stands for the missing group.
  EXPECT_FALSE(service.execute(c, "[AddItem(\"/bin/true\",\"x\")]", 1000));
  EXPECT_EQ(service.lastError(), static_cast<uint32_t>(ENOENT));
  ASSERT_TRUE(service.execute(c, "[CreateGroup(\"g\")]", 1000));
  // The group now exists, so the path alone is at fault: "relative" does not start at the root,
  // and "/opt/dir/" has no file name after its last slash.
  for (const char* path : {"relative", "/opt/dir/"}) {
    EXPECT_FALSE(service.execute(c, "[AddItem(\"" + std::string(path) + "\",\"x\")]", 1000));
    EXPECT_EQ(service.lastError(), static_cast<uint32_t>(EINVAL));
  }
  EXPECT_THAT(entries(applications()), IsEmpty());
}

TEST_F(XdgMenuServiceTest, AGroupAndItsItemsBecomeMenuFiles) {
  root.write("program", "#!/bin/sh\n");
  ::chmod((root / "program").c_str(), 0755);
  // Unlike program, this file is not made executable, and so it is entered as a document to open
  // and not as a program to start.
  root.write("README.TXT", "text");
  Conversation c = connect();
  ASSERT_TRUE(service.execute(c, "[CreateGroup(\"DUTYLOOM\")]", 1000));
  ASSERT_TRUE(service.execute(c, "[ShowGroup(\"DUTYLOOM\",1)]", 1000));
  ASSERT_TRUE(service.execute(c, "[AddItem(\"" + (root / "program") + "\",\"Scheduler\")]", 1000));
  // An empty title falls back to the file's name, which gives Name=README.TXT below.
  ASSERT_TRUE(service.execute(c, "[AddItem(\"" + (root / "README.TXT") + "\",\"\")]", 1000));

  EXPECT_EQ(root.read("data/desktop-directories/dutyloom-DUTYLOOM.directory"),
            "[Desktop Entry]\nType=Directory\nName=DUTYLOOM\n");
  std::string menu = root.read("config/menus/applications-merged/dutyloom-DUTYLOOM.menu");
  // The merged file repeats the name of the root menu, so that its group lands inside the
  // Applications menu.
  EXPECT_THAT(menu, HasSubstr("<Name>Applications</Name>"));
  EXPECT_THAT(menu, HasSubstr("<Directory>dutyloom-DUTYLOOM.directory</Directory>"));
  // This category ties items to their group: the menu file selects X-dutyloom-DUTYLOOM, and each
  // item of the group lists it under Categories. If the two spellings drift apart, the group shows
  // up empty.
  EXPECT_THAT(menu, HasSubstr("<Category>X-dutyloom-DUTYLOOM</Category>"));
  // The whole text is compared, so a key that is added, dropped or moved fails here.
  EXPECT_EQ(root.read("data/applications/dutyloom-DUTYLOOM-program.desktop"),
            "[Desktop Entry]\nType=Application\nName=Scheduler\nComment=" + (root / "program") +
                "\nExec=\"" + (root / "program") + "\"\nTryExec=" + (root / "program") +
                "\nTerminal=false\nCategories=Office;X-dutyloom-DUTYLOOM;\n");
  // The dot in the file name is written as _2E, its byte value in hexadecimal.
  std::string readme = root.read("data/applications/dutyloom-DUTYLOOM-README_2ETXT.desktop");
  EXPECT_THAT(readme, HasSubstr("\nName=README.TXT\n"));
  EXPECT_THAT(readme, HasSubstr("\nExec=xdg-open \"" + (root / "README.TXT") + "\"\n"));
  // A document is no program to look for before the entry is shown.
  EXPECT_THAT(readme, ::testing::Not(HasSubstr("TryExec")));
}

TEST_F(XdgMenuServiceTest, AProgramsIconAndWindowClassComeFromBesideIt) {
  ::mkdir((root / "app").c_str(), 0700);
  ::mkdir((root / "app/desktop").c_str(), 0700);
  root.write("app/run", "#!/bin/sh\n");
  ::chmod((root / "app/run").c_str(), 0755);
  root.write("app/desktop/run.svg", "<svg/>");
  // The explicit length is needed because of the zero byte inside; without it the string would end
  // after PNG. The 7 bytes are the six written out and the literal's own terminating zero.
  root.write("app/desktop/run.png", std::string("\x89PNG\0\x01", 7));
  root.write("app/desktop/run.wmclass", "RunClass\n");
  // A document with an icon beside it keeps the file manager's icon for its type.
  root.write("app/notes.txt", "text");
  root.write("app/desktop/notes.txt.svg", "<svg/>");
  Conversation c = connect();
  // The space in the group name becomes _20, so "G 1" appears as G_201 in the file names below.
  ASSERT_TRUE(service.execute(c, "[CreateGroup(\"G 1\")]", 1000));
  ASSERT_TRUE(service.execute(c, "[AddItem(\"" + (root / "app/run") + "\",\"Run\")]", 1000));
  ASSERT_TRUE(service.execute(c, "[AddItem(\"" + (root / "app/notes.txt") + "\")]", 1000));

  // Each icon goes to the theme folder for its kind, scalable for the SVG and 48x48 for the PNG.
  // Both take the base name of the entry, which is the name its Icon line looks up.
  EXPECT_EQ(root.read("data/icons/hicolor/scalable/apps/dutyloom-G_201-run.svg"), "<svg/>");
  EXPECT_EQ(root.read("data/icons/hicolor/48x48/apps/dutyloom-G_201-run.png"),
            std::string("\x89PNG\0\x01", 7));
  // The line break that ends run.wmclass must not reach the entry, where it would leave an empty
  // line after the value.
  EXPECT_THAT(root.read("data/applications/dutyloom-G_201-run.desktop"),
              HasSubstr("\nIcon=dutyloom-G_201-run\nStartupWMClass=RunClass\n"));
  EXPECT_THAT(root.read("data/applications/dutyloom-G_201-notes_2Etxt.desktop"),
              ::testing::Not(HasSubstr("Icon=")));
  EXPECT_THAT(root.read("data/applications/dutyloom-G_201-notes_2Etxt.desktop"),
              ::testing::Not(HasSubstr("StartupWMClass=")));
  // The SVG beside notes.txt is not copied, so the program's icon is the only one here.
  EXPECT_THAT(entries(root / "data/icons/hicolor/scalable/apps"),
              ElementsAre("dutyloom-G_201-run.svg"));
}

TEST_F(XdgMenuServiceTest, AProgramsFileTypesAreInstalledOnlyFromASoundPackage) {
  // Only the first package is sound. The others have a type without a slash, a type with a
  // semicolon, which would split the MimeType list in two, an element cut off in the middle, and
  // no type at all.
  struct Case {
    const char* package;
    const char* mimeType;  // the entry's MimeType line, or nullptr for none
  } cases[] = {
      {"<mime-info><mime-type type=\"application/x-a\"></mime-type>"
       "<mime-type type=\"text/x-b+c\"></mime-type></mime-info>",
       "MimeType=application/x-a;text/x-b+c;"},
      {"<mime-info><mime-type type=\"noslash\"></mime-type></mime-info>", nullptr},
      {"<mime-info><mime-type type=\"a/b;c\"></mime-type></mime-info>", nullptr},
      {"<mime-info><mime-type type=\"a/b", nullptr},
      {"<mime-info></mime-info>", nullptr},
  };
  ::mkdir((root / "app").c_str(), 0700);
  ::mkdir((root / "app/desktop").c_str(), 0700);
  root.write("app/run", "#!/bin/sh\n");
  ::chmod((root / "app/run").c_str(), 0755);
  Conversation c = connect();
  const std::string entry = "data/applications/dutyloom-G-run.desktop";
  const std::string installed = root / "data/mime/packages/dutyloom-G-run.xml";
  // All cases share one conversation and one item name. The installed package is removed each
  // time, since the file left by the sound first case would otherwise be found in the later ones.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.package);
    ::unlink(installed.c_str());
    root.write("app/desktop/run.mime.xml", k.package);
    ASSERT_TRUE(service.execute(c, "[CreateGroup(\"G\")]", 1000));
    // An unsound package does not fail the item; the entry is written without its file types.
    ASSERT_TRUE(service.execute(c, "[AddItem(\"" + (root / "app/run") + "\")]", 1000));
    std::string text = root.read(entry);
    if (k.mimeType != nullptr) {
      EXPECT_THAT(text, HasSubstr("\n" + std::string(k.mimeType) + "\n"));
      // The %f is where the launcher puts the opened file, so it is added only when the entry
      // claims file types.
      EXPECT_THAT(text, HasSubstr("\nExec=\"" + (root / "app/run") + "\" %f\n"));
      EXPECT_EQ(root.read("data/mime/packages/dutyloom-G-run.xml"), k.package);
    } else {
      EXPECT_THAT(text, ::testing::Not(HasSubstr("MimeType=")));
      EXPECT_THAT(text, HasSubstr("\nExec=\"" + (root / "app/run") + "\"\n"));
      EXPECT_FALSE(files.exists(installed));
    }
  }
}

TEST_F(XdgMenuServiceTest, AProgramsCommandLinkNeverTakesANameThatIsNotOurs) {
  // What stands under the command's name before the install. A link counts as ours when its target
  // ends in the same name: /old/place/go may be replaced by the link for go, /old/place/other may
  // not.
  enum class Before { Nothing, File, LinkToSameName, LinkToOtherName };
  struct Case {
    Before before;
    bool linked;  // whether the command ends as a link to the installed program
  } cases[] = {
      {Before::Nothing, true},
      {Before::File, false},
      {Before::LinkToSameName, true},
      {Before::LinkToOtherName, false},
  };
  std::vector<MenuServiceReport> reports;
  ::mkdir((root / "app").c_str(), 0700);
  ::mkdir((root / "app/desktop").c_str(), 0700);
  root.write("app/run", "#!/bin/sh\n");
  ::chmod((root / "app/run").c_str(), 0755);
  // The file holds the name the command is to have, here go, so it need not match the program's
  // own name.
  root.write("app/desktop/run.command", "go\n");
  // The folder is made where it is missing, with the folders above it.
  XdgMenuService linking(files, root / "data", root / "config", root / "home/.local/bin");
  const std::string command = root / "home/.local/bin/go";
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.before));
    ::unlink(command.c_str());
    // In the first case nothing is made here, so the service has to create the whole chain of
    // folders. Later on the mkdir calls find the folders there already and their failure is
    // ignored.
    if (k.before != Before::Nothing) {
      ::mkdir((root / "home").c_str(), 0700);
      ::mkdir((root / "home/.local").c_str(), 0700);
      ::mkdir((root / "home/.local/bin").c_str(), 0700);
    }
    if (k.before == Before::File) root.write("home/.local/bin/go", "someone's");
    // The link targets need not exist, so a check that follows the link could take the name for
    // free.
    if (k.before == Before::LinkToSameName) ::symlink("/old/place/go", command.c_str());
    if (k.before == Before::LinkToOtherName) ::symlink("/old/place/other", command.c_str());
    reports.clear();
    linking.setReportNotification([&](const MenuServiceReport& r) {
      // The entry and the group's files are reported too, so only the two kinds about the command
      // are kept.
      if (r.kind == MenuServiceReport::Kind::Link ||
          r.kind == MenuServiceReport::Kind::CommandTaken) {
        reports.push_back(r);
      }
    });
    Conversation c = linking.connect("PROGMAN", "PROGMAN");
    ASSERT_TRUE(linking.execute(c, "[CreateGroup(\"G\")]", 1000));
    // The item is added even when the command's name is taken; only the link is left out.
    ASSERT_TRUE(linking.execute(c, "[AddItem(\"" + (root / "app/run") + "\")]", 1000));
    linking.disconnect(c);
    // The link made is reported with its program, a name left to its owner as taken.
    EXPECT_THAT(
        reports,
        ElementsAre(
            k.linked ? MenuServiceReport{MenuServiceReport::Kind::Link, command, root / "app/run"}
                     : MenuServiceReport{MenuServiceReport::Kind::CommandTaken, command, ""}));
    char target[4096];
    // readlink follows nothing and writes no terminating zero, so the string is built from the
    // returned length. On a plain file it returns -1, which leaves pointsAt empty.
    ssize_t got = ::readlink(command.c_str(), target, sizeof target);
    std::string pointsAt = got < 0 ? std::string() : std::string(target, got);
    if (k.linked) {
      EXPECT_EQ(pointsAt, root / "app/run");
    } else {
      EXPECT_NE(pointsAt, root / "app/run");
      if (k.before == Before::File) {
        EXPECT_EQ(root.read("home/.local/bin/go"), "someone's");
      } else {
        EXPECT_EQ(pointsAt, "/old/place/other");
      }
    }
    // One name in the folder also means that replacing the link left no temporary file behind.
    EXPECT_THAT(entries(root / "home/.local/bin"), ElementsAre("go"));
  }
}

TEST_F(XdgMenuServiceTest, ExecLinesAreQuotedAndEscaped) {
  EXPECT_EQ(XdgMenuService::ExecValue("/opt/app/run", true), "\"/opt/app/run\"");
  // Two layers of escaping apply. Quoting puts a backslash before $, ", ` and \, and the entry's
  // string rules then double every backslash. So $ becomes \$ and then \\$, while a single
  // backslash ends up as four.
  EXPECT_EQ(XdgMenuService::ExecValue("/a b/$x\"y`z\\w", true),
            "\"/a b/\\\\$x\\\\\"y\\\\`z\\\\\\\\w\"");
  // A percent sign starts a field code in an Exec line, so it is doubled. The path is then passed
  // as an argument to env instead of being the command word itself.
  EXPECT_EQ(XdgMenuService::ExecValue("/a/100%", true), "env \"/a/100%%\"");
  // With false the path is a document, and xdg-open is started with it.
  EXPECT_EQ(XdgMenuService::ExecValue("/a b/doc", false), "xdg-open \"/a b/doc\"");
}

// Every pair of group and item names that differ gives entries of different names: the two
// names that took each other's entries before, and the other near misses of an escaping.
TEST_F(XdgMenuServiceTest, ItemFileNamesAreOneToOne) {
  // Letters and digits stay, and the other bytes here become an underscore with two hexadecimal
  // digits: space _20, dash _2D, underscore _5F, dot _2E. Escaping the dash and the underscore as
  // well is what keeps separators and escapes apart from the names.
  EXPECT_EQ(XdgMenuService::FileNamePart("Duty Loom-2_x."), "Duty_20Loom_2D2_5Fx_2E");
  EXPECT_EQ(XdgMenuService::ItemFileName("G", "prog"), "dutyloom-G-prog.desktop");
  struct Case {
    const char* what;
    std::string group1, item1, group2, item2;
  } cases[] = {
      {"one item in two groups", "ALPHA", "dutyloom", "BETA", "dutyloom"},
      {"a dot and its escape", "G", "a.b", "G", "a_2Eb"},
      {"the dash between group and item", "a-b", "c", "a", "b-c"},
      {"an underscore and a byte", "G", "_", "G", "_5F"},
      {"letter case", "G", "Prog", "G", "prog"},
  };
  // For the third case, "a-b" with "c" gives dutyloom-a_2Db-c, while "a" with "b-c" gives
  // dutyloom-a-b_2Dc. For the second, a.b gives a_2Eb, while a name that is already a_2Eb gives
  // a_5F2Eb.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(XdgMenuService::ItemFileName(c.group1, c.item1),
              XdgMenuService::ItemFileName(c.group2, c.item2));
  }
}

// A second group keeps the first group's entries, whatever the names of their items; a group
// installed again replaces the items it had, and only those.
TEST_F(XdgMenuServiceTest, GroupsKeepTheirOwnItems) {
  for (const char* name : {"dutyloom", "a.b", "a_2Eb"}) {
    root.write(name, "#!/bin/sh\n");
    ::chmod((root / name).c_str(), 0755);
  }
  // Installs a group as one complete conversation. A failed ASSERT in here leaves only the lambda,
  // and the test goes on after it.
  auto install = [&](const std::string& group, const std::vector<std::string>& items) {
    Conversation c = connect();
    ASSERT_TRUE(service.execute(c, "[CreateGroup(\"" + group + "\")]", 1000));
    for (const std::string& item : items) {
      ASSERT_TRUE(
          service.execute(c, "[AddItem(\"" + (root / item) + "\",\"" + item + "\")]", 1000));
    }
    service.disconnect(c);
  };
  install("ALPHA", {"dutyloom", "a.b"});
  install("BETA", {"dutyloom", "a_2Eb", "a.b"});
  EXPECT_THAT(entries(applications()),
              ::testing::UnorderedElementsAre(
                  "dutyloom-ALPHA-dutyloom.desktop", "dutyloom-ALPHA-a_2Eb.desktop",
                  "dutyloom-BETA-dutyloom.desktop", "dutyloom-BETA-a_2Eb.desktop",
                  "dutyloom-BETA-a_5F2Eb.desktop"));
  EXPECT_THAT(root.read("data/applications/dutyloom-ALPHA-dutyloom.desktop"),
              HasSubstr("\nCategories=Office;X-dutyloom-ALPHA;\n"));
  // The desktop's own menu parser, over a root menu that takes the merged menus in, finds
  // both groups with all their items.
  ASSERT_EQ(files.makeDirectory(root / "xdg"), 0);
  ASSERT_EQ(files.makeDirectory(root / "xdg/menus"), 0);
  // DefaultMergeDirs is what brings in the applications-merged folder the service writes to, and
  // DefaultAppDirs is what finds the entries.
  root.write("xdg/menus/applications.menu",
             "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
             "<Menu><Name>Applications</Name><DefaultAppDirs/><DefaultDirectoryDirs/>"
             "<DefaultMergeDirs/></Menu>\n");
  // Prints one line for each item in a submenu, the group's name and then the item's name.
  root.write("parse.py",
             "import xdg.Menu\n"
             "for menu in xdg.Menu.parse().getEntries():\n"
             "    if isinstance(menu, xdg.Menu.Menu):\n"
             "        for item in menu.getEntries():\n"
             "            if isinstance(item, xdg.Menu.MenuEntry):\n"
             "                print(menu.getName() + ' ' + item.DesktopEntry.getName())\n");
  // XDG_CONFIG_DIRS and XDG_DATA_DIRS point into the temporary directory, so menus and programs of
  // the machine stay out of the output. LC_ALL=C sorts by byte, which puts a.b before a_2Eb in any
  // locale.
  std::string command = "XDG_CONFIG_HOME=" + ShellQuoted(root / "config") +
                        " XDG_CONFIG_DIRS=" + ShellQuoted(root / "xdg") +
                        " XDG_DATA_HOME=" + ShellQuoted(root / "data") +
                        " XDG_DATA_DIRS=" + ShellQuoted(root / "none") + " /usr/bin/python3 " +
                        ShellQuoted(root / "parse.py") + " | LC_ALL=C sort";
  FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string menu;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) menu.append(buffer, n);
  // The status is that of sort, the last command in the pipe; what the parser found is judged by
  // the text below.
  EXPECT_EQ(::pclose(out), 0);
  EXPECT_EQ(menu, "ALPHA a.b\nALPHA dutyloom\nBETA a.b\nBETA a_2Eb\nBETA dutyloom\n");

  // The second install of ALPHA leaves out dutyloom, so that entry must go, while BETA's entry for
  // the same program stays.
  install("ALPHA", {"a.b"});
  EXPECT_THAT(entries(applications()),
              ::testing::UnorderedElementsAre(
                  "dutyloom-ALPHA-a_2Eb.desktop", "dutyloom-BETA-dutyloom.desktop",
                  "dutyloom-BETA-a_2Eb.desktop", "dutyloom-BETA-a_5F2Eb.desktop"));
  EXPECT_THAT(entries(root / "config/menus/applications-merged"),
              ::testing::UnorderedElementsAre("dutyloom-ALPHA.menu", "dutyloom-BETA.menu"));
  // No temporary file of a replace is left in any of the three folders.
  for (const std::string& folder : {applications(), root / "data/desktop-directories",
                                    root / "config/menus/applications-merged"}) {
    // A leading dot is taken as the mark of a temporary file.
    for (const std::string& name : entries(folder)) EXPECT_NE(name[0], '.') << folder << name;
  }
}

TEST_F(XdgMenuServiceTest, AFailedWriteReportsItsErrorNumberAndLeavesNoTemporaryFile) {
  Conversation c = connect();
  ASSERT_TRUE(service.execute(c, "[CreateGroup(\"g\")]", 1000));
  ::rmdir(applications().c_str());
  // The folder is replaced only after the connection and the group exist, so the failure strikes
  // while the item is being written. It could be removed because no item had been added yet.
  root.write("data/applications", "in the way");
  EXPECT_FALSE(service.execute(c, "[AddItem(\"/bin/true\",\"x\")]", 1000));
  EXPECT_EQ(service.lastError(), static_cast<uint32_t>(ENOTDIR));
  EXPECT_THAT(entries(root / "data"), ElementsAre("applications", "desktop-directories"));
}

// Names full of the characters that quoting and escaping must carry: every file they make is
// valid for the desktop's own checker, and the item starts the program it names.
TEST_F(XdgMenuServiceTest, AwkwardNamesReachTheFilesIntactAndTheItemRuns) {
  // Spaces, a dollar sign, parentheses and a percent sign in the folder, and quotes in the
  // program's name, have to pass through the command, the Exec line and the launcher.
  std::string directory = root / "My $dir (x) 100%";
  ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
  std::string program = directory + "/run \"it\"";
  std::string marker = root / "marker";
  // The program writes the path it was started by into the marker, so the test sees exactly what
  // the launcher made of the Exec line.
  root.write("My $dir (x) 100%/run \"it\"",
             "#!/bin/sh\necho \"$0\" > " + ShellQuoted(marker) + "\n");
  ::chmod(program.c_str(), 0755);
  // Inside a command's string a quote is written twice: a"b becomes "a""b". This differs from the
  // shell quoting above.
  auto quoted = [](const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
  };
  // The characters ), ] and the comma would end an argument or a command outside quotes, so the
  // parser has to ignore them inside.
  std::string group = "Group \"a\" ), ] $HOME 50% ;";
  Conversation c = connect();
  ASSERT_TRUE(service.execute(c, "[CreateGroup(" + quoted(group) + ")]", 1000));
  ASSERT_TRUE(service.execute(
      c, "[AddItem(" + quoted(program) + "," + quoted(" Run \"it\" ), ] $HOME 50% \\") + ")]",
      1000));

  std::vector<std::string> written;
  for (const char* sub : {"data/applications", "data/desktop-directories"}) {
    for (const std::string& name : entries(root / sub)) written.push_back(root / sub + "/" + name);
  }
  // One entry and one directory file. The applications folder is listed first, so written[0] is
  // the entry launched further down.
  ASSERT_EQ(written.size(), 2u);
  for (const std::string& path : written) {
    SCOPED_TRACE(path);
    std::string command = "desktop-file-validate " + ShellQuoted(path) + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string report;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) report.append(buffer, n);
    EXPECT_EQ(::pclose(out), 0) << report;
    // Not even a hint: the desktop's checker has nothing to say about the files.
    EXPECT_EQ(report, "");
  }
  std::string directoryEntry =
      root.read("data/desktop-directories/" + entries(root / "data/desktop-directories")[0]);
  EXPECT_THAT(directoryEntry, HasSubstr("\nName=Group \"a\" ), ] $HOME 50% ;\n"));
  std::string item = root.read("data/applications/" + entries(applications())[0]);
  // The leading space is written as \s, since a reader would drop a plain one, and the final
  // backslash is doubled. Dollar and percent signs stay as they are, because a Name has no field
  // codes.
  EXPECT_THAT(item, HasSubstr("\nName=\\sRun \"it\" ), ] $HOME 50% \\\\\n"));

  std::string launch = "gio launch " + ShellQuoted(written[0]) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(launch.c_str()), 0);
  // The launcher may return before the program has written its marker, so the test polls for up to
  // 30 seconds on a clock that does not jump when the system time is set.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (root.read("marker").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(root.read("marker"), program + "\n");
}

// Every file the service writes is reported as it is written, so that an installer's record
// can list them all: the group's own two files as needed by the group's entries.
TEST_F(XdgMenuServiceTest, EveryFileWrittenIsReported) {
  ::mkdir((root / "app").c_str(), 0700);
  ::mkdir((root / "app/desktop").c_str(), 0700);
  root.write("app/run", "#!/bin/sh\n");
  ::chmod((root / "app/run").c_str(), 0755);
  root.write("app/desktop/run.svg", "<svg/>");
  root.write("app/desktop/run.png", "png");
  root.write("app/desktop/run.mime.xml",
             "<mime-info><mime-type type=\"application/x-a\"></mime-type></mime-info>");
  std::vector<MenuServiceReport> reports;
  // Set before the group is created, so that the group's own two files are caught as well.
  service.setReportNotification([&](const MenuServiceReport& r) { reports.push_back(r); });
  Conversation c = connect();
  ASSERT_TRUE(service.execute(c, "[CreateGroup(\"G\")]", 1000));
  ASSERT_TRUE(service.execute(c, "[AddItem(\"" + (root / "app/run") + "\",\"Run\")]", 1000));

  std::vector<std::string> onDisk;
  for (const char* sub : {"data/applications", "data/desktop-directories",
                          "config/menus/applications-merged", "data/icons/hicolor/scalable/apps",
                          "data/icons/hicolor/48x48/apps", "data/mime/packages"}) {
    for (const std::string& name : entries(root / sub)) {
      // Compares the nine characters of "dutyloom-", which passes over anything the desktop's
      // tools put in the same folders.
      if (name.compare(0, 9, "dutyloom-") == 0) onDisk.push_back(root / sub + "/" + name);
    }
  }
  std::vector<std::string> reported;
  for (const MenuServiceReport& r : reports) {
    reported.push_back(r.path);
    bool group = r.path.find("desktop-directories") != std::string::npos ||
                 r.path.find("applications-merged") != std::string::npos;
    // The slashes on both sides keep applications-merged from matching.
    bool entry = r.path.find("/applications/") != std::string::npos;
    EXPECT_EQ(r.kind, entry ? MenuServiceReport::Kind::File : MenuServiceReport::Kind::Shared)
        << r.path;
    // The group's files serve its entries, the icons and the type package the one entry.
    EXPECT_EQ(r.other, group   ? applications() + "/dutyloom-G-"
                       : entry ? ""
                               : applications() + "/dutyloom-G-run.desktop")
        << r.path;
  }
  // Compares both ways: a file written but not reported fails, and so does a report without a
  // file.
  EXPECT_THAT(reported, ::testing::UnorderedElementsAreArray(onDisk));
  // The six are the entry, the directory file, the menu file, two icons and the type package.
  EXPECT_EQ(reported.size(), 6u);

  // The caches the desktop's tools build beside the files are theirs, not the service's.
  service.setReportNotification({});
  // Commands must still succeed with no notification set. Clearing it also drops the callback's
  // reference to reports, which goes out of scope before the service does.
  ASSERT_TRUE(service.execute(c, "[CreateGroup(\"H\")]", 1000));
  EXPECT_EQ(reported.size(), 6u);
}

// A reinstalled item takes the place of the entry it had before entries carried their group,
// when that entry starts the very program; an entry of the old naming that starts another
// program is another installation's and stays.
TEST_F(XdgMenuServiceTest, AnEntryOfTheOldNamingForTheSameProgramGoes) {
  ::mkdir((root / "app").c_str(), 0700);
  ::mkdir((root / "other").c_str(), 0700);
  struct Case {
    const char* what;
    const char* item;
    // The old names have no group part and leave dash and underscore alone, as in
    // dutyloom-my-prog_1.desktop, while a dot is already written as _2E.
    const char* oldName;
    std::string exec;
    bool removed;
  } cases[] = {
      {"the same program", "run.x", "dutyloom-run_2Ex.desktop", "\"" + (root / "app/run.x") + "\"",
       true},
      {"the same program, opened with a file", "my-prog_1", "dutyloom-my-prog_1.desktop",
       "\"" + (root / "app/my-prog_1") + "\" %f", true},
      {"the same document", "notes", "dutyloom-notes.desktop",
       "xdg-open \"" + (root / "app/notes") + "\"", true},
      {"a program of the name elsewhere", "run.x", "dutyloom-run_2Ex.desktop",
       "\"" + (root / "other/run.x") + "\"", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    root.write(std::string("app/") + k.item, "#!/bin/sh\n");
    // The files have the same content, so the mode alone makes one a document and the others
    // programs.
    if (std::string(k.what) != "the same document") {
      ::chmod((root / "app/" + k.item).c_str(), 0755);
    } else {
      ::chmod((root / "app/" + k.item).c_str(), 0644);
    }
    std::string old = applications() + "/" + k.oldName;
    Conversation c = connect();
    // Connecting has made the folder, and the old entry must be in place before the item is added.
    // It carries the group's category in every case, so the Exec line is what decides whether it
    // goes.
    root.write("data/applications/" + std::string(k.oldName),
               "[Desktop Entry]\nType=Application\nName=x\nExec=" + k.exec +
                   "\nTerminal=false\nCategories=X-dutyloom-G;\n");
    ASSERT_TRUE(service.execute(c, "[CreateGroup(\"G\")]", 1000));
    ASSERT_TRUE(service.execute(c, "[AddItem(\"" + (root / "app/" + k.item) + "\")]", 1000));
    service.disconnect(c);
    EXPECT_EQ(files.exists(old), !k.removed);
    // The new entry is written whether or not the old one was removed.
    EXPECT_TRUE(files.exists(applications() + "/" + XdgMenuService::ItemFileName("G", k.item)));
    ::unlink(old.c_str());
  }
}

}  // namespace
}  // namespace dl::test
