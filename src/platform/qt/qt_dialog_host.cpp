#include "platform/qt/qt_dialog_host.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_menu_bar.h"
#include "platform/qt/qt_scroll_bar.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_top_level.h"

namespace dl::qt {

namespace {

const QColor kFaceColour(192, 192, 192);

// The property of an edit that holds the program's limit on typed characters.
constexpr const char* kTypingLimit = "typingLimit";
// The property of an edit that turns typed letters into capitals.
constexpr const char* kUpperCase = "upperCase";

// A limit bounds what is typed, never a text the program sets: Qt's own maximum length would cut
// a longer text, so it is kept at the limit or at the length the edit must hold, if longer.
// Setting the maximum sets the text again, which forgets the edit's undo history, so it is set
// only when it changes.
void AllowLength(QLineEdit* e, int length) {
  QVariant limit = e->property(kTypingLimit);
  if (!limit.isValid()) return;
  int allowed = std::max(limit.toInt(), length);
  if (e->maxLength() != allowed) e->setMaxLength(allowed);
}

// Paints into a dialog's face at its device pixel ratio; on screen once released. It starts in
// the dialog's own font, as the dialog's controls do.
class FaceCanvas : private DevicePixels, public QtCanvas {
 public:
  FaceCanvas(QImage& image, QWidget* widget)
      : DevicePixels(image), QtCanvas(painter, scale), widget_(widget) {
    painter.setFont(DialogFont());
  }
  ~FaceCanvas() override {
    painter.end();
    widget_->repaint();
  }

 private:
  QWidget* widget_;
};

// An invisible control that takes every key for the dialog that owns it.
class FocusHolder : public QWidget {
 public:
  FocusHolder(QtDialog& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
    return QWidget::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    DialogEvents* events = owner_.events();
    // Keys pressed with Alt belong to the menu bar, never to the dialog's own key handling.
    if (!events || e->modifiers() & Qt::AltModifier) return;
    KeyStroke stroke = TranslateKey(*e);
    events->onKey(owner_, stroke.key, true);
    if (stroke.character >= 0 && owner_.events()) {
      owner_.events()->onCharacter(owner_, stroke.character);
    }
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (e->isAutoRepeat()) return;
    if (DialogEvents* events = owner_.events()) events->onKey(owner_, KeyOf(e->key()), false);
  }
  bool focusNextPrevChild(bool) override { return false; }

 private:
  QtDialog& owner_;
};

// A static text: the template's text with its mnemonic letter underlined ("&&" shows one '&'),
// wrapped at word breaks inside its rectangle.
class StaticText : public QWidget {
 public:
  StaticText(const QString& text, Qt::Alignment alignment, QWidget* parent)
      : QWidget(parent), text_(text), alignment_(alignment) {}
  const QString& text() const { return text_; }
  void setText(const QString& text) {
    text_ = text;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(rect(), int(alignment_) | Qt::TextWordWrap | Qt::TextShowMnemonic, text_);
  }

 private:
  QString text_;
  Qt::Alignment alignment_;
};

// The mnemonic letter of a control's text, the character after a single '&', in lower case;
// null when the text has none.
QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// The letter or digit of a key pressed with Alt, in lower case; null for other keys.
QChar AltLetterOf(const QKeyEvent& e) {
  int key = e.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(char16_t(u'a' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return QChar(char16_t(u'0' + (key - Qt::Key_0)));
  QString text = e.text();
  if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) return text[0].toLower();
  return {};
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

bool TakesFocus(const ControlTemplate& c) {
  switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::Edit:
    case ControlKind::FocusHolder:
    case ControlKind::ListBox:
      return true;
    case ControlKind::HorizontalScrollBar:
    case ControlKind::VerticalScrollBar:
      return c.tabStop;
    default:
      return false;
  }
}

// A button shows its mnemonic, but the dialog presses it: Qt's own shortcut for the letter
// would act on Alt+letter only, never on the bare letter, and would not know template order.
void SetButtonText(QAbstractButton* b, const QString& text) {
  b->setText(text);
  b->setShortcut(QKeySequence());
}

// The screen's font, for the in-place editor that sits over the grid's boxes.
QFont ScreenFont() {
  QFont f("Liberation Sans");
  int size = 11;
  for (int px = 5; px <= 16; ++px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).height() > 11) break;
    size = px;
  }
  f.setPixelSize(size);
  return f;
}

QRect PixelRect(const ControlTemplate& c) {
  return QRect(DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.width),
               DialogUnitsToPixelsY(c.height));
}

}  // namespace
int DialogUnitsToPixelsX(int units) {
  return units * 6 / 4;
}
int DialogUnitsToPixelsY(int units) {
  return units * 13 / 8;
}

