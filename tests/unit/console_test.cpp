// SPDX-License-Identifier: MIT
// The console dialogue of GETSING and GETKEY, driven through their stream forms: every
// byte printed, and what each leaves unread for the next read of the program.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "isles-grid/func.h"
#include "memory_console.h"

namespace {

using namespace std::string_view_literals;
using isles::test::MemoryInput;
using isles::test::MemoryOutput;

// The text ends with the "> " prompt, so a row that expects it checks the message and the new
// prompt together. It is printed before the next read, which is why "abc" followed by the end of
// input still shows it.
constexpr std::string_view kNotANumber =
    "not a number: type digits, with an optional sign and decimal point\n> ";

// One dialogue with readSing. `printed` and `unread` must match exactly, so an empty string there
// asserts that nothing was printed or left over. `value` counts only where `answered` is true; the
// other rows hold 0 as a filler.
struct SingCase {
  std::string_view input;
  double low;
  double high;
  bool answered;  // false: input ended first
  double value;
  std::string_view printed;
  std::string_view unread;
  const char* why;
};

// The rows fix which input each outcome uses up. A number out of range leaves the rest of its line
// to be tried, while text that is no number discards the line. With "70 30\n56\n" and limits 0 and
// 60, 70 is refused, 30 is accepted from the same line and "56\n" stays unread.
TEST(ReadSing, DialogueTable) {
  const SingCase cases[] = {
      {"65\n61\n", 49, 61, true, 61, "65.000: out of range (49.000-61.000)\n> ", "",
       "refused with three decimals; the upper limit itself is accepted"},
      {"49\n", 49, 61, true, 49, "", "", "the lower limit itself is accepted"},
      {"-12\n-5\n", -11, -5, true, -5, "-12.000: out of range (-11.000--5.000)\n> ", "",
       "a negative upper limit follows the hyphen with its own minus sign"},
      {"12 34\n56\n", 0, 60, true, 12, "", "56\n", "an accepted answer takes the rest of its line"},
      {"70 30\n56\n", 0, 60, true, 30, "70.000: out of range (0.000-60.000)\n> ", "56\n",
       "the next answer comes from the same line, one message only"},
      {"12abc\n56\n", 0, 60, true, 12, "", "56\n", "letters after the number go with the line"},
      {"\n\n  \n12\n", 0, 60, true, 12, "", "", "empty lines pass silently"},
      {"12", 0, 60, true, 12, "", "", "a number at the end of input, no newline"},
      {"-0\n", 0, 60, true, -0.0, "", "", "negative zero lies within 0..60"},
      {"", 0, 60, false, 0, "", "", "end of input at once: nothing printed"},
      {"\n\n", 0, 60, false, 0, "", "", "only empty lines, then the end"},
      {"70", 0, 60, false, 0, "70.000: out of range (0.000-60.000)\n> ", "",
       "the end of input after a refused answer"},
      {"abc\n12\n34\n", 0, 60, true, 12, kNotANumber, "34\n",
       "a bad line is thrown away and asked again: no further line is lost"},
      {"abc", 0, 60, false, 0, kNotANumber, "", "a bad line without newline, then the end"},
      {"inf\n5\n", 0, 60, true, 5, "inf: out of range (0.000-60.000)\n> ", "",
       "an infinity lies outside every range"},
      {"1e999\n5\n", 0, 60, true, 5, "inf: out of range (0.000-60.000)\n> ", "",
       "a number too large for a double is an infinity"},
      {"nan\n5\n", 0, 60, true, 5, "nan: out of range (0.000-60.000)\n> ", "",
       "not-a-number passes both comparisons yet is refused"},
      {"-nan\n5\n", 0, 60, true, 5, "-nan: out of range (0.000-60.000)\n> ", "",
       "a signed not-a-number too"},
  };
  for (const SingCase& c : cases) {
    SCOPED_TRACE(c.why);
    MemoryInput in(c.input);
    MemoryOutput out;
    // No row expects -1, so a call that reported an answer without storing it would fail the
    // comparison below.
    double value = -1;
    const bool answered = isles::readSing(in.get(), out.get(), c.low, c.high, &value);
    EXPECT_EQ(answered, c.answered);
    if (answered && c.answered) {
      EXPECT_EQ(value, c.value);
      // -0.0 == 0.0 holds, so the comparison above cannot tell them apart; the sign bit does, for
      // the "-0" row.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
    EXPECT_EQ(out.text(), c.printed);
    EXPECT_EQ(in.unread(), c.unread);
  }
}

// `options` is a null-terminated string, as readKey takes it, while `input` is a view and can hold
// null bytes. `key` is an int holding an unsigned character code, such as 0xe9 = 233.
struct KeyCase {
  std::string_view input;
  const char* options;
  bool answered;  // false: input ended first
  int key;
  std::string_view printed;
  std::string_view unread;
  const char* why;
};

// readKey judges the first character of each piece it reads, and a piece holds at most nine
// characters. "yesyesyesYES\nn\n" gives up nine, answers 'Y' and leaves "YES\nn\n" for the next
// read.
TEST(ReadKey, DialogueTable) {
  // The literals with an embedded null need the sv suffix: a view made from a plain literal would
  // stop at the null, and that row would test empty input.
  const KeyCase cases[] = {
      {"y\n", "YN", true, 'Y', "", "", "upper-cased before the comparison"},
      {"x\ny\n", "YN", true, 'Y', "'X' is not an option: try one of 'YN'\n> ", "",
       "a refused key is shown upper-cased, with the options"},
      {"\ny\n", "YN", true, 'Y', "'\n' is not an option: try one of 'YN'\n> ", "",
       "an empty line shows its newline between the quotes"},
      {"yesyesyesYES\nn\n", "YN", true, 'Y', "", "YES\nn\n",
       "a line of 12 leaves its tenth character on, newline and all"},
      {"yesyesyes\nn\n", "YN", true, 'Y', "", "\nn\n",
       "a line of exactly 9 leaves only its newline"},
      {"\0x\ny\n"sv, "YN", true, 'Y', "'\0' is not an option: try one of 'YN'\n> "sv, "",
       "a leading null is no option, though strchr would find the terminator"},
      {"n\nN\ny\n", "Yn", true, 'Y',
       "'N' is not an option: try one of 'Yn'\n> 'N' is not an option: try one of 'Yn'\n> ", "",
       "a lower-case option can never be chosen"},
      {"\xe9\n", "\xe9", true, 0xe9, "", "", "a byte above 127 is returned as an unsigned code"},
      {"", "YN", false, 0, "", "", "end of input at once: nothing printed"},
      {"x\n", "YN", false, 0, "'X' is not an option: try one of 'YN'\n> ", "",
       "the end of input after a refused key"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.why);
    MemoryInput in(c.input);
    MemoryOutput out;
    // -1 is no unsigned character code, so a key that was never stored shows up.
    int key = -1;
    const bool answered = isles::readKey(in.get(), out.get(), c.options, &key);
    EXPECT_EQ(answered, c.answered);
    if (answered && c.answered) {
      EXPECT_EQ(key, c.key);
    }
    EXPECT_EQ(out.text(), c.printed);
    EXPECT_EQ(in.unread(), c.unread);
  }
}

// A console that hands its input out one line per read of the stream, as a terminal
// does, and notes at each read what the output had flushed by then: what the user could
// see when the program began to wait.
class WatchedConsole {
 public:
  // The stream's cookie is `this`, and the callback uses the other members, so they are set up
  // before the stream is opened. `output` is held by reference and must outlive the console.
  WatchedConsole(std::vector<std::string> lines, const MemoryOutput& output)
      : lines_(std::move(lines)),
        output_(output),
        input_(fopencookie(this, "r", {&WatchedConsole::read, nullptr, nullptr, nullptr})) {}
  ~WatchedConsole() { std::fclose(input_); }
  // A copy would share the stream, whose cookie still points at the first object, and both
  // destructors would close it.
  WatchedConsole(const WatchedConsole&) = delete;
  WatchedConsole& operator=(const WatchedConsole&) = delete;

  std::FILE* input() const { return input_; }
  // Entry 0 is what had been flushed when the first line was requested, entry 1 when the second
  // was, and so on.
  const std::vector<std::string>& seenAtEachRead() const { return seen_; }

 private:
  // stdio calls this when its buffer has run dry. Handing out a single line each time forces a
  // fresh call for the next line, which gives the moment to record.
  static ssize_t read(void* cookie, char* buffer, size_t size) {
    auto& console = *static_cast<WatchedConsole*>(cookie);
    console.seen_.push_back(console.output_.flushed());
    // Returning 0 signals the end of input. The snapshot above is taken first, so this call is
    // recorded too.
    if (console.next_ == console.lines_.size()) {
      return 0;
    }
    const std::string& line = console.lines_[console.next_++];
    const size_t count = std::min(size, line.size());
    std::copy_n(line.data(), count, buffer);
    return static_cast<ssize_t>(count);
  }

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  const MemoryOutput& output_;
  std::vector<std::string> seen_;
  // Declared last because members are initialised in declaration order, and the stream's callback
  // relies on the others.
  std::FILE* input_;
};

// A refusal left sitting in the output buffer would leave the user facing a silent program. The
// full text, prompt included, must therefore be flushed by the second read, the one that fetches
// the corrected answer.
TEST(ConsoleRoutines, MessageIsOnTheConsoleBeforeTheNextLineIsAwaited) {
  {
    MemoryOutput out;
    // Declared after `out`, so it is destroyed first and its reference stays valid.
    WatchedConsole console({"70\n", "30\n"}, out);
    double value = 0;
    ASSERT_TRUE(isles::readSing(console.input(), out.get(), 0, 60, &value));
    // Stops the test before index 1 is used if there was no second read.
    ASSERT_GE(console.seenAtEachRead().size(), 2U);
    EXPECT_EQ(console.seenAtEachRead()[1], "70.000: out of range (0.000-60.000)\n> ");
  }
  {
    MemoryOutput out;
    WatchedConsole console({"x\n", "y\n"}, out);
    int key = 0;
    ASSERT_TRUE(isles::readKey(console.input(), out.get(), "YN", &key));
    ASSERT_GE(console.seenAtEachRead().size(), 2U);
    EXPECT_EQ(console.seenAtEachRead()[1], "'X' is not an option: try one of 'YN'\n> ");
  }
}

}  // namespace
