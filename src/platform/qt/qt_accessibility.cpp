/*
 * Presents content that a widget paints itself to assistive technologies as a tree of Qt
 * interfaces. Below the surface come its real widgets, then one table or list, then the painted
 * elements; cells and headers hang below the table. Qt's request for a surface reaches
 * SurfaceFactory, which finds the owning QtAccessibility in a shared map, and that owner makes the
 * parts on demand and remembers them by their Qt ids. Parts read the current content at each call,
 * while changes go the other way as events. A change of the table's shape must go through
 * contentReset, which drops the old cells and headers.
 */
#include "platform/qt/qt_accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_text.h"

namespace dl::qt {

namespace {

// The map links a widget to its QtAccessibility because Qt hands the factory nothing but the
// object. The constructor adds an entry and the destructor takes it out. As a local static it
// exists by the first call, whoever makes it.
std::unordered_map<QObject*, QtAccessibility*>& Surfaces() {
  static std::unordered_map<QObject*, QtAccessibility*> surfaces;
  return surfaces;
}

// The length goes along with the bytes, so a zero byte within the text does not end it early.
QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Turns a rectangle in surface coordinates into screen coordinates, as Qt expects of rect(). One
// without width or height becomes a null QRect, which contains no point and which CellPart::state
// reports as offscreen.
QRect OnScreen(const QWidget* surface, const Rect& r) {
  if (r.width() <= 0 || r.height() <= 0) return {};
  return {surface->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width(), r.height())};
}

// What every part of the painted content shares: the surface it belongs to, which may go away
// before the interface does.
class Part : public QAccessibleInterface {
 public:
  explicit Part(QtAccessibility& owner) : owner_(&owner) {}
  // Painted parts have no QObject behind them. Qt therefore knows them only by the id given at
  // registration, and they have to be deleted through that id.
  QObject* object() const override { return nullptr; }
  // The handle belongs to the top-level window around the surface and is null until that window
  // has a native one.
  QWindow* window() const override {
    return owner_ ? owner_->surface()->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  // Null both when the owner is gone and when it has no content. A result other than null thus
  // also proves that owner_ is alive, and the parts rely on this when they use owner_ after
  // testing the content alone.
  const AccessibleContent* content() const { return owner_ ? owner_->content() : nullptr; }
  // A QPointer turns null by itself when the QtAccessibility is destroyed, so a part still held
  // elsewhere answers with empty results.
  QPointer<QtAccessibility> owner_;
};

class CellPart;
class HeaderPart;

// The table or list of the painted cells. Its children are the cells row by row, then the
// column headers, then the row headers.
class TablePart : public Part, public QAccessibleTableInterface {
 public:
  using Part::Part;
  bool isValid() const override { return content() && content()->kind() != AccessibleKind::None; }
  // Qt is asked for the surface's interface each time, since it owns that interface and may
  // replace it.
  QAccessibleInterface* parent() const override {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_->surface()) : nullptr;
  }
  int childCount() const override {
    const AccessibleContent* c = content();
    if (!c) return 0;
    return c->rowCount() * c->columnCount() + c->columnCount() + c->rowCount();
  }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  // Takes a point on the screen and tries the cells row by row, so the first match wins where
  // rectangles overlap. Headers are not tried.
  QAccessibleInterface* childAt(int x, int y) const override {
    const AccessibleContent* c = content();
    if (!c) return nullptr;
    for (int r = 0; r < c->rowCount(); ++r) {
      for (int col = 0; col < c->columnCount(); ++col) {
        if (OnScreen(owner_->surface(), c->cellRect(r, col)).contains(x, y)) {
          return owner_->cell(r, col);
        }
      }
    }
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && content() ? Utf8(content()->tableName()) : QString();
  }
  QRect rect() const override {
    if (!owner_) return {};
    QWidget* s = owner_->surface();
    return {s->mapToGlobal(QPoint(0, 0)), s->size()};
  }
  QAccessible::Role role() const override {
    return content() && content()->kind() == AccessibleKind::List ? QAccessible::List
                                                                  : QAccessible::Table;
  }
  // The table itself claims the focus only while there is no current cell. Otherwise
  // CellPart::state claims it for that cell, so the two do not both report it.
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.readOnly = true;
    s.focused = content() && owner_->holdsFocus() && !content()->current().valid();
    return s;
  }
  // The table interface is a second base class with an address of its own within the object. The
  // cast must come before the conversion to void*, or Qt would use the wrong address.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                            : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const AccessibleContent* c = content();
    if (!c || row < 0 || column < 0 || row >= c->rowCount() || column >= c->columnCount()) {
      return nullptr;
    }
    return owner_->cell(row, column);
  }
  // Both ends of a block belong to it: rows 1 to 2 and columns 0 to 3 give 2 * 4 = 8 cells.
  int selectedCellCount() const override {
    AccessibleBlock b = selection();
    return b.empty() ? 0 : (b.lastRow - b.firstRow + 1) * (b.lastColumn - b.firstColumn + 1);
  }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    AccessibleBlock b = selection();
    // The test for an empty block stands in the loop condition, so such a block yields an empty
    // list. Asking for a selected cell also creates and registers its interface if there is none
    // yet.
    for (int r = b.firstRow; !b.empty() && r <= b.lastRow; ++r) {
      for (int c = b.firstColumn; c <= b.lastColumn; ++c) cells.append(owner_->cell(r, c));
    }
    return cells;
  }
  QString columnDescription(int column) const override {
    return content() ? Utf8(content()->columnHeader(column)) : QString();
  }
  QString rowDescription(int row) const override {
    return content() ? Utf8(content()->rowHeader(row)) : QString();
  }
  int selectedColumnCount() const override { return int(selectedColumns().size()); }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  int columnCount() const override { return content() ? content()->columnCount() : 0; }
  int rowCount() const override { return content() ? content()->rowCount() : 0; }
  // A column is selected when the block runs over all its rows, a row when over all its
  // columns.
  QList<int> selectedColumns() const override {
    QList<int> columns;
    AccessibleBlock b = selection();
    // In a table of 5 rows, a block over rows 0 to 4 and columns 1 to 2 gives columns 1 and 2.
    // Over rows 0 to 3 it gives none, as the last row is left out.
    if (b.empty() || b.firstRow != 0 || b.lastRow != rowCount() - 1) return columns;
    for (int c = b.firstColumn; c <= b.lastColumn; ++c) columns.append(c);
    return columns;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    AccessibleBlock b = selection();
    if (b.empty() || b.firstColumn != 0 || b.lastColumn != columnCount() - 1) return rows;
    for (int r = b.firstRow; r <= b.lastRow; ++r) rows.append(r);
    return rows;
  }
  bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
  bool isRowSelected(int row) const override { return selectedRows().contains(row); }
  // The selection follows the program's own keys and clicks alone.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  AccessibleBlock selection() const {
    return content() ? content()->selection() : AccessibleBlock{};
  }
};

