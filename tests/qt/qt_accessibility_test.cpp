// The painted content of a widget as Qt's accessibility interfaces show it to a screen reader:
// the table with its cells and headers under the widget's own interface, the elements beside
// it, the events a change sends, and the names of dialog controls built from templates.
#include "platform/qt/qt_accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

namespace dl::qt {
namespace {

// Two people and a heading row between them by three days; the middle day of the heading row
// is off screen, every other cell is 20 by 10 pixels at (20 column, 10 row).
class SmallTable : public AccessibleContent {
 public:
  AccessibleKind kind() const override { return AccessibleKind::Table; }
  std::string tableName() const override { return "Roster"; }
  // Taken from a field so that a test can shrink the table; names in rowHeader has three entries,
  // so rows must not go above 3.
  int rowCount() const override { return rows; }
  int columnCount() const override { return 3; }
  std::string rowHeader(int row) const override {
    static const char* names[] = {"ADAMS", "NIGHTS", ""};
    return names[row];
  }
  bool rowIsHeading(int row) const override { return row == 1; }
  std::string columnHeader(int column) const override {
    return "Day " + std::to_string(column + 1);
  }
  // The text spells out its own position, so a swap of row and column shows: r2c1 is not r1c2.
  std::string cellText(int row, int column) const override {
    return "r" + std::to_string(row) + "c" + std::to_string(column);
  }
  // This and the other getters read the fields afresh, so a test can change what the interfaces
  // report just by assigning to content.
  AccessibleCell current() const override { return at; }
  AccessibleBlock selection() const override { return block; }
  Rect cellRect(int row, int column) const override {
    // An empty rectangle is how the content says that a cell is off screen.
    if (row == 1 && column == 1) return {};
    // Left, top, right, bottom, with right and bottom just outside the cell: row 2, column 1 gives
    // {20, 20, 40, 30}.
    return {20 * column, 10 * row, 20 * column + 20, 10 * row + 10};
  }
  int elementCount() const override { return 2; }
  // The last value tells whether the element is shown. Cut is still counted while hidden, so the
  // child indexes do not move when it appears.
  AccessibleElement element(int index) const override {
    if (index == 0) return {AccessibleRole::Text, "Name No. 1", "1", {0, 40, 50, 50}, true};
    return {AccessibleRole::Button, "Cut", "", {60, 40, 70, 50}, cutShown};
  }

  int rows = 3;
  AccessibleCell at{0, 0};
  // First row, first column, last row, last column, both ends included; four zeros therefore
  // select one cell, not none.
  AccessibleBlock block{0, 0, 0, 0};
  bool cutShown = false;
};

// Global because Record is a plain function with no object to keep its list in. The interfaces are
// not owned here, so the pointers are good only while the content keeps its shape.
std::vector<std::pair<QAccessible::Event, QAccessibleInterface*>> g_events;

void Record(QAccessibleEvent* e) {
  g_events.emplace_back(e->type(), e->accessibleInterface());
}

// Members are built in the order content, surface, channel and destroyed in reverse, so the
// channel goes while the widget and the content it was given still exist.
struct SurfaceFixture : testing::Test {
  SurfaceFixture() {
    surface.resize(200, 100);
    auto* field = new QLineEdit(&surface);  // a real control beside the painted parts
    field->setGeometry(0, 60, 50, 20);
    channel.setContent(&content);
    // Cleared last, so each test starts with an empty list whatever ran before it.
    g_events.clear();
  }
  ~SurfaceFixture() override { channel.setContent(nullptr); }

  QAccessibleInterface* surfaceInterface() {
    return QAccessible::queryAccessibleInterface(&surface);
  }
  // Looks for the role instead of a fixed index, because the widget's real controls come first. It
  // returns null when no content is set, and the tests use the result unchecked, so content must
  // be in place.
  QAccessibleInterface* table() {
    QAccessibleInterface* s = surfaceInterface();
    for (int i = 0; i < s->childCount(); ++i) {
      if (s->child(i) && s->child(i)->role() == QAccessible::Table) return s->child(i);
    }
    return nullptr;
  }
  void takeFocus() {
    surface.setFocusPolicy(Qt::StrongFocus);
    surface.show();
    surface.activateWindow();
    surface.setFocus();
    // Activation arrives through the event loop, so events are processed until the focus is there.
    // A hundred rounds bound the wait; a test that depends on the focus has to check hasFocus
    // itself.
    for (int i = 0; i < 100 && !surface.hasFocus(); ++i) QApplication::processEvents();
  }

