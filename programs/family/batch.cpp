// SPDX-License-Identifier: MIT
#include "batch.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "csv.h"

namespace {

// ---- Numbers in fixed notation -------------------------------------------------------

// Powers of ten up to 10^9: each is exact in a double, and its odd factor 5^d has at most
// 21 bits, so the product of any double with it splits exactly (below).
constexpr int kFastDecimals = 9;
constexpr double kPowerOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kTwoTo52 = 4503599627370496.0;  // 2^52: below it every half-integer is exact
constexpr double kVeltkampSplit = 134217729.0;   // 2^27 + 1: splits 53 bits into 26 and 27

// The size of `value` times 10^decimals rounded to the nearest integer, ties to even,
// computed from the exact product; false where that is not sure to be exact (the caller
// then asks printf).
//
// p = value * s is the product rounded; its rounding error e = value * s - p is exact by
// Dekker's product: value splits into hi + lo of at most 26 bits each, hi * s and lo * s
// are exact (s has 21 significant bits), and e = (hi * s - p) + lo * s. Rounding is
// monotonic and every half-integer below 2^52 is a double, so the exact product lies on the
// same side of each half-integer as p does, unless p is one: then the sign of e decides,
// and e = 0 is a true tie, which printf breaks to even. Below 2^52 the whole part of |p|
// is its truncation and the fraction |p| - whole is exact, so no rounding function (a call
// into libm that saves and restores the floating-point state) is needed. The tests hold it
// to printf on a million and more values.
bool roundedScaled(double value, int decimals, std::uint64_t& rounded) {
  const double scale = kPowerOfTen[decimals];
  const double p = value * scale;
  const double magnitude = std::fabs(p);
  if (!(magnitude < kTwoTo52)) {
    return false;
  }
  const double c = kVeltkampSplit * value;
  const double hi = c - (c - value);
  const double lo = value - hi;
  const double e = (hi * scale - p) + lo * scale;
  const double beyond = std::signbit(p) ? -e : e;  // how far the exact size exceeds |p|
  const auto whole = static_cast<std::int64_t>(magnitude);
  const double fraction = magnitude - static_cast<double>(whole);
  // Each test made, none skipped: which way a number rounds is a coin's toss to a branch
  // predictor, while the tests cost a few cycles.
  const auto above = static_cast<std::uint64_t>(fraction > 0.5);
  const auto tie = static_cast<std::uint64_t>(fraction == 0.5);
  const auto tieUp = static_cast<std::uint64_t>(beyond > 0);
  const auto exactTie = static_cast<std::uint64_t>(beyond == 0);
  const std::uint64_t odd = static_cast<std::uint64_t>(whole) & 1U;
  rounded = static_cast<std::uint64_t>(whole) + (above | (tie & (tieUp | (exactTie & odd))));
  return true;
}

// "00", "01", ... "99": two digits at a time halve the chain of divisions.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes n / 10^decimals, a point and the `decimals` digits of n below it, ending at `end`;
// returns where they begin.
char* writeDigitsBackward(char* end, std::uint64_t n, int decimals) {
  char* d = end;
  int written = 0;
  const auto pair = [&d](std::uint64_t twoDigits) {
    d -= 2;
    std::copy_n(&kDigitPairs[static_cast<std::size_t>(2 * twoDigits)], 2, d);
  };
  for (; written + 2 <= decimals; written += 2, n /= 100) {
    pair(n % 100);
  }
  if (written < decimals) {
    *--d = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) {
    *--d = '.';
  }
  for (; n >= 100; n /= 100) {
    pair(n % 100);
  }
  if (n >= 10) {
    pair(n);
  } else {
    *--d = static_cast<char>('0' + n);
  }
  return d;
}

// Writes `value` as printf's "%.*f" does into [first, last); returns the end, or nullptr
// when it does not fit.
char* formatFixed(char* first, const char* last, double value, int decimals) {
  std::uint64_t n = 0;
  if (decimals > kFastDecimals || !roundedScaled(value, decimals, n)) {
    // printf itself, already in every program: to_chars for doubles would bring some
    // 100 KB of tables into each of them for a path that batch output never takes.
    const auto room = static_cast<std::size_t>(last - first);
    const int written = std::snprintf(first, room, "%.*f", decimals, value);
    return written >= 0 && static_cast<std::size_t>(written) < room ? first + written : nullptr;
  }
  // sign, up to 16 digits, the point
  char digits[20];
  char* d = writeDigitsBackward(std::end(digits), n, decimals);
  if (std::signbit(value)) {
    *--d = '-';
  }
  const auto size = static_cast<std::size_t>(std::end(digits) - d);
  if (size > static_cast<std::size_t>(last - first)) {
    return nullptr;
  }
  return std::copy(d, std::end(digits), first);
}

}  // namespace