// One class serves both kinds of header: column_ tells which, and index_ counts columns or rows
// accordingly. The table is the parent of both.
class HeaderPart : public Part {
 public:
  HeaderPart(QtAccessibility& owner, bool column, int index)
      : Part(owner), column_(column), index_(index) {}
  // The index is measured against the present content, so a header still held after the table
  // shrank reports itself invalid.
  bool isValid() const override {
    const AccessibleContent* c = content();
    return c && index_ < (column_ ? c->columnCount() : c->rowCount());
  }
  QAccessibleInterface* parent() const override { return owner_ ? owner_->table() : nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !content()) return {};
    return Utf8(column_ ? content()->columnHeader(index_) : content()->rowHeader(index_));
  }
  // A header gives its name but no place on the screen.
  QRect rect() const override { return {}; }
  // A row that the content marks as a heading gets the heading role, so that it can be told from a
  // row header that merely names its row.
  QAccessible::Role role() const override {
    if (column_) return QAccessible::ColumnHeader;
    return content() && content()->rowIsHeading(index_) ? QAccessible::Heading
                                                        : QAccessible::RowHeader;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }
  bool column() const { return column_; }
  int index() const { return index_; }

 private:
  bool column_;
  int index_;
};

// Keeps nothing but its row and column and asks the content for text, place and selection at each
// call. A changed text therefore needs no new object, only the event that cellChanged sends.
class CellPart : public Part, public QAccessibleTableCellInterface {
 public:
  CellPart(QtAccessibility& owner, int row, int column) : Part(owner), row_(row), column_(column) {}
  bool isValid() const override {
    const AccessibleContent* c = content();
    return c && row_ < c->rowCount() && column_ < c->columnCount();
  }
  QAccessibleInterface* parent() const override { return owner_ ? owner_->table() : nullptr; }
  // The painted text serves as both name and value, so a client that asks for either one gets it.
  QString text(QAccessible::Text t) const override {
    if ((t != QAccessible::Name && t != QAccessible::Value) || !content()) return {};
    return Utf8(content()->cellText(row_, column_));
  }
  QRect rect() const override {
    return content() ? OnScreen(owner_->surface(), content()->cellRect(row_, column_)) : QRect();
  }
  QAccessible::Role role() const override {
    return content() && content()->kind() == AccessibleKind::List ? QAccessible::ListItem
                                                                  : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessibleContent* c = content();
    if (!c) return s;
    s.focusable = true;
    s.selectable = true;
    s.readOnly = true;
    s.selected = isSelected();
    // Being the current cell is not enough: the widget that takes the keys must have the keyboard
    // too.
    s.focused = c->current() == AccessibleCell{row_, column_} && owner_->holdsFocus();
    s.offscreen = rect().isEmpty();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                : nullptr;
  }

