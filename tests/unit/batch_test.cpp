// SPDX-License-Identifier: MIT
// The batch driver on plain lines: one output line per input line whatever the input
// holds, the statuses, output that cannot be written, and a co-process that waits for each
// answer. Also the output line's fields and their numbers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "batch_support.h"
#include "spread.h"
#include "stream/batch.h"
#include "stream/fixed_point.h"

namespace {

using namespace std::string_literals;
using isles::test::BatchRun;
using isles::test::EchoConverter;
using isles::test::Fd;
using isles::test::runOn;

// A line of `n` bytes, none of them a line end.
std::string lineOf(std::size_t n) { return std::string(n, 'x'); }

// Lines of `size` bytes in all, and what they give: what a line after them needs to
// straddle the driver's first read of 64 KiB.
std::pair<std::string, std::string> leadOf(std::size_t size) {
  std::pair<std::string, std::string> lead;
  for (std::size_t left = size; left > 0;) {
    const std::size_t n = std::min<std::size_t>(4095, left - 1);
    lead.first += lineOf(n) + "\n";
    lead.second += lineOf(n) + "\t" + std::to_string(n) + "\n";
    left -= n + 1;
  }
  return lead;
}

struct LinesCase {
  std::string input;
  std::string output;
  int status;
  const char* why;
};

TEST(RunBatch, OneOutputLinePerInputLine) {
  const std::string limit = lineOf(isles::kBatchLineLimit);
  const std::string tooLong = "error\t2\tline longer than 4096 bytes\n";
  // Up to where a line of the limit and its CRLF end straddle it: its carriage return is the
  // read's last byte, its line feed the next read's.
  const auto [lead, leadOut] = leadOf(std::size_t{65536} - (isles::kBatchLineLimit + 1));
  // Up to 100 bytes before it.
  const auto [nearRead, nearReadOut] = leadOf(std::size_t{65536} - 100);
  const std::string nulRefused = "error\t2\ta NUL byte in the line\n";
  const LinesCase cases[] = {
      {"", "", 0, "no input, no output"},
      {"a\nbb\n", "a\t1\nbb\t2\n", 0, "each line converted"},
      {"a\nbad one\nc\n", "a\t1\nerror\t2\trefused: bad one\nc\t1\n", 2,
       "a bad line among good ones is refused in its place and the run goes on"},
      {"none\nbad\n", "error\t3\tno result\nerror\t2\trefused: bad\n", 3,
       "the end status is the highest of the lines"},
      {"a\n\nb\n", "a\t1\n\nb\t1\n", 0, "an empty line gives an empty line"},
      {" \t \nb\n", "\nb\t1\n", 0, "so does a line of spaces and tabs"},
      {"a\r\nb\r\n\r\n", "a\t1\nb\t1\n\n", 0, "CRLF line ends, one blank"},
      {"a\nb", "a\t1\nb\t1\n", 0, "no line end after the last line"},
      {"a\r", "a\t1\n", 0, "a last line ended by a carriage return alone"},
      {"a\r\r\n", "a \t2\n", 0, "only one carriage return belongs to the line end"},
      {"\r\r\n \r\r\n\r \r\nb\n", "\n\n\nb\t1\n", 0,
       "a line of carriage returns among spaces is as blank as an empty CRLF line"},
      {"\xEF\xBB\xBF" "a\n\xEF\xBB\xBF" "b\n", "a\t1\n\xEF\xBB\xBF" "b\t4\n", 0,
       "a byte-order mark is skipped at the start of input only"},
      {"\xEF\xBB\xBF\r\nb\n", "\nb\t1\n", 0, "a mark before a blank first line"},
      {"a\0b\nc\n"s, "error\t2\ta NUL byte in the line\nc\t1\n", 2, "a NUL byte"},
      {"\0\n"s, "error\t2\ta NUL byte in the line\n", 2, "a NUL byte alone is not blank"},
      {"a\0\0b\nc\nd\0\ne\n"s, nulRefused + "c\t1\n" + nulRefused + "e\t1\n", 2,
       "each line with NUL bytes is refused, and the lines between them are not"},
      {"a\n\0"s, "a\t1\n" + nulRefused, 2, "a NUL byte in a last line with no line end"},
      {nearRead + lineOf(50) + "\0"s + lineOf(100) + "\nb\n", nearReadOut + nulRefused + "b\t1\n",
       2, "a NUL byte in a line across two reads, before the first read's end"},
      {nearRead + lineOf(150) + "\0"s + "\nb\n", nearReadOut + nulRefused + "b\t1\n", 2,
       "and after it"},
      {lineOf(5000) + "\0"s + "\nb\n", tooLong + "b\t1\n", 2,
       "a NUL byte in a line refused as too long is no more of a refusal"},
      {lineOf(70000) + "\0"s + "\nb\n", tooLong + "b\t1\n", 2,
       "also where it is read after the refusal"},
      {limit + "\n", limit + "\t4096\n", 0, "a line at the limit is taken"},
      {limit + "\r\n", limit + "\t4096\n", 0, "also with CRLF"},
      {lead + limit + "\r\n", leadOut + limit + "\t4096\n", 0,
       "also with CRLF across two reads, the line and its carriage return held"},
      {limit + "x\nb\n", tooLong + "b\t1\n", 2, "one byte more is refused in its place"},
      {lineOf(1 << 20) + "\nb\n", tooLong + "b\t1\n", 2, "a megabyte line"},
      {"a\n" + lineOf(3 << 20), "a\t1\n" + tooLong, 2, "a long last line with no line end"},
      {"messy\n", "error\t2\ta reason, \"quoted\"  over lines\n", 2,
       "a reason's tabs and line ends become spaces: the line keeps three fields"},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.why);
    EchoConverter converter;
    const BatchRun run = runOn(c.input, converter);
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.status, c.status);
  }
}

