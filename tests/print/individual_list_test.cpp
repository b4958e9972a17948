/*
 * Checks the individual list, which prints a person's entries down a left and then a right column.
 * Geometry and page splitting are tested with plain numbers; the remaining tests fill a worksheet,
 * run the style and compare the recorded texts, rectangles and rules. Columns are recognised by
 * their exact left edge and lines by their exact top, so the expected positions belong to the 203
 * x 271 mm page at 300 dpi.
 */
#include "print/individual_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "print/printed_pages.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;

// The first entry line's text top on a page at 300 dpi.
constexpr int kFirstLine = 240 + 180 + 100;

// Ten weeks give 70 days, enough to spill past the 46 lines of the left column but short of the 92
// entries that fill a page. A second page for one person is therefore tested through ListPages and
// not by printing.
struct ListBench : StyleBench {
  ListBench() : StyleBench(203, 271) {
    SetWeekCount(app, 10);
    SetStartDate(app, "03-Mar-1996");
    app.ws.FieldSize = 2;
  }
  // Adds a person with entries on the first count days, "E0", "E1"...
  void Person(const std::string& name, int count) {
    AddName(app, name);
    for (int d = 0; d < count; ++d) SetCell(app, app.ws.NameCount - 1, d, "E" + std::to_string(d));
  }
};

// The entries of a page's left (x from 675) and right (x from 1650) cell columns.
std::vector<std::string> Cells(const PrintedPage& p, int left) {
  // The match is on the exact left edge: 675, or 675 + 975 = 1650 for the column shifted by
  // SecondColumnShift.
  std::vector<std::string> t;
  for (const DrawOp& op : p.ops) {
    if (op.kind == DrawOp::Text && op.rect.left == left) t.push_back(op.text);
  }
  return t;
}

TEST(IndividualListGeometry, FixedPositionsAt300Dpi) {
  auto g = ComputeIndividualListGeometry(ComputePrintMeasures(300, 300, 203, 271));
  EXPECT_EQ(g.LeftEdge, 300);
  EXPECT_EQ(g.DateColumnLeft, 405);
  EXPECT_EQ(g.CellColumnLeft, 675);
  EXPECT_EQ(g.SecondColumnShift, 975);
  EXPECT_EQ(g.RightEdge, 2250);
  EXPECT_EQ(g.TopEdge, 240);
  EXPECT_EQ(g.BottomEdge, 3000);
  EXPECT_EQ(g.LinesPerPage, 46);
  EXPECT_EQ(g.LowestLine, 2962);
}

TEST(IndividualListGeometry, RefusesAnAreaSmallerThanTheLayout) {
  ListBench b;
  b.Person("Ann", 3);
  struct Case {
    int widthMm, heightMm;
    bool fits;
  } cases[] = {
      {190, 271, false}, {191, 271, true},  {203, 250, false},
      {203, 251, true},  {287, 200, false},  // A4 landscape
  };
  // The limits lie one millimetre apart. At 300 dpi 190 mm is about 2244 dots and 191 mm about
  // 2256, on either side of RightEdge 2250; 250 mm is about 2953 and 251 mm about 2965, on either
  // side of LowestLine 2962. Landscape is wide enough but fails on its height.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.widthMm) + " x " + std::to_string(c.heightMm));
    b.setPage(c.widthMm, c.heightMm);
    EXPECT_EQ(IndividualListFits(b.measures, b.app.ws), c.fits);
    EXPECT_EQ(b.run(IndividualListStyle).size(), c.fits ? 1u : 0u);
  }
}