  bool isSelected() const override {
    return content() && content()->selection().contains(row_, column_);
  }
  // A column whose header text is empty reports no header cell, rather than one without a name.
  // Rows are treated alike below.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (!content() || content()->columnHeader(column_).empty()) return {};
    return {owner_->columnHeader(column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    if (!content() || content()->rowHeader(row_).empty()) return {};
    return {owner_->rowHeader(row_)};
  }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return owner_ ? owner_->table() : nullptr; }

 private:
  int row_;
  int column_;
};

// Undoes the numbering of indexOfChild. With 3 rows and 4 columns, index 5 is the cell in row 1,
// column 1; index 13 leaves 13 - 12 = 1, column header 1; index 17 leaves 17 - 12 - 4 = 1, row
// header 1. Without columns the first comparison fails, so the division by zero is never reached.
QAccessibleInterface* TablePart::child(int index) const {
  const AccessibleContent* c = content();
  if (!c || index < 0) return nullptr;
  const int rows = c->rowCount(), columns = c->columnCount();
  if (index < rows * columns) return owner_->cell(index / columns, index % columns);
  index -= rows * columns;
  if (index < columns) return owner_->columnHeader(index);
  index -= columns;
  if (index < rows) return owner_->rowHeader(index);
  return nullptr;
}

// Works the index out from the part's own position instead of searching. In a table of 3 rows and
// 4 columns, row header 1 gets 12 + 4 + 1 = 17, the index that child turns back into it. An
// interface of another kind, or null, gives -1.
int TablePart::indexOfChild(const QAccessibleInterface* child) const {
  const AccessibleContent* c = content();
  if (!c) return -1;
  const int rows = c->rowCount(), columns = c->columnCount();
  if (auto* cell = dynamic_cast<const CellPart*>(child)) {
    return cell->rowIndex() * columns + cell->columnIndex();
  }
  if (auto* header = dynamic_cast<const HeaderPart*>(child)) {
    return rows * columns + (header->column() ? header->index() : columns + header->index());
  }
  return -1;
}

// A status box or a button painted beside the table.
class ElementPart : public Part {
 public:
  ElementPart(QtAccessibility& owner, int index) : Part(owner), index_(index) {}
  // The number of elements can fall while a part is still held, so the methods below test this
  // before they ask the content for the element.
  bool isValid() const override { return content() && index_ < content()->elementCount(); }
  QAccessibleInterface* parent() const override {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_->surface()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    AccessibleElement e = content()->element(index_);
    if (t == QAccessible::Name) return Utf8(e.name);
    if (t == QAccessible::Value) return Utf8(e.value);
    return {};
  }
  QRect rect() const override {
    return isValid() ? OnScreen(owner_->surface(), content()->element(index_).rect) : QRect();
  }
  QAccessible::Role role() const override {
    return isValid() && content()->element(index_).role == AccessibleRole::Button
               ? QAccessible::Button
               : QAccessible::StaticText;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    // A hidden element remains a child and is only marked invisible, so the indices of the
    // elements after it do not shift when it is hidden or shown.
    s.invisible = !isValid() || !content()->element(index_).shown;
    return s;
  }

 private:
  int index_;
};

