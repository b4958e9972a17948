// How long the main window's painters take on a full worksheet in a large window, drawing
// with the Qt canvas into a client image as the real window does.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "display/button_bar.h"
#include "display/repaint.h"
#include "display/reset_view.h"
#include "display/screen_font.h"
#include "platform/qt/qt_canvas.h"
#include "support/fake_platform.h"
#include "support/main_window_driver.h"
#include "support/sample_worksheet.h"

namespace dl {
namespace {

struct PainterHolder {
  explicit PainterHolder(QImage& image) : painter(&image) {}
  QPainter painter;
};

// A canvas on the client image, its painter ended when the canvas is released.
class ImageCanvas : private PainterHolder, public QtCanvas {
 public:
  explicit ImageCanvas(QImage& image) : PainterHolder(image), QtCanvas(painter) {}
};

// 128 names (a label row every sixteenth) by ten weeks of assignments, in a 1920 x 1080
// client area.
struct BigWorksheet {
  explicit BigWorksheet(int fieldSize) : image(1920, 1080, QImage::Format_RGB32) {
    App& app = started.app;
    started.fakes.window.size = {1920, 1080};
    started.fakes.window.canvasFactory = [this] { return std::make_unique<ImageCanvas>(image); };
    test::SetWeekCount(app, 10);
    const char* shifts[] = {"7:00A-3:00P", "3:00P-11:0P", "Night", "Day", "Off", " "};
    for (int n = 0; n < 128; ++n) {
      bool label = n % 16 == 0;
      test::AddName(app, (label ? "Ward " : "Person ") + std::to_string(n), label);
      if (label) continue;
      for (int d = 0; d < 70; ++d) test::SetCell(app, n, d, shifts[(n + d) % 6]);
    }
    for (int k = 0; k < 10; ++k) test::SetMacro(app, k, shifts[k % 6]);
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    app.settings.MacroRowsOnScreen = 2;
    test::ResetView(app);
    PaintMainWindow(app);
  }
  test::StartedApp started;
  QImage image;
};

void BM_FullRepaint(benchmark::State& state) {
  BigWorksheet w(static_cast<int>(state.range(0)));
  for (auto _ : state) PaintMainWindow(w.started.app);
  state.counters["rows"] = w.started.app.view.VisibleRows;
  state.counters["days"] = w.started.app.view.VisibleDays;
}
BENCHMARK(BM_FullRepaint)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_SelectorMove(benchmark::State& state) {
  BigWorksheet w(static_cast<int>(state.range(0)));
  App& app = w.started.app;
  int step = 0;
  for (auto _ : state) {
    const CellPosition from{app.view.SelectorName, app.view.SelectorDay};
    app.view.SelectorName = static_cast<int16_t>(step % 2 ? 5 : 6);
    app.view.SelectorDay = static_cast<int16_t>(step % 2 ? 3 : 4);
    ++step;
    app.damage.markMove(app.view, from,
                        RepaintSelectorOff | RepaintSelectorMove | RepaintSelectorOn);
    PaintPendingDamage(app);
  }
}
BENCHMARK(BM_SelectorMove)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_TypedCell(benchmark::State& state) {
  BigWorksheet w(static_cast<int>(state.range(0)));
  App& app = w.started.app;
  for (auto _ : state) {
    app.damage.mark(app.view, RepaintSelectorOn);
    app.damage.markBufferText(app.view);
    PaintPendingDamage(app);
  }
}
BENCHMARK(BM_TypedCell)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dl