namespace isles {

// ---- One output line -------------------------------------------------------------------

bool BatchLine::append(std::string_view bytes) {
  if (overflowed_ || bytes.size() > kCapacity - size_) {
    overflowed_ = true;
    return false;
  }
  bytes.copy(text_ + size_, bytes.size());
  size_ += bytes.size();
  return true;
}

bool BatchLine::separate() {
  const bool first = !started_;
  started_ = true;
  return first || append(style_ == FieldStyle::csv ? "," : "\t");
}

void BatchLine::field(std::string_view text) {
  if (!separate()) {
    return;
  }
  if (style_ == FieldStyle::tabs) {
    const std::size_t start = size_;
    if (append(text)) {
      std::replace_if(
          text_ + start, text_ + size_, [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
          ' ');
    }
    return;
  }
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    append(text);
    return;
  }
  append("\"");
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
       quote = text.find('"')) {
    append({text.data(), quote + 1});
    append("\"");
    text.remove_prefix(quote + 1);
  }
  append(text);
  append("\"");
}

void BatchLine::fixed(double value, int decimals) {
  if (!separate() || overflowed_) {
    return;
  }
  char* end = formatFixed(text_ + size_, text_ + kCapacity, value, decimals);
  if (end == nullptr) {
    overflowed_ = true;
    return;
  }
  size_ = static_cast<std::size_t>(end - text_);
}

void BatchLine::raw(std::string_view bytes) {
  started_ = true;
  append(bytes);
}

void BatchLine::clear() {
  size_ = 0;
  started_ = false;
  overflowed_ = false;
}

}  // namespace isles

namespace {

using isles::BatchLine;
using isles::kBatchLineLimit;

constexpr std::size_t kInputCapacity = std::size_t{64} * 1024;
constexpr std::size_t kOutputCapacity = std::size_t{64} * 1024;
constexpr int kOutputFailed = 4;
constexpr int kRefused = 2;

// Waits until `fd` is ready for `events`, for a descriptor set non-blocking by whoever
// shares it.
void waitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

// ---- Output, fully buffered ---------------------------------------------------------------

class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}

  // Queues `line` and a line feed, writing the buffer out first when they do not fit.
  void put(std::string_view line) {
    if (line.size() + 1 > kOutputCapacity - size_) {
      flush();
    }
    if (failed_) {
      return;
    }
    line.copy(buffer_ + size_, line.size());
    size_ += line.size();
    buffer_[size_++] = '\n';
  }

  // Writes out everything queued; false once anything could not be written.
  bool flush() {
    std::size_t written = 0;
    while (!failed_ && written < size_) {
      const ssize_t n = write(fd_, buffer_ + written, size_ - written);
      if (n >= 0) {
        written += static_cast<std::size_t>(n);
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        waitFor(fd_, POLLOUT);
      } else if (errno != EINTR) {
        failed_ = true;  // a full disk, a closed pipe with SIGPIPE ignored, a bad descriptor
      }
    }
    size_ = 0;
    return !failed_;
  }

  bool failed() const { return failed_; }

 private:
  int fd_;
  std::size_t size_ = 0;
  bool failed_ = false;
  char buffer_[kOutputCapacity] = {};
};

// ---- What is done with each record -------------------------------------------------------

// Turns one record into its output line; the driver frames and checks the records.
class RecordHandler {
 public:
  // `record` is not blank, within the limit, free of NUL bytes; returns its status.
  virtual int convert(std::string_view record, BatchLine& line) = 0;
  // A record refused before conversion, with the reason: status 2.
  virtual void refuse(std::string_view reason, BatchLine& line) = 0;

 protected:
  RecordHandler() = default;
  RecordHandler(const RecordHandler&) = default;
  RecordHandler& operator=(const RecordHandler&) = default;
  ~RecordHandler() = default;
};

// Plain lines: the converter's fields, or "error<TAB>status<TAB>reason".
class LineHandler final : public RecordHandler {
 public:
  explicit LineHandler(isles::BatchConverter& converter) : converter_(converter) {}

  int convert(std::string_view record, BatchLine& line) override {
    const isles::LineResult result = converter_.convert(record, line);
    if (result.status != 0) {
      writeError(result.status, result.reason, line);
    }
    return result.status;
  }