QFont DialogFont() {
  static const QFont font = [] {
    QFont f("Liberation Sans");
    int size = 13;
    for (int px = 6; px <= 20; ++px) {
      f.setPixelSize(px);
      if (QFontMetrics(f).height() > 13) break;
      size = px;
    }
    f.setPixelSize(size);
    return f;
  }();
  return font;
}

DialogFace::DialogFace(QtDialog& owner) : QWidget(&owner), owner_(owner) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DialogFace::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(QPoint(0, 0), image_);
}

void DialogFace::resizeEvent(QResizeEvent*) {
  image_ = DeviceImage(*this, size(), kFaceColour);
  if (owner_.painted()) owner_.repaintAll();
}

void DialogFace::mousePressEvent(QMouseEvent* e) {
  DialogEvents* events = owner_.events();
  if (!events || e->button() != Qt::LeftButton) return;
  QPoint p = e->position().toPoint();
  events->onButtonDown(owner_, {p.x(), p.y()}, ModifiersOf(e->modifiers(), e->buttons()));
}

void DialogFace::mouseReleaseEvent(QMouseEvent* e) {
  DialogEvents* events = owner_.events();
  if (!events || e->button() != Qt::LeftButton) return;
  QPoint p = e->position().toPoint();
  events->onButtonUp(owner_, {p.x(), p.y()}, ModifiersOf(e->modifiers(), e->buttons()));
}

void DialogFace::mouseDoubleClickEvent(QMouseEvent* e) {
  DialogEvents* events = owner_.events();
  if (!events || e->button() != Qt::LeftButton) return;
  QPoint p = e->position().toPoint();
  events->onDoubleClick(owner_, {p.x(), p.y()}, ModifiersOf(e->modifiers(), e->buttons()));
}

QtDialog::QtDialog(const DialogTemplate& t, DialogEvents& events, QWidget* parent, DialogHelp help)
    : QDialog(parent), template_(t), events_(events), help_(help) {
  face_ = new DialogFace(*this);
  build();
}

