/*
 * Runs the master calendar print style against a recording printer and checks the drawing
 * operations it leaves behind. The fixture holds one started app, a printer and the page geometry
 * computed from that printer's measures; tests fill the worksheet, call print() and turn the
 * positions of recorded texts and rectangles back into grid lines and columns. Some tests loop
 * over set-ups with a fresh app and recorder per case, so that names and pages don't pile up.
 * Field size and week count are set before the cells and the run, because cell text and block
 * layout depend on them.
 */
#include "print/master_calendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/print_recorder.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Appends a name and returns its index.
int Add(App& app, std::string_view name, bool label = false) {
  AddName(app, name, label);
  // The new name is the last in the list, so the first call on an empty list gives 0; tests use
  // the result as the row for SetCell.
  return app.ws.NameCount - 1;
}

// A worksheet on the recording printer: 300 dpi, 203 x 271 mm.
class MasterCalendarTest : public ::testing::Test {
 protected:
  MasterCalendarTest() {
    // Tests start in field size 0, where a block line holds one name and no cell text.
    app.ws.FieldSize = 0;
    SetStartDate(app, "07-Jan-1996");  // a Sunday
  }

  // Fills a cell the way the editor leaves it in the current field size.
  void work(int name, int day, std::string_view text = "D") {
    // Field size 0 stores "#" whatever text is passed, so a test that wants text in its cells has
    // to set FieldSize before it calls this.
    SetCell(app, name, day, app.ws.FieldSize == 0 ? "#" : text);
  }
  // Bit n of the mask selects week n, so the default takes in every week these tests set up.
  void print(uint16_t mask = 0xFFFF) { printer.run(app, MasterCalendarStyle, mask); }

  // Where a text box stands in the grid.
  int columnOf(const DrawOp& op) const { return (op.rect.left - g.LeftEdge) / g.ColumnWidth; }
  int lineOf(const DrawOp& op) const {
    return (op.rect.top - g.FirstLineTextTop) / printer.measures.RowHeight;
  }
  // The name texts of a page by line, from the first grid line on: "column:text" in order.
  std::vector<std::string> gridTexts(int page) const {
    std::vector<std::string> out;
    for (const DrawOp& op : printer.page(page)) {
      // Texts above the first grid line belong to the page head and are left out, so the results
      // begin with the seven dates of the first band.
      if (op.kind != DrawOp::Text || op.rect.top < g.FirstLineTextTop) continue;
      if (op.rect.top >= g.FooterTextTop) continue;
      // Each entry reads line, column, text: a text with top 629 and left 75 gives line (629 -
      // 529) / 50 = 2 and column (75 - 60) / 325 = 0, hence "2:0:" and the text with its padding.
      out.push_back(std::to_string(lineOf(op)) + ":" + std::to_string(columnOf(op)) + ":" +
                    op.text);
    }
    return out;
  }
  std::vector<DrawOp> shaded(int page) const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : printer.page(page)) {
      // The tests count on date bands being the rectangles of this style, one for each week block,
      // so the number of rectangles is also the number of blocks begun.
      if (op.kind == DrawOp::Rectangle) out.push_back(op);
    }
    return out;
  }
  // The date band's first date text top, by band.
  std::vector<int> bandLines(int page) const {
    std::vector<int> lines;
    for (const DrawOp& op : shaded(page)) {
      // The band's top is y0 + RowHeight - RowHeight / 2 where y0 is the line's top.
      int y0 = op.rect.top - printer.measures.RowHeight + (printer.measures.RowHeight >> 1);
      lines.push_back((y0 + printer.measures.RowTextOffset - g.FirstLineTextTop) /
                      printer.measures.RowHeight);
    }
    return lines;
  }

  StartedApp started;
  App& app = started.app;
  PrintRecorder printer;
  // Built from printer.measures, so it must stay declared below printer: members are initialised
  // in the order of their declaration.
  MasterCalendarGeometry g = ComputeMasterCalendarGeometry(printer.measures);
};

