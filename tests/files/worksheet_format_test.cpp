/*
 * Small tables and examples pin how a version text becomes a number of hundredths and how a
 * worksheet path becomes its backup path.
 */
#include "files/worksheet_format.h"

#include <gtest/gtest.h>

namespace dl::test {
namespace {

TEST(ParseFileVersion, ReadsTheFirstFiveCharacters) {
  struct Case {
    const char* text;
    int16_t version;
  } cases[] = {
      {"5.07", 507},  {" 5.07", 507}, {"5.0.7", 0},     {"4.1", 410}, {"4.10", 410},
      {"4.01", 401},  {"12.5", 1250}, {"", 0},          {"ABCDE", 0}, {"5.07x", 0},
      {"5.071", 507}, {"5. 07", 507}, {"1.5\0zz", 150}, {"99999", 0}, {"3", 300},
  };
  // A third decimal digit is dropped, so "5.071" gives 507, but a letter there makes the result 0.
  for (const Case& c : cases) EXPECT_EQ(ParseFileVersion(c.text), c.version) << c.text;
}

TEST(BackupName, ReplacesTheExtensionOfTheLastComponentOnly) {
  EXPECT_EQ(BackupName("/plans/JUNE.QD_"), "/plans/JUNE.BAK");
  EXPECT_EQ(BackupName("/plans/JUNE"), "/plans/JUNE.BAK");
  // The dot in the directory must not count as an extension.
  EXPECT_EQ(BackupName("/old.plans/JUNE"), "/old.plans/JUNE.BAK");
  EXPECT_EQ(BackupName("/plans/june.v2.qd_"), "/plans/june.v2.BAK");
  EXPECT_EQ(BackupName("UNTITLED"), "UNTITLED.BAK");
}

}  // namespace
}  // namespace dl::test