void QtDialog::build() {
  const DialogTemplate& t = template_;
  setFont(DialogFont());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kFaceColour);
  pal.setColor(QPalette::Button, kFaceColour);
  setPalette(pal);
  setWindowTitle(FromCp1252(t.caption));
  Qt::WindowFlags flags = Qt::Dialog;
  if (t.style & kDialogNoBorder) {
    flags = Qt::Dialog | Qt::FramelessWindowHint;
  } else {
    flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (t.style & kDialogSizing)
      flags |= Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint;
  }
  setWindowFlags(flags);
  // The dialogs are worked from the keyboard, so the control with the focus always shows its
  // mark, from the moment the dialog opens, not only once Tab has been pressed.
  setAttribute(Qt::WA_KeyboardFocusChange);

  if (t.menu) buildMenuBar();
  QButtonGroup* group = nullptr;
  QString label;
  QWidget* keyboardHolder = face_;
  for (const ControlTemplate& c : t.controls) {
    QWidget* w = nullptr;
    switch (c.kind) {
      case ControlKind::PushButton:
      case ControlKind::DefaultPushButton:
        w = makePushButton(c);
        break;
      case ControlKind::RadioButton:
        w = makeRadioButton(c, group);
        break;
      case ControlKind::CheckBox:
        w = makeCheckBox(c);
        break;
      case ControlKind::GroupBox:
        w = makeGroupBox(c);
        break;
      case ControlKind::TextLeft:
      case ControlKind::TextCentre:
      case ControlKind::TextRight:
        w = makeStaticText(c);
        break;
      case ControlKind::Edit:
        w = makeEdit(c);
        break;
      case ControlKind::HorizontalScrollBar:
      case ControlKind::VerticalScrollBar:
        w = makeScrollBar(c);
        break;
      case ControlKind::Icon:
        w = makeIcon(c);
        break;
      case ControlKind::FocusHolder:
        w = makeFocusHolder(c);
        break;
      case ControlKind::ListBox:
        w = makeListBox(c);
        break;
    }
    w->setGeometry(PixelRect(c));
    w->installEventFilter(this);
    NameTemplateControl(w, c, label);
    if (c.kind == ControlKind::FocusHolder) keyboardHolder = w;
    built_.push_back({&c, w});
    if (c.id != -1) controls_[c.id] = w;
  }
  if (t.style & kDialogHorizontalScroll) buildOwnScrollBar();
  accessibility_ = std::make_unique<QtAccessibility>(face_, keyboardHolder);
  face_->installEventFilter(this);
  placeOnOwner();
}

void QtDialog::commandFor(int id) {
  if (DialogEvents* e = events()) e->onCommand(*this, id);
}

void QtDialog::buildMenuBar() {
  menuBar_ = new QMenuBar(this);
  BuildMenuBar(menuBar_, *template_.menu, actions_, [this](int id) { commandFor(id); });
}

QWidget* QtDialog::makePushButton(const ControlTemplate& c) {
  auto* b = new QPushButton(face_);
  SetButtonText(b, FromCp1252(c.text));
  // A push button with the focus is drawn as the default and Enter presses it; with the focus
  // elsewhere the template's default button is drawn so again.
  b->setAutoDefault(true);
  b->setDefault(c.kind == ControlKind::DefaultPushButton);
  int id = c.id;
  connect(b, &QPushButton::clicked, this, [this, id] { commandFor(id); });
  return b;
}

QWidget* QtDialog::makeRadioButton(const ControlTemplate& c, QButtonGroup*& group) {
  auto* b = new QRadioButton(face_);
  SetButtonText(b, FromCp1252(c.text));
  if (c.startsGroup || !group) {
    group = new QButtonGroup(this);
    groups_.push_back(group);
  }
  group->addButton(b);
  int id = c.id;
  connect(b, &QRadioButton::clicked, this, [this, id] { commandFor(id); });
  return b;
}

QWidget* QtDialog::makeCheckBox(const ControlTemplate& c) {
  auto* b = new QCheckBox(face_);
  SetButtonText(b, FromCp1252(c.text));
  int id = c.id;
  connect(b, &QCheckBox::clicked, this, [this, id] { commandFor(id); });
  return b;
}

QWidget* QtDialog::makeGroupBox(const ControlTemplate& c) {
  auto* g = new QGroupBox(FromCp1252(c.text), face_);
  g->lower();
  return g;
}

QWidget* QtDialog::makeStaticText(const ControlTemplate& c) {
  Qt::Alignment horizontal = c.kind == ControlKind::TextLeft     ? Qt::AlignLeft
                             : c.kind == ControlKind::TextCentre ? Qt::AlignHCenter
                                                                 : Qt::AlignRight;
  return new StaticText(FromCp1252(c.text), horizontal | Qt::AlignTop, face_);
}

