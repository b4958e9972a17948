// The modeless dialog a print job shows while it prints: created hidden and placed before it is
// seen. It is a window of its own, kept above the main window, so that disabling the main window
// while the job runs leaves it usable.
#include <QWindow>

#include "platform/qt/qt_dialog_host.h"

namespace dl::qt {

namespace {

class HiddenDialog : public FloatingDialog {
 public:
  explicit HiddenDialog(QtDialog* d) : d_(d) {}
  ~HiddenDialog() override { delete d_; }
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
  void end(int) override { d_->hide(); }
  Rect frameRect() override {
    QRect r = d_->frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  void moveFrame(Point p) override { d_->move(p.x, p.y); }
  void show() override {
    d_->show();
    d_->raise();
    d_->activateWindow();
  }

 private:
  QtDialog* d_;
};

}  // namespace

std::unique_ptr<FloatingDialog> QtDialogHost::openModelessHidden(const DialogTemplate& dialog,
                                                                 DialogEvents& events) {
  // No parent widget: a disabled parent would disable the dialog with it. The main window
  // still owns it as far as the window system goes.
  auto* d = new QtDialog(dialog, events, nullptr);
  d->setWindowFlag(Qt::WindowCloseButtonHint, false);
  d->winId();
  if (mainWindow_ && mainWindow_->windowHandle() && d->windowHandle()) {
    d->windowHandle()->setTransientParent(mainWindow_->windowHandle());
  }
  d->initialise();
  return std::make_unique<HiddenDialog>(d);
}

}  // namespace dl::qt
