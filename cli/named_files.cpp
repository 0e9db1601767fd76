// SPDX-License-Identifier: MIT
#include "named_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "stream/batch_signals.h"

namespace isles {

namespace {

constexpr std::string_view kStandardInput = "-";

// Says on standard error why a named file cannot be read.
void sayUnreadable(const char* name, const char* file, int error) {
  std::fprintf(stderr, "%s: %s: %s\n", name, file, std::strerror(error));
}

}  // namespace

bool filesReadable(const char* name, std::span<const char* const> files) {
  for (const char* file : files) {
    if (file == kStandardInput) {
      continue;
    }
    struct stat status {};
    int error = 0;
    if (stat(file, &status) != 0 || access(file, R_OK) != 0) {
      error = errno;
    } else if (S_ISDIR(status.st_mode)) {
      error = EISDIR;
    }
    if (error != 0) {
      sayUnreadable(name, file, error);
      return false;
    }
  }
  return true;
}

int NamedFiles::next() {
  close();
  if (files_.empty()) {
    return std::exchange(standardInputLeft_, kNoMoreInput);
  }
  const char* file = files_.front();
  files_ = files_.subspan(1);
  standardInputLeft_ = kNoMoreInput;
  if (file == kStandardInput) {
    return STDIN_FILENO;
  }
  // Opening a named pipe waits for its writer; a stop signal then ends the run, by that
  // signal, as it does a read. Any other signal is waited through.
  do {
    opened_ = stopSignal() == 0 ? open(file, O_RDONLY | O_CLOEXEC) : -1;
  } while (opened_ < 0 && errno == EINTR && stopSignal() == 0);
  if (opened_ < 0 && stopSignal() != 0) {
    return kNoMoreInput;
  }
  if (opened_ < 0) {
    sayUnreadable(name_, file, errno);  // gone, or changed, since it was checked
    return kInputUnopened;
  }
  return opened_;
}

void NamedFiles::close() {
  if (opened_ >= 0) {
    ::close(opened_);
    opened_ = -1;
  }
}

}  // namespace isles
