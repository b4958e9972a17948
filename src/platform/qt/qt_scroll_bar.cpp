#include "platform/qt/qt_scroll_bar.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace dl::qt {

ProgramScrollBar::ProgramScrollBar(Qt::Orientation orientation, QWidget* parent, Report report)
    : QScrollBar(orientation, parent), report_(std::move(report)) {
  setFocusPolicy(Qt::NoFocus);
}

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
  report_(ScrollCode::EndScroll, value());
}

void ProgramScrollBar::wheelEvent(QWheelEvent* e) {
  int steps = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
  if (steps == 0) return;
  report_(steps > 0 ? ScrollCode::LineUp : ScrollCode::LineDown, value());
  report_(ScrollCode::EndScroll, value());
}

}  // namespace dl::qt