// Memory files handed over in turn; an empty text stands for a part that cannot be opened.
class Parts final : public isles::BatchInput {
 public:
  explicit Parts(std::vector<std::string> texts) : texts_(std::move(texts)) {}

  int next() override {
    if (taken_ == texts_.size()) {
      return kNoMoreInput;
    }
    const std::string& text = texts_[taken_++];
    if (text.empty()) {
      return kInputUnopened;
    }
    files_.emplace_back(isles::test::memoryFile(text));
    return files_.back().get();
  }

 private:
  std::vector<std::string> texts_;
  std::size_t taken_ = 0;
  std::deque<Fd> files_;  // a deque: its descriptors never move
};

TEST(RunBatch, PartsAreOneStreamWhoseLinesEndWithTheirPart) {
  struct PartsCase {
    std::vector<std::string> parts;
    std::string output;
    int status;
    const char* why;
  };
  const PartsCase cases[] = {
      {{"a\nb", "c\r\n"}, "a\t1\nb\t1\nc\t1\n", 0,
       "a part's last line ends with it, with no line end: it never joins the next"},
      {{"\xEF\xBB\xBF" "a\n", "\xEF\xBB\xBF" "b\n"}, "a\t1\nb\t1\n", 0,
       "each part may begin with a byte-order mark"},
      {{lineOf(5000), "b\n"}, "error\t2\tline longer than 4096 bytes\nb\t1\n", 2,
       "a line too long is read past to its part's end only"},
      {{"a\0"s, "b\n"}, "error\t2\ta NUL byte in the line\nb\t1\n", 2,
       "a NUL byte in one file's last line stays out of the next"},
      {{"a\n", "", "c\n"}, "a\t1\n", 2, "a part that cannot be opened ends the run there"},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.why);
    EchoConverter converter;
    Parts parts(c.parts);
    const Fd out(isles::test::memoryFile(""));
    EXPECT_EQ(isles::runBatch(parts, out.get(), STDERR_FILENO, converter), c.status);
    EXPECT_EQ(isles::test::contentOf(out.get()), c.output);
  }
}