  SmallTable content;
  QWidget surface;
  QtAccessibility channel{&surface, &surface};
};

TEST_F(SurfaceFixture, TheWidgetsInterfaceHoldsItsControlsThenTheTableThenTheElements) {
  QAccessibleInterface* s = surfaceInterface();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->childCount(), 4) << "the edit field, the table and two elements";
  EXPECT_EQ(s->child(0)->role(), QAccessible::EditableText);
  QAccessibleInterface* t = s->child(1);
  EXPECT_EQ(t->role(), QAccessible::Table);
  EXPECT_EQ(t->text(QAccessible::Name), "Roster");
  EXPECT_EQ(t->parent(), s);
  // The index must lead back to the same place as child(1), since a screen reader walks the tree
  // in both directions.
  EXPECT_EQ(s->indexOfChild(t), 1);
  QAccessibleInterface* status = s->child(2);
  EXPECT_EQ(status->role(), QAccessible::StaticText);
  EXPECT_EQ(status->text(QAccessible::Name), "Name No. 1");
  EXPECT_EQ(status->text(QAccessible::Value), "1");
  EXPECT_EQ(s->indexOfChild(status), 2);
  QAccessibleInterface* cut = s->child(3);
  EXPECT_EQ(cut->role(), QAccessible::Button);
  EXPECT_TRUE(cut->state().invisible);
  // No notice goes to the channel here: the interface obtained earlier asks the content again when
  // its state is read.
  content.cutShown = true;
  EXPECT_FALSE(cut->state().invisible);
}

TEST_F(SurfaceFixture, CellsReadTheirTextsAndHeadersAndKnowTheirPlace) {
  QAccessibleTableInterface* t = table()->tableInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rowCount(), 3);
  EXPECT_EQ(t->columnCount(), 3);
  EXPECT_EQ(t->rowDescription(0), "ADAMS");
  EXPECT_EQ(t->columnDescription(2), "Day 3");
  QAccessibleInterface* cell = t->cellAt(2, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), "r2c1");
  QAccessibleTableCellInterface* c = cell->tableCellInterface();
  EXPECT_EQ(c->rowIndex(), 2);
  EXPECT_EQ(c->columnIndex(), 1);
  ASSERT_EQ(c->columnHeaderCells().size(), 1);
  EXPECT_EQ(c->columnHeaderCells()[0]->text(QAccessible::Name), "Day 2");
  EXPECT_EQ(c->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
  // An empty row name gives the cell no row header at all, not a header with an empty text.
  EXPECT_TRUE(c->rowHeaderCells().isEmpty()) << "the third row has no name";
  QAccessibleInterface* heading = t->cellAt(1, 0)->tableCellInterface()->rowHeaderCells()[0];
  EXPECT_EQ(heading->role(), QAccessible::Heading);
  EXPECT_EQ(heading->text(QAccessible::Name), "NIGHTS");
  EXPECT_EQ(t->cellAt(0, 0)->tableCellInterface()->rowHeaderCells()[0]->role(),
            QAccessible::RowHeader);

  // Interfaces report screen coordinates, so the cell's corner at (20, 20) in the widget is mapped
  // to global before comparing.
  EXPECT_EQ(cell->rect(), QRect(surface.mapToGlobal(QPoint(20, 20)), QSize(20, 10)));
  EXPECT_TRUE(t->cellAt(1, 1)->state().offscreen);
  EXPECT_FALSE(cell->state().offscreen);
  EXPECT_EQ(t->cellAt(3, 0), nullptr) << "past the last row";
  // Compares the pointers: a second request must return the existing interface, as a screen reader
  // holds on to the one it was given.
  EXPECT_EQ(t->cellAt(2, 1), cell) << "a cell keeps its interface while the shape stays";
}

TEST_F(SurfaceFixture, EveryChildIsFoundAgainAtItsIndex) {
  QAccessibleInterface* t = table();
  // The blank name of the third row still counts among the three row headers here, although its
  // cells report no header.
  ASSERT_EQ(t->childCount(), 9 + 3 + 3) << "the cells, the column headers, the row headers";
  for (int i = 0; i < t->childCount(); ++i) {
    QAccessibleInterface* child = t->child(i);
    ASSERT_NE(child, nullptr) << i;
    EXPECT_EQ(t->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), t);
  }
  // Cells come first, row by row, so index 4 is row 1, column 1 (1 x 3 + 1). Column headers follow
  // from 9 and row headers from 12, which makes 13 the header of row 1.
  EXPECT_EQ(t->child(4)->text(QAccessible::Name), "r1c1");
  EXPECT_EQ(t->child(9)->text(QAccessible::Name), "Day 1");
  EXPECT_EQ(t->child(13)->text(QAccessible::Name), "NIGHTS");
}

