// SPDX-License-Identifier: MIT
#include "batch.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "batch_output.h"
#include "batch_signals.h"
#include "isles-grid/geodesy/projection_group.h"
#include "isles-grid/forms/characters.h"

namespace {

using isles::BatchLine;
using isles::kBatchLineLimit;
using isles::kStatusRefused;

constexpr std::size_t kInputCapacity = std::size_t{64} * 1024;
constexpr int kOutputFailed = 4;
constexpr std::size_t kNoNul = SIZE_MAX;  // no NUL byte is held

// Plain lines: the converter's fields, or "error<TAB>status<TAB>reason".
class LineHandler {
 public:
  explicit LineHandler(isles::BatchConverter& converter) : converter_(converter) {}

  void prepare(std::span<const std::string_view> texts) { converter_.prepare(texts); }

  int convert(std::string_view record, BatchLine& line) {
    const isles::LineResult result = converter_.convert(record, line);
    if (result.status != 0) {
      writeError(result.status, result.reason, line);
    }
    return result.status;
  }

  static void refuse(std::string_view reason, BatchLine& line) {
    writeError(kStatusRefused, reason, line);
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

// ---- The driver ---------------------------------------------------------------------------

// What the driver says of a line it refuses.
struct Refusals {
  std::string_view tooLong;
  std::string_view resultTooLong;
};
constexpr Refusals kLineRefusals{isles::kLineTooLong, "the line's result is too long to write"};

// Editors on some systems begin a UTF-8 text with one; it is no part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The input of one descriptor, read once.
class SingleInput final : public isles::BatchInput {
 public:
  explicit SingleInput(int fd) : fd_(fd) {}

  int next() override { return std::exchange(fd_, kNoMoreInput); }

 private:
  int fd_;
};

class Driver {
 public:
  Driver(isles::BatchInput& input, int outFd, int errFd, LineHandler& handler)
      : input_(input),
        inFd_(input.next()),
        errFd_(errFd),
        refusals_(kLineRefusals),
        handler_(handler),
        output_(outFd) {}

  int run() {
    // A stop signal ends the run between lines; the lines converted are written out.
    while (inFd_ >= 0 && !output_.failed() && isles::stopSignal() == 0) {
      if (takeRecord()) {
        continue;
      }
      // The input held is about to move, or to be waited for: the lines taken are answered.
      convertGroup();
      holdUnfinished();
      const ssize_t n = readMore();
      if (n > 0) {
        continue;
      }
      if (n < 0 && isles::stopSignal() != 0) {
        break;
      }
      if (n < 0) {
        inputFailed(errno);
        break;
      }
      endPart();
    }
    convertGroup();
    if (inFd_ == isles::BatchInput::kInputUnopened) {
      status_ = std::max(status_, kStatusRefused);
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
      emit({buffer_ + begin_, lineEnd - begin_}, nul_ < lineEnd);
    }
    discarding_ = false;
    firstRecord_ = false;
    begin_ = scan_ = lineEnd + 1;
    if (nul_ < begin_) {
      findNul(begin_);
    }
    return true;
  }

  // Where the record that begins at begin_ ends (its line feed), or end_ when not yet read.
  std::size_t findRecordEnd() {
    const auto* found =
        static_cast<const char*>(std::memchr(buffer_ + scan_, '\n', end_ - scan_));
    return found == nullptr ? end_ : static_cast<std::size_t>(found - buffer_);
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
      nul_ = kNoNul;  // nothing is held
    }
    std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
    end_ -= begin_;
    scan_ -= begin_;
    if (nul_ != kNoNul) {
      nul_ -= begin_;
    }
    begin_ = 0;
  }

  // The part's last line ends with it, with or without a line end; the next part starts
  // afresh.
  void endPart() {
    if (!discarding_ && end_ > begin_) {
      emit({buffer_ + begin_, end_ - begin_}, nul_ < end_);
    }
    convertGroup();
    discarding_ = false;
    firstRecord_ = true;
    begin_ = scan_ = end_ = 0;
    nul_ = kNoNul;
    inFd_ = input_.next();
  }

  // Reads more after end_, and looks for a NUL byte in what it read unless one is held
  // already: each read searched once, so that no line is searched for one on its own.
  ssize_t readMore() {
    const ssize_t n =
        isles::readWhenReady(inFd_, {buffer_ + end_, kInputCapacity - end_}, output_);
    if (n > 0) {
      const std::size_t read = end_;
      end_ += static_cast<std::size_t>(n);
      if (nul_ == kNoNul) {
        findNul(read);
      }
    }
    return n;
  }

  // nul_ from the first NUL byte at or after `from`.
  void findNul(std::size_t from) {
    const auto* found = static_cast<const char*>(std::memchr(buffer_ + from, '\0', end_ - from));
    nul_ = found == nullptr ? kNoNul : static_cast<std::size_t>(found - buffer_);
  }

  // `record` lies in the input held; `holdsNul`, whether it holds a NUL byte.
  void emit(std::string_view record, bool holdsNul) {
    if (firstRecord_ && isles::forms::startsWith(record, kByteOrderMark)) {
      record.remove_prefix(kByteOrderMark.size());
    }
    if (record.ends_with('\r')) {
      record.remove_suffix(1);
    }
    if (const std::string_view refusal = isles::lineRefusal(record.size(), holdsNul);
        !refusal.empty()) {
      refuse(refusal);
      return;
    }
    group_[grouped_++] = record;
    if (grouped_ == isles::kGroupSize) {
      convertGroup();
    }
  }

  // The records taken and not yet converted, a group at most, which lie in the input held:
  // their texts go to the converter together, then each is converted and written in turn.
  void convertGroup() {
    std::string_view texts[isles::kGroupSize];
    bool blanks[isles::kGroupSize];
    std::size_t count = 0;
    for (int i = 0; i < grouped_; ++i) {
      blanks[i] = isles::forms::blankLine(group_[i]);
      if (!blanks[i]) {
        texts[count++] = group_[i];
      }
    }
    if (count > 0) {
      handler_.prepare({texts, count});
    }
    for (int i = 0; i < grouped_; ++i) {
      convertRecord(group_[i], blanks[i]);
    }
    grouped_ = 0;
  }

  void convertRecord(std::string_view record, bool isBlank) {
    BatchLine line = output_.line(isles::FieldStyle::tabs);
    // A blank line gives an empty line.
    const int status = isBlank ? 0 : handler_.convert(record, line);
    if (line.overflowed()) {
      LineHandler::refuse(refusals_.resultTooLong, line);
      put(line, kStatusRefused);
      return;
    }
    put(line, status);
  }

  void refuseTooLong() { refuse(refusals_.tooLong); }

  // The failure is said on the error descriptor, and the run ends with status 2. A line
  // it cut short is refused in its place, never converted: what is held of it is not
  // trusted (a position read in part is another position).
  void inputFailed(int error) {
    char room[isles::kReadFailureRoom];
    const std::string_view reason = isles::readFailure(error, room);
    isles::sayError(errFd_, reason);
    status_ = std::max(status_, kStatusRefused);
    if (!discarding_ && end_ > begin_) {
      refuse(reason);
    }
  }

  // A line saying why the record is refused in its place, after the lines before it.
  void refuse(std::string_view reason) {
    convertGroup();
    BatchLine line = output_.line(isles::FieldStyle::tabs);
    LineHandler::refuse(reason, line);
    put(line, kStatusRefused);
  }

  void put(const BatchLine& line, int status) {
    output_.put(line);
    status_ = std::max(status_, status);
  }

  isles::BatchInput& input_;
  int inFd_;  // the part being read; negative when there is none
  int errFd_;
  const Refusals& refusals_;
  LineHandler& handler_;
  isles::BatchOutput output_;
  int status_ = 0;
  std::string_view group_[isles::kGroupSize];  // records taken, not yet converted
  int grouped_ = 0;
  bool firstRecord_ = true;  // the record being read is the first of its stream
  bool discarding_ = false;  // reading past the rest of a record refused as too long
  std::size_t begin_ = 0;    // the record being read starts here in buffer_
  std::size_t scan_ = 0;     // its end is not before here
  std::size_t end_ = 0;      // what has been read ends here
  std::size_t nul_ = kNoNul;  // the first NUL byte read at or after begin_, if there is one
  char buffer_[kInputCapacity] = {};  // the input read and not yet taken
};

}  // namespace

namespace isles {

// The driver and its buffers, some 130 KiB, live on the caller's stack: allocating them
// with new would link in the exception machinery that a failed allocation throws through,
// and with it an emergency pool that is set up before main in every program.
int runBatch(BatchInput& input, int outFd, int errFd, BatchConverter& converter) {
  LineHandler handler(converter);
  Driver driver(input, outFd, errFd, handler);
  return driver.run();
}

int runBatch(int inFd, int outFd, int errFd, BatchConverter& converter) {
  SingleInput input(inFd);
  return runBatch(input, outFd, errFd, converter);
}

}  // namespace isles
