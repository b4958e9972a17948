/*
 * Checks the small text helpers: right-aligned numbers, a search at fixed steps, trimming of
 * spaces and reading a leading number. The number cases run from a table, and the rest are single
 * calls with their edge cases beside them. Emphasis is on input that does not fit, such as a
 * number too wide for its field.
 */
#include "model/text.h"

#include <gtest/gtest.h>

#include <string>

namespace dl {
namespace {

struct NumberCase {
  int value;
  int unsignedFlag;
  int width;
  const char* text;  // null: no text (an empty result)
};

class NumberTextCases : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextCases, RightAlignsInTheWidth) {
  const NumberCase& c = GetParam();
  // The value passes through 16 bits, so -1 with the unsigned flag reads as 65535. A number too
  // long for its width becomes a right-aligned star: 1234 in width 3 gives "  *".
  std::string t = NumberText(static_cast<int16_t>(c.value), c.unsignedFlag, c.width);
  if (!c.text) {
    EXPECT_EQ(t, "");
  } else {
    EXPECT_EQ(t, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextCases,
    testing::Values(NumberCase{5, 1, 2, " 5"}, NumberCase{0, 1, 3, "  0"},
                    NumberCase{128, 1, 3, "128"}, NumberCase{1234, 1, 3, "  *"},
                    NumberCase{-5, 0, 3, " -5"}, NumberCase{-123, 0, 3, "  *"},
                    NumberCase{-1, 1, 5, "65535"}, NumberCase{2072, 1, 4, "2072"},
                    NumberCase{10000, 1, 5, "10000"}, NumberCase{9, 0, 1, "9"},
                    NumberCase{-32768, 0, 6, "-32768"},
                    NumberCase{7, 1, 24, "                       7"}, NumberCase{1, 1, 0, nullptr},
                    NumberCase{1, 1, 25, nullptr}));

TEST(FindText, TestsOnlyMultiplesOfTheStep) {
  const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  EXPECT_EQ(FindText("Mar", 3, months, 36, 3), 6);
  EXPECT_EQ(FindText("anF", 3, months, 36, 3), -1);
  EXPECT_EQ(FindText("anF", 3, months, 36, 1), 1);
  EXPECT_EQ(FindText("mar", 3, months, 36, 3), -1);
  EXPECT_EQ(FindText("Dec", 3, months, 36, 3), 33);
  // Only the first 2 characters may be searched, fewer than the 3 wanted, so no position
  // qualifies.
  EXPECT_EQ(FindText("Jan", 3, months, 2, 3), -1);
  EXPECT_EQ(FindText("", 0, months, 36, 3), -1);
}

TEST(TrimSpaces, DropsOnlyTheSpacesAroundTheText) {
  EXPECT_EQ(TrimSpaces("  WARD 7 ROSTER   "), "WARD 7 ROSTER");
  EXPECT_EQ(TrimSpaces("WARD"), "WARD");
  EXPECT_EQ(TrimSpaces("      "), "");
  EXPECT_EQ(TrimSpaces(""), "");
  // An all-space text gives an empty view inside it, which callers may copy from.
  const std::string_view spaces = "   ";
  EXPECT_EQ(TrimSpaces(spaces).data(), spaces.data() + spaces.size());
}

TEST(LeadingNumber, ReadsDigitsAfterSpaces) {
  EXPECT_EQ(LeadingNumber("  12x"), 12);
  EXPECT_EQ(LeadingNumber("abc"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  // The minus sign is not a digit, so reading stops before the 3 and the result is 0, not -3.
  EXPECT_EQ(LeadingNumber("-3"), 0);
  // A long run of digits must not overflow into a small or negative value.
  EXPECT_GT(LeadingNumber("99999999999999999999"), 2);
}

}  // namespace
}  // namespace dl