QWidget* QtDialog::makeEdit(const ControlTemplate& c) {
  auto* e = new QLineEdit(FromCp1252(c.text), face_);
  e->setFrame(true);
  if (template_.style & kDialogNoBorder) e->setFont(ScreenFont());
  e->setStyleSheet("QLineEdit { border: 1px solid black; padding: 0px; margin: 0px; }");
  e->setReadOnly(c.readOnly);
  e->setCursorPosition(0);
  if (c.upperCase) e->setProperty(kUpperCase, true);
  // A longer text the program set shrinks back towards the limit as it is edited.
  QObject::connect(e, &QLineEdit::textEdited, e,
                   [e](const QString& text) { AllowLength(e, int(text.size())); });
  if (c.upperCase) {
    // Typed and pasted letters arrive as capitals already (filterKeyPress); this catches a
    // text dropped or pasted by the mouse, whose capitals start the edit's undo history again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
      QString upper = text.toUpper();
      if (upper == text) return;
      int cursor = e->cursorPosition();
      e->setText(upper);
      e->setCursorPosition(cursor);
    });
  }
  return e;
}

QWidget* QtDialog::makeScrollBar(const ControlTemplate& c) {
  int id = c.id;
  auto* bar = new ProgramScrollBar(
      c.kind == ControlKind::HorizontalScrollBar ? Qt::Horizontal : Qt::Vertical, face_,
      [this, id](ScrollCode code, int pos) {
        if (DialogEvents* e = events()) e->onScroll(*this, id, code, pos);
      });
  if (c.tabStop) bar->takeKeyboardFocus();
  return bar;
}

QWidget* QtDialog::makeIcon(const ControlTemplate&) {
  auto* l = new QLabel(face_);
  l->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  return l;
}

QWidget* QtDialog::makeFocusHolder(const ControlTemplate&) {
  return new FocusHolder(*this, face_);
}

QWidget* QtDialog::makeListBox(const ControlTemplate& c) {
  auto* l = new QListWidget(face_);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setStyleSheet("QListWidget { border: 1px solid black; }");
  int id = c.id;
  // Rows the program sets are not reported: signals are blocked while it sets them.
  connect(l, &QListWidget::currentRowChanged, this, [this, id](int) { commandFor(id); });
  connect(l, &QListWidget::itemDoubleClicked, this, [this, id](QListWidgetItem*) {
    if (DialogEvents* e = events()) e->onListActivate(*this, id);
  });
  return l;
}

void QtDialog::buildOwnScrollBar() {
  ownBar_ = new ProgramScrollBar(Qt::Horizontal, this, [this](ScrollCode code, int pos) {
    if (DialogEvents* e = events()) e->onScroll(*this, kDialogScrollBar, code, pos);
  });
  controls_[kDialogScrollBar] = ownBar_;
}

void QtDialog::placeOnOwner() {
  const DialogTemplate& t = template_;
  int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
  int width = DialogUnitsToPixelsX(t.width);
  int height = DialogUnitsToPixelsY(t.height);
  resize(width, height + menuHeight + ownBarHeight());
  layoutClient();

  QWidget* owner = parentWidget();
  QPoint origin(t.x, t.y);
  if (t.style & kDialogCentred && owner) {
    QRect o = owner->frameGeometry();
    origin = o.center() - QPoint(width / 2, (height + menuHeight) / 2);
  } else if (owner) {
    QWidget* client = owner;
    if (auto* w = dynamic_cast<HasClientArea*>(owner)) client = w->clientArea();
    origin = client->mapToGlobal(QPoint(DialogUnitsToPixelsX(t.x), DialogUnitsToPixelsY(t.y)));
  }
  move(origin);
}

int QtDialog::ownBarHeight() const {
  return ownBar_ ? ownBar_->sizeHint().height() : 0;
}

void QtDialog::layoutClient() {
  int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
  int barHeight = ownBarHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuHeight);
  face_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight - barHeight));
  if (ownBar_) ownBar_->setGeometry(0, height() - barHeight, width(), barHeight);
}

void QtDialog::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  layoutClient();
}

