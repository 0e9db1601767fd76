// SPDX-License-Identifier: MIT
// Batch mode's output: whole lines collected in a buffer and written to a descriptor when
// it is full or when asked, so that a run makes few writes whatever its number of lines.
// Works on a descriptor that whoever shares it has set non-blocking.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string_view>

#include "batch_line.h"

namespace isles {

// Waits until descriptor `fd` is ready for `events` (poll's POLLIN, POLLOUT), for a
// descriptor set non-blocking by whoever shares it; an interrupting signal is waited
// through, but for a stop signal (batch_signals.h), which ends the wait: at once, or within
// a second when it came just before the wait began.
void waitFor(int fd, short events);

class BatchOutput;

// Reads what is ready on descriptor `fd` into `buffer`, as read(2) does; when nothing is
// ready, first writes out what `output` has queued, so that a co-process waiting for an
// answer gets it before this waits for its next line. An interrupting signal is read
// through, and a descriptor set non-blocking is waited on; once a stop signal has been
// noted (batch_signals.h), returns -1 with errno EINTR instead of reading.
ssize_t readWhenReady(int fd, std::span<char> buffer, BatchOutput& output);

// Output, fully buffered, to one descriptor.
class BatchOutput {
 public:
  static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

  explicit BatchOutput(int fd) : fd_(fd) {}

  // A line to be written straight into the buffer, after what is queued: room for
  // BatchLine::kCapacity bytes and a line feed, the buffer written out first when it has
  // less. `delimiter` as BatchLine takes it.
  BatchLine line(FieldStyle style, char delimiter = ',') {
    if (BatchLine::kCapacity + 1 > kCapacity - size_) {
      flush();
    }
    // The line feed's byte is kept out of the line's room.
    return BatchLine({buffer_ + size_, kCapacity - size_ - 1}, style, delimiter);
  }
  // Queues `line`, which line() began with nothing queued since, and a line feed. Nothing
  // once the output has failed.
  void put(const BatchLine& line) {
    if (failed_) {
      return;
    }
    size_ += line.text().size();
    buffer_[size_++] = '\n';
  }
  // Queues `bytes`, of any length, as they are: a line written piece by piece (a CSV row
  // written back as it is read). Nothing once the output has failed.
  void append(std::string_view bytes);

  // Drops what is queued after the last line feed: the start of a line not yet finished.
  void dropUnfinishedLine();

  // Writes out everything queued, however often a signal interrupts the writing; false once
  // anything could not be written (a full disk, a closed pipe with SIGPIPE ignored, a bad
  // descriptor). What is queued is dropped then. Once a stop signal is noted
  // (batch_signals.h) it waits for the descriptor at most a second at a time: a reader that
  // takes nothing for that long has stopped reading, and the rest counts as not written.
  bool flush();

  bool failed() const { return failed_; }

 private:
  // Where the next write after a stop signal ends, from `written`: as far as a pipe takes
  // whole, at the last line end there when one is.
  std::size_t stoppingWriteEnd(std::size_t written) const;

  int fd_;
  std::size_t size_ = 0;
  bool failed_ = false;
  char buffer_[kCapacity] = {};
};

}  // namespace isles
