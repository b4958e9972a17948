// The modeless dialog a print job shows while it prints: created hidden and placed before it is
// seen. It is a window of its own, kept above the main window, so that disabling the main window
// while the job runs leaves it usable.
#include <QWindow>

#include "platform/qt/qt_dialog_host.h"

namespace dl::qt {

namespace {

class HiddenDialog : public OwnedDialog<FloatingDialog> {
 public:
  using OwnedDialog::OwnedDialog;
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
};

}  // namespace

std::unique_ptr<FloatingDialog> QtDialogHost::openModelessHidden(const DialogTemplate& dialog,
                                                                 DialogEvents& events) {
  // No parent widget: a disabled parent would disable the dialog with it. The main window
  // still owns it as far as the window system goes.
  auto* d = new QtDialog(dialog, events, nullptr, help_);
  d->setWindowFlag(Qt::WindowCloseButtonHint, false);
  d->winId();
  if (mainWindow_ && mainWindow_->windowHandle() && d->windowHandle()) {
    d->windowHandle()->setTransientParent(mainWindow_->windowHandle());
  }
  d->initialise();
  return std::make_unique<HiddenDialog>(d);
}

}  // namespace dl::qt
