// What telling assistive technology costs a selector move: the same key moves on a full
// worksheet in a large window, painted with the Qt canvas, with the main window's content
// told through the Qt accessibility interfaces to nobody (as when no screen reader runs), and to
// a listener that reads what a screen reader reads on each event it hears: the focused cell's
// text, state, place and headers, and the changed status boxes. The listening move is to cost
// at most 1.2 times the silent one, which BM_ListeningOverSilent's "ratio" counter shows.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>

#include "platform/qt/qt_accessibility.h"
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

class ImageCanvas : private PainterHolder, public QtCanvas {
 public:
  explicit ImageCanvas(QImage& image) : PainterHolder(image), QtCanvas(painter) {}
};

// What the listener read, so that nothing it reads can be left out.
size_t g_read = 0;

void Read(QAccessibleInterface* iface) {
  g_read += iface->text(QAccessible::Name).size();
  g_read += iface->state().focused;
  g_read += iface->rect().width();
  g_read += iface->role();
}

// A screen reader's answer to each event: it reads the object the event is about, and for a
// cell its headers too.
void Listen(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  if (!iface) return;
  Read(iface);
  if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
    for (QAccessibleInterface* header : cell->rowHeaderCells()) Read(header);
    for (QAccessibleInterface* header : cell->columnHeaderCells()) Read(header);
    g_read += cell->isSelected();
  }
  if (QAccessibleTableInterface* table = iface->tableInterface()) {
    g_read += table->selectedCellCount();
  }
}

// 128 names (a label row every sixteenth) by ten weeks of assignments, in a 1920 x 1080 client
// area whose content is told through a Qt surface that holds the keyboard.
struct ToldWorksheet {
  ToldWorksheet() : image(1920, 1080, QImage::Format_RGB32) {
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
    app.ws.FieldSize = 3;
    app.settings.MacroRowsOnScreen = 2;
    surface.resize(1920, 1080);
    surface.setFocusPolicy(Qt::StrongFocus);
    surface.show();
    surface.activateWindow();
    surface.setFocus();
    QApplication::processEvents();
    started.fakes.window.channel = &channel;
    test::ResetView(app);
    ExposeMainWindow(app);
    PaintMainWindow(app);
    app.view.SelectorName = 5;
    app.view.SelectorDay = 3;
  }
  // The surface and its channel outlive the App, which takes its content back as it ends.
  QImage image;
  QWidget surface;
  qt::QtAccessibility channel{&surface, &surface};
  test::StartedApp started;
};

// One key move, Down and Up in turn, and what it painted and told.
void Move(ToldWorksheet& w, bool& down) {
  test::HandleKey(w.started.app, down ? Key::Down : Key::Up, true, false);
  down = !down;
}

// A worksheet whose surface hands its events to the listener.
std::unique_ptr<ToldWorksheet> Listened() {
  auto w = std::make_unique<ToldWorksheet>();
  w->channel.deliverTo(Listen);
  // The first tell to a new listener reads everything; that is not a move's cost.
  bool down = true;
  Move(*w, down);
  Move(*w, down);
  return w;
}

void BM_SelectorMove(benchmark::State& state) {
  std::unique_ptr<ToldWorksheet> w =
      state.range(0) != 0 ? Listened() : std::make_unique<ToldWorksheet>();
  if (!w->channel.holdsFocus()) {
    state.SkipWithError("the surface did not get the keyboard");
    return;
  }
  bool down = true;
  for (auto _ : state) Move(*w, down);
  state.counters["read"] = static_cast<double>(g_read);
}
BENCHMARK(BM_SelectorMove)->ArgName("listening")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The two side by side, in batches of moves taken in turn, so that a busy machine slows both
// alike; "ratio" is the listening move's time over the silent one's.
void BM_ListeningOverSilent(benchmark::State& state) {
  auto silent = std::make_unique<ToldWorksheet>();
  std::unique_ptr<ToldWorksheet> listened = Listened();
  if (!listened->channel.holdsFocus()) {
    state.SkipWithError("the surface did not get the keyboard");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration silentTime{}, listenedTime{};
  bool silentDown = true, listenedDown = true;
  constexpr int kBatch = 32;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) Move(*silent, silentDown);
    auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) Move(*listened, listenedDown);
    auto t2 = Clock::now();
    silentTime += t1 - t0;
    listenedTime += t2 - t1;
  }
  const double moves = static_cast<double>(state.iterations()) * kBatch;
  state.counters["silent_us"] =
      std::chrono::duration<double, std::micro>(silentTime).count() / moves;
  state.counters["listening_us"] =
      std::chrono::duration<double, std::micro>(listenedTime).count() / moves;
  state.counters["ratio"] = std::chrono::duration<double>(listenedTime).count() /
                            std::chrono::duration<double>(silentTime).count();
}
BENCHMARK(BM_ListeningOverSilent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dl
