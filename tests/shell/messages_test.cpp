/*
 * Checks the texts and the default button that the message helpers hand to a fake message box,
 * which records what it is given.
 */
#include "shell/messages.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace dl {
namespace {

TEST(Messages, AlertJoinsThreeLinesCutAt31Characters) {
  test::FakeMessageBoxes boxes;
  ShowAlert(boxes, "Unable to insert a name,", "maximum names are used.");
  // A null line turns into an empty one that keeps its line break; the 40 digits are cut to 31.
  ShowAlert(boxes, nullptr, "0123456789012345678901234567890123456789", "end");
  ShowOutOfMemory(boxes);
  ASSERT_EQ(boxes.warnings.size(), 3u);
  EXPECT_EQ(boxes.warnings[0], "Unable to insert a name,\r\nmaximum names are used.\r\n");
  EXPECT_EQ(boxes.warnings[1], "\r\n0123456789012345678901234567890\r\nend");
  EXPECT_EQ(boxes.warnings[2], "Unable to allocate memory\r\n\r\n");
}

TEST(Messages, QuestionIsCaptionedAndHonoursTheDefault) {
  test::FakeMessageBoxes boxes;
  // Only one answer is queued, so the second question falls back to its default.
  boxes.answers = {true};
  EXPECT_EQ(AskQuestion(boxes, "Save?", true), 1);
  EXPECT_EQ(AskQuestion(boxes, "Really?", false), 0);  // Enter on the No default
  ASSERT_EQ(boxes.questions.size(), 2u);
  EXPECT_EQ(boxes.questions[0].caption, "Question");
  EXPECT_TRUE(boxes.questions[0].yesIsDefault);
  EXPECT_FALSE(boxes.questions[1].yesIsDefault);
}

}  // namespace
}  // namespace dl
