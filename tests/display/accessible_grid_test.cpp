#include "display/accessible_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/edit_buttons.h"
#include "display/layout.h"
#include "editing/editing_fixture.h"
#include "support/sample_worksheet.h"

namespace dl::test {
namespace {

// A worksheet of three rows (a label row between two people) and the main window's content over
// it, its window showing four column groups.
struct ContentFixture : EditingFixture {
  explicit ContentFixture(int fieldSize = 2) {
    SetStartDate(app, "05-Jan-2027");  // a Tuesday
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    AddName(app, "ADAMS");
    AddName(app, "NIGHTS", true);
    AddName(app, "M\xDCLLER");  // Windows-1252 U with diaeresis
    int reserve = fieldSize != 0 ? app.settings.MacroRowsOnScreen * 18 : 0;
    fakes.window.size = {114 + GroupWidth[fieldSize] * 4, 77 + reserve + 15 * 3};
    ComputeLayout(app);
  }
  MainWindowContent content{app.ws, app.view, *app.Buttons, app.settings.MacroRowsOnScreen};
};

TEST(AccessibleGrid, RowsAreTheNamesAndColumnsTheDaysWithLabelRowsAsHeadings) {
  ContentFixture f;
  EXPECT_EQ(f.content.kind(), AccessibleKind::Table);
  EXPECT_EQ(f.content.tableName(), "Work sheet");
  EXPECT_EQ(f.content.rowCount(), 3);
  EXPECT_EQ(f.content.columnCount(), 35);
  EXPECT_EQ(f.content.rowHeader(0), "ADAMS");
  EXPECT_EQ(f.content.rowHeader(1), "NIGHTS");
  EXPECT_EQ(f.content.rowHeader(2), "M\xC3\x9CLLER") << "names are read in UTF-8";
  EXPECT_FALSE(f.content.rowIsHeading(0));
  EXPECT_TRUE(f.content.rowIsHeading(1));
  EXPECT_FALSE(f.content.rowIsHeading(2));
  EXPECT_EQ(f.content.rowHeader(3), "") << "past the last name there is no row";
}

TEST(AccessibleGrid, AWorksheetWithoutNamesIsAnEmptyTable) {
  EditingFixture f;
  MainWindowContent content{f.app.ws, f.app.view, *f.app.Buttons, f.app.settings.MacroRowsOnScreen};
  EXPECT_EQ(content.rowCount(), 0);
  EXPECT_EQ(content.columnCount(), 0);
  EXPECT_FALSE(content.current().valid());
  EXPECT_TRUE(content.selection().empty());
}

struct HeaderCase {
  int fieldSize;
  int day;
  const char* header;
};

class DayHeaders : public testing::TestWithParam<HeaderCase> {};

// The header names the day as the date header shows it, with the month even where the narrow
// field sizes show only the day's digits.
TEST_P(DayHeaders, NameTheWeekdayAndTheDate) {
  ContentFixture f(GetParam().fieldSize);
  EXPECT_EQ(f.content.columnHeader(GetParam().day), GetParam().header);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayHeaders,
    testing::Values(HeaderCase{2, 0, "Tue 05 Jan"}, HeaderCase{2, 5, "Sun 10 Jan"},
                    HeaderCase{2, 27, "Mon 01 Feb"}, HeaderCase{3, 0, "Tue 05-Jan-2027"},
                    HeaderCase{1, 34, "Mon 08 Feb"}, HeaderCase{0, 6, "Mon 11 Jan"}));

struct CellCase {
  int fieldSize;
  int row;
  const char* stored;
  const char* read;
};

class CellTexts : public testing::TestWithParam<CellCase> {};

// A cell reads what the grid shows of it: its first characters for the field size, without
// the spaces that pad it; a label row's cells hold only its filler and read empty.
TEST_P(CellTexts, ReadWhatTheGridShows) {
  ContentFixture f(GetParam().fieldSize);
  if (GetParam().row != 1) SetCell(f.app, GetParam().row, 3, GetParam().stored);
  EXPECT_EQ(f.content.cellText(GetParam().row, 3), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellTexts,
                         testing::Values(CellCase{3, 0, "7:00A-3:00P", "7:00A-3:00P"},
                                         CellCase{2, 0, "7:00A-3:00P", "7:00A-"},
                                         CellCase{1, 0, "NIGHT", "N"}, CellCase{3, 0, "D  ", "D"},
                                         CellCase{3, 0, "", ""},
                                         CellCase{3, 2, "CAF\xC9", "CAF\xC3\x89"},
                                         CellCase{3, 1, "", ""}));

TEST(AccessibleGrid, TheSelectorIsTheCurrentAndTheSelectedCell) {
  ContentFixture f;
  f.at(2, 4);
  EXPECT_EQ(f.content.current(), (AccessibleCell{2, 4}));
  EXPECT_EQ(f.content.selection(), (AccessibleBlock{2, 4, 2, 4}));
  // A selector past the last name stands on no cell.
  f.at(3, 4);
  EXPECT_FALSE(f.content.current().valid());
  EXPECT_TRUE(f.content.selection().empty());
}

TEST(AccessibleGrid, ATaggedBlockIsTheSelectionWhicheverWayItWasDrawn) {
  ContentFixture f;
  f.at(0, 0);
  View& v = f.app.view;
  v.BlockTagged = true;
  v.BlockAnchor = {2, 9};
  v.BlockCorner = {0, 6};
  EXPECT_EQ(f.content.selection(), (AccessibleBlock{0, 6, 2, 9}));
  EXPECT_EQ(f.content.current(), (AccessibleCell{0, 0})) << "the selector stays where it was";
  // A block dragged past the last name and day ends at them.
  v.BlockCorner = {9, 60};
  EXPECT_EQ(f.content.selection(), (AccessibleBlock{2, 9, 2, 34}));
}

TEST(AccessibleGrid, ACellIsPlacedWhereTheGridPaintsItAndNowhereOffScreen) {
  ContentFixture f;
  bool hidden = true;
  Rect painted = CellRect(f.app.ws, f.app.view, 2, 3, &hidden);
  ASSERT_FALSE(hidden);
  EXPECT_EQ(f.content.cellRect(2, 3), painted);
  EXPECT_EQ(f.content.cellRect(2, 4).width(), 0) << "the fifth day is right of the window";
  f.at(0, 0, 0, 4);
  EXPECT_EQ(f.content.cellRect(2, 3).width(), 0) << "scrolled past, left of the window";
  EXPECT_EQ(f.content.cellRect(2, 4), CellRect(f.app.ws, f.app.view, 2, 4, &hidden));
}

std::vector<std::string> ShownNames(const AccessibleContent& content) {
  std::vector<std::string> names;
  for (int i = 0; i < content.elementCount(); ++i) {
    AccessibleElement e = content.element(i);
    if (e.shown) names.push_back(e.name);
  }
  return names;
}

TEST(AccessibleGrid, StatusBoxesAndButtonsReadWhatTheirPaintShows) {
  ContentFixture f;
  f.app.settings.MacroRowsOnScreen = 1;
  SetMacro(f.app, 0, "DAY");
  SetMacro(f.app, 2, "7:00A-3:00P");
  std::memcpy(f.app.ws.EditBuffer.data(), "LATE       ", 11);
  f.at(2, 13, 0, 12);
  PaintMainWindow(f.app);
  EXPECT_EQ(ShownNames(f.content),
            (std::vector<std::string>{"Name No. 3", "Day No. 14", "Buffer: LATE", "^A DAY", "^B",
                                      "^C 7:00A-", "^D", "^E"}))
      << "one macro row, no block and nothing cut: no edit button";
  AccessibleElement day = f.content.element(kAccessibleStatusBoxes + 1);
  EXPECT_EQ(day.value, "14");
  EXPECT_EQ(day.role, AccessibleRole::Text);
  EXPECT_EQ(day.rect, StatusFrameRect(1));
  AccessibleElement a = f.content.element(kAccessibleMacroButtons);
  EXPECT_EQ(a.role, AccessibleRole::Button);
  EXPECT_EQ(a.value, "DAY");
  EXPECT_EQ(a.rect.left, MacroButtonRect(f.app.view, 0).left);

  // Two macro rows and a tagged block show every macro button and cut and copy.
  f.app.settings.MacroRowsOnScreen = 2;
  f.app.ws.EditButtonState = 3;
  PaintMainWindow(f.app);
  std::vector<std::string> names = ShownNames(f.content);
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names[12], "^J");
  EXPECT_EQ(names[13], "Cut");
  EXPECT_EQ(names[14], "Copy");
  // After a copy paste alone stands where cut was.
  f.app.ws.EditButtonState = 4;
  PaintMainWindow(f.app);
  names = ShownNames(f.content);
  EXPECT_EQ(names.back(), "Paste");
  EXPECT_EQ(f.content.element(kAccessibleEditButtons + 2).rect.left, EditButtonRect(0).left);
}

TEST(AccessibleGrid, TheSmallestFieldSizeShowsNoMacroButton) {
  ContentFixture f(0);
  PaintMainWindow(f.app);
  EXPECT_EQ(ShownNames(f.content),
            (std::vector<std::string>{"Name No. 1", "Day No. 1", "Buffer:"}));
}

}  // namespace
}  // namespace dl::test