TEST(RunBatch, LinesAcrossManyReadsKeepTheirOrderAndBytes) {
  // Lines of every length from 0 to 5000 bytes fall across the edges of every read; the
  // longest ones are refused. The output is far larger than the output buffer.
  std::string input;
  std::string expected;
  for (std::size_t n = 0; n <= 5000; n += 7) {
    const std::string line = std::to_string(n) + lineOf(n);
    input += line + (n % 2 == 0 ? "\n" : "\r\n");
    expected += line.size() > isles::kBatchLineLimit
                    ? "error\t2\tline longer than 4096 bytes\n"
                    : line + "\t" + std::to_string(line.size()) + "\n";
  }
  EchoConverter converter;
  const BatchRun run = runOn(input, converter);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.status, 2);
}

TEST(RunBatch, OutputThatCannotBeWrittenGivesFour) {
  const Fd full(open("/dev/full", O_WRONLY | O_CLOEXEC));
  ASSERT_GE(full.get(), 0);
  const Fd in(isles::test::memoryFile("a\nbad\n"));
  EchoConverter converter;
  EXPECT_EQ(isles::runBatch(in.get(), full.get(), STDERR_FILENO, converter), 4) << "4 wins over the 2";

  const Fd in2(isles::test::memoryFile("a\n"));
  EXPECT_EQ(isles::runBatch(in2.get(), -1, STDERR_FILENO, converter), 4) << "no output at all";
}

TEST(RunBatch, UnreadableInputIsSaidOnStandardErrorAndALineItCutsIsRefused) {
  // A directory fails its first read; a socket whose peer went with data unread gives what
  // was sent, then fails.
  int peers[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, peers), 0);
  Fd socket(peers[0]);
  Fd peer(peers[1]);
  ASSERT_EQ(write(peer.get(), "a\nb", 3), 3);
  ASSERT_EQ(write(socket.get(), "x", 1), 1);
  peer.reset();
  const Fd directory(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_GE(directory.get(), 0);
  struct Unreadable {
    int fd;
    std::string out;
    std::string err;
    const char* why;
  };
  const std::string reset = "input could not be read: Connection reset by peer";
  const Unreadable cases[] = {
      {directory.get(), "", "Error: input could not be read: Is a directory\n",
       "no line read: no output line at all"},
      {socket.get(), "a\t1\nerror\t2\t" + reset + "\n", "Error: " + reset + "\n",
       "the line cut short is refused in its place, not converted"},
  };
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.why);
    const Fd out(isles::test::memoryFile(""));
    const Fd err(isles::test::memoryFile(""));
    EchoConverter converter;
    EXPECT_EQ(isles::runBatch(c.fd, out.get(), err.get(), converter), 2);
    EXPECT_EQ(isles::test::contentOf(out.get()), c.out);
    EXPECT_EQ(isles::test::contentOf(err.get()), c.err);
  }
}

// The end of a child that runs the driver on `lines` into a pipe whose reader has gone:
// the wait status.
int runIntoClosedPipe(bool ignoreSigpipe) {
  int fds[2];
  if (pipe(fds) != 0) {
    return -1;
  }
  close(fds[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
    const int in = isles::test::memoryFile("a\nb\n");
    EchoConverter converter;
    _exit(isles::runBatch(in, fds[1], STDERR_FILENO, converter));
  }
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(RunBatch, AReaderThatLeavesEndsTheRunBySigpipe) {
  const int status = runIntoClosedPipe(false);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGPIPE);
}

TEST(RunBatch, WithSigpipeIgnoredTheLostOutputGivesFour) {
  const int status = runIntoClosedPipe(true);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
}

// Waits up to two seconds for the next line on `fd`; empty when none comes.
std::string answerFrom(int fd) {
  std::string line;
  for (char c = 0; c != '\n';) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) != 1 || read(fd, &c, 1) != 1) {
      return line + "<no answer>";
    }
    line += c;
  }
  return line;
}