QWidget* QtDialog::control(int id) {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

void QtDialog::setCaption(std::string_view text) {
  setWindowTitle(FromCp1252(text));
}

void QtDialog::setText(int id, std::string_view text) {
  QWidget* w = control(id);
  QString s = FromCp1252(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    AllowLength(e, int(s.size()));
    e->setText(s);
    // A text set into an edit shows from its first character, with nothing selected.
    e->setCursorPosition(0);
  } else if (auto* l = dynamic_cast<StaticText*>(w)) {
    l->setText(s);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    SetButtonText(b, s);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(s);
  } else if (id == 0 || !w) {
    setWindowTitle(s);
  }
}

std::string QtDialog::text(int id) {
  QWidget* w = control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return ToCp1252(e->text());
  if (auto* l = dynamic_cast<StaticText*>(w)) return ToCp1252(l->text());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return ToCp1252(b->text());
  return {};
}

void QtDialog::setTextLimit(int id, int characters) {
  if (auto* e = qobject_cast<QLineEdit*>(control(id))) {
    e->setProperty(kTypingLimit, characters);
    AllowLength(e, int(e->text().size()));
  }
}

void QtDialog::setChecked(int id, bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(control(id))) b->setChecked(checked);
}

bool QtDialog::isChecked(int id) {
  auto* b = qobject_cast<QAbstractButton*>(control(id));
  return b && b->isChecked();
}

void QtDialog::setEnabled(int id, bool enabled) {
  if (QWidget* w = control(id)) w->setEnabled(enabled);
}

void QtDialog::setFocus(int id) {
  if (QWidget* w = control(id)) w->setFocus(Qt::OtherFocusReason);
}

void QtDialog::setSelection(int id, int start, int end) {
  auto* e = qobject_cast<QLineEdit*>(control(id));
  if (!e) return;
  if (start < 0) {
    e->deselect();
    e->setCursorPosition(end);
  } else {
    e->setSelection(start, end - start);
  }
}

void QtDialog::setScrollRange(int id, int minimum, int maximum) {
  if (auto* s = dynamic_cast<ProgramScrollBar*>(control(id))) s->setRange(minimum, maximum);
}

void QtDialog::setScrollPosition(int id, int position) {
  if (auto* s = dynamic_cast<ProgramScrollBar*>(control(id))) s->setValue(position);
}

void QtDialog::setMenuItemEnabled(int id, bool enabled) {
  auto it = actions_.find(id);
  if (it != actions_.end()) it->second->setEnabled(enabled);
}

void QtDialog::setListItems(int id, const std::vector<std::string>& items) {
  auto* l = qobject_cast<QListWidget*>(control(id));
  if (!l) return;
  QSignalBlocker quiet(l);
  l->clear();
  for (const std::string& item : items) l->addItem(FromCp1252(item));
  l->setCurrentRow(-1);
}

void QtDialog::setListSelection(int id, int index) {
  auto* l = qobject_cast<QListWidget*>(control(id));
  if (!l) return;
  QSignalBlocker quiet(l);
  l->setCurrentRow(index);
  if (QListWidgetItem* item = l->item(index)) l->scrollToItem(item);
}

void QtDialog::setListRowGreyed(int id, int index, bool greyed) {
  auto* l = qobject_cast<QListWidget*>(control(id));
  QListWidgetItem* item = l ? l->item(index) : nullptr;
  if (!item) return;
  item->setForeground(greyed ? QBrush(Qt::gray) : l->palette().brush(QPalette::Text));
}

int QtDialog::listSelection(int id) {
  auto* l = qobject_cast<QListWidget*>(control(id));
  return l ? l->currentRow() : -1;
}

void QtDialog::setGeometry(const Rect& r) {
  int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
  QWidget::setGeometry(r.left, r.top - menuHeight, r.width(),
                       r.height() + menuHeight + ownBarHeight());
  layoutClient();
}

void QtDialog::setControlGeometry(int id, const Rect& r) {
  if (QWidget* w = control(id)) w->setGeometry(r.left, r.top, r.width(), r.height());
}