TEST_F(MasterCalendarTest, GeometryAt300DotsPerInch) {
  EXPECT_EQ(g.LeftEdge, 60);
  EXPECT_EQ(g.ColumnWidth, 325);
  // The edges follow from one another: 60 + 7 * 325 = 2335 across, and below, FirstRuleY 550 + 46
  // lines * 50 = 2850 for BoxBottom.
  EXPECT_EQ(g.RightEdge, 2335);
  EXPECT_EQ(g.CellPad, 15);
  EXPECT_EQ(g.TopEdge, 180);
  EXPECT_EQ(g.LinesPerPage, 46);
  EXPECT_EQ(g.BoxTop, 410);
  EXPECT_EQ(g.BoxBottom, 2850);
  EXPECT_EQ(g.WeekdayRowTextTop, 446);
  EXPECT_EQ(g.FirstLineTextTop, 529);
  EXPECT_EQ(g.FirstRuleY, 550);
  EXPECT_EQ(g.FooterTextTop, 2904);
}

TEST_F(MasterCalendarTest, PageHeadTextsBoxesAlignmentsAndFonts) {
  SetWeekCount(app, 1);
  std::memset(app.ws.headerField(header::kTitle), ' ', 60);
  // The title is stored two blanks in, but find() matches at the start of a text, so the test
  // passes only if the leading blanks are gone when the title is drawn.
  std::memcpy(app.ws.headerField(header::kTitle) + 2, "Ward 7", 6);
  std::memcpy(app.ws.headerField(header::kSavedDate), "05-Mar-1996", 11);
  print();
  ASSERT_EQ(printer.pages(), 1);
  std::vector<DrawOp> page = printer.page(0);
  auto find = [&page](std::string_view text) {
    for (const DrawOp& op : page) {
      if (op.kind == DrawOp::Text && op.text.rfind(text, 0) == 0) return op;
    }
    // The lambda returns a value, so a fatal ASSERT can't be used in it; this records the failure
    // and the empty operation makes the checks that follow fail too.
    ADD_FAILURE() << "no text " << text;
    return DrawOp{};
  };
  // The flags common to all single-line texts of the head. A text with these alone is
  // left-aligned; centred and right-aligned ones add their flag.
  const unsigned base = kTextSingleLine | kTextVCentre | kTextNoPrefix;
  DrawOp title = find("Ward 7");
  EXPECT_EQ(title.rect, (Rect{60, 191, 2335, 259}));
  EXPECT_EQ(title.flags, base);
  EXPECT_EQ(title.font.weight, 900);
  EXPECT_EQ(title.font.height, 68);

  const char* days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  for (int c = 0; c < 7; ++c) {
    DrawOp day = find(days[c]);
    // The weekday box is the column less the pad of 15 on both sides: for column 0 it runs from 60
    // + 15 = 75 to 385 - 15 = 370.
    EXPECT_EQ(day.rect, (Rect{75 + 325 * c, 446, 45 + 325 * (c + 1), 514}));
    EXPECT_EQ(day.flags, base | kTextCentre);
    EXPECT_EQ(day.font.weight, 900);
  }

  // Heading, date and page number share one band of the page, 281 to 349, and are kept apart by
  // their alignment: centre, left and right.
  DrawOp heading = find("Master Schedule");
  EXPECT_EQ(heading.rect, (Rect{60, 281, 2335, 349}));
  EXPECT_EQ(heading.flags, base | kTextCentre);
  EXPECT_EQ(heading.font.weight, 400);
  EXPECT_EQ(heading.font.height, 68);
  DrawOp dated = find("Dated: ");
  EXPECT_EQ(dated.text, "Dated: 05-Mar-1996");
  EXPECT_EQ(dated.rect, heading.rect);
  EXPECT_EQ(dated.flags, base);
  EXPECT_EQ(dated.font.height, 42);
  DrawOp number = find("Page: ");
  EXPECT_EQ(number.text, "Page: 1");
  EXPECT_EQ(number.flags, base | kTextRight);
  EXPECT_EQ(number.font.weight, 400);
  EXPECT_EQ(number.font.height, 42);

  // The footers, as stored, in the text font.
  std::vector<DrawOp> footers;
  // Blank footers can't be found by their text, so they are picked out by position; unlike the
  // title they keep all 80 characters.
  for (const DrawOp& op : page) {
    if (op.kind == DrawOp::Text && op.rect.top >= g.FooterTextTop) footers.push_back(op);
  }
  ASSERT_EQ(footers.size(), 2u);
  EXPECT_EQ(footers[0].rect, (Rect{60, 2904, 2335, 2946}));
  EXPECT_EQ(footers[1].rect, (Rect{60, 2954, 2335, 2996}));
  EXPECT_EQ(footers[0].text, std::string(80, ' '));
}