// The surface's own interface: its widgets as Qt builds them, then the painted parts.
class SurfaceInterface : public QAccessibleWidget {
 public:
  // Once the owner is gone, owner_ is null and the methods below fall back to what
  // QAxccessibleWidget gives for the plain widget.
  SurfaceInterface(QWidget* w, QtAccessibility* owner)
      : QAccessibleWidget(w, QAccessible::Client), owner_(owner) {}
  int childCount() const override {
    return QAccessibleWidget::childCount() + (owner_ ? owner_->partCount() : 0);
  }
  // With 2 child widgets and a table, index 2 is part 0, the table, and index 3 is the first
  // painted element.
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    if (index < own) return QAccessibleWidget::child(index);
    return owner_ ? owner_->part(index - own) : nullptr;
  }
  // Painted parts are looked up first, because the base class knows only the widgets.
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (owner_) {
      int part = owner_->indexOfPart(child);
      if (part >= 0) return QAccessibleWidget::childCount() + part;
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  // The focus lies on a widget, but the current painted cell is reported in its place, in
  // agreement with the state that cell gives.
  QAccessibleInterface* focusChild() const override {
    if (owner_ && owner_->content() && owner_->holdsFocus()) {
      AccessibleCell at = owner_->content()->current();
      if (at.valid()) return owner_->cell(at.row, at.column);
    }
    return QAccessibleWidget::focusChild();
  }

 private:
  QPointer<QtAccessibility> owner_;
};

// Qt calls this for objects of many kinds. Null means that the object is not a surface and leaves
// it to Qt's other ways of making an interface; a returned interface belongs to Qt.
QAccessibleInterface* SurfaceFactory(const QString&, QObject* object) {
  QtAccessibility* owner = QtAccessibility::of(object);
  if (!owner || !object->isWidgetType()) return nullptr;
  return new SurfaceInterface(static_cast<QWidget*>(object), owner);
}

// A cell's key in the cache, apart from the table's width, so that a key never names another
// cell whatever the shape.
constexpr int kColumnBits = 12;
// Row 3 and column 5 give 3 * 4096 + 5 = 12293, which MakeCell takes apart again. Columns have to
// stay below 4096, or they would run into the bits of the row, and with a 32-bit int rows have to
// stay below 524288.
int CellKey(int row, int column) {
  return row << kColumnBits | column;
}

// This and the three functions below share one signature, so that cached can take any of them as
// its make argument.
QAccessibleInterface* MakeCell(QtAccessibility& owner, int key) {
  return new CellPart(owner, key >> kColumnBits, key & ((1 << kColumnBits) - 1));
}
QAccessibleInterface* MakeRowHeader(QtAccessibility& owner, int row) {
  return new HeaderPart(owner, false, row);
}
QAccessibleInterface* MakeColumnHeader(QtAccessibility& owner, int column) {
  return new HeaderPart(owner, true, column);
}
QAccessibleInterface* MakeElement(QtAccessibility& owner, int index) {
  return new ElementPart(owner, index);
}

}  // namespace

QtAccessibility::QtAccessibility(QWidget* surface, QWidget* focusHolder)
    : surface_(surface), focusHolder_(focusHolder) {
  // The initialiser of the static runs once, so the factory is installed with the first surface
  // and serves the later ones too.
  static const bool installed = [] {
    QAccessible::installFactory(SurfaceFactory);
    return true;
  }();
  (void)installed;
  // The entry has to be in place before the query below, which may itself call SurfaceFactory;
  // without it the factory would not recognise the surface.
  Surfaces()[surface] = this;
  // An interface Qt made for the surface before it was ours would hide the painted parts.
  if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(surface)) {
    // With the older interface deleted, the next query goes to the factory again and gets a
    // SurfaceInterface.
    if (!dynamic_cast<SurfaceInterface*>(before)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    }
  }
  if (focusHolder) focusHolder->installEventFilter(this);
}

// Qt removes an interface by itself when its QObject dies, but the parts have none, so each is
// deleted here by its id. dropParts covers only cells and headers, which leaves the elements and
// the table.
QtAccessibility::~QtAccessibility() {
  Surfaces().erase(surface_);
  dropParts();
  for (auto& [index, id] : elements_) QAccessible::deleteAccessibleInterface(id);
  if (table_) QAccessible::deleteAccessibleInterface(table_);
}

QtAccessibility* QtAccessibility::of(QObject* widget) {
  auto it = Surfaces().find(widget);
  return it == Surfaces().end() ? nullptr : it->second;
}

// A deliver_ function counts as a listener, so events are made for it even when no assistive
// technology is active.
bool QtAccessibility::listening() const {
  return deliver_ || QAccessible::isActive();
}

