#include "platform/qt/qt_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include "platform/qt/qt_text.h"

namespace dl::qt {

namespace {

void AddItems(QMenu* menu, const std::vector<MenuItem>& items, std::map<int, QAction*>& actions,
              const std::function<void(int)>& command) {
  for (const MenuItem& item : items) {
    if (item.isSeparator()) {
      menu->addSeparator();
    } else if (!item.children.empty()) {
      AddItems(menu->addMenu(FromCp1252(item.text)), item.children, actions, command);
    } else {
      QAction* action = menu->addAction(FromCp1252(item.text));
      int id = item.id;
      QObject::connect(action, &QAction::triggered, [command, id] { command(id); });
      actions[id] = action;
    }
  }
}

}  // namespace

namespace {

// While a menu bar holds the keyboard after F10, hands the focus back to where it was once the
// bar lets go of its highlighted item (a command ran, or Escape).
class MenuBarKeyboard : public QObject {
 public:
  MenuBarKeyboard(QMenuBar* bar, QWidget* back) : QObject(bar), bar_(bar), back_(back) {
    bar->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) {
      deleteLater();
    } else if (e->type() == QEvent::KeyPress) {
      QTimer::singleShot(0, this, [this] {
        if (bar_->activeAction() || !bar_->hasFocus()) return;
        if (back_) back_->setFocus(Qt::MenuBarFocusReason);
        deleteLater();
      });
    }
    return false;
  }

 private:
  QMenuBar* bar_;
  QPointer<QWidget> back_;
};

}  // namespace

void OpenMenuBarByKeyboard(QMenuBar* bar) {
  if (!bar || !bar->isVisible()) return;
  for (QAction* a : bar->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    if (!a->menu()) {
      // A command on the bar itself is only highlighted; the bar takes the keys meanwhile.
      new MenuBarKeyboard(bar, QApplication::focusWidget());
      bar->setFocus(Qt::MenuBarFocusReason);
    }
    bar->setActiveAction(a);
    return;
  }
}

namespace {

// Draws the title a bar highlights from the keyboard (after a lone Alt) as the title of an open
// menu is drawn; the platform style marks it only while its menu is down.
class MenuBarHighlightStyle : public QProxyStyle {
 public:
  explicit MenuBarHighlightStyle(QMenuBar* bar)
      : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
    setParent(bar);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // The bar holds the focus only from the keyboard, so a title under the pointer stays plain.
    if (element == CE_MenuBarItem && (option->state & State_Selected) && widget &&
        widget->hasFocus()) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem shown = *item;
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// Keeps a bar that holds the keyboard from swallowing keys: a shortcut (a chord with Ctrl)
// leaves the bar and reaches the window, and the Escape that closes a menu also hands the keys
// back, so one Escape always returns them.
class MenuBarKeys : public QObject {
 public:
  explicit MenuBarKeys(QMenuBar* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }

  void watch(QMenu* menu) { menu->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (watched == bar_) {
      bool chord = (k->modifiers() & Qt::ControlModifier) && !(k->modifiers() & Qt::AltModifier);
      if (!chord || !bar_->hasFocus() || OpenMenu()) return false;
      // Escape ends the bar's keyboard mode, which gives the focus back to where it was.
      LeaveBar();
      QWidget* target = QApplication::focusWidget();
      if (!target || target == bar_) return false;
      QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                     static_cast<ushort>(k->count()));
      QApplication::sendEvent(target, &copy);
      return true;
    }
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
      // The menu closes first and leaves its title highlighted; the bar then lets go.
      QPointer<QMenuBar> bar = bar_;
      QTimer::singleShot(0, this, [this, bar] {
        if (bar && bar->hasFocus() && !OpenMenu()) LeaveBar();
      });
    }
    return false;
  }

 private:
  bool OpenMenu() const {
    QAction* a = bar_->activeAction();
    return a && a->menu() && a->menu()->isVisible();
  }
  void LeaveBar() {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(bar_, &escape);
  }

  QMenuBar* bar_;
};

}  // namespace

void BuildMenuBar(QMenuBar* bar, const MenuTemplate& menu, std::map<int, QAction*>& actions,
                  const std::function<void(int)>& command) {
  bar->setStyle(new MenuBarHighlightStyle(bar));
  auto* keys = new MenuBarKeys(bar);
  for (const MenuItem& item : menu.items) {
    if (item.children.empty()) {
      QAction* action = bar->addAction(FromCp1252(item.text));
      int id = item.id;
      QObject::connect(action, &QAction::triggered, [command, id] { command(id); });
      actions[id] = action;
    } else {
      QMenu* popup = bar->addMenu(FromCp1252(item.text));
      keys->watch(popup);
      AddItems(popup, item.children, actions, command);
    }
  }
}

}  // namespace dl::qt