TEST(IndividualList, PagesFillTheLeftColumnThenTheRight) {
  struct Case {
    int entries;
    std::vector<std::pair<int, int>> pages;  // left and right entries of each page
  } cases[] = {
      {0, {}},
      {7, {{7, 0}}},
      {50, {{46, 4}}},
      {92, {{46, 46}}},
      {93, {{46, 46}, {1, 0}}},
      {140, {{46, 46}, {46, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto pages = ListPages(c.entries, 46);
    ASSERT_EQ(pages.size(), c.pages.size());
    EXPECT_EQ(ListPageCount(c.entries, 46), static_cast<int>(c.pages.size()));
    // The pages have to join without gap or overlap, so First is compared with the running sum of
    // the entries before it. For 140 entries the second page starts at 92 and holds 46 + 2.
    int first = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(pages[i].First, first);
      EXPECT_EQ(pages[i].Left, c.pages[i].first);
      EXPECT_EQ(pages[i].Right, c.pages[i].second);
      first += pages[i].Left + pages[i].Right;
    }
  }
  // The page numbers' total always agrees with the pages printed.
  for (int entries = 0; entries < 300; ++entries) {
    ASSERT_EQ(ListPageCount(entries, 46), static_cast<int>(ListPages(entries, 46).size()))
        << entries;
  }
}

TEST(IndividualList, PrintsEachPersonsEntries) {
  struct Case {
    int entries;
    int left, right;
  } cases[] = {{0, 0, 0}, {7, 7, 0}, {50, 46, 4}, {70, 46, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    ListBench b;
    b.Person("Ann", c.entries);
    auto pages = b.run(IndividualListStyle);
    // Without entries there is no page, and the checks below would index an empty vector.
    if (c.entries == 0) {
      EXPECT_TRUE(pages.empty());
      continue;
    }
    ASSERT_EQ(pages.size(), 1u);
    auto left = Cells(pages[0], 675);
    auto right = Cells(pages[0], 1650);
    ASSERT_EQ(static_cast<int>(left.size()), c.left);
    ASSERT_EQ(static_cast<int>(right.size()), c.right);
    EXPECT_EQ(left.front(), "E0    ");
    // Field size 2 pads a text to six characters: E6 gets four blanks, E45 three.
    EXPECT_EQ(left.back(), "E" + std::to_string(c.left - 1) + (c.left - 1 < 10 ? "    " : "   "));
    if (c.right > 0) {
      EXPECT_EQ(right.front(), "E46   ");
    }
    EXPECT_TRUE(pages[0].has("Page: 1 of 1"));
  }
}

TEST(IndividualList, PageLayout) {
  ListBench b;
  AddName(b.app, "Label", true);
  AddName(b.app, " Hidden");
  b.Person("Ann", 0);
  b.Person("Bob", 50);
  // Row 1 is the hidden name. The entry makes sure that it is skipped for its leading space and
  // not for being empty, as Ann is.
  SetCell(b.app, 1, 0, "X");
  // Seven bytes are the three blanks and Ward without a terminating zero, so the rest of the field
  // keeps what it held. That is why the title is compared by its first four characters, which also
  // shows that the leading blanks are dropped.
  std::memcpy(b.app.ws.headerField(header::kTitle), "   Ward", 7);
  auto pages = b.run(IndividualListStyle);
  // Only Bob: the label, the hidden name and Ann without entries get no page.
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& p = pages[0];
  DrawOp title = p.ops.front();
  EXPECT_EQ(title.text.substr(0, 4), "Ward");
  EXPECT_EQ(title.rect, (Rect{300, 240, 2250, 308}));
  EXPECT_EQ(title.font.weight, 900);
  DrawOp name = p.find("Bob        ")[0];
  EXPECT_EQ(name.rect, (Rect{300, 330, 2250, 398}));
  EXPECT_EQ(name.font.weight, 400);
  EXPECT_EQ(name.font.height, 68);
  EXPECT_EQ(p.find("Page: 1 of 1")[0].rect, (Rect{300, 420, 2250, 462}));
  EXPECT_TRUE(p.find("Page: 1 of 1")[0].flags & kTextRight);

  // The first line: Sunday 3 March on the left, the 47th entry on the right.
  EXPECT_EQ(p.find("Sun")[0].rect, (Rect{300, kFirstLine, 405, kFirstLine + 42}));
  EXPECT_EQ(p.find("03-Mar-1996")[0].rect, (Rect{405, kFirstLine, 675, kFirstLine + 42}));
  EXPECT_EQ(p.find("E0    ")[0].rect, (Rect{675, kFirstLine, 1275, kFirstLine + 42}));
  // Entry 47 is day 46, and 46 days after 3 March is 18 April. Its date stands at 405 + 975 =
  // 1380, on the same line as the first entry.
  EXPECT_EQ(p.find("18-Apr-1996")[0].rect, (Rect{1380, kFirstLine, 1650, kFirstLine + 42}));
  EXPECT_EQ(p.find("E46   ")[0].rect, (Rect{1650, kFirstLine, 2250, kFirstLine + 42}));
  EXPECT_EQ(p.find("E45   ")[0].rect.top, kFirstLine + 45 * 50);

  // Thick rules under the head and above the footers, then the two footer lines.
  auto lines = p.lines();
  ASSERT_EQ(lines.size(), 2u);
  // Both rules keep 29 dots below the text above them: the page number ends at 462, and the 46th
  // entry line at 520 + 45 * 50 + 42 = 2812. The last footer ends at 2962, the LowestLine of the
  // geometry.
  EXPECT_EQ(lines[0].rect, (Rect{300, 491, 2250, 491}));
  EXPECT_EQ(lines[1].rect, (Rect{300, 2841, 2250, 2841}));
  EXPECT_EQ(lines[0].pen.width, 6);
  EXPECT_EQ(p.ops.back().rect, (Rect{300, 2920, 2250, 2962}));
}

// Size 0 drops the assignment but still prints the line with its day and date, size 1 shows the
// first character between marks, and size 3 has room for the 11 characters of NIGHT SHIFT. With
// one entry the right column stays empty, so the texts at kFirstLine are those of the left column.
TEST(IndividualList, FieldSizeDecidesTheAssignmentColumn) {
  struct Case {
    int fieldSize;
    std::vector<std::string> texts;
  } cases[] = {
      {0, {"Sun", "03-Mar-1996"}},
      {1, {"Sun", "03-Mar-1996", "<< N >>"}},
      {3, {"Sun", "03-Mar-1996", "NIGHT SHIFT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldSize);
    ListBench b;
    b.app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    AddName(b.app, "Ann");
    SetCell(b.app, 0, 0, "NIGHT SHIFT");
    auto pages = b.run(IndividualListStyle);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> line;
    for (const DrawOp& op : pages[0].ops) {
      if (op.kind == DrawOp::Text && op.rect.top == kFirstLine) line.push_back(op.text);
    }
    EXPECT_EQ(line, c.texts);
  }
}

}  // namespace
}  // namespace dl::test
