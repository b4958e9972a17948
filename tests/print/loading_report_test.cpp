#include "print/loading_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/printed_pages.h"
#include "resources/dutyloom/strings.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;

// The text top of page line i at 300 dpi.
int LineTop(int i) {
  return 240 + 180 + (i + 1) * 50 + 4;
}

struct LoadingBench : StyleBench {
  LoadingBench() : StyleBench(203, 271) {
    SetWeekCount(app, 2);
    SetStartDate(app, "03-Mar-1996");
    app.ws.FieldSize = 2;
  }
  // Adds a person with distinct entries "A0", "A1"... on the first count days.
  void Person(const std::string& name, int count) {
    AddName(app, name);
    for (int d = 0; d < count; ++d) SetCell(app, app.ws.NameCount - 1, d, "A" + std::to_string(d));
  }
};

// The texts of a page line, left to right.
std::vector<std::string> Line(const PrintedPage& p, int i) {
  std::vector<std::string> t;
  for (const DrawOp& op : p.ops) {
    if (op.kind == DrawOp::Text && op.rect.top == LineTop(i)) t.push_back(op.text);
  }
  return t;
}

// The y of the thin rules of a page (pen width 3).
std::vector<int> ThinRules(const PrintedPage& p) {
  std::vector<int> ys;
  for (const DrawOp& l : p.lines()) {
    if (l.pen.width == 3) ys.push_back(l.rect.top);
  }
  return ys;
}

// The bottom edge of page line i, where a block's thin rule goes.
int LineBottom(int i) {
  return LineTop(i) + 42 + 4;
}

TEST(LoadingReportGeometry, FixedPositionsAt300Dpi) {
  PrintMeasures m = ComputePrintMeasures(300, 300, 203, 271);
  struct Case {
    int byPerson, headingRight;
  } cases[] = {{0, 825}, {1, 570}};
  for (const Case& c : cases) {
    auto g = ComputeLoadingReportGeometry(m, c.byPerson);
    EXPECT_EQ(g.LeftEdge, 300);
    EXPECT_EQ(g.QuarterWidth, 487);
    EXPECT_EQ(g.RightEdge, 2248);
    EXPECT_EQ(g.EntryGap, 30);
    EXPECT_EQ(g.CountMark, 620);
    EXPECT_EQ(g.DateColumnLeft, 405);
    EXPECT_EQ(g.DayNumberLeft, 660);
    EXPECT_EQ(g.HeadingRight, c.headingRight);
    EXPECT_EQ(g.TopEdge, 240);
    EXPECT_EQ(g.LinesPerPage, 50);
    EXPECT_EQ(g.ThinPenWidth, 3);
    EXPECT_EQ(g.LowestLine, 2966);
  }
}

TEST(LoadingReportGeometry, RefusesAnAreaSmallerThanTheLayout) {
  LoadingBench b;
  b.Person("Ann", 1);
  struct Case {
    int widthMm, heightMm;
    bool fits;
  } cases[] = {
      {190, 271, false}, {191, 271, true},  {203, 251, false},
      {203, 252, true},  {287, 200, false},  // A4 landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.widthMm) + " x " + std::to_string(c.heightMm));
    b.setPage(c.widthMm, c.heightMm);
    EXPECT_EQ(LoadingReportFits(b.measures, b.app.ws), c.fits);
    EXPECT_EQ(b.run(LoadingByDayReport).size(), c.fits ? 1u : 0u);
    EXPECT_EQ(b.run(LoadingByPersonReport).size(), c.fits ? 1u : 0u);
  }
}

TEST(LoadingReport, ByDayHeadingsEntriesAndRules) {
  LoadingBench b;
  b.Person("Ann", 0);
  b.Person("Bob", 0);
  b.Person("Cy", 0);
  SetCell(b.app, 0, 0, "D");
  SetCell(b.app, 1, 0, "D");
  SetCell(b.app, 2, 0, "NIGHT");
  SetCell(b.app, 0, 6, "E");
  auto pages = b.run(LoadingByDayReport);
  EXPECT_EQ(b.app.loading.LoadingByPerson, 0);
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& p = pages[0];
  EXPECT_TRUE(p.has("Loading by Day"));
  EXPECT_TRUE(p.has("Page: 1"));
  // Day 0: its heading counted from 0, then D twice and NIGHT once, right against ">".
  EXPECT_THAT(Line(p, 0), ElementsAre("Sun", "03-Mar-1996", " (Day 0) "));
  EXPECT_THAT(Line(p, 1), ElementsAre("          D", ">", "2", "      NIGHT", ">", "1"));
  DrawOp heading = p.find(" (Day 0) ")[0];
  EXPECT_EQ(heading.rect, (Rect{660, LineTop(0), 825, LineTop(0) + 42}));
  EXPECT_EQ(heading.font.weight, 700);
  DrawOp d = p.find("          D")[0];
  EXPECT_EQ(d.rect, (Rect{330, LineTop(1), 590, LineTop(1) + 42}));
  EXPECT_TRUE(d.flags & kTextRight);
  DrawOp mark = p.find(">")[1];
  EXPECT_EQ(mark.rect, (Rect{590 + 487, LineTop(1), 650 + 487, LineTop(1) + 42}));
  EXPECT_TRUE(mark.flags & kTextCentre);
  EXPECT_EQ(p.find("1")[0].rect,
            (Rect{650 + 487, LineTop(1), 300 + 2 * 487 - 30, LineTop(1) + 42}));
  EXPECT_EQ(d.font.weight, 400);
  // Days 1 to 5, which nobody works, print their heading and an empty line.
  EXPECT_THAT(Line(p, 2), ElementsAre("Mon", "04-Mar-1996", " (Day 1) "));
  EXPECT_TRUE(Line(p, 3).empty());
  EXPECT_THAT(Line(p, 12), ElementsAre("Sat", "09-Mar-1996", " (Day 6) "));
  EXPECT_THAT(Line(p, 13), ElementsAre("          E", ">", "1"));
  // A thin rule after every block, 14 days of two lines each.
  std::vector<int> rules = ThinRules(p);
  ASSERT_EQ(rules.size(), 14u);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(rules[static_cast<size_t>(k)], LineBottom(2 * k + 1));
  // The thick rule under the head.
  EXPECT_EQ(p.lines().front().pen.width, 6);
  EXPECT_EQ(p.lines().front().rect.top, (2 * (240 + 180 + 4) + 42) >> 1);
}