Size QtDialog::clientSize() {
  return {face_->width(), face_->height()};
}

Point QtDialog::clientToScreen(Point client) {
  QPoint p = face_->mapToGlobal(QPoint(client.x, client.y));
  return {p.x(), p.y()};
}

std::unique_ptr<Canvas> QtDialog::canvas() {
  return std::make_unique<FaceCanvas>(face_->image(), face_);
}

void QtDialog::repaintAll() {
  face_->image().fill(kFaceColour);
  painted_ = true;
  if (DialogEvents* e = events()) e->onPaint(*this);
  face_->repaint();
}

bool QtDialog::isKeyDown(Key key) {
  return IsKeyDown(key);
}

Accessibility* QtDialog::accessibility() {
  return accessibility_.get();
}

void QtDialog::end(int result) {
  if (ending_) return;
  ending_ = true;
  if (!isVisible()) {
    endedEarly_ = true;
    earlyResult_ = result;
    return;
  }
  done(result);
}

void QtDialog::initialise() {
  events_.onInit(*this);
}

int QtDialog::run() {
  initialise();
  if (endedEarly_) return earlyResult_;
  // A modal dialog disables the window that owns it, not every window of the program: the help
  // window stays usable beside it.
  setWindowModality(Qt::WindowModal);
  if (template_.style & kDialogMaximized) {
    if (QScreen* s = screen()) QWidget::setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
  }
  return exec();
}

void QtDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  setAttribute(Qt::WA_KeyboardFocusChange);
  if (!painted_) repaintAll();
  activateWindow();
  raise();
  if (!focusWidget() || focusWidget() == this) {
    std::vector<QWidget*> stops = tabStops();
    if (!stops.empty()) stops.front()->setFocus(Qt::TabFocusReason);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) edit->selectAll();
  QTimer::singleShot(0, this, [this] {
    if (DialogEvents* ev = events()) ev->onActivate(*this);
  });
}

int QtDialog::defaultButtonId() const {
  for (const ControlTemplate& c : template_.controls) {
    if (c.kind == ControlKind::DefaultPushButton) return c.id;
  }
  return 1;
}

void QtDialog::keyPressEvent(QKeyEvent* e) {
  DialogEvents* events = this->events();
  if (!events) return;
  if (e->key() == Qt::Key_F1 && !(e->modifiers() & ~Qt::KeypadModifier)) {
    pressHelp();
    return;
  }
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      int id = defaultButtonId();
      if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
        for (const auto& [cid, w] : controls_) {
          if (w == b) id = cid;
        }
      }
      events->onCommand(*this, id);
      return;
    }
    case Qt::Key_Escape:
      events->onCommand(*this, 2);
      return;
    default:
      events->onKey(*this, KeyOf(e->key()), true);
      break;
  }
}

void QtDialog::reject() {
  // Escape and the close button ask the program, as a Cancel button would.
  if (DialogEvents* events = this->events()) events->onCommand(*this, 2);
}

std::vector<QWidget*> QtDialog::tabStops() const {
  std::vector<QWidget*> stops;
  std::vector<const QButtonGroup*> groupsSeen;
  for (const Built& b : built_) {
    QWidget* w = b.widget;
    if (!TakesFocus(*b.control) || !w->isEnabled() || w->isHidden()) continue;
    if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->group()) {
      const QButtonGroup* group = radio->group();
      if (std::find(groupsSeen.begin(), groupsSeen.end(), group) != groupsSeen.end()) continue;
      groupsSeen.push_back(group);
      QAbstractButton* checked = group->checkedButton();
      if (checked && checked->isEnabled() && !checked->isHidden()) w = checked;
    }
    stops.push_back(w);
  }
  return stops;
}

