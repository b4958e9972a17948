/*
 * Runs the main window against fake platform services, from start-up through the first timer tick
 * to destruction. In each test a MainWindowEvents sink is attached to the fake window before
 * StartMainWindow, so that what happens to the window reaches the App. AllocStage measures how
 * much of the model is held: 12 after a successful start, 0 after a refused one or once the window
 * is destroyed.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include "resources/dutyloom/ids.h"
#include "support/fake_platform.h"

namespace dl {
namespace {

using test::FakeDialog;
using test::FakePlatform;

struct ClockCase {
  LocalDate date;
  bool starts;
};

class StartUp : public testing::TestWithParam<ClockCase> {};

TEST_P(StartUp, RefusesAComputerDateOutsideTheSupportedYears) {
  FakePlatform fakes;
  fakes.clock.date = GetParam().date;
  App app(fakes.platform());
  MainWindowEvents events(app);
  fakes.window.setEventSink(&events);
  int result = StartMainWindow(app);
  if (GetParam().starts) {
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fakes.window.destroyed);
    EXPECT_TRUE(fakes.boxes.warnings.empty());
    EXPECT_EQ(app.ws.AllocStage, 12);
    // A refused start has already destroyed its window, so only this branch destroys it; the last
    // check then holds for both outcomes.
    fakes.window.destroy();
  } else {
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(fakes.window.destroyed);
    ASSERT_EQ(fakes.boxes.warnings.size(), 1u);
    EXPECT_EQ(fakes.boxes.warnings[0], "Computer's date is not correct\r\n\r\n");
    EXPECT_EQ(app.ws.AllocStage, 0) << "nothing of the model was allocated";
    EXPECT_EQ(fakes.window.timers.count(kStartupTimer), 0u)
        << "the About box must not open over the message";
  }
  EXPECT_EQ(app.ws.AllocStage, 0) << "everything is freed once the window is gone";
}

// The range is inclusive at both ends: 1 January 1984 and 31 December 2072 start, the day before
// and the day after are refused.
INSTANTIATE_TEST_SUITE_P(Cases, StartUp,
                         testing::Values(ClockCase{{1983, 12, 31}, false},
                                         ClockCase{{2073, 1, 1}, false},
                                         ClockCase{{2072, 12, 31}, true},
                                         ClockCase{{1984, 1, 1}, true}));

TEST(StartUp, WindowIsReadyAndTheAboutBoxComesOnceAfterASecond) {
  FakePlatform fakes;
  App app(fakes.platform());
  MainWindowEvents events(app);
  fakes.window.setEventSink(&events);
  ASSERT_EQ(StartMainWindow(app), 0);
  EXPECT_EQ(fakes.window.caption, "DUTYLOOM > untitled.qd_");
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdCut));
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdCopy));
  EXPECT_FALSE(fakes.window.isEnabled(res::kCmdPaste));
  EXPECT_EQ(fakes.window.horizontal.maximum, 35);
  EXPECT_EQ(fakes.window.vertical.maximum, 0);
  // Building the string from data() reads up to the first zero, so this also pins a terminator
  // right after the 11 blanks.
  EXPECT_EQ(std::string(app.ws.EditBuffer.data()), std::string(11, ' '));
  ASSERT_EQ(fakes.window.timers.count(kStartupTimer), 1u);
  EXPECT_EQ(fakes.window.timers[kStartupTimer], 1000);

  std::string version;
  // The script is queued before the timer fires, because the dialog opens and closes within
  // onTimer.
  fakes.dialogs.expect([&](FakeDialog& d, DialogEvents& e) {
    e.onInit(d);
    version = d.text(res::kAboutVersionText);
    e.onCommand(d, res::kIdCancel);  // Escape closes it like OK
  });
  events.onTimer(kStartupTimer);
  EXPECT_EQ(version, "5.07");
  EXPECT_EQ(fakes.dialogs.shown, std::vector<std::string>{"about_dialog"});
  EXPECT_EQ(fakes.window.timers.count(kStartupTimer), 0u) << "the About box comes only once";
  fakes.window.destroy();
}

TEST(Shutdown, DestroyingTheWindowFreesTheModel) {
  FakePlatform fakes;
  App app(fakes.platform());
  MainWindowEvents events(app);
  fakes.window.setEventSink(&events);
  ASSERT_EQ(StartMainWindow(app), 0);
  std::vector<int> released;
  // Hooked in after the start, so it records only the releases: 12, one for each stage reached.
  app.stageReleased = [&](int stage) { released.push_back(stage); };
  events.onCommand(res::kCmdExit);
  EXPECT_TRUE(fakes.window.destroyed);
  EXPECT_EQ(released.size(), 12u);
}

TEST(Routing, InputIsIgnoredWhileNoRowOrDayIsVisible) {
  FakePlatform fakes;
  App app(fakes.platform());
  MainWindowEvents events(app);
  fakes.window.setEventSink(&events);
  ASSERT_EQ(StartMainWindow(app), 0);
  // One zero is enough: seven days are visible but no row, and still none of the four kinds of
  // input repaints or opens a dialog.
  app.view.VisibleRows = 0;
  app.view.VisibleDays = 7;
  std::vector<unsigned> masks;
  app.repainted = [&](unsigned m) { masks.push_back(m); };
  events.onKey(Key::Right, true, false);
  events.onCharacter('a');
  events.onScroll(ScrollBar::Horizontal, ScrollCode::EndScroll, 0);
  events.onButtonUp({200, 80}, {});
  EXPECT_TRUE(masks.empty());
  EXPECT_TRUE(fakes.dialogs.shown.empty());
  fakes.window.destroy();
}

}  // namespace
}  // namespace dl
