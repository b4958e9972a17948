#pragma once
// Dialogs built from templates: Qt widgets placed in dialog units, a face the program may paint,
// and every message handed back through DialogEvents.
#include <QDialog>
#include <QImage>
#include <map>
#include <memory>
#include <vector>

#include "platform/dialog_host.h"
#include "platform/help.h"
#include "platform/qt/qt_accessibility.h"

class QMenuBar;
class QButtonGroup;
class QLineEdit;
class QKeyEvent;

namespace dl::qt {

class QtDialog;

// Where F1 in a dialog without a Help button of its own goes: the help, and the page of the
// program's main help. Without a help F1 does nothing there.
struct DialogHelp {
  Help* help = nullptr;
  int mainPage = 0;
};

// The dialog's client area below its menu bar: holds the controls and the painted face.
class DialogFace : public QWidget {
 public:
  explicit DialogFace(QtDialog& owner);
  QImage& image() { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  QtDialog& owner_;
  QImage image_;
};

class QtDialog : public QDialog, public Dialog {
 public:
  QtDialog(const DialogTemplate& t, DialogEvents& events, QWidget* parent, DialogHelp help = {});

  void setCaption(std::string_view text) override;
  void setText(int id, std::string_view text) override;
  std::string text(int id) override;
  void setTextLimit(int id, int characters) override;
  void setChecked(int id, bool checked) override;
  bool isChecked(int id) override;
  void setEnabled(int id, bool enabled) override;
  void setFocus(int id) override;
  void setSelection(int id, int start, int end) override;
  void setScrollRange(int id, int minimum, int maximum) override;
  void setScrollPosition(int id, int position) override;
  void setMenuItemEnabled(int id, bool enabled) override;
  void setListItems(int id, const std::vector<std::string>& items) override;
  void setListSelection(int id, int index) override;
  int listSelection(int id) override;
  void setListRowGreyed(int id, int index, bool greyed) override;
  void setGeometry(const Rect& r) override;
  void setControlGeometry(int id, const Rect& clientRect) override;
  Size clientSize() override;
  Point clientToScreen(Point client) override;
  std::unique_ptr<Canvas> canvas() override;
  void repaintAll() override;
  bool isKeyDown(Key key) override;
  void end(int result) override;
  Accessibility* accessibility() override;

