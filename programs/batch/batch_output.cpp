// SPDX-License-Identifier: MIT
#include "batch_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace isles {

// Collects output in a buffer and writes it when space runs out or when reading input might block,
// so that batches stay fast and a waiting reader still gets its results. A write error sets
// failed_, after which further output is dropped.
void waitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

// The extra byte is the line feed, reserved with the line so that both enter the buffer together.
void BatchOutput::put(std::string_view line) {
  if (line.size() + 1 > kCapacity - size_) {
    flush();
  }
  if (failed_) {
    return;
  }
  line.copy(buffer_ + size_, line.size());
  size_ += line.size();
  buffer_[size_++] = '\n';
}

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
  // Reset after a failure too: the unwritten bytes are discarded.
  size_ = 0;
  return !failed_;
}

}  // namespace isles

namespace isles {

ssize_t readWhenReady(int fd, std::span<char> buffer, BatchOutput& output) {
  pollfd p{fd, POLLIN, 0};
  // A zero timeout only asks whether input is waiting. If not, results go out first, or a peer
  // that awaits an answer before sending more would wait for ever.
  if (poll(&p, 1, 0) != 1) {
    output.flush();
  }
  for (;;) {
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