// The widget that takes the keyboard is given apart from the surface; without one the content
// never counts as focused.
bool QtAccessibility::holdsFocus() const {
  return focusHolder_ && focusHolder_->hasFocus();
}

// Only the pointer is kept, so the content must stay alive until another one or null is set. Null
// drops the cells and headers and sends no event.
void QtAccessibility::setContent(const AccessibleContent* content) {
  content_ = content;
  contentReset();
}

// Finds the part remembered under key or makes a new one. Qt may have deleted an interface since
// it was registered; its id then leads to null, and a fresh part takes over the entry. Registering
// hands the new part to Qt, which is why only ids are stored here.
QAccessibleInterface* QtAccessibility::cached(std::unordered_map<int, QAccessible::Id>& cache,
                                              int key,
                                              QAccessibleInterface* (*make)(QtAccessibility&,
                                                                            int)) {
  auto it = cache.find(key);
  if (it != cache.end()) {
    if (QAccessibleInterface* iface = QAccessible::accessibleInterface(it->second)) return iface;
  }
  QAccessible::Id id = QAccessible::registerAccessibleInterface(make(*this, key));
  cache[key] = id;
  return QAccessible::accessibleInterface(id);
}

// The same table interface outlives changes of content, since it holds no shape of its own. It is
// made anew only when Qt no longer knows its id.
QAccessibleInterface* QtAccessibility::table() {
  if (!content_ || content_->kind() == AccessibleKind::None) return nullptr;
  if (table_) {
    if (QAccessibleInterface* iface = QAccessible::accessibleInterface(table_)) return iface;
  }
  table_ = QAccessible::registerAccessibleInterface(new TablePart(*this));
  return QAccessible::accessibleInterface(table_);
}

QAccessibleInterface* QtAccessibility::cell(int row, int column) {
  // The bounds are tested before the key is built, because a negative column would spoil the row
  // bits.
  if (!content_ || row < 0 || column < 0 || row >= content_->rowCount() ||
      column >= content_->columnCount()) {
    return nullptr;
  }
  return cached(cells_, CellKey(row, column), MakeCell);
}

QAccessibleInterface* QtAccessibility::rowHeader(int row) {
  if (!content_ || row < 0 || row >= content_->rowCount()) return nullptr;
  return cached(rowHeaders_, row, MakeRowHeader);
}

QAccessibleInterface* QtAccessibility::columnHeader(int column) {
  if (!content_ || column < 0 || column >= content_->columnCount()) return nullptr;
  return cached(columnHeaders_, column, MakeColumnHeader);
}

QAccessibleInterface* QtAccessibility::element(int index) {
  if (!content_ || index < 0 || index >= content_->elementCount()) return nullptr;
  return cached(elements_, index, MakeElement);
}

// A table and 3 elements make 4 parts; with kind None the same elements make 3, and the first of
// them is part 0.
int QtAccessibility::partCount() const {
  if (!content_) return 0;
  return (content_->kind() != AccessibleKind::None ? 1 : 0) + content_->elementCount();
}

QAccessibleInterface* QtAccessibility::part(int index) {
  if (!content_ || index < 0) return nullptr;
  if (content_->kind() != AccessibleKind::None) {
    if (index == 0) return table();
    --index;
  }
  return element(index);
}

// Compares only with parts already made and creates none, since an interface that a caller holds
// must have been made before. Element 2 beside a table gets 1 + 2 = 3.
int QtAccessibility::indexOfPart(const QAccessibleInterface* part) const {
  if (!content_ || !part) return -1;
  const int tableParts = content_->kind() != AccessibleKind::None ? 1 : 0;
  if (tableParts && table_ && QAccessible::accessibleInterface(table_) == part) return 0;
  for (const auto& [index, id] : elements_) {
    if (QAccessible::accessibleInterface(id) == part) return tableParts + index;
  }
  return -1;
}

// The table and the elements stay registered: the table reads its shape at each call, and an
// element's index does not depend on rows or columns.
void QtAccessibility::dropParts() {
  // A cell or header of the old shape would answer for a cell that is no longer there.
  for (auto* cache : {&cells_, &rowHeaders_, &columnHeaders_}) {
    for (auto& [key, id] : *cache) QAccessible::deleteAccessibleInterface(id);
    cache->clear();
  }
}

