#include "platform/qt/qt_dialog_host.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_scroll_bar.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"

namespace dl::qt {

namespace {

const QColor kFaceColour(192, 192, 192);

// The property of an edit that holds the program's limit on typed characters.
constexpr const char* kTypingLimit = "typingLimit";

// A limit bounds what is typed, never a text the program sets: Qt's own maximum length would cut
// a longer text, so it is kept at the limit or at the length the edit must hold, if longer.
void AllowLength(QLineEdit* e, int length) {
  QVariant limit = e->property(kTypingLimit);
  if (limit.isValid()) e->setMaxLength(std::max(limit.toInt(), length));
}

// Alt with a key is a dialog's mnemonic, never typing: an edit drops what no mnemonic took.
class AltTypesNothing : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    return e->type() == QEvent::KeyPress &&
           (static_cast<QKeyEvent*>(e)->modifiers() & Qt::AltModifier);
  }
};

// Paints into a dialog's face; on screen once released.
class FaceCanvas : public QtCanvas {
 public:
  FaceCanvas(std::unique_ptr<QPainter> painter, QWidget* widget)
      : QtCanvas(*painter), painter_(std::move(painter)), widget_(widget) {}
  ~FaceCanvas() override {
    painter_->end();
    widget_->repaint();
  }

 private:
  std::unique_ptr<QPainter> painter_;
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
    events->onKey(owner_, KeyOf(e->key()), true);
    int c = CharacterOf(*e);
    if (c >= 0 && owner_.events()) owner_.events()->onCharacter(owner_, c);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (e->isAutoRepeat()) return;
    if (DialogEvents* events = owner_.events()) events->onKey(owner_, KeyOf(e->key()), false);
  }
  bool focusNextPrevChild(bool) override { return false; }

 private:
  QtDialog& owner_;
};

// A static text shows its mnemonic letter without the '&' that marks it; "&&" stands for '&'.
QString LabelText(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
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
  image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image_.fill(kFaceColour);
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

QtDialog::QtDialog(const DialogTemplate& t, DialogEvents& events, QWidget* parent)
    : QDialog(parent), template_(t), events_(events) {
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

  int menuHeight = 0;
  if (t.menu) {
    menuBar_ = new QMenuBar(this);
    BuildMenuBar(menuBar_, *t.menu, actions_, [this](int id) {
      if (DialogEvents* e = events()) e->onCommand(*this, id);
    });
    menuHeight = menuBar_->sizeHint().height();
  }

  QButtonGroup* group = nullptr;
  for (const ControlTemplate& c : t.controls) {
    QWidget* w = nullptr;
    int id = c.id;
    auto command = [this, id] {
      if (DialogEvents* e = events()) e->onCommand(*this, id);
    };
    switch (c.kind) {
      case ControlKind::PushButton:
      case ControlKind::DefaultPushButton: {
        auto* b = new QPushButton(FromCp1252(c.text), face_);
        b->setAutoDefault(false);
        b->setDefault(c.kind == ControlKind::DefaultPushButton);
        connect(b, &QPushButton::clicked, this, command);
        w = b;
        break;
      }
      case ControlKind::RadioButton: {
        auto* b = new QRadioButton(FromCp1252(c.text), face_);
        if (c.startsGroup || !group) {
          group = new QButtonGroup(this);
          groups_.push_back(group);
        }
        group->addButton(b);
        connect(b, &QRadioButton::clicked, this, command);
        w = b;
        break;
      }
      case ControlKind::CheckBox: {
        auto* b = new QCheckBox(FromCp1252(c.text), face_);
        connect(b, &QCheckBox::clicked, this, command);
        w = b;
        break;
      }
      case ControlKind::GroupBox:
        w = new QGroupBox(FromCp1252(c.text), face_);
        break;
      case ControlKind::TextLeft:
      case ControlKind::TextCentre:
      case ControlKind::TextRight: {
        auto* l = new QLabel(LabelText(FromCp1252(c.text)), face_);
        l->setWordWrap(true);
        l->setAlignment((c.kind == ControlKind::TextLeft     ? Qt::AlignLeft
                         : c.kind == ControlKind::TextCentre ? Qt::AlignHCenter
                                                             : Qt::AlignRight) |
                        Qt::AlignTop);
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
      }
      case ControlKind::Edit: {
        auto* e = new QLineEdit(FromCp1252(c.text), face_);
        e->setFrame(true);
        if (t.style & kDialogNoBorder) e->setFont(ScreenFont());
        e->setStyleSheet("QLineEdit { border: 1px solid black; padding: 0px; margin: 0px; }");
        e->setReadOnly(c.readOnly);
        e->installEventFilter(new AltTypesNothing(e));
        // A longer text the program set shrinks back towards the limit as it is edited.
        QObject::connect(e, &QLineEdit::textEdited, e,
                         [e](const QString& text) { AllowLength(e, int(text.size())); });
        if (c.upperCase) {
          QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
            QString upper = text.toUpper();
            if (upper == text) return;
            int cursor = e->cursorPosition();
            e->setText(upper);
            e->setCursorPosition(cursor);
          });
        }
        w = e;
        break;
      }
      case ControlKind::HorizontalScrollBar:
      case ControlKind::VerticalScrollBar:
        w = new ProgramScrollBar(
            c.kind == ControlKind::HorizontalScrollBar ? Qt::Horizontal : Qt::Vertical, face_,
            [this, id](ScrollCode code, int pos) {
              if (DialogEvents* e = events()) e->onScroll(*this, id, code, pos);
            });
        break;
      case ControlKind::Icon: {
        auto* l = new QLabel(face_);
        l->setPixmap(QApplication::windowIcon().pixmap(32, 32));
        w = l;
        break;
      }
      case ControlKind::FocusHolder:
        w = new FocusHolder(*this, face_);
        break;
    }
    w->setGeometry(PixelRect(c));
    if (c.kind == ControlKind::GroupBox) w->lower();
    if (id != -1) controls_[id] = w;
  }

  if (t.style & kDialogHorizontalScroll) {
    ownBar_ = new ProgramScrollBar(Qt::Horizontal, this, [this](ScrollCode code, int pos) {
      if (DialogEvents* e = events()) e->onScroll(*this, kDialogScrollBar, code, pos);
    });
    controls_[kDialogScrollBar] = ownBar_;
  }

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
    if (auto* w = dynamic_cast<QtWindow*>(owner)) client = w->client();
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
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(s);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(s);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(s);
  } else if (id == 0 || !w) {
    setWindowTitle(s);
  }
}

