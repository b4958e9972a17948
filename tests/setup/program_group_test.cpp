/*
 * Checks how the script's group name and item list become commands to the PROGMAN service, and how
 * the edit level is read from the user's settings. The tests fill in the script, call
 * CreateProgramGroup and compare what the fake conversation recorded: create the group, show it,
 * then add the items in order. The first failure ends the run with a single warning. An open
 * conversation is closed exactly once, whether the commands succeed or fail, but not when it never
 * opened or the service ended it. Tables build a new fixture per case, so commands and warnings do
 * not add up.
 */
#include "setup/program_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "setup/setup_fixture.h"

namespace dl::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct GroupFixture : SetupFixture {
  GroupFixture() { setup.DestinationDirectory = "/opt/product/"; }
  // The count is text and separate from the values, so that a test can make the two disagree or
  // give no count. Items are keyed from "0".
  void items(const std::string& count, const std::vector<std::string>& values) {
    script("DEFAULTS", "no_items", count);
    for (size_t k = 0; k < values.size(); ++k) script("DEFAULTS", std::to_string(k), values[k]);
  }
  void editLevel(const std::string& value) {
    profile.values[FakeProfile::keyOf("/home/user/.config/dutyloom/progman.ini", "Restrictions",
                                      "EditLevel")] = value;
  }
};

struct ProgramGroupTest : GroupFixture, ::testing::Test {};

// With no group name in the script, "UNTITLED" is used. The part of an item before the comma is
// joined to the destination.
TEST_F(ProgramGroupTest, AMissingGroupIsUntitledAndEachCommandIsQuoted) {
  items("1", {"PROG,Scheduler"});
  EXPECT_TRUE(CreateProgramGroup(setup));
  EXPECT_THAT(dde.connectedTo, ElementsAre("PROGMAN|PROGMAN"));
  EXPECT_THAT(dde.commands,
              ElementsAre("[CreateGroup(\"UNTITLED\")]", "[ShowGroup(\"UNTITLED\",1)]",
                          "[AddItem(\"/opt/product/PROG\",\"Scheduler\")]"));
  EXPECT_THAT(dde.timeouts, Each(1000));
  EXPECT_EQ(dde.disconnects, 1);
  // The handle must be reset after the disconnect, so that nothing later uses a closed
  // conversation.
  EXPECT_EQ(setup.ConversationHandle, kNoConversation);
  EXPECT_THAT(boxes.warnings, IsEmpty());
}

