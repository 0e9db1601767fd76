#include <gtest/gtest.h>

#include "isles-grid/func.h"

TEST(Ucase, CapitalisesOnlyAsciiLowerCase) {
  EXPECT_EQ(UCASE('a'), 'A');
  EXPECT_EQ(UCASE('z'), 'Z');
  EXPECT_EQ(UCASE('`'), '`');
  EXPECT_EQ(UCASE('{'), '{');
}
