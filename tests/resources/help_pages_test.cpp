// The help pages as the help window follows them: every link reaches a page that is there, at a
// mark that is there, and every page a dialog or the Help menu opens exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "resources/dutyloom/ids.h"

namespace dl::test {
namespace {

namespace fs = std::filesystem;

// Every page of the help folder by file name.
std::map<std::string, std::string> Pages() {
  std::map<std::string, std::string> pages;
  // Looks at the folder itself and not at folders below it; files without the .html extension are
  // passed over.
  for (const fs::directory_entry& e : fs::directory_iterator(DUTYLOOM_HELP_PAGES)) {
    if (e.path().extension() != ".html") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    pages[e.path().filename().string()] = text.str();
  }
  return pages;
}

// A plain search of the text. The closing quote is part of what is sought, so the mark "shift" is
// not found in name="shifts".
bool HasMark(const std::string& page, const std::string& mark) {
  return page.find("name=\"" + mark + "\"") != std::string::npos ||
         page.find("id=\"" + mark + "\"") != std::string::npos;
}

TEST(HelpPages, EveryLinkReachesAPageAndAMarkThatAreThere) {
  std::map<std::string, std::string> pages = Pages();
  // With no pages the loop below would check nothing and pass.
  ASSERT_GT(pages.size(), 1u);
  const std::regex link("href=\"([^\"]*)\"");
  for (const auto& [name, text] : pages) {
    int links = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
      std::string target = (*it)[1];
      // Links that leave the help are not followed and do not count as links of the page.
      if (target.rfind("http", 0) == 0 || target.rfind("mailto:", 0) == 0) continue;
      ++links;
      size_t hash = target.find('#');
      // "12.html#top" splits into the file "12.html" and the mark "top". Without a # the whole
      // target is the file, as substr takes npos to mean up to the end; "#top" leaves the file
      // empty and means the page itself.
      std::string file = target.substr(0, hash);
      std::string mark = hash == std::string::npos ? "" : target.substr(hash + 1);
      // Looking up a name that is not there adds an empty page, which the next check reports as
      // missing. Adding to a std::map leaves its iterators and references valid, so the loop
      // around this and the text it reads are not disturbed.
      const std::string& into = file.empty() ? text : pages[file];
      EXPECT_FALSE(into.empty()) << name << " links to a missing page: " << target;
      if (!mark.empty() && !into.empty()) {
        EXPECT_TRUE(HasMark(into, mark)) << name << " links to a missing mark: " << target;
      }
    }
    EXPECT_GT(links, 0) << name << " links nowhere";
    // 119.html is the contents page itself and needs no link back.
    if (name != "119.html") {
      EXPECT_NE(text.find("href=\"119.html\""), std::string::npos)
          << name << " has no way back to the contents";
    }
  }
}

TEST(HelpPages, EveryPageTheProgramOpensIsThere) {
  std::map<std::string, std::string> pages = Pages();
  // The list is kept by hand: a new help page constant is checked only once it is added here.
  for (int context : {res::kHelpFormat, res::kHelpMacros, res::kHelpLoading, res::kHelpPersonnel,
                      res::kHelpContents, res::kHelpCalendar, res::kHelpConfiguration,
                      res::kHelpWeeksToPrint, res::kHelpShifts, res::kHelpCheckRules}) {
    // A page's file is named by its number, so 119 means "119.html". A missing file gives an empty
    // string, in which no heading is found.
    const std::string& page = pages[std::to_string(context) + ".html"];
    EXPECT_NE(page.find("<h1>"), std::string::npos) << "no page with a heading for " << context;
  }
}

}  // namespace
}  // namespace dl::test