TEST(RunBatch, ACoProcessGetsEachAnswerBeforeWritingTheNextLine) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const Fd inRead(in[0]);
  Fd inWrite(in[1]);
  const Fd outRead(out[0]);
  Fd outWrite(out[1]);
  EchoConverter converter;
  int status = -1;
  std::thread batch([&] {
    status = isles::runBatch(inRead.get(), outWrite.get(), STDERR_FILENO, converter);
    outWrite.reset();
  });
  const std::pair<std::string_view, std::string_view> exchange[] = {
      {"a\n", "a\t1\n"},
      {"bad\n", "error\t2\trefused: bad\n"},
      {"\n", "\n"},
      {"ccc\n", "ccc\t3\n"},
  };
  // No assertion may leave the thread running: each exchange is checked and the run ended.
  for (const auto& [line, answer] : exchange) {
    EXPECT_EQ(write(inWrite.get(), line.data(), line.size()), static_cast<ssize_t>(line.size()));
    EXPECT_EQ(answerFrom(outRead.get()), answer);
  }
  inWrite.reset();
  batch.join();
  EXPECT_EQ(status, 2);
}

// Looks at the output pipe during every conversion: nothing may have reached it while
// more input was ready. Its result is one short field, so that input of several reads
// gives output that the pipe holds without a reader.
class PeekingConverter : public isles::BatchConverter {
 public:
  explicit PeekingConverter(int outRead) : outRead_(outRead) {}
  isles::LineResult convert(std::string_view /*text*/, isles::BatchLine& fields) override {
    pollfd p{outRead_, POLLIN, 0};
    writtenEarly = writtenEarly || poll(&p, 1, 0) != 0;
    fields.field("x");
    return {0, {}};
  }
  bool writtenEarly = false;

 private:
  int outRead_;
};

TEST(RunBatch, OutputStaysBufferedWhileInputIsReady) {
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const Fd outRead(out[0]);
  const Fd outWrite(out[1]);
  // 300 KiB of input, several reads' worth; 6 KiB of output.
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    input += std::to_string(i) + lineOf(100) + "\n";
  }
  const Fd in(isles::test::memoryFile(input));
  PeekingConverter converter(outRead.get());
  EXPECT_EQ(isles::runBatch(in.get(), outWrite.get(), STDERR_FILENO, converter), 0);
  EXPECT_FALSE(converter.writtenEarly);
  pollfd p{outRead.get(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 1) << "written at the end";
}

// ---- Fields of an output line ----------------------------------------------------------

// The room a line is written into, as the output buffer gives one.
struct LineRoom {
  std::array<char, isles::BatchLine::kCapacity> bytes{};
};

struct FixedCase {
  double value;
  int decimals;
  std::string text;
  const char* why;
};

TEST(BatchLine, FixedNotationAsPrintfWritesIt) {
  const FixedCase cases[] = {
      {651409.9031, 3, "651409.903", "an easting"},
      {-78600, 3, "-78600.000", "negative, whole"},
      {52.6575104471, 9, "52.657510447", "a latitude"},
      {-0.1525862, 9, "-0.152586200", "a longitude just west of Greenwich"},
      {0.0625, 3, "0.062", "an exact half goes to even"},
      {0.1875, 3, "0.188", "and up to even"},
      {2.5, 0, "2", "a half of a unit, no decimals"},
      {0.0005, 3, "0.001", "0.0005 is a little above a half in binary"},
      {0.0025, 3, "0.003", "0.0025 is a little above a half too, whatever even would say"},
      {0.0055, 3, "0.005", "0.0055 is a little below a half, though its product rounds to one"},
      {-0.0, 3, "-0.000", "negative zero keeps its sign"},
      {-0.0001, 3, "-0.000", "as does what rounds to zero"},
      {999.9996, 3, "1000.000", "rounding carries into the whole part"},
      {1e20, 3, "100000000000000000000.000", "beyond the exact fast range"},
      {4503599627370.0, 3, "4503599627370.000", "just inside the exact fast range"},
      {4503599627370.5, 3, "4503599627370.500", "just past it"},
      {0.1, 17, "0.10000000000000001", "more decimals than the fast range"},
  };
  LineRoom room;
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.why);
    isles::BatchLine line(room.bytes, isles::FieldStyle::tabs);
    line.fixed(c.value, c.decimals);
    EXPECT_EQ(line.text(), c.text);
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.*f", c.decimals, c.value);
    EXPECT_EQ(line.text(), expected);
  }
}

