// Reading the program's arguments.
#include "cmdline/command_line.h"

#include <gtest/gtest.h>

#include <iterator>

namespace dl::test {
namespace {

using Action = CommandLine::Action;

// The fields are filled by position and the strings default to empty, so a row stops after the
// last one it needs. A usage row has to pass three empty strings for file, csv and ics before it
// reaches its error text.
struct ArgsCase {
  std::vector<std::string> args;
  Action action;
  std::string file = {}, csv = {}, ics = {}, error = {};
};

class ArgsCases : public ::testing::TestWithParam<ArgsCase> {};

// The error is compared for every action, so a row without an error text also demands that none
// was set. The paths are compared only for Run, which makes the empty strings in a usage row mere
// place holders and not expectations.
TEST_P(ArgsCases, ReadsTheArguments) {
  const ArgsCase& c = GetParam();
  CommandLine got = ParseCommandLine(c.args);
  EXPECT_EQ(got.action, c.action);
  EXPECT_EQ(got.error, c.error);
  if (c.action == Action::Run) {
    EXPECT_EQ(got.file, c.file);
    EXPECT_EQ(got.csv, c.csv);
    EXPECT_EQ(got.ics, c.ics);
  }
}

// Arguments count from left to right and the first that settles the outcome wins: "--help" before
// "--bogus" gives Help, the reverse gives Usage. An empty list still runs, with no file, while a
// single empty string is refused as no worksheet file. An "=" value is taken whole, so
// "--csv=a,b.csv" yields "a,b.csv", but with nothing after the "=" the argument counts as missing.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ArgsCases,
    ::testing::Values(
        ArgsCase{{}, Action::Run}, ArgsCase{{"june.QD_"}, Action::Run, "june.QD_"},
        ArgsCase{{"--", "-june.QD_"}, Action::Run, "-june.QD_"},
        ArgsCase{{"--csv", "out.csv", "--ics=cal", "june.QD_"},
                 Action::Run,
                 "june.QD_",
                 "out.csv",
                 "cal"},
        ArgsCase{{"june.QD_", "--csv=a,b.csv"}, Action::Run, "june.QD_", "a,b.csv"},
        // After "--" an option's name is a file name.
        ArgsCase{{"--csv", "o", "--", "--ics"}, Action::Run, "--ics", "o"},
        // An option's value may itself start with "-".
        ArgsCase{{"--csv", "-o", "f"}, Action::Run, "f", "-o"},
        ArgsCase{{"--help", "--bogus"}, Action::Help},
        ArgsCase{{"f", "--version"}, Action::Version},
        ArgsCase{{"--bogus", "--help"}, Action::Usage, "", "", "", "unknown option --bogus"},
        ArgsCase{{"-"}, Action::Usage, "", "", "", "unknown option -"},
        ArgsCase{{"--csv=x", "f"}, Action::Run, "f", "x"},
        ArgsCase{
            {"--print=x", "--pdf", "o", "f"}, Action::Usage, "", "", "", "unknown print style x"},
        ArgsCase{
            {"--print", "loading-day", "f"}, Action::Usage, "", "", "", "--print needs --pdf OUT"},
        ArgsCase{{"--pdf", "o.pdf", "f"}, Action::Usage, "", "", "", "--pdf needs --print STYLE"},
        ArgsCase{{"--print", "master-calendar", "--print", "master-matrix", "--pdf", "o", "f"},
                 Action::Usage,
                 "",
                 "",
                 "",
                 "--print is given more than once"},
        ArgsCase{{"f", "--print"}, Action::Usage, "", "", "", "missing argument for --print"},
        ArgsCase{{"f", "--csv"}, Action::Usage, "", "", "", "missing argument for --csv"},
        ArgsCase{{"f", "--ics="}, Action::Usage, "", "", "", "missing argument for --ics"},
        ArgsCase{{"--csv", "a", "--csv", "b", "f"},
                 Action::Usage,
                 "",
                 "",
                 "",
                 "--csv is given more than once"},
        ArgsCase{{"a", "b"}, Action::Usage, "", "", "", "more than one worksheet file: b"},
        ArgsCase{{"--ics", "cal"}, Action::Usage, "", "", "", "no worksheet file given"},
        ArgsCase{{"--hours", "h.csv"}, Action::Usage, "", "", "", "no worksheet file given"},
        ArgsCase{{"f", "--hours"}, Action::Usage, "", "", "", "missing argument for --hours"},
        ArgsCase{{""}, Action::Usage, "", "", "", "no worksheet file given"}));

// A row that ends in an error expects check to be false even though "--check" was read first, so a
// refused command line does not hand back the options read before the error.
TEST(CommandLine, CheckIsAnOutputWithoutAValue) {
  struct CheckCase {
    std::vector<std::string> args;
    bool check;
    std::string file, csv, error;
  };
  const CheckCase cases[] = {
      {{"--check", "f"}, true, "f", "", ""},
      {{"f", "--check", "--csv", "o"}, true, "f", "o", ""},
      {{"--", "--check"}, false, "--check", "", ""},
      {{"--check"}, false, "", "", "no worksheet file given"},
      {{"--check", "f", "--check"}, false, "", "", "--check is given more than once"},
  };
  for (const CheckCase& c : cases) {
    CommandLine got = ParseCommandLine(c.args);
    EXPECT_EQ(got.error, c.error) << c.args[0];
    // The expected action follows from the error text: an empty one means Run, anything else
    // Usage.
    EXPECT_EQ(got.action, c.error.empty() ? Action::Run : Action::Usage) << c.args[0];
    EXPECT_EQ(got.check, c.check) << c.args[0];
    // Without "--check" or a csv path these rows expect no batch run: after "--", "--check" is
    // only the worksheet's name, and a file alone asks for no output.
    EXPECT_EQ(got.batch(), c.check || !c.csv.empty()) << c.args[0];
    EXPECT_EQ(got.file, c.file) << c.args[0];
    EXPECT_EQ(got.csv, c.csv) << c.args[0];
  }
}

// A name's index in this array is the printStyle it must parse to, so "master-calendar" is 0 and
// "hours" is 6. Reordering the styles means reordering the names here.
TEST(CommandLine, PrintTakesEachStyleInOrder) {
  const char* names[] = {
      "master-calendar", "master-matrix", "individual-calendar", "individual-list", "loading-day",
      "loading-person",  "hours"};
  // Keeps the loop below inside the array and stops the build when a style is added without its
  // name.
  static_assert(std::size(names) == kPrintStyleCount);
  for (int style = 0; style < kPrintStyleCount; ++style) {
    CommandLine c = ParseCommandLine({"--print", names[style], "--pdf=o.pdf", "f"});
    EXPECT_EQ(c.action, Action::Run) << c.error;
    EXPECT_EQ(c.printStyle, style);
    EXPECT_EQ(c.pdf, "o.pdf");
    EXPECT_TRUE(c.batch());
  }
  // No style has to be -1, because 0 is already the first style.
  EXPECT_EQ(ParseCommandLine({"f"}).printStyle, -1);
}

// The base is put in front of relative paths only. Empty and "." components go, but ".." stays:
// "/a/./b/../c" becomes "/a/b/../c", since dropping "b/.." could lead to another file when b is a
// symbolic link.
TEST(CommandLine, PathsBecomeAbsoluteWithoutDotComponents) {
  EXPECT_EQ(AbsolutePath("june.QD_", "/home/ann"), "/home/ann/june.QD_");
  EXPECT_EQ(AbsolutePath("./plans//june.QD_", "/home/ann/"), "/home/ann/plans/june.QD_");
  EXPECT_EQ(AbsolutePath("/a/./b/../c", "/x"), "/a/b/../c");
  EXPECT_EQ(AbsolutePath("-june.QD_", "/"), "/-june.QD_");
  CommandLine c = ParseCommandLine({"--csv", "o.csv", "--ics", "cal/", "--print", "master-calendar",
                                    "--pdf", "p.pdf", "--hours=./h.csv", "f"});
  EXPECT_TRUE(c.batch());
  // Changes the parsed command line in place. "cal/" also loses its closing slash and becomes
  // "/w/cal".
  MakePathsAbsolute(c, "/w");
  EXPECT_EQ(c.hours, "/w/h.csv");
  EXPECT_EQ(c.pdf, "/w/p.pdf");
  EXPECT_EQ(c.file, "/w/f");
  EXPECT_EQ(c.csv, "/w/o.csv");
  EXPECT_EQ(c.ics, "/w/cal");

  // The ward calendar is a path; the collection to publish to is a URL and stays as given.
  c = ParseCommandLine({"--ics-ward", "ward.ics", "--publish", "https://dav.example.org/a/", "f"});
  EXPECT_TRUE(c.batch());
  MakePathsAbsolute(c, "/w");
  EXPECT_EQ(c.icsWard, "/w/ward.ics");
  EXPECT_EQ(c.publish, "https://dav.example.org/a/");
  // The command line above had two outputs, so this one shows that "--publish" alone is enough for
  // a batch run.
  EXPECT_TRUE(ParseCommandLine({"--publish=https://dav.example.org/", "f"}).batch());
}

TEST(CommandLine, UsageNamesEveryOption) {
  std::string usage = UsageText();
  for (const char* option : {"--print STYLE", "--pdf OUT", "master-calendar", "loading-person",
                             "--csv OUT", "--ics DIR", "--hours OUT", "--ics-ward OUT",
                             "--publish URL", "~/.netrc", "--help", "--version", "--"}) {
    // The search is for the literal text, so an option and its value name must stay together with
    // one space between them, as in "--csv OUT".
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace dl::test
