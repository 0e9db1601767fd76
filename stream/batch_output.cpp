// SPDX-License-Identifier: MIT
#include "batch_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "batch_signals.h"
#include "isles-grid/forms/characters.h"

namespace isles {

namespace {

// How often a wait wakes to look at the stop flag, ms: a stop signal that arrives between
// the look and the wait, which poll alone cannot see, is then seen this soon.
constexpr int kStopLookMs = 1000;

// Once a stop signal is noted, how long the output waits for its reader to take anything
// more, ms: a reader that is merely slow gets the lines already converted, whole; one that
// has stopped reading lets the run end by the signal this soon.
constexpr int kStopGraceMs = 1000;

// After a stop signal: whether descriptor `fd` takes more within the grace. Another stop
// signal ends the wait at once.
bool takesMoreSoon(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return poll(&p, 1, kStopGraceMs) > 0;
}

}  // namespace

void waitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  // A stop signal ends the wait, so that the driver can stop between lines.
  while (stopSignal() == 0) {
    const int ready = poll(&p, 1, kStopLookMs);
    if (ready > 0 || (ready < 0 && errno != EINTR)) {
      return;
    }
  }
}

static_assert(BatchOutput::kCapacity > BatchLine::kCapacity, "a line fits the buffer");

void BatchOutput::append(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    if (size_ == kCapacity) {
      flush();
    }
    const std::size_t n = std::min(bytes.size(), kCapacity - size_);
    isles::forms::copyPart(bytes, buffer_ + size_, n);
    size_ += n;
    bytes.remove_prefix(n);
  }
}

void BatchOutput::dropUnfinishedLine() {
  const std::size_t lastEnd = std::string_view(buffer_, size_).rfind('\n');
  size_ = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
}

std::size_t BatchOutput::stoppingWriteEnd(std::size_t written) const {
  const std::size_t most = std::min(size_, written + PIPE_BUF);
  const std::size_t lastEnd = std::string_view(buffer_ + written, most - written).rfind('\n');
  return lastEnd == std::string_view::npos ? most : written + lastEnd + 1;
}

bool BatchOutput::flush() {
  std::size_t written = 0;
  while (!failed_ && written < size_) {
    // Once a stop signal is noted a write never blocks: it waits for room within the grace,
    // and then asks no more than a pipe takes whole (PIPE_BUF bytes), up to a line end,
    // so that a reader that stops taking anything is left with whole lines. A line that a
    // write blocked by the signal had begun is the exception, when its rest finds no room.
    std::size_t end = size_;
    if (stopSignal() != 0) {
      if (!takesMoreSoon(fd_)) {
        failed_ = true;  // the reader has stopped reading: the rest is not written
        break;
      }
      end = stoppingWriteEnd(written);
    }
    const ssize_t n = write(fd_, buffer_ + written, end - written);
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

}  // namespace isles

namespace isles {

std::string_view readFailure(int error, std::span<char, kReadFailureRoom> room) {
  const int length =
      std::snprintf(room.data(), room.size(), "input could not be read: %s", std::strerror(error));
  return {room.data(), std::min(room.size() - 1, static_cast<std::size_t>(std::max(length, 0)))};
}

void sayError(int fd, std::string_view words) {
  char line[512];
  const int size = std::snprintf(line, sizeof line, "Error: %.*s\n",
                                 static_cast<int>(std::min<std::size_t>(words.size(), 500)),
                                 words.data());
  if (size > 0) {
    const ssize_t written =
        write(fd, line, std::min(sizeof line - 1, static_cast<std::size_t>(size)));
    static_cast<void>(written);  // nothing more can be said when standard error fails
  }
}

ssize_t readWhenReady(int fd, std::span<char> buffer, BatchOutput& output) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) != 1) {
    output.flush();
  }
  for (;;) {
    if (stopSignal() != 0) {
      errno = EINTR;
      return -1;
    }
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      output.flush();
      waitFor(fd, POLLIN);
      continue;
    }
    return n;
  }
}

}  // namespace isles