// Accepts null, so callers can pass on the result of table or cell unchecked. A deliver_ function
// receives the event instead of Qt, not in addition.
void QtAccessibility::tell(QAccessibleInterface* iface, QAccessible::Event event) {
  if (!iface) return;
  QAccessibleEvent e(iface, event);
  if (deliver_) {
    deliver_(&e);
  } else {
    QAccessible::updateAccessibility(&e);
  }
}

void QtAccessibility::contentReset() {
  // This comes before the test for listeners, as parts made earlier must go even if nobody listens
  // now.
  dropParts();
  if (!listening() || !content_) return;
  if (QAccessibleInterface* t = table()) {
    // The reset is an event class of its own that carries the kind of change, so it cannot go
    // through tell, which builds a plain event.
    QAccessibleTableModelChangeEvent e(t, QAccessibleTableModelChangeEvent::ModelReset);
    if (deliver_) {
      deliver_(&e);
    } else {
      QAccessible::updateAccessibility(&e);
    }
  }
}

void QtAccessibility::cellChanged(AccessibleCell at) {
  // Only a cell an assistive technology has asked for can be out of date with it.
  if (!listening() || !content_) return;
  // Looks in the cache directly, since cell would create the missing interface and so defeat the
  // test.
  auto it = cells_.find(CellKey(at.row, at.column));
  if (it == cells_.end()) return;
  tell(QAccessible::accessibleInterface(it->second), QAccessible::NameChanged);
}

// Says nothing while the keyboard is elsewhere, because a focus event would draw a reader away
// from the widget in use. Without a current cell the table is named, matching TablePart::state.
void QtAccessibility::currentChanged() {
  if (!listening() || !content_ || !holdsFocus()) return;
  AccessibleCell at = content_->current();
  tell(at.valid() ? cell(at.row, at.column) : table(), QAccessible::Focus);
}

void QtAccessibility::selectionChanged() {
  if (!listening() || !content_) return;
  // One event on the table stands for the whole change, however many cells the block covers.
  tell(table(), QAccessible::SelectionWithin);
}

void QtAccessibility::elementChanged(int index) {
  if (!listening() || !content_) return;
  // Tested before element is called, which would otherwise create the part.
  if (elements_.count(index) == 0) return;
  tell(element(index), QAccessible::NameChanged);
}

bool QtAccessibility::eventFilter(QObject* watched, QEvent* e) {
  // Qt tells of the widget that gained the keyboard after it has handled the focus event; the
  // painted cell under the selector is told once that is done, so that it is what is read.
  if (watched == focusHolder_ && e->type() == QEvent::FocusIn && listening()) {
    // The queued call is dropped if this object is destroyed first, and currentChanged checks the
    // focus again, so a focus that has already moved on is not announced.
    QMetaObject::invokeMethod(
        this, [this] { currentChanged(); }, Qt::QueuedConnection);
  }
  // The base class returns false, so the watched widget still receives the event.
  return QObject::eventFilter(watched, e);
}

// Drops the marks for shortcut letters: "&File" becomes "File" and "Save && E&xit" becomes "Save &
// Exit", as the character after a mark is copied whatever it is. A single mark at the end
// vanishes.
QString WithoutMnemonic(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 >= text.size()) break;
      ++i;
    }
    out += text[i];
  }
  return out;
}

// Must be called for the controls in their template order with the same label variable, which
// carries a text over to the control after it. A text "&Name:" followed by an edit field names
// that field "Name:".
void NameTemplateControl(QWidget* widget, const ControlTemplate& control, QString& label) {
  const QString own = WithoutMnemonic(FromCp1252(control.text));
  switch (control.kind) {
    case ControlKind::TextLeft:
    case ControlKind::TextCentre:
    case ControlKind::TextRight:
      widget->setAccessibleName(own);
      // A blank text leaves an earlier label waiting for its field.
      if (!own.trimmed().isEmpty()) label = own.trimmed();
      break;
    case ControlKind::Edit:
    case ControlKind::ListBox:
    case ControlKind::HorizontalScrollBar:
    case ControlKind::VerticalScrollBar:
      if (!label.isEmpty()) widget->setAccessibleName(label);
      // A label names one field only, so a second field right after it does not take the same
      // name.
      label.clear();
      break;
    default:
      if (!own.isEmpty()) widget->setAccessibleName(own);
      // A control with its own caption ends the wait as well, so that an older label does not
      // reach a field further on.
      label.clear();
      break;
  }
}

}  // namespace dl::qt
