/*
 * Dirties a started app that has two names, then checks that one ResetView call clears the altered
 * mark, refits both scroll ranges and restores the caption, the edit buffer and the pending move.
 */
#include "display/reset_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/fake_platform.h"
#include "support/main_window_driver.h"
#include "support/sample_worksheet.h"

namespace dl {
namespace {

TEST(ResetView, PutsTheViewInOrderForANewWorksheet) {
  test::StartedApp s;
  App& app = s.app;
  test::AddName(app, "Alice");
  test::AddName(app, "Bob");
  app.ws.Altered = 1;
  std::memcpy(app.ws.EditBuffer.data(), "Night shift", 11);
  app.view.PendingMove.MoveDirection = kMoveLeft;
  s.fakes.window.caption.clear();

  test::ResetView(app);

  EXPECT_EQ(app.ws.Altered, 0);
  EXPECT_EQ(s.fakes.window.horizontal.minimum, 0);
  EXPECT_EQ(s.fakes.window.horizontal.maximum, 35);
  EXPECT_EQ(s.fakes.window.vertical.minimum, 0);
  EXPECT_EQ(s.fakes.window.vertical.maximum, 2);
  EXPECT_EQ(s.fakes.window.caption, "DUTYLOOM > untitled.qd_");
  // The explicit length of 12 takes in the zero byte after the eleven spaces, which a plain
  // literal would drop.
  EXPECT_EQ(std::string(app.ws.EditBuffer.data(), 12), std::string("           \0", 12));
  EXPECT_EQ(app.view.PendingMove.MoveDirection, 10);
}

}  // namespace
}  // namespace dl