TEST_F(MasterCalendarTest, OutlineSeparatorsAndRulesWithTheThickPen) {
  SetWeekCount(app, 1);
  print();
  std::vector<Rect> lines;
  for (const DrawOp& op : printer.page(0)) {
    // In field size 0 there are no dotted rules, so every line on the page can be held to the
    // thick solid pen.
    if (op.kind != DrawOp::Line) continue;
    EXPECT_EQ(op.pen.style, PenStyle::Solid);
    EXPECT_EQ(op.pen.width, 6);
    lines.push_back(op.rect);
  }
  std::vector<Rect> expected = {{60, 550, 2335, 550},  // the page's first rule
                                {60, 410, 2335, 410},
                                {2335, 410, 2335, 2850},
                                {2335, 2850, 60, 2850},
                                {60, 2850, 60, 410}};
  // Six separators stand at the inner column borders, from x = 385 to 2010; the outer borders are
  // the outline's sides. The comparison below also fixes the drawing order: rule, outline,
  // separators.
  for (int c = 1; c <= 6; ++c) expected.push_back({60 + 325 * c, 410, 60 + 325 * c, 2850});
  EXPECT_EQ(lines, expected);
}

TEST_F(MasterCalendarTest, HandsBackThePenBrushAndFontItFound) {
  for (int fieldSize : {0, 2}) {
    SCOPED_TRACE(fieldSize);
    PrintRecorder fresh;
    printer.log.clear();
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    AddName(app, "WARD", true);
    fresh.run(app, MasterCalendarStyle);
    const DrawLog& log = fresh.log;
    // With fewer than two entries the first and the last would be the same one and the comparisons
    // below would prove nothing.
    ASSERT_GE(log.pens.size(), 2u);
    EXPECT_EQ(log.pens.back().style, log.pens.front().style);
    EXPECT_EQ(log.pens.back().width, log.pens.front().width);
    EXPECT_EQ(log.brushes.back().kind, log.brushes.front().kind);
    EXPECT_EQ(log.brushes.back().colour, log.brushes.front().colour);
    EXPECT_EQ(log.fonts.back().height, log.fonts.front().height);
    EXPECT_EQ(log.fonts.back().weight, log.fonts.front().weight);
    EXPECT_EQ(log.fonts.back().face, log.fonts.front().face);
    EXPECT_FALSE(fresh.unbalanced);
    // A page that was begun but not ended would show up here as a difference between the two
    // counts.
    EXPECT_EQ(fresh.pagesEnded, fresh.pages());
  }
}

TEST_F(MasterCalendarTest, SectionsPlaceNamesUnderTheirLabels) {
  SetWeekCount(app, 1);
  int ann = Add(app, "ANN");
  int bob = Add(app, "BOB");
  AddName(app, "WARD", true);
  int cat = Add(app, "CAT");
  work(ann, 0);
  work(ann, 1);
  work(bob, 1);
  work(cat, 0);
  print();
  std::string tildes(24, '~');
  std::vector<std::string> expected = {"2:0:ANN        ", "2:1:ANN        ", "3:1:BOB        ",
                                       "4:0:WARD       "};
  for (int c = 1; c < 7; ++c) expected.push_back("4:" + std::to_string(c) + ":" + tildes);
  expected.push_back("5:0:CAT        ");
  std::vector<std::string> texts = gridTexts(0);
  // The date band's dates come first.
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 7, texts.end()), expected);
  EXPECT_EQ(texts[0], "0:0:07-Jan-1996");
  // The label line is bold and clipped to its column.
  for (const DrawOp& op : printer.page(0)) {
    if (op.kind == DrawOp::Text && op.text == tildes) {
      EXPECT_EQ(op.font.weight, 700);
      EXPECT_EQ(op.flags & kTextNoClip, 0u);
      // The column less its two pads of 15. The 24 tildes are meant to run to the box's edge, so
      // clipping is what keeps them out of the next column.
      EXPECT_EQ(op.rect.width(), 325 - 30);
    }
  }
}