  void refuse(std::string_view reason, BatchLine& line) override {
    writeError(kRefused, reason, line);
  }

 private:
  static void writeError(int status, std::string_view reason, BatchLine& line) {
    const char digit[1] = {static_cast<char>('0' + status)};
    line.clear();
    line.field("error");
    line.field({digit, 1});
    line.field(reason);
  }

  isles::BatchConverter& converter_;
};

// CSV rows: the header, then each row written back with the converter's fields appended.
class CsvHandler final : public RecordHandler {
 public:
  CsvHandler(isles::BatchConverter& converter, const isles::CsvRequest& request)
      : converter_(converter), request_(request) {}

  int convert(std::string_view record, BatchLine& line) override {
    if (!headerSeen_) {
      return takeHeader(record, line);
    }
    if (columns_.count == 0) {
      return fail(record, problem_, kRefused, line);
    }
    const std::optional<std::string_view> text = isles::csvColumnText(record, columns_, text_);
    if (!text) {
      return fail(record, "the row has too few fields", kRefused, line);
    }
    if (text->find_first_not_of(" \t") == std::string_view::npos) {
      return fail(record, "the row's input columns are empty", kRefused, line);
    }
    line.raw(record);
    const isles::LineResult result = converter_.convert(*text, line);
    if (result.status != 0) {
      return fail(record, result.reason, result.status, line);
    }
    return 0;
  }

  void refuse(std::string_view reason, BatchLine& line) override {
    line.clear();
    if (!headerSeen_) {
      // No header to write back: the run goes on without columns.
      headerSeen_ = true;
      problem_ = "the header row was refused";
    }
    for (std::size_t i = 0; i < columns_.headerFields; ++i) {
      line.field("");
    }
    writeFailure(reason, line);
  }

 private:
  int takeHeader(std::string_view record, BatchLine& line) {
    headerSeen_ = true;
    columns_ = isles::findCsvColumns(record, request_.wants, request_.columns);
    problem_ = columns_.problem;
    line.raw(record);
    for (std::string_view name : request_.resultNames) {
      line.field(name);
    }
    return columns_.count == 0 ? kRefused : 0;
  }

  // The row written back, then "error", the reason and empty result columns.
  int fail(std::string_view record, std::string_view reason, int status, BatchLine& line) {
    line.clear();
    line.raw(record);
    writeFailure(reason, line);
    return status;
  }

  void writeFailure(std::string_view reason, BatchLine& line) const {
    line.field("error");
    line.field(reason);
    for (std::size_t i = 2; i < request_.resultNames.size(); ++i) {
      line.field("");
    }
  }

  isles::BatchConverter& converter_;
  const isles::CsvRequest& request_;
  bool headerSeen_ = false;
  isles::CsvColumns columns_;  // count 0 until a header names them
  std::string_view problem_;   // why there are no columns
  char text_[kBatchLineLimit + 1] = {};
};

// ---- The driver ---------------------------------------------------------------------------

enum class Framing { lines, csvRows };

// What the driver says of a record it refuses, in the words of its framing.
struct Refusals {
  std::string_view tooLong;
  std::string_view nulByte;
  std::string_view resultTooLong;
};
static_assert(kBatchLineLimit == 4096, "the refusals below name the limit");
constexpr Refusals kLineRefusals{"line longer than 4096 bytes", "a NUL byte in the line",
                                 "the line's result is too long to write"};
constexpr Refusals kRowRefusals{"row longer than 4096 bytes", "a NUL byte in the row",
                                "the row's result is too long to write"};

bool blank(std::string_view record) {
  return record.find_first_not_of(" \t") == std::string_view::npos;
}

class Driver {
 public:
  Driver(int inFd, int outFd, Framing framing, RecordHandler& handler)
      : inFd_(inFd),
        framing_(framing),
        refusals_(framing == Framing::lines ? kLineRefusals : kRowRefusals),
        handler_(handler),
        output_(outFd),
        line_(framing == Framing::lines ? isles::FieldStyle::tabs : isles::FieldStyle::csv) {}

  int run() {
    while (!output_.failed()) {
      if (takeRecord()) {
        continue;
      }
      holdUnfinished();
      const ssize_t n = readMore();
      if (n > 0) {
        end_ += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0) {
        // What is held of an unfinished line is not trusted; the failure is said last.
        char reason[128];
        std::snprintf(reason, sizeof reason, "input could not be read: %s", std::strerror(errno));
        handler_.refuse(reason, line_);
        put(kRefused);
      } else if (!discarding_ && end_ > begin_) {
        emit({input_ + begin_, end_ - begin_});  // the last line, with no line end
      }
      break;
    }
    if (!output_.flush()) {
      return kOutputFailed;
    }
    return status_;
  }

