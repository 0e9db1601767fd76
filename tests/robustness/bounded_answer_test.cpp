// SPDX-License-Identifier: MIT
// A number prompt reads an answer as a line of bounded length: a run of digits longer than
// any number is refused as not a number and read past in the same memory, whatever its
// length, and the question is asked again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "isles-grid/func.h"
#include "memory_console.h"

namespace {

using isles::test::MemoryInput;
using isles::test::MemoryOutput;

constexpr const char* kNotANumber =
    "not a number: type digits, with an optional sign and decimal point\n> ";

TEST(BoundedAnswer, TenMegabytesOfDigitsAreNotANumberAndTheQuestionIsAskedAgain) {
  const std::string digits(std::size_t{10} * 1024 * 1024, '7');
  struct Case {
    const char* name;
    std::string after;  // what follows the digits
    bool answered;
    double value;
  };
  const Case cases[] = {
      {"no line end: input ends while the question is asked again", "", false, 0},
      {"then an answer on the next line", "\n5\n", true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryInput in(digits + c.after);
    MemoryOutput out;
    double value = -1;
    EXPECT_EQ(isles::readSing(in.get(), out.get(), -9, 9, &value), c.answered);
    // Read as a number, the digits would be one too large: an out-of-range infinity.
    EXPECT_EQ(out.text(), kNotANumber);
    if (c.answered) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(in.unread(), "");  // every byte read past
  }
}

}  // namespace