TEST_F(MasterCalendarTest, CellsFollowTheirNamesWithDottedRules) {
  app.ws.FieldSize = 2;
  SetWeekCount(app, 1);
  int ann = Add(app, "ANN");
  work(ann, 3, "NIGHTSHIFT");
  print();
  std::vector<std::string> texts = gridTexts(0);
  ASSERT_GE(texts.size(), 9u);
  EXPECT_EQ(texts[7], "2:3:ANN        ");
  // In this field size the cell goes on the line below its name and shows its first six
  // characters.
  EXPECT_EQ(texts[8], "3:3:NIGHTS");
  int dotted = 0;
  int firstDottedY = 0;
  for (const DrawOp& op : printer.page(0)) {
    if (op.kind == DrawOp::Text && op.text == "NIGHTS") {
      EXPECT_EQ(op.flags & kTextRight, kTextRight);
    }
    if (op.kind == DrawOp::Line && op.pen.style == PenStyle::Dot) {
      if (dotted++ == 0) firstDottedY = op.rect.top;
      EXPECT_EQ(op.rect.left, 60);
      EXPECT_EQ(op.rect.right, 2335);
    }
  }
  // Four slots (the fewest a block has), each with its rule under its second line.
  EXPECT_EQ(dotted, 4);
  EXPECT_EQ(firstDottedY, 529 + 3 * 50 + 42 + 4);
}