 private:
  // Takes the next whole record out of the input held, if there is one.
  bool takeRecord() {
    const std::size_t lineEnd = findRecordEnd();
    scan_ = lineEnd;
    if (lineEnd == end_) {
      return false;
    }
    if (!discarding_) {
      emit({input_ + begin_, lineEnd - begin_});
    }
    discarding_ = false;
    begin_ = scan_ = lineEnd + 1;
    return true;
  }

  // Where the record that begins at begin_ ends (its line feed), or end_ when not yet read.
  std::size_t findRecordEnd() {
    if (framing_ == Framing::lines) {
      const auto* found = static_cast<const char*>(std::memchr(input_ + scan_, '\n', end_ - scan_));
      return found == nullptr ? end_ : static_cast<std::size_t>(found - input_);
    }
    for (std::size_t i = scan_; i < end_; ++i) {
      if (rowEnd_.endsRow(input_[i])) {
        return i;
      }
    }
    return end_;
  }

  // Keeps the unfinished record at the start of the input buffer, unless it is already too
  // long: then it is refused now and the rest of it read past.
  void holdUnfinished() {
    // A record of the limit's length may still be followed by a carriage return.
    if (!discarding_ && end_ - begin_ > kBatchLineLimit + 1) {
      refuseTooLong();
      discarding_ = true;
    }
    if (discarding_) {
      begin_ = end_;
    }
    std::memmove(input_, input_ + begin_, end_ - begin_);
    end_ -= begin_;
    scan_ -= begin_;
    begin_ = 0;
  }

  // Reads what is there; when nothing is ready, first writes out what is queued, so that a
  // co-process waiting for an answer gets it before this waits for its next line.
  ssize_t readMore() {
    pollfd p{inFd_, POLLIN, 0};
    if (poll(&p, 1, 0) != 1) {
      output_.flush();
    }
    for (;;) {
      const ssize_t n = read(inFd_, input_ + end_, kInputCapacity - end_);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        output_.flush();
        waitFor(inFd_, POLLIN);
        continue;
      }
      return n;
    }
  }

  void emit(std::string_view record) {
    if (record.ends_with('\r')) {
      record.remove_suffix(1);
    }
    if (record.size() > kBatchLineLimit) {
      refuseTooLong();
      return;
    }
    if (record.find('\0') != std::string_view::npos) {
      handler_.refuse(refusals_.nulByte, line_);
      put(kRefused);
      return;
    }
    if (blank(record)) {
      line_.clear();
      put(0);
      return;
    }
    line_.clear();
    const int status = handler_.convert(record, line_);
    if (line_.overflowed()) {
      handler_.refuse(refusals_.resultTooLong, line_);
      put(kRefused);
      return;
    }
    put(status);
  }

  void refuseTooLong() {
    handler_.refuse(refusals_.tooLong, line_);
    put(kRefused);
  }

  void put(int status) {
    output_.put(line_.text());
    status_ = std::max(status_, status);
  }

  int inFd_;
  Framing framing_;
  const Refusals& refusals_;
  RecordHandler& handler_;
  Output output_;
  isles::CsvRowEnd rowEnd_;
  int status_ = 0;
  bool discarding_ = false;  // reading past the rest of a record refused as too long
  std::size_t begin_ = 0;    // the record being read starts here in input_
  std::size_t scan_ = 0;     // its end is not before here
  std::size_t end_ = 0;      // what has been read ends here
  BatchLine line_;
  char input_[kInputCapacity] = {};
};

// The driver and its buffers, some 150 KiB, live on the caller's stack: allocating them
// with new would link in the exception machinery that a failed allocation throws through,
// and with it an emergency pool that is set up before main in every program.
int runRecords(int inFd, int outFd, Framing framing, RecordHandler& handler) {
  Driver driver(inFd, outFd, framing, handler);
  return driver.run();
}

}  // namespace

namespace isles {

int runBatch(int inFd, int outFd, BatchConverter& converter) {
  LineHandler handler(converter);
  return runRecords(inFd, outFd, Framing::lines, handler);
}

int runCsvBatch(int inFd, int outFd, BatchConverter& converter, const CsvRequest& request) {
  CsvHandler handler(converter, request);
  return runRecords(inFd, outFd, Framing::csvRows, handler);
}

}  // namespace isles
