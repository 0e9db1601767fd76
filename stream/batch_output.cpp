// SPDX-License-Identifier: MIT
#include "batch_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "batch_signals.h"

namespace isles {

void waitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  // A stop signal ends the wait, so that the driver can stop between lines.
  while (poll(&p, 1, -1) < 0 && errno == EINTR && stopSignal() == 0) {
  }
}

static_assert(BatchOutput::kCapacity > BatchLine::kCapacity, "a line fits the buffer");

void BatchOutput::append(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    if (size_ == kCapacity) {
      flush();
    }
    const std::size_t n = std::min(bytes.size(), kCapacity - size_);
    bytes.copy(buffer_ + size_, n);
    size_ += n;
    bytes.remove_prefix(n);
  }
}

void BatchOutput::dropUnfinishedLine() {
  const std::size_t lastEnd = std::string_view(buffer_, size_).rfind('\n');
  size_ = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
}

bool BatchOutput::flush() {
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