TEST_F(SurfaceFixture, TheSelectionIsTheBlockAndWholeRowsOrColumnsOfIt) {
  QAccessibleTableInterface* t = table()->tableInterface();
  // Rows 1 to 2 by columns 0 to 2 make 2 x 3 = 6 cells. Both rows are covered from edge to edge
  // and count as selected rows.
  content.block = {1, 0, 2, 2};
  EXPECT_EQ(t->selectedCellCount(), 6);
  EXPECT_EQ(t->selectedCells().size(), 6);
  EXPECT_EQ(t->selectedRows(), (QList<int>{1, 2}));
  EXPECT_TRUE(t->selectedColumns().isEmpty()) << "the first row is not in the block";
  EXPECT_TRUE(t->cellAt(2, 2)->tableCellInterface()->isSelected());
  EXPECT_FALSE(t->cellAt(0, 2)->state().selected);
  // Now column 1 is covered in all three rows, so it is the one whole column.
  content.block = {0, 1, 2, 1};
  EXPECT_EQ(t->selectedColumns(), (QList<int>{1}));
  EXPECT_FALSE(t->selectRow(0)) << "only the program's own keys select";
}

TEST_F(SurfaceFixture, TheCurrentCellHasTheFocusOnlyWhileTheSurfaceHoldsTheKeyboard) {
  QAccessibleInterface* cell = table()->tableInterface()->cellAt(0, 0);
  EXPECT_FALSE(cell->state().focused);
  takeFocus();
  ASSERT_TRUE(surface.hasFocus());
  EXPECT_TRUE(cell->state().focused);
  EXPECT_EQ(surfaceInterface()->focusChild(), cell);
  // Moving the current cell in the content is enough: both cells work out their focus when asked,
  // without an event.
  content.at = {2, 1};
  EXPECT_FALSE(cell->state().focused);
  EXPECT_TRUE(table()->tableInterface()->cellAt(2, 1)->state().focused);
}

TEST_F(SurfaceFixture, ChangesSendTheirEventsToAListenerOnly) {
  // Asking for this cell creates its interface, which is what later earns it a NameChanged event.
  QAccessibleInterface* asked = table()->tableInterface()->cellAt(0, 1);
  takeFocus();
  // Nothing listens: no event at all.
  channel.currentChanged();
  channel.cellChanged({0, 1});
  EXPECT_TRUE(g_events.empty());

  // From here the events go to Record. Six changes are reported below and four events are
  // expected, because two concern parts that nobody has asked for yet.
  channel.deliverTo(Record);
  content.at = {2, 2};
  channel.currentChanged();
  channel.cellChanged({0, 1});
  channel.cellChanged({1, 2});  // never asked for: nobody can hold an old text of it
  channel.selectionChanged();
  channel.elementChanged(0);  // never asked for either
  // Child 2 is the first element, after the edit field and the table. Fetching it creates its
  // interface, so the same elementChanged call now sends an event.
  surfaceInterface()->child(2);
  channel.elementChanged(0);
  // Delivery stops before the checks, so nothing they cause can be added to the list.
  channel.deliverTo(nullptr);
  ASSERT_EQ(g_events.size(), 4u);
  EXPECT_EQ(g_events[0].first, QAccessible::Focus);
  // The new current cell had not been asked for either, yet a focus event must name its target, so
  // its interface is supplied all the same.
  EXPECT_EQ(g_events[0].second, table()->tableInterface()->cellAt(2, 2));
  EXPECT_EQ(g_events[1].first, QAccessible::NameChanged);
  EXPECT_EQ(g_events[1].second, asked);
  EXPECT_EQ(g_events[2].first, QAccessible::SelectionWithin);
  // A changed selection is announced once, by the table, and not cell by cell.
  EXPECT_EQ(g_events[2].second, table());
  EXPECT_EQ(g_events[3].first, QAccessible::NameChanged);
  EXPECT_EQ(g_events[3].second->text(QAccessible::Name), "Name No. 1");
}