  // Runs the dialog modally: initialises it, shows it and returns the result given to end().
  int run();
  void initialise();
  DialogEvents* events() { return ending_ ? nullptr : &events_; }
  bool painted() const { return painted_; }
  DialogFace* face() { return face_; }
  QWidget* control(int id);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Tab and Shift+Tab move over the controls that take the focus, in template order.
  bool focusNextPrevChild(bool next) override;
  // The dialog's keyboard interface on each of its controls: mnemonics, and edits that take
  // only the characters a key makes.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // One control of the template and the widget built for it.
  struct Built {
    const ControlTemplate* control;
    QWidget* widget;
  };
  void build();
  void buildMenuBar();
  QWidget* makePushButton(const ControlTemplate& c);
  QWidget* makeRadioButton(const ControlTemplate& c, QButtonGroup*& group);
  QWidget* makeCheckBox(const ControlTemplate& c);
  QWidget* makeGroupBox(const ControlTemplate& c);
  QWidget* makeStaticText(const ControlTemplate& c);
  QWidget* makeEdit(const ControlTemplate& c);
  QWidget* makeScrollBar(const ControlTemplate& c);
  QWidget* makeIcon(const ControlTemplate& c);
  QWidget* makeFocusHolder(const ControlTemplate& c);
  QWidget* makeListBox(const ControlTemplate& c);
  void buildOwnScrollBar();
  void placeOnOwner();
  // Places the menu bar, the face and the dialog's own scroll bar inside the dialog.
  void layoutClient();
  int ownBarHeight() const;
  int defaultButtonId() const;
  void commandFor(int id);
  // The controls that take the focus now, in template order; a group of radio buttons is one
  // stop, its checked button.
  std::vector<QWidget*> tabStops() const;
  // The tab stop that stands for widget w (a radio button's group stop), or null.
  int stopIndexOf(const std::vector<QWidget*>& stops, const QWidget* w) const;
  // The first tab stop after the control at template position index, wrapping.
  QWidget* stopAfter(size_t index) const;
  // Finds the next control after the focus whose mnemonic is the letter and does what its
  // mnemonic does; false when no control has it.
  bool pressMnemonic(QChar letter, bool act);
  bool filterKeyPress(QWidget* w, QKeyEvent* e);
  bool filterShortcutOverride(QWidget* w, QKeyEvent* e);
  // F1: presses the template's Help button or menu item, or opens its help page without one.
  void pressHelp();
  // The editing keys of an edit, whatever the desktop's key scheme: Ctrl+Z, Ctrl+Y and
  // Ctrl+Shift+Z take back and make again its own typing, Shift+Del, Ctrl+Ins and Shift+Ins cut,
  // copy and paste; false for other keys.
  bool editKey(QLineEdit* edit, const QKeyEvent& e);
  const DialogTemplate& template_;
  DialogEvents& events_;
  DialogHelp help_;
  DialogFace* face_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* ownBar_ = nullptr;
  std::map<int, QWidget*> controls_;
  std::vector<Built> built_;
  std::map<int, QAction*> actions_;
  std::vector<QButtonGroup*> groups_;
  bool ending_ = false;
  bool endedEarly_ = false;
  int earlyResult_ = 0;
  bool painted_ = false;
  std::unique_ptr<QtAccessibility> accessibility_;
};

// A modeless dialog handed to the program: it owns its QtDialog and forwards every call to it.
// Base is Dialog, or FloatingDialog for one that is placed before it is shown.
template <class Base>
class OwnedDialog : public Base {
 public:
  explicit OwnedDialog(QtDialog* d) : d_(d) {}
  ~OwnedDialog() override { delete d_; }
  void setCaption(std::string_view t) override { d_->setCaption(t); }
  void setText(int id, std::string_view t) override { d_->setText(id, t); }
  std::string text(int id) override { return d_->text(id); }
  void setTextLimit(int id, int n) override { d_->setTextLimit(id, n); }
  void setChecked(int id, bool c) override { d_->setChecked(id, c); }
  bool isChecked(int id) override { return d_->isChecked(id); }
  void setEnabled(int id, bool e) override { d_->setEnabled(id, e); }
  void setFocus(int id) override { d_->setFocus(id); }
  void setSelection(int id, int s, int e) override { d_->setSelection(id, s, e); }
  void setScrollRange(int id, int a, int b) override { d_->setScrollRange(id, a, b); }
  void setScrollPosition(int id, int p) override { d_->setScrollPosition(id, p); }
  void setMenuItemEnabled(int id, bool e) override { d_->setMenuItemEnabled(id, e); }
  void setListItems(int id, const std::vector<std::string>& items) override {
    d_->setListItems(id, items);
  }
  void setListSelection(int id, int index) override { d_->setListSelection(id, index); }
  int listSelection(int id) override { return d_->listSelection(id); }
  void setListRowGreyed(int id, int index, bool greyed) override {
    d_->setListRowGreyed(id, index, greyed);
  }
  void setGeometry(const Rect& r) override { d_->setGeometry(r); }
  void setControlGeometry(int id, const Rect& r) override { d_->setControlGeometry(id, r); }
  Size clientSize() override { return d_->clientSize(); }
  Point clientToScreen(Point p) override { return d_->clientToScreen(p); }
  std::unique_ptr<Canvas> canvas() override { return d_->canvas(); }
  void repaintAll() override { d_->repaintAll(); }
  bool isKeyDown(Key k) override { return d_->isKeyDown(k); }
  Accessibility* accessibility() override { return d_->accessibility(); }
  // A modeless dialog is never run, so ending it only hides it.
  void end(int) override { d_->hide(); }

 protected:
  QtDialog* d_;
};

class QtDialogHost : public DialogHost {
 public:
  // help is where F1 goes in a dialog that has no Help button of its own.
  explicit QtDialogHost(QWidget* mainWindow, DialogHelp help = {})
      : mainWindow_(mainWindow), help_(help) {}
  int runModal(const DialogTemplate& dialog, DialogEvents& events) override;
  std::unique_ptr<Dialog> openModeless(const DialogTemplate& dialog, DialogEvents& events) override;
  void processPendingMessages() override;
  std::unique_ptr<FloatingDialog> openModelessHidden(const DialogTemplate& dialog,
                                                     DialogEvents& events) override;

 private:
  QWidget* owner() const;
  QWidget* mainWindow_;
  DialogHelp help_;
};

// Pixels of dialog units with the base units of the dialog font (6 across, 13 down).
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
// The font of dialogs: a sans whose cell is 13 pixels high.
QFont DialogFont();

}  // namespace dl::qt