TEST_F(MasterCalendarTest, SundayAndThursdayStartsOverFiveWeeks) {
  struct Case {
    const char* start;
    // 11 January 1996 is a Thursday, so the 35 days split into 3 + 4 * 7 + 4 and touch six
    // calendar weeks; from Sunday the 7th they fill exactly five.
    int blocks;
  } cases[] = {{"07-Jan-1996", 5}, {"11-Jan-1996", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    StartedApp fresh;
    fresh.app.ws.FieldSize = 0;
    SetStartDate(fresh.app, c.start);
    int ann = Add(fresh.app, "ANN");
    for (int d = 0; d < fresh.app.ws.DayCount; ++d) SetCell(fresh.app, ann, d, "#");
    PrintRecorder rec;
    rec.run(fresh.app, MasterCalendarStyle);
    // Each block has at least six lines under its two-line band: six blocks need a second page.
    ASSERT_EQ(rec.pages(), c.blocks == 5 ? 1 : 2);
    int bands = 0;
    for (const DrawOp& op : rec.log.ops) bands += op.kind == DrawOp::Rectangle;
    // Five blocks of 2 + 6 lines take 40 of the page's 46 lines, while six would take 48. Each
    // block has its band once, even where the output goes on to a second page.
    EXPECT_EQ(bands, c.blocks);
    if (c.blocks == 6) {
      // The first block shows Sunday to Wednesday with dates and no names, the last one
      // Thursday to Saturday.
      auto namedColumns = [&rec](int page, int fromLine, int toLine) {
        std::vector<std::string> columns;
        for (const DrawOp& op : rec.page(page)) {
          int line = (op.rect.top - 529) / 50;
          if (op.kind == DrawOp::Text && op.text == "ANN        " && line >= fromLine &&
              line < toLine) {
            columns.push_back(std::to_string((op.rect.left - 60) / 325));
          }
        }
        return columns;
      };
      std::vector<std::string> first = namedColumns(0, 0, 8);
      std::vector<std::string> last = namedColumns(0, 40, 46);
      std::vector<std::string> dates;
      for (const DrawOp& op : rec.page(0)) {
        // The band's dates sit half a line below the first line's top, at 525 + 25 = 550. The
        // first four lie before the start date and are printed all the same.
        if (op.kind == DrawOp::Text && op.rect.top == 529 - 4 + 25) dates.push_back(op.text);
      }
      EXPECT_THAT(dates, ElementsAre("07-Jan-1996", "08-Jan-1996", "09-Jan-1996", "10-Jan-1996",
                                     "11-Jan-1996", "12-Jan-1996", "13-Jan-1996"));
      EXPECT_THAT(first, ElementsAre("4", "5", "6"));
      EXPECT_THAT(last, ElementsAre("0", "1", "2", "3"));
    }
  }
}

TEST_F(MasterCalendarTest, AWeekNobodyWorksHasTheFewestEmptySlots) {
  struct Case {
    int fieldSize;
    // Field size 0 has six slots of one line, 2 + 6 = 8; the others have four slots of two lines,
    // 2 + 4 * 2 = 10.
    int nextBandLine;  // 2 band lines and 6 or 8 empty ones
  } cases[] = {{0, 8}, {1, 10}, {3, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldSize);
    StartedApp fresh;
    fresh.app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    SetStartDate(fresh.app, "07-Jan-1996");
    SetWeekCount(fresh.app, 2);
    int ann = Add(fresh.app, "ANN");
    SetCell(fresh.app, ann, 7, "#");  // only in the second week
    PrintRecorder rec;
    rec.run(fresh.app, MasterCalendarStyle);
    std::vector<int> bandTops;
    for (const DrawOp& op : rec.page(0)) {
      if (op.kind == DrawOp::Rectangle) bandTops.push_back(op.rect.top);
    }
    ASSERT_EQ(bandTops.size(), 2u);
    EXPECT_EQ(bandTops[0], 529 - 4 + 25);
    EXPECT_EQ(bandTops[1], 529 + c.nextBandLine * 50 - 4 + 25);
  }
}

TEST_F(MasterCalendarTest, TheLastEntriesOfABlockMoveTogether) {
  struct Case {
    int fieldSize;
    int people;
    // The band leaves 44 of the 46 lines. In field size 0, 44 of the 46 people would fit, yet 43
    // stay and three move; with two lines per entry 22 of 23 would fit, yet 21 stay and two move.
    int onFirstPage;  // entries on page 1; without keeping together one more would fit
  } cases[] = {{0, 46, 43}, {1, 23, 21}, {2, 23, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldSize);
    StartedApp fresh;
    fresh.app.ws.FieldSize = static_cast<int16_t>(c.fieldSize);
    SetStartDate(fresh.app, "07-Jan-1996");
    SetWeekCount(fresh.app, 1);
    for (int p = 0; p < c.people; ++p) {
      int n = Add(fresh.app, "P" + std::to_string(100 + p));
      SetCell(fresh.app, n, 0, c.fieldSize == 0 ? "#" : "D");
    }
    PrintRecorder rec;
    rec.run(fresh.app, MasterCalendarStyle);
    ASSERT_EQ(rec.pages(), 2);
    EXPECT_EQ(rec.pagesEnded, 2);
    auto names = [&rec](int p) {
      std::vector<DrawOp> found;
      for (const DrawOp& op : rec.page(p)) {
        // Names here begin with "P" and a digit; the second test keeps "Page: " out.
        if (op.kind == DrawOp::Text && op.text[0] == 'P' && op.text[1] != 'a') {
          found.push_back(op);
        }
      }
      return found;
    };
    EXPECT_EQ(static_cast<int>(names(0).size()), c.onFirstPage);
    std::vector<DrawOp> moved = names(1);
    ASSERT_EQ(static_cast<int>(moved.size()), c.people - c.onFirstPage);
    EXPECT_EQ(moved[0].text, "P" + std::to_string(100 + c.onFirstPage) + std::string(7, ' '));

    // The continuation page: no date band, its first line empty, its rule at FirstRuleY.
    EXPECT_EQ(moved[0].rect.top, 529 + 50);
    bool shadedOnSecond = false;
    std::vector<int> solidRules;
    for (const DrawOp& op : rec.page(1)) {
      shadedOnSecond |= op.kind == DrawOp::Rectangle;
      // The outline's top edge at 410 passes this filter as well. The check on the first element
      // works because the page's first rule is drawn before the outline.
      if (op.kind == DrawOp::Line && op.pen.style == PenStyle::Solid &&
          op.rect.top == op.rect.bottom && op.rect.left == 60 && op.rect.right == 2335) {
        solidRules.push_back(op.rect.top);
      }
    }
    EXPECT_FALSE(shadedOnSecond);
    ASSERT_FALSE(solidRules.empty());
    EXPECT_EQ(solidRules[0], 550);
    // Eleven texts make up the page head: title, seven weekdays, heading, date and page number.
    // Index 10 is the last of them, so a change to the head's texts shifts it.
    EXPECT_EQ(rec.pageTexts(1)[10], "Page: 2");
  }
}

TEST_F(MasterCalendarTest, FillerSlotsThatDoNotFitAreDropped) {
  SetWeekCount(app, 3);
  // Week 0: 37 people on Sunday, so that week 1's block starts at line 39.
  for (int p = 0; p < 37; ++p) work(Add(app, "P" + std::to_string(100 + p)), 0);
  // Week 1: three entries and three filler slots; two lines are left after the entries.
  for (int p = 0; p < 3; ++p) work(p, 7);
  work(0, 14);  // week 2
  print();
  ASSERT_EQ(printer.pages(), 2);
  EXPECT_THAT(bandLines(0), ElementsAre(0, 39));
  // The fillers went, and week 2 opens the second page with its band.
  EXPECT_THAT(bandLines(1), ElementsAre(0));
}

TEST_F(MasterCalendarTest, ALabelWhoseRowsAreIdleStillTakesItsLine) {
  SetWeekCount(app, 1);
  app.ws.FieldSize = 1;
  AddName(app, "IDLE", true);
  Add(app, "ANN");  // works no day
  print();
  std::vector<std::string> texts = gridTexts(0);
  std::vector<std::string> expected = {"2:0:IDLE       "};
  for (int c = 1; c < 7; ++c)
    expected.push_back("2:" + std::to_string(c) + ":" + std::string(24, '~'));
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 7, texts.end()), expected);
  // Its second line stays empty; the block still has its four slots.
  int dotted = 0;
  for (const DrawOp& op : printer.page(0))
    dotted += op.kind == DrawOp::Line && op.pen.style == PenStyle::Dot;
  // The label takes one slot and fillers make up the other three, so an idle section doesn't
  // shrink the block.
  EXPECT_EQ(dotted, 4);
}

