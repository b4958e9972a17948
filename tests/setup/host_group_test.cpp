// The program group made through the desktop's menu service itself: the script's names, with
// every character that quoting must carry, arrive in the menu files as they were written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/posix_file_system.h"
#include "platform/xdg_menu_service.h"
#include "setup/program_group.h"
#include "setup/setup_fixture.h"
#include "support/temp_directory.h"

namespace dl::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(HostGroup, AwkwardNamesReachTheMenuFilesIntact) {
  TempDirectory root;
  SetupFixture f;
  PosixFileSystem host;
  XdgMenuService menus(host, root / "data", root / "config");
  // The script comes from the fixture's fake file system, while the menu service writes through
  // the host's. The destination and the program are therefore made on the host as well.
  dl::Setup setup(SetupPlatform{f.window, f.dialogs, f.boxes, f.files, f.profile, menus});
  setup.SetupProgramName = "SETUP";
  setup.SetupDirectory = "/media/disk/";
  std::string destination = root / "My $dir (x)";
  ASSERT_EQ(::mkdir(destination.c_str(), 0755), 0);
  setup.DestinationDirectory = destination + "/";
  // Holds a quote, brackets, a dollar and a percent sign, but no comma, because a comma ends the
  // program's name in a script item.
  std::string program = "r\"u)n] $x%";
  root.write("My $dir (x)/" + program, "#!/bin/sh\n");
  ::chmod((destination + "/" + program).c_str(), 0755);
  f.script("DEFAULTS", "group", "G \"a\" ), ] $x 5%");
  f.script("DEFAULTS", "no_items", "1");
  // The title has a comma of its own and must still arrive whole, so the item may be split only at
  // the first one.
  f.script("DEFAULTS", "0", program + ",D \"q\" ), ] $H 5%");

  EXPECT_TRUE(CreateProgramGroup(setup));
  EXPECT_THAT(f.boxes.warnings, IsEmpty());
  // The same part names the group's two files and the item's category, which ties the entry to its
  // menu.
  std::string id = XdgMenuService::FileNamePart("G \"a\" ), ] $x 5%");
  EXPECT_THAT(root.read("data/desktop-directories/dutyloom-" + id + ".directory"),
              HasSubstr("\nName=G \"a\" ), ] $x 5%\n"));
  EXPECT_THAT(root.read("config/menus/applications-merged/dutyloom-" + id + ".menu"),
              HasSubstr("<Name>G &quot;a&quot; ), ] $x 5%</Name>"));
  std::string item =
      root.read("data/applications/" + XdgMenuService::ItemFileName("G \"a\" ), ] $x 5%", program));
  // The title stands here as plain text, whereas the menu file, being XML, carries the group's
  // quotes as entities.
  EXPECT_THAT(item, HasSubstr("\nName=D \"q\" ), ] $H 5%\n"));
  // The expected value comes from the service's own ExecValue, so this shows that the full path
  // arrived intact, not that the quoting rule itself is right.
  EXPECT_THAT(
      item,
      HasSubstr("\nExec=" + XdgMenuService::ExecValue(destination + "/" + program, true) + "\n"));
  EXPECT_THAT(item, HasSubstr("\nCategories=Office;X-dutyloom-" + id + ";\n"));
}

}  // namespace
}  // namespace dl::test