TEST_F(ProgramGroupTest, TheScriptDecidesWhichItemsAreAdded) {
  // The counted items end at the first missing key: a count of 3 with two values adds two. In the
  // long item, 39 characters leave "p," and 37 of the 40 letters.
  struct Case {
    const char* what;
    std::string count;
    std::vector<std::string> values;
    std::vector<std::string> commands;
  } cases[] = {
      {"no description",
       "1",
       {"README.TXT"},
       {"[CreateGroup(\"G\")]", "[ShowGroup(\"G\",1)]",
        "[AddItem(\"/opt/product/README.TXT\",\"\")]"}},
      {"fewer items than counted",
       "3",
       {"a,A", "b,B"},
       {"[CreateGroup(\"G\")]", "[ShowGroup(\"G\",1)]", "[AddItem(\"/opt/product/a\",\"A\")]",
        "[AddItem(\"/opt/product/b\",\"B\")]"}},
      {"no items", "0", {"a,A"}, {}},
      {"no count", "", {"a,A"}, {}},
      {"an item cut at 39 characters",
       "1",
       {"p," + std::string(40, 'd')},
       {"[CreateGroup(\"G\")]", "[ShowGroup(\"G\",1)]",
        "[AddItem(\"/opt/product/p\",\"" + std::string(37, 'd') + "\")]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupFixture t;
    t.script("DEFAULTS", "group", "G");
    t.items(c.count, c.values);
    EXPECT_TRUE(CreateProgramGroup(t.setup));
    EXPECT_EQ(t.dde.commands, c.commands);
    // Also holds for the cases without items: the service is connected and released though no
    // command is sent.
    EXPECT_EQ(t.dde.disconnects, 1);
    EXPECT_THAT(t.boxes.warnings, IsEmpty());
  }
}

TEST_F(ProgramGroupTest, QuotesCommasAndBracketsStayInsideTheirArguments) {
  script("DEFAULTS", "group", "a\"b)c]d");
  // Only the first comma divides program from description; later ones belong to the description.
  // Quotes are doubled, or they would end the argument early.
  items("1", {"x\")]y,Desc, $HOME 100% \"q\""});
  EXPECT_TRUE(CreateProgramGroup(setup));
  EXPECT_THAT(dde.commands,
              ElementsAre("[CreateGroup(\"a\"\"b)c]d\")]", "[ShowGroup(\"a\"\"b)c]d\",1)]",
                          "[AddItem(\"/opt/product/x\"\")]y\",\"Desc, $HOME 100% \"\"q\"\"\")]"));
}

TEST_F(ProgramGroupTest, EachFailureIsReportedWithTheErrorNumber) {
  struct Case {
    const char* what;
    // Counted from 1 over all commands: create, show, then the items, so 4 is item b. The failed
    // command is still recorded, and c is never sent.
    int failCommand;
    size_t sent;
    std::string message;
  } cases[] = {
      {"create", 1, 1, Lines("Failed to create group", "28")},
      {"show", 2, 2, Lines("Failed to show group", "28")},
      {"second item", 4, 4, Lines("Failed to add item", "b", "28")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupFixture t;
    t.items("3", {"a,A", "b,B", "c,C"});
    t.dde.failCommand = c.failCommand;
    EXPECT_FALSE(CreateProgramGroup(t.setup));
    EXPECT_EQ(t.dde.commands.size(), c.sent);
    EXPECT_THAT(t.boxes.warnings, ElementsAre(c.message));
    EXPECT_EQ(t.dde.disconnects, 1);
  }
}

TEST_F(ProgramGroupTest, AServiceThatDoesNotAnswerFailsToConnect) {
  items("1", {"a,A"});
  dde.answers = false;
  EXPECT_FALSE(CreateProgramGroup(setup));
  EXPECT_THAT(boxes.warnings, ElementsAre(Lines("Failed to connect")));
  EXPECT_THAT(dde.commands, IsEmpty());
  // No conversation was opened, so there is none to close.
  EXPECT_EQ(dde.disconnects, 0);
}

TEST_F(ProgramGroupTest, AfterTheServiceHangsUpTheRestFailsUnsent) {
  items("2", {"a,A", "b,B"});
  // Create, show and item a get through; b finds the conversation gone.
  dde.hangUpAfter = 3;
  EXPECT_FALSE(CreateProgramGroup(setup));
  EXPECT_EQ(dde.commands.size(), 3u);
  // Nothing was sent, so the number is whatever the client last reported.
  EXPECT_THAT(boxes.warnings,
              ElementsAre(Lines("Failed to add item", "b", std::to_string(dde.lastError()))));
  // The service has already ended the conversation, so the client must not close it again.
  EXPECT_EQ(dde.disconnects, 0);
}

TEST_F(ProgramGroupTest, TheEditLevelIsZeroToTwo) {
  struct Case {
    const char* value;
    int level;
  } cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {" 2", 2}, {"3", 2}, {"-1", 2}, {"x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "missing");
    GroupFixture t;
    if (c.value) t.editLevel(c.value);
    EXPECT_EQ(ReadEditLevel(t.setup), c.level);
  }
  // Without a settings directory the level is 2, unlike a missing key, which gives 0.
  files.configDir.clear();
  EXPECT_EQ(ReadEditLevel(setup), 2);
}

}  // namespace
}  // namespace dl::test
