/*
 * Turns Qt input into WindowEvents calls and shows what the program draws in return. Drawing and
 * showing are separate: onPaint draws through canvas() into the client area's image, and a Qt
 * paint event only copies that image out. Keys, mouse and wheel reach the client area, while
 * scroll bars and menu report through callbacks set up in the window's constructor. These paths
 * ask for the event sink when the event comes and do nothing while there is none.
 */
#include "platform/qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_menu_bar.h"
#include "platform/qt/qt_scroll_bar.h"
#include "platform/qt/qt_text.h"

namespace dl::qt {

ClientArea::ClientArea(QtWindow& owner) : QWidget(&owner), owner_(owner) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Qt then skips clearing the background before paintEvent, which suits an image as large as the
  // widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), image_);
}

void ClientArea::resizeEvent(QResizeEvent*) {
  // The fresh image must be in place before onPaint runs, since canvas() draws into it. The old
  // picture is dropped, not scaled.
  image_ = DeviceImage(*this, size(), QColor(192, 192, 192));
  // A new size is a paint request: the program redraws everything for the new layout.
  if (WindowEvents* events = owner_.events()) events->onPaint();
  update();
}

bool ClientArea::event(QEvent* e) {
  // Tab and Backtab are keys for the grid, never a move of the focus.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  // Here QWidget would try Tab as a focus change before passing it on as a key, hence the detour
  // above.
  return QWidget::event(e);
}

void ClientArea::keyPressEvent(QKeyEvent* e) {
  WindowEvents* events = owner_.events();
  if (!events) return;
  // F10 opens the menu bar, as a lone Alt does (the menu bar itself handles that one).
  if (e->key() == Qt::Key_F10 && !(e->modifiers() & ~Qt::KeypadModifier)) {
    OpenMenuBarByKeyboard(owner_.menuBar());
    return;
  }
  bool alt = e->modifiers() & Qt::AltModifier;
  KeyStroke stroke = TranslateKey(*e);
  // A shortcut of the menu runs its command in place of the key and the character.
  if (!alt) {
    int id = owner_.acceleratorFor(stroke.key, stroke.character, e->modifiers() & Qt::ShiftModifier,
                                   e->modifiers() & Qt::ControlModifier);
    // Command ids start from nonzero values here: 0 means no shortcut matched, and the key goes on
    // to the program.
    if (id != 0) {
      events->onCommand(id);
      return;
    }
  }
  events->onKey(stroke.key, true, alt);
  // The sink is asked for again because onKey may have changed it. A negative character means the
  // key types nothing.
  if (stroke.character >= 0 && owner_.events()) owner_.events()->onCharacter(stroke.character);
}

void ClientArea::keyReleaseEvent(QKeyEvent* e) {
  // A held key thus gives repeated downs but a single up.
  if (e->isAutoRepeat()) return;
  if (WindowEvents* events = owner_.events()) {
    events->onKey(KeyOf(e->key()), false, e->modifiers() & Qt::AltModifier);
  }
}

void ClientArea::mousePressEvent(QMouseEvent* e) {
  WindowEvents* events = owner_.events();
  if (!events || e->button() != Qt::LeftButton) return;
  QPoint p = e->position().toPoint();
  events->onButtonDown({p.x(), p.y()}, ModifiersOf(e->modifiers(), e->buttons()));
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e) {
  WindowEvents* events = owner_.events();
  if (!events) return;
  QPoint p = e->position().toPoint();
  Modifiers m = ModifiersOf(e->modifiers(), e->buttons());
  if (e->button() == Qt::LeftButton) events->onButtonUp({p.x(), p.y()}, m);
  if (e->button() == Qt::RightButton) events->onRightButtonUp({p.x(), p.y()}, m);
}