TEST_F(MasterCalendarTest, OmittedWeeksAndTheLastSelectedWeekEndingItsPage) {
  int ann = Add(app, "ANN");
  for (int d = 0; d < app.ws.DayCount; ++d) work(ann, d);
  // Bits 2 and 4 are set. Both blocks fit on one page, so the skipped weeks must leave neither a
  // gap nor a page of their own.
  print(0b10100);  // weeks 2 and 4 of 5
  ASSERT_EQ(printer.pages(), 1);
  EXPECT_EQ(printer.pagesEnded, 1);
  EXPECT_FALSE(printer.unbalanced);
  std::vector<std::string> sundays;
  for (const std::string& t : printer.pageTexts(0)) {
    // The length is tested first, since substr(2) throws on a text shorter than two characters.
    // The list collects all fourteen dates; entries 0 and 7 are the Sundays.
    if (t.size() == 11 && t.substr(2) == "-Jan-1996" && t[0] != ' ') sundays.push_back(t);
    if (t.size() == 11 && t.substr(2) == "-Feb-1996") sundays.push_back(t);
  }
  // Week 2 begins on 21 January, week 4 on 4 February.
  ASSERT_EQ(sundays.size(), 14u);
  EXPECT_EQ(sundays[0], "21-Jan-1996");
  EXPECT_EQ(sundays[7], "04-Feb-1996");

  // Only the first week selected: its page still ends.
  PrintRecorder one;
  // The weeks after the selected one are skipped, so the page has to be ended without a later
  // block to trigger it.
  one.run(app, MasterCalendarStyle, 0b00001);
  EXPECT_EQ(one.pages(), 1);
  EXPECT_EQ(one.pagesEnded, 1);
  // No week selected: no page at all.
  PrintRecorder none;
  none.run(app, MasterCalendarStyle, 0);
  EXPECT_EQ(none.pages(), 0);
}

TEST_F(MasterCalendarTest, ListsThatCannotBeHadPrintNothing) {
  AddName(app, "ANN");
  for (int refused : {1, 2, 9, 10}) {
    SCOPED_TRACE(refused);
    int asked = 0;
    // Refuses one request by its number. Other kinds of request pass without being counted,
    // because the left side of the test settles them before asked goes up.
    app.memory.gate = [&asked, refused](int request) {
      return request != kMemoryPrintLists || ++asked != refused;
    };
    started.fakes.boxes.warnings.clear();
    PrintRecorder rec;
    rec.run(app, MasterCalendarStyle);
    // No page even when the tenth request is the one refused: the lists up to there must be had
    // before the first page begins.
    EXPECT_EQ(rec.pages(), 0);
    EXPECT_THAT(started.fakes.boxes.warnings, ElementsAre(StartsWith("Unable to allocate memory")));
    // The early way out has to put back pen and font just as a full run does.
    EXPECT_EQ(rec.log.pens.back().width, rec.log.pens.front().width);
    EXPECT_EQ(rec.log.fonts.back().face, rec.log.fonts.front().face);
  }
}

}  // namespace
}  // namespace dl::test