TEST(LoadingReport, ByDayWithoutNamesPrintsEveryDayEmpty) {
  LoadingBench b;
  auto pages = b.run(LoadingByDayReport);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(ThinRules(pages[0]).size(), 14u);
  EXPECT_THAT(Line(pages[0], 26), ElementsAre("Sat", "16-Mar-1996", " (Day 13) "));
}

TEST(LoadingReport, ByPersonSkipsHiddenNamesAndKeepsLabels) {
  LoadingBench b;
  AddName(b.app, "Nights", true);
  AddName(b.app, " Hidden");
  b.Person("Ann", 5);
  SetCell(b.app, 1, 0, "X");
  auto pages = b.run(LoadingByPersonReport);
  EXPECT_EQ(b.app.loading.LoadingByPerson, 1);
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& p = pages[0];
  EXPECT_TRUE(p.has("Loading by Person"));
  EXPECT_THAT(Line(p, 0), ElementsAre("Nights     "));
  EXPECT_EQ(p.find("Nights     ")[0].rect, (Rect{300, LineTop(0), 570, LineTop(0) + 42}));
  EXPECT_TRUE(Line(p, 1).empty());
  EXPECT_THAT(Line(p, 2), ElementsAre("Ann        "));
  EXPECT_EQ(Line(p, 3).size(), 12u);
  EXPECT_THAT(Line(p, 4), ElementsAre("         A4", ">", "1"));
  EXPECT_FALSE(p.has(" Hidden    "));
  EXPECT_THAT(ThinRules(p), ElementsAre(LineBottom(1), LineBottom(4)));
}

TEST(LoadingReport, ByPersonWithOnlyHiddenNamesPrintsNoPage) {
  LoadingBench b;
  b.Person(" One", 3);
  b.Person(" Two", 3);
  EXPECT_TRUE(b.run(LoadingByPersonReport).empty());
  LoadingBench none;
  EXPECT_TRUE(none.run(LoadingByPersonReport).empty());
}

TEST(LoadingReport, LongBlocksMoveOrSplitAtThePageEnd) {
  struct Case {
    const char* what;
    int linesLeft;    // on the first page before the block of 9 entries
    int onFirstPage;  // entries of the block on the first page
  } cases[] = {
      {"two lines left: the block moves", 2, 0},
      {"three lines left: the block starts and goes on", 3, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadingBench b;
    // Blocks of one entry take two lines each; one of five entries takes three.
    int used = 50 - c.linesLeft;
    if (used % 2 == 1) {
      b.Person("Five", 5);
      used -= 3;
    }
    for (int i = 0; i < used / 2; ++i) b.Person("P" + std::to_string(i), 1);
    b.Person("Nine", 9);
    auto pages = b.run(LoadingByPersonReport);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[1].has("Page: 2"));
    int first = 50 - c.linesLeft;
    if (c.onFirstPage == 0) {
      EXPECT_FALSE(pages[0].has("Nine       "));
      EXPECT_THAT(Line(pages[1], 0), ElementsAre("Nine       "));
      EXPECT_EQ(Line(pages[1], 3).size(), 3u);
      EXPECT_THAT(ThinRules(pages[1]), ElementsAre(LineBottom(3)));
    } else {
      EXPECT_THAT(Line(pages[0], first), ElementsAre("Nine       "));
      EXPECT_EQ(Line(pages[0], first + 1).size(), 12u);
      EXPECT_EQ(Line(pages[0], first + 2).size(), 12u);
      // The rest under a repeated heading, closed by the block's rule.
      EXPECT_THAT(Line(pages[1], 0), ElementsAre("Nine       "));
      EXPECT_THAT(Line(pages[1], 1), ElementsAre("         A8", ">", "1"));
      EXPECT_THAT(ThinRules(pages[1]), ElementsAre(LineBottom(1)));
    }
  }
}

TEST(LoadingReport, NoMemoryForTheTablesPrintsNothing) {
  for (PrintStyleRoutine style : {LoadingByDayReport, LoadingByPersonReport}) {
    // The texts' table, or the counts' after the texts were had.
    for (int failing : {1, 2}) {
      SCOPED_TRACE(failing);
      LoadingBench b;
      b.Person("Ann", 3);
      int asked = 0;
      b.app.memory.gate = [&](int request) {
        return request != kMemoryLoadingTables || ++asked != failing;
      };
      EXPECT_TRUE(b.run(style).empty());
      EXPECT_THAT(b.s.fakes.boxes.warnings,
                  ElementsAre(::testing::StartsWith("Unable to allocate memory")));
      EXPECT_FALSE(b.app.loading.LoadingTexts);
      EXPECT_FALSE(b.app.loading.LoadingCounts);
      EXPECT_TRUE(b.log().ops.empty());
    }
  }
}

}  // namespace
}  // namespace dl::test