TEST(BatchLine, FixedNotationAgreesWithPrintfOnEveryKindOfValue) {
  // Eastings and northings to three decimals, latitudes and longitudes to nine, values a
  // hair from a half of the last digit, where a careless rounding goes wrong, and every
  // count of decimals and digits. Each is written on a line, with room to spare, and into
  // room of exactly its size, where the digits are made one by one.
  using isles::test::spread;
  int mismatches = 0;
  LineRoom room;
  for (int i = 0; i < 300000 && mismatches < 5; ++i) {
    const double nearHalf = (std::floor(spread(i, isles::test::kRootThree) * 1.6e9) + 0.5) / 1000;
    const double anySize = (spread(i, isles::test::kGolden) - 0.5) * std::pow(10.0, i % 17);
    const std::pair<double, int> samples[] = {
        {spread(i, isles::test::kGolden) * 1.6e6 - 2e5, 3},
        {spread(i, isles::test::kRootTwo) * 360 - 180, 9},
        {nearHalf - 2e5, 3},
        {std::nextafter(nearHalf, 0.0), 3},
        {std::nextafter(nearHalf, 2e6), 3},
        {anySize, i % 10}};
    for (const auto& [value, decimals] : samples) {
      isles::BatchLine line(room.bytes, isles::FieldStyle::tabs);
      line.fixed(value, decimals);
      char expected[64];
      const int size = std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      std::string exact(static_cast<std::size_t>(size) + 1, '#');
      const char* end = isles::writeFixed(exact.data(), exact.data() + size, value, decimals);
      const std::string_view exactText(
          exact.data(), end == nullptr ? 0 : static_cast<std::size_t>(end - exact.data()));
      if (line.text() != expected || exactText != expected || exact.back() != '#') {
        ADD_FAILURE() << "value " << value << ": " << line.text() << " and " << exact << " for "
                      << expected;
        ++mismatches;
      }
    }
  }
}

struct FieldsCase {
  isles::FieldStyle style;
  std::string_view fields[3];
  std::string_view text;
  const char* why;
};

TEST(BatchLine, SeparatesAndProtectsItsFields) {
  using isles::FieldStyle;
  const FieldsCase cases[] = {
      {FieldStyle::tabs, {"a", "", "c"}, "a\t\tc", "tabs between, empty fields kept"},
      {FieldStyle::tabs, {"a\tb", "c\r\nd", ""}, "a b\tc  d\t", "tabs and line ends inside"},
      {FieldStyle::csv, {"a", "", "c"}, "a,,c", "commas between"},
      {FieldStyle::csv, {"a,b", "say \"hi\"", "x\ny"}, "\"a,b\",\"say \"\"hi\"\"\",\"x\ny\"",
       "quoted when they hold a comma, a quote or a line end"},
      {FieldStyle::csv, {"\"", "\"\"a\"", "\r"}, "\"\"\"\",\"\"\"\"\"a\"\"\",\"\r\"",
       "quotes alone, at either end, and a carriage return"},
  };
  LineRoom room;
  for (const FieldsCase& c : cases) {
    SCOPED_TRACE(c.why);
    isles::BatchLine line(room.bytes, c.style);
    for (std::string_view field : c.fields) {
      line.field(field);
    }
    EXPECT_EQ(line.text(), c.text);
    EXPECT_FALSE(line.overflowed());
    // The same fields written in place by their maker, as a reference is, are protected
    // the same way.
    isles::BatchLine inPlace(room.bytes, c.style);
    for (std::string_view field : c.fields) {
      char* const first = inPlace.startField(field.size());
      ASSERT_NE(first, nullptr);
      inPlace.endField(first + field.copy(first, field.size()));
    }
    EXPECT_EQ(inPlace.text(), c.text);
    EXPECT_FALSE(inPlace.overflowed());
  }
}

