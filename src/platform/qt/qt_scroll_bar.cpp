/*
 * Turns presses, thumb drags, wheel turns and keys into scroll codes for the report callback. The
 * input handlers never call QScrollBar's own, so none of them changes the value; the callback's
 * owner has to set it. A press or key arms a flag (pressed_, keyScrolling_) that lets the matching
 * release send one EndScroll, and moves count only during a thumb drag. Focus runs a timer that
 * flips thumbInverted_, which paintEvent reads.
 */
#include "platform/qt/qt_scroll_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <optional>

namespace dl::qt {

namespace {

// The caret's half period when the desktop gives none.
constexpr int kDefaultBlinkMs = 530;

// The code a key sends to a focused bar; none for the keys it leaves to its dialog.
std::optional<ScrollCode> CodeOfKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      return ScrollCode::LineUp;
    case Qt::Key_Right:
    case Qt::Key_Down:
      return ScrollCode::LineDown;
    case Qt::Key_PageUp:
      return ScrollCode::PageUp;
    case Qt::Key_PageDown:
      return ScrollCode::PageDown;
    case Qt::Key_Home:
      return ScrollCode::Top;
    case Qt::Key_End:
      return ScrollCode::Bottom;
    default:
      return std::nullopt;
  }
}

}  // namespace

ProgramScrollBar::ProgramScrollBar(Qt::Orientation orientation, QWidget* parent, Report report)
    : QScrollBar(orientation, parent), report_(std::move(report)) {
  setFocusPolicy(Qt::NoFocus);
  connect(&blink_, &QTimer::timeout, this, [this] {
    thumbInverted_ = !thumbInverted_;
    update();
  });
}

void ProgramScrollBar::takeKeyboardFocus() {
  setFocusPolicy(Qt::StrongFocus);
}

// Works out where the thumb's leading edge would sit with the grabbed point still under the
// pointer. With a groove from 16, 200 long, a thumb of 40 and a grab offset of 10, a pointer at
// 106 gives 80 of a span of 160, which is 50 in a range of 0 to 100. Positions beyond either end
// give the end value.
int ProgramScrollBar::valueAt(const QPoint& p) const {
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  QRect groove =
      style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, this);
  QRect handle =
      style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
  bool horizontal = orientation() == Qt::Horizontal;
  int length = horizontal ? handle.width() : handle.height();
  int start = horizontal ? groove.x() : groove.y();
  int span = (horizontal ? groove.width() : groove.height()) - length;
  int pos = (horizontal ? p.x() : p.y()) - grabOffset_ - start;
  return QStyle::sliderValueFromPosition(minimum(), maximum(), pos, span, opt.upsideDown);
}

void ProgramScrollBar::mousePressEvent(QMouseEvent* e) {
  // With an empty range pressed_ stays false, so the release reports nothing either.
  if (e->button() != Qt::LeftButton || maximum() <= minimum()) return;
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  QStyle::SubControl part =
      style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, e->position().toPoint(), this);
  pressed_ = true;
  switch (part) {
    case QStyle::SC_ScrollBarSubLine:
      report_(ScrollCode::LineUp, value());
      break;
    case QStyle::SC_ScrollBarAddLine:
      report_(ScrollCode::LineDown, value());
      break;
    case QStyle::SC_ScrollBarSubPage:
      report_(ScrollCode::PageUp, value());
      break;
    case QStyle::SC_ScrollBarAddPage:
      report_(ScrollCode::PageDown, value());
      break;
    case QStyle::SC_ScrollBarSlider: {
      QRect handle =
          style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
      QPoint p = e->position().toPoint();
      // Without this offset the thumb's edge would jump to the pointer on the first move.
      grabOffset_ = orientation() == Qt::Horizontal ? p.x() - handle.x() : p.y() - handle.y();
      draggingThumb_ = true;
      trackedValue_ = value();
      break;
    }
    default:
      pressed_ = false;
      break;
  }
}

void ProgramScrollBar::mouseMoveEvent(QMouseEvent* e) {
  if (!draggingThumb_) return;
  int v = valueAt(e->position().toPoint());
  // Moves too small to change the value are dropped, so the program isn't told the same position
  // twice running.
  if (v != trackedValue_) {
    trackedValue_ = v;
    report_(ScrollCode::ThumbTrack, v);
  }
}

void ProgramScrollBar::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (draggingThumb_) {
    draggingThumb_ = false;
    report_(ScrollCode::ThumbPosition, valueAt(e->position().toPoint()));
  }
  // Read after the ThumbPosition report, so value() includes whatever position the program set
  // there.
  report_(ScrollCode::EndScroll, value());
}

void ProgramScrollBar::wheelEvent(QWheelEvent* e) {
  // Only the sign counts: a delta of 120 or 360 is one line. Sideways movement is used when there
  // is no vertical one.
  int steps = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
  if (steps == 0) return;
  report_(steps > 0 ? ScrollCode::LineUp : ScrollCode::LineDown, value());
  // A wheel has no release to wait for, so the scroll ends at once.
  report_(ScrollCode::EndScroll, value());
}

// A held key repeats its code, as the desktop repeats the key; the release ends the scroll once,
// so the program, which acts on the end of a scroll, moves one step per press as for a click.
void ProgramScrollBar::keyPressEvent(QKeyEvent* e) {
  std::optional<ScrollCode> code = CodeOfKey(e->key());
  if (!code || (e->modifiers() & Qt::AltModifier)) {
    // An ignored key goes on to the parent widget.
    e->ignore();
    return;
  }
  if (maximum() <= minimum()) return;
  keyScrolling_ = true;
  report_(*code, value());
}

void ProgramScrollBar::keyReleaseEvent(QKeyEvent* e) {
  if (!CodeOfKey(e->key())) {
    e->ignore();
    return;
  }
  // Auto-repeat sends releases while the key is still down; only the real one ends the scroll.
  if (e->isAutoRepeat() || !keyScrolling_) return;
  keyScrolling_ = false;
  report_(ScrollCode::EndScroll, value());
}

void ProgramScrollBar::focusInEvent(QFocusEvent* e) {
  QScrollBar::focusInEvent(e);
  int flash = QApplication::cursorFlashTime();
  // The flash time covers a whole on and off cycle, so 1000 ms flips the thumb every 500.
  blink_.start(flash > 0 ? flash / 2 : kDefaultBlinkMs);
  // Starts inverted so that the focus shows before the first tick.
  thumbInverted_ = true;
  update();
}

void ProgramScrollBar::focusOutEvent(QFocusEvent* e) {
  QScrollBar::focusOutEvent(e);
  blink_.stop();
  thumbInverted_ = false;
  // A key released elsewhere ends nothing here; the next press starts afresh.
  keyScrolling_ = false;
  update();
}

void ProgramScrollBar::paintEvent(QPaintEvent* e) {
  QScrollBar::paintEvent(e);
  if (!thumbInverted_ || !hasFocus()) return;
  QStyleOptionSlider opt;
  initStyleOption(&opt);
  QRect thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
  QPainter p(this);
  // XOR with white flips each colour channel, 0x20 to 0xDF, so the thumb stands out in any style.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.fillRect(thumb, Qt::white);
}

}  // namespace dl::qt
