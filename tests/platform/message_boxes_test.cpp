/*
 * Checks how ShowAlert joins up to three lines into one warning, which a fake set of message boxes
 * records.
 */
#include "platform/message_boxes.h"

#include <gtest/gtest.h>

#include "resources/dutyloom/strings.h"
#include "support/fake_platform.h"

namespace dl {
namespace {

TEST(Messages, AlertJoinsThreeLinesCutAt31Characters) {
  test::FakeMessageBoxes boxes;
  ShowAlert(boxes, "Unable to insert a name,", "maximum names are used.");
  ShowAlert(boxes, nullptr, "0123456789012345678901234567890123456789", "end");
  ShowAlert(boxes, res::String(res::kUnableToAllocateMemory).data());
  ASSERT_EQ(boxes.warnings.size(), 3u);
  EXPECT_EQ(boxes.warnings[0], "Unable to insert a name,\r\nmaximum names are used.\r\n");
  // The null line keeps its line break, and the 40 digits stop after 31, three tens and a 0.
  EXPECT_EQ(boxes.warnings[1], "\r\n0123456789012345678901234567890\r\nend");
  EXPECT_EQ(boxes.warnings[2], "Unable to allocate memory\r\n\r\n");
}

}  // namespace
}  // namespace dl
