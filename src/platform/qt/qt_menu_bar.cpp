#include "platform/qt/qt_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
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

void BuildMenuBar(QMenuBar* bar, const MenuTemplate& menu, std::map<int, QAction*>& actions,
                  const std::function<void(int)>& command) {
  for (const MenuItem& item : menu.items) {
    if (item.children.empty()) {
      QAction* action = bar->addAction(FromCp1252(item.text));
      int id = item.id;
      QObject::connect(action, &QAction::triggered, [command, id] { command(id); });
      actions[id] = action;
    } else {
      AddItems(bar->addMenu(FromCp1252(item.text)), item.children, actions, command);
    }
  }
}

}  // namespace dl::qt