TEST_F(SurfaceFixture, AResetDropsTheCellsOfTheOldShape) {
  QAccessibleInterface* last = table()->tableInterface()->cellAt(2, 0);
  // The id is kept because the reset destroys the interface and would leave the pointer dangling;
  // looking up a dropped id gives null.
  QAccessible::Id lastId = QAccessible::uniqueId(last);
  content.rows = 1;
  // The content must already have its new shape when this is called, since the table is asked for
  // its cells and children again afterwards.
  channel.contentReset();
  EXPECT_EQ(QAccessible::accessibleInterface(lastId), nullptr);
  EXPECT_EQ(table()->tableInterface()->cellAt(2, 0), nullptr);
  // One row leaves three cells, three column headers and one row header.
  EXPECT_EQ(table()->childCount(), 3 + 3 + 1);
  // Without content the widget shows its controls alone.
  channel.setContent(nullptr);
  EXPECT_EQ(surfaceInterface()->childCount(), 1);
}

TEST(QtAccessibilityLifetime, InterfacesOutlivingTheirSurfaceAnswerNothing) {
  SmallTable content;
  auto surface = std::make_unique<QWidget>();
  // Held by pointer so that the test can end the channel while the widget lives on.
  auto channel = std::make_unique<QtAccessibility>(surface.get(), surface.get());
  channel->setContent(&content);
  QAccessibleInterface* s = QAccessible::queryAccessibleInterface(surface.get());
  // The widget has no controls of its own here, so the table is child 0 and not child 1 as in the
  // fixture.
  QAccessible::Id tableId = QAccessible::uniqueId(s->child(0));
  channel.reset();
  EXPECT_EQ(QAccessible::accessibleInterface(tableId), nullptr) << "the table went with it";
  // The widget's own interface can still be queried, but with the painted parts gone it has no
  // children.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(surface.get())->childCount(), 0);
}

struct MnemonicCase {
  const char* text;
  const char* name;
};

class Mnemonics : public testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, AreLeftOutOfNames) {
  EXPECT_EQ(WithoutMnemonic(QString::fromUtf8(GetParam().text)),
            QString::fromUtf8(GetParam().name));
}

// A single ampersand is dropped and a doubled one becomes one real ampersand, so "Salt && Pepper"
// keeps its sign; one at the very end marks no letter and is dropped too.
INSTANTIATE_TEST_SUITE_P(Cases, Mnemonics,
                         testing::Values(MnemonicCase{"&Weeks:", "Weeks:"},
                                         MnemonicCase{"Start &date", "Start date"},
                                         MnemonicCase{"Salt && Pepper", "Salt & Pepper"},
                                         MnemonicCase{"Done&", "Done"},
                                         MnemonicCase{"Plain", "Plain"}));

TEST(TemplateControlNames, AControlWithoutTextOfItsOwnTakesTheLabelRightBeforeIt) {
  QWidget face;
  // Carries the last label's text from one NameTemplateControl call to the next, so the calls have
  // to follow the order of the controls in the template.
  QString label;
  const ControlTemplate weeksLabel{ControlKind::TextRight, -1, "&Weeks:", 0, 0, 40, 8};
  const ControlTemplate weeks{ControlKind::Edit, 10, "5", 44, 0, 20, 12};
  const ControlTemplate ok{ControlKind::DefaultPushButton, 1, "&OK", 0, 20, 40, 14};
  const ControlTemplate list{ControlKind::ListBox, 11, "", 0, 40, 40, 40};
  QWidget text(&face);
  QLineEdit edit(&face);
  QPushButton button(&face);
  QWidget rows(&face);
  // The label names itself without its ampersand and leaves "Weeks:" in the shared string for the
  // edit field that follows.
  NameTemplateControl(&text, weeksLabel, label);
  NameTemplateControl(&edit, weeks, label);
  NameTemplateControl(&button, ok, label);
  // The list has no text of its own and comes after the button, so the label's text is no longer
  // on offer and its name stays empty.
  NameTemplateControl(&rows, list, label);
  EXPECT_EQ(text.accessibleName(), "Weeks:");
  EXPECT_EQ(edit.accessibleName(), "Weeks:") << "named by its label, not by the text it holds";
  EXPECT_EQ(button.accessibleName(), "OK");
  EXPECT_EQ(rows.accessibleName(), "") << "a label names the one control after it";
}

}  // namespace
}  // namespace dl::qt