std::string QtDialog::text(int id) {
  QWidget* w = control(id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return ToCp1252(e->text());
  if (auto* l = qobject_cast<QLabel*>(w)) return ToCp1252(l->text());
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
  // A dialog's face starts in the dialog's own font, as its controls do.
  auto painter = std::make_unique<QPainter>(&face_->image());
  painter->setFont(DialogFont());
  return std::make_unique<FaceCanvas>(std::move(painter), face_);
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
  if (template_.style & kDialogMaximized) {
    if (QScreen* s = screen()) QWidget::setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
  }
  return exec();
}

void QtDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!painted_) {
    QRect r(QPoint(0, 0), face_->size());
    repaintAll();
  }
  activateWindow();
  raise();
  if (!focusWidget() || focusWidget() == this) {
    for (QWidget* w : face_->findChildren<QWidget*>()) {
      if (w->focusPolicy() & Qt::TabFocus && w->isEnabled()) {
        // Entering a group of radio buttons lands on its checked button.
        auto* radio = qobject_cast<QRadioButton*>(w);
        if (radio && radio->group() && radio->group()->checkedButton()) {
          w = radio->group()->checkedButton();
        }
        w->setFocus(Qt::TabFocusReason);
        break;
      }
    }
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

QWidget* QtDialogHost::owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainWindow_;
}

int QtDialogHost::runModal(const DialogTemplate& dialog, DialogEvents& events) {
  QtDialog d(dialog, events, owner());
  return d.run();
}

namespace {
class ModelessDialog : public Dialog {
 public:
  explicit ModelessDialog(QtDialog* d) : d_(d) {}
  ~ModelessDialog() override { delete d_; }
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
  void setGeometry(const Rect& r) override { d_->setGeometry(r); }
  void setControlGeometry(int id, const Rect& r) override { d_->setControlGeometry(id, r); }
  Size clientSize() override { return d_->clientSize(); }
  Point clientToScreen(Point p) override { return d_->clientToScreen(p); }
  std::unique_ptr<Canvas> canvas() override { return d_->canvas(); }
  void repaintAll() override { d_->repaintAll(); }
  bool isKeyDown(Key k) override { return d_->isKeyDown(k); }
  void end(int result) override { d_->hide(); }

 private:
  QtDialog* d_;
};
}  // namespace

std::unique_ptr<Dialog> QtDialogHost::openModeless(const DialogTemplate& dialog,
                                                   DialogEvents& events) {
  auto* d = new QtDialog(dialog, events, owner());
  d->initialise();
  d->show();
  return std::make_unique<ModelessDialog>(d);
}

void QtDialogHost::processPendingMessages() {
  QCoreApplication::processEvents();
}

}  // namespace dl::qt