int QtDialog::stopIndexOf(const std::vector<QWidget*>& stops, const QWidget* w) const {
  const QButtonGroup* group = nullptr;
  if (auto* radio = qobject_cast<const QRadioButton*>(w)) group = radio->group();
  for (size_t i = 0; i < stops.size(); ++i) {
    if (stops[i] == w) return int(i);
    auto* radio = qobject_cast<const QRadioButton*>(stops[i]);
    if (group && radio && radio->group() == group) return int(i);
  }
  return -1;
}

QWidget* QtDialog::stopAfter(size_t index) const {
  for (size_t step = 1; step <= built_.size(); ++step) {
    const Built& b = built_[(index + step) % built_.size()];
    if (!TakesFocus(*b.control) || !b.widget->isEnabled() || b.widget->isHidden()) continue;
    std::vector<QWidget*> stops = tabStops();
    int stop = stopIndexOf(stops, b.widget);
    if (stop >= 0) return stops[size_t(stop)];
  }
  return nullptr;
}

bool QtDialog::focusNextPrevChild(bool next) {
  std::vector<QWidget*> stops = tabStops();
  if (stops.empty()) return false;
  int at = stopIndexOf(stops, focusWidget());
  int n = int(stops.size());
  int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  stops[size_t(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool QtDialog::pressMnemonic(QChar letter, bool act) {
  if (letter.isNull() || built_.empty()) return false;
  // The search starts after the control with the focus, so that a letter shared by several
  // controls steps from one to the next.
  size_t start = built_.size() - 1;
  for (size_t i = 0; i < built_.size(); ++i) {
    if (built_[i].widget == focusWidget()) start = i;
  }
  for (size_t step = 1; step <= built_.size(); ++step) {
    size_t i = (start + step) % built_.size();
    const Built& b = built_[i];
    QWidget* w = b.widget;
    if (!w->isEnabled() || w->isHidden()) continue;
    QString text;
    if (auto* s = dynamic_cast<StaticText*>(w)) {
      text = s->text();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      text = g->title();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      text = button->text();
    }
    if (MnemonicOf(text) != letter) continue;
    if (!act) return true;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      // A button's mnemonic presses it: a push button acts, a check box or radio button is
      // checked and acts.
      button->setFocus(Qt::ShortcutFocusReason);
      button->click();
    } else if (QWidget* target = stopAfter(i)) {
      // A static text or group box hands the focus to the next control that takes it.
      target->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
  }
  return false;
}

bool QtDialog::eventFilter(QObject* watched, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !events()) return false;
  if (e->type() == QEvent::ShortcutOverride) {
    return filterShortcutOverride(w, static_cast<QKeyEvent*>(e));
  }
  if (e->type() == QEvent::KeyPress) return filterKeyPress(w, static_cast<QKeyEvent*>(e));
  return false;
}

bool QtDialog::filterShortcutOverride(QWidget* w, QKeyEvent* e) {
  if (IsModifierKey(e->key()) || dynamic_cast<FocusHolder*>(w)) return false;
  if (!(e->modifiers() & Qt::AltModifier)) return false;
  // Alt+letter is the dialog's: a control's mnemonic, else the menu bar's, else nothing.
  if (pressMnemonic(AltLetterOf(*e), false) || !menuBar_) {
    e->accept();
    return true;
  }
  return false;
}

bool QtDialog::filterKeyPress(QWidget* w, QKeyEvent* e) {
  if (IsModifierKey(e->key())) return false;
  Qt::KeyboardModifiers held = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_F10 && held == Qt::NoModifier) {
    OpenMenuBarByKeyboard(menuBar_);
    return true;
  }
  if (e->key() == Qt::Key_F1 && held == Qt::NoModifier) {
    pressHelp();
    return true;
  }
  if (dynamic_cast<FocusHolder*>(w)) return false;
  if (held & Qt::AltModifier) {
    // Alt+letter never reaches a control as text.
    pressMnemonic(AltLetterOf(*e), true);
    return true;
  }
  if (qobject_cast<QListWidget*>(w) && e->key() == Qt::Key_Space && held == Qt::NoModifier) {
    // The space bar marks a list's row for the program rather than selecting it again.
    events()->onCharacter(*this, ' ');
    return true;
  }
  auto* edit = qobject_cast<QLineEdit*>(w);
  if (edit && editKey(edit, *e)) return true;
  KeyStroke stroke = TranslateKey(*e);
  if (!edit) {
    // A control that takes no text treats a typed letter as a mnemonic.
    if (stroke.character > 32 && !(held & Qt::ControlModifier)) {
      QChar letter = FromCp1252(std::string(1, char(stroke.character))).at(0).toLower();
      return pressMnemonic(letter, true);
    }
    return false;
  }
  // An edit takes only the characters a key makes: text Qt attaches to Delete, to a chord with
  // the Super key or to a character the set cannot hold is not typed.
  QString text = e->text();
  bool typesText = !text.isEmpty() && text[0].isPrint();
  if (typesText && stroke.character < 0) return true;
  if (typesText && edit->property(kUpperCase).toBool() && !edit->isReadOnly()) {
    // Inserted as a capital rather than changed afterwards, so that the edit's undo history
    // keeps the typing.
    QString upper = text.toUpper();
    if (upper != text) {
      edit->insert(upper);
      return true;
    }
  }
  return false;
}

bool QtDialog::editKey(QLineEdit* edit, const QKeyEvent& e) {
  enum class Action { None, Undo, Redo, Cut, Copy, Paste };
  Qt::KeyboardModifiers held = e.modifiers() & ~Qt::KeypadModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
  Action action = Action::None;
  if (e.key() == Qt::Key_Z && held == ctrl) action = Action::Undo;
  if ((e.key() == Qt::Key_Y && held == ctrl) || (e.key() == Qt::Key_Z && held == (ctrl | shift)))
    action = Action::Redo;
  if (e.key() == Qt::Key_Delete && held == shift) action = Action::Cut;
  if (e.key() == Qt::Key_Insert && held == ctrl) action = Action::Copy;
  if ((e.key() == Qt::Key_Insert && held == shift) || e.matches(QKeySequence::Paste))
    action = Action::Paste;
  switch (action) {
    case Action::None:
      return false;
    case Action::Copy:
      edit->copy();
      return true;
    default:
      break;
  }
  if (edit->isReadOnly()) return true;
  switch (action) {
    case Action::Undo:
      edit->undo();
      break;
    case Action::Redo:
      edit->redo();
      break;
    case Action::Cut:
      edit->cut();
      break;
    default:
      if (edit->property(kUpperCase).toBool()) {
        // Pasted in capitals at once, so that the paste is one step of the edit's undo.
        edit->insert(QGuiApplication::clipboard()->text().toUpper());
      } else {
        edit->paste();
      }
      break;
  }
  return true;
}

void QtDialog::pressHelp() {
  if (int id = template_.helpCommand) {
    auto action = actions_.find(id);
    QWidget* button = control(id);
    bool enabled = action != actions_.end() ? action->second->isEnabled()
                                            : button && button->isEnabled() && !button->isHidden();
    if (enabled) commandFor(id);
    return;
  }
  if (help_.help) help_.help->open(template_.helpPage ? template_.helpPage : help_.mainPage);
}

QWidget* QtDialogHost::owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainWindow_;
}

int QtDialogHost::runModal(const DialogTemplate& dialog, DialogEvents& events) {
  QtDialog d(dialog, events, owner(), help_);
  return d.run();
}

std::unique_ptr<Dialog> QtDialogHost::openModeless(const DialogTemplate& dialog,
                                                   DialogEvents& events) {
  auto* d = new QtDialog(dialog, events, owner(), help_);
  d->initialise();
  d->show();
  return std::make_unique<OwnedDialog<Dialog>>(d);
}

void QtDialogHost::processPendingMessages() {
  QCoreApplication::processEvents();
}

}  // namespace dl::qt