// A reference's letters and digits, ended unlooked-at on a tab-separated line, are what
// field() writes there; on a CSV line, whose delimiter may be one of them, they are still
// quoted where they hold it.
TEST(BatchLine, PrintableFieldsAreEndedAsOthers) {
  using isles::FieldStyle;
  struct PrintableCase {
    FieldStyle style;
    char delimiter;
    const char* text;
    const char* why;
  };
  const PrintableCase cases[] = {
      {FieldStyle::tabs, ',', "NT1234\tO159345", "tab-separated"},
      {FieldStyle::csv, ',', "NT1234,O159345", "comma-separated"},
      {FieldStyle::csv, 'T', "\"NT1234\"TO159345", "a reference's letter as the delimiter"},
  };
  LineRoom room;
  for (const PrintableCase& c : cases) {
    SCOPED_TRACE(c.why);
    isles::BatchLine line(room.bytes, c.style, c.delimiter);
    for (const std::string_view field : {"NT1234", "O159345"}) {
      char* const first = line.startField(field.size());
      ASSERT_NE(first, nullptr);
      line.endPrintableField(first + field.copy(first, field.size()));
    }
    EXPECT_EQ(line.text(), c.text);
    EXPECT_FALSE(line.overflowed());
  }
}

TEST(BatchLine, WhatDoesNotFitIsLeftOutAndSaid) {
  LineRoom room;
  isles::BatchLine line(room.bytes, isles::FieldStyle::csv);
  line.raw(lineOf(isles::BatchLine::kCapacity - 4));
  line.field("abc");
  EXPECT_FALSE(line.overflowed()) << "a separator and three bytes fit exactly";
  line.fixed(1, 0);
  EXPECT_TRUE(line.overflowed());
  EXPECT_EQ(line.text().size(), isles::BatchLine::kCapacity);
  line.clear();
  EXPECT_FALSE(line.overflowed());
  EXPECT_EQ(line.text(), "");

  // A field made in place gets room for all it may write, or none; the quotes it needs
  // must fit too.
  line.raw(lineOf(isles::BatchLine::kCapacity - 6));
  EXPECT_EQ(line.startField(6), nullptr) << "a separator and six bytes do not fit";
  EXPECT_TRUE(line.overflowed());
  line.clear();
  line.raw(lineOf(isles::BatchLine::kCapacity - 4));
  char* const first = line.startField(3);
  ASSERT_NE(first, nullptr);
  line.endField(first + std::string_view("a,b").copy(first, 3));
  EXPECT_TRUE(line.overflowed()) << "the quotes that a comma needs do not fit";
}

// Fills its line past the capacity on request.
class FloodingConverter : public EchoConverter {
 public:
  isles::LineResult convert(std::string_view text, isles::BatchLine& fields) override {
    if (text == "flood") {
      for (std::size_t i = 0; i <= isles::BatchLine::kCapacity / 1000; ++i) {
        fields.field(lineOf(1000));
      }
      return {0, {}};
    }
    return EchoConverter::convert(text, fields);
  }
};

TEST(RunBatch, AResultTooLongForItsLineIsRefusedInItsPlace) {
  FloodingConverter converter;
  const BatchRun run = runOn("a\nflood\nb\n", converter);
  EXPECT_EQ(run.out, "a\t1\nerror\t2\tthe line's result is too long to write\nb\t1\n");
  EXPECT_EQ(run.status, 2);
}

}  // namespace