// Qt sends this in place of the second press, so a double click arrives as down, up, double click,
// up.
void ClientArea::mouseDoubleClickEvent(QMouseEvent* e) {
  WindowEvents* events = owner_.events();
  if (!events || e->button() != Qt::LeftButton) return;
  QPoint p = e->position().toPoint();
  events->onDoubleClick({p.x(), p.y()}, ModifiersOf(e->modifiers(), e->buttons()));
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) {
  if (WindowEvents* events = owner_.events()) {
    QPoint p = e->position().toPoint();
    events->onMouseMove({p.x(), p.y()}, ModifiersOf(e->modifiers(), e->buttons()));
  }
}

void ClientArea::wheelEvent(QWheelEvent* e) {
  // The wheel moves the selector a name at a time, as a click on a scroll arrow would.
  WindowEvents* events = owner_.events();
  int delta = e->angleDelta().y();
  if (!events || delta == 0) return;
  // Only the sign of the delta counts: 120 gives one LineUp, and -15 gives one full LineDown.
  events->onScroll(ScrollBar::Vertical, delta > 0 ? ScrollCode::LineUp : ScrollCode::LineDown, 0);
  if (owner_.events()) owner_.events()->onScroll(ScrollBar::Vertical, ScrollCode::EndScroll, 0);
}

QtWindow::QtWindow(const MenuTemplate& menu) : accelerators_(menu.accelerators) {
  auto* central = new QWidget(this);
  auto* grid = new QGridLayout(central);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  client_ = new ClientArea(*this);
  accessibility_ = std::make_unique<QtAccessibility>(client_, client_);
  // The callback looks up the sink at each call, because none is set yet during construction.
  horizontal_ = new ProgramScrollBar(Qt::Horizontal, central, [this](ScrollCode c, int pos) {
    if (WindowEvents* e = events()) e->onScroll(ScrollBar::Horizontal, c, pos);
  });
  vertical_ = new ProgramScrollBar(Qt::Vertical, central, [this](ScrollCode c, int pos) {
    if (WindowEvents* e = events()) e->onScroll(ScrollBar::Vertical, c, pos);
  });
  // The client area was created as a child of the window itself; it moves under the central
  // widget, whose grid lays it out.
  client_->setParent(central);
  grid->addWidget(client_, 0, 0);
  grid->addWidget(vertical_, 0, 1);
  grid->addWidget(horizontal_, 1, 0);
  setCentralWidget(central);
  BuildMenuBar(menuBar(), menu, actions_, [this](int id) {
    if (WindowEvents* e = events()) e->onCommand(id);
  });
  setGeometry(80, 60, 480, 360);
  client_->setFocus();
}

QWidget* QtWindow::clientArea() {
  return client_;
}

Size QtWindow::clientSize() {
  return {client_->width(), client_->height()};
}

std::unique_ptr<Canvas> QtWindow::canvas() {
  return std::make_unique<WidgetImageCanvas>(client_->image(), client_);
}

ProgramScrollBar* QtWindow::bar(ScrollBar which) {
  return which == ScrollBar::Horizontal ? horizontal_ : vertical_;
}

void QtWindow::setScrollRange(ScrollBar which, int minimum, int maximum, bool) {
  bar(which)->setRange(minimum, maximum);
}

void QtWindow::setScrollPosition(ScrollBar which, int position, bool) {
  bar(which)->setValue(position);
}

void QtWindow::setMenuItemEnabled(int id, bool enabled) {
  auto it = actions_.find(id);
  // An id without a menu action is ignored.
  if (it != actions_.end()) it->second->setEnabled(enabled);
}

Point QtWindow::clientToScreen(Point client) {
  QPoint p = client_->mapToGlobal(QPoint(client.x, client.y));
  return {p.x(), p.y()};
}

void QtWindow::repaintAll() {
  // The program draws first, then repaint() copies the image out at once, where update() would
  // wait for the event loop.
  if (WindowEvents* e = events()) e->onPaint();
  client_->repaint();
}

void QtWindow::showMaximized() {
  // Without a window manager nothing would maximise the window, so take the screen first.
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  QMainWindow::showMaximized();
  activateWindow();
  client_->setFocus();
}

}  // namespace dl::qt
