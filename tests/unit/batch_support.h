// SPDX-License-Identifier: MIT
// Support for the tests of batch mode: descriptors over memory, a run of the driver on a
// text, and a converter whose fields show exactly what it was handed.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "stream/csv_batch.h"

namespace isles::test {

// A descriptor that closes itself.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) {
      close(fd_);
    }
    fd_ = -1;
  }

 private:
  int fd_;
};

// A file in memory holding `content`, read from its start: input that is always ready.
inline int memoryFile(std::string_view content) {
  const int fd = memfd_create("batch-test", MFD_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error("memfd_create failed");
  }
  for (std::size_t written = 0; written < content.size();) {
    const ssize_t n = write(fd, content.data() + written, content.size() - written);
    if (n <= 0) {
      throw std::runtime_error("write to a memory file failed");
    }
    written += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Everything in file `fd`, from its start.
inline std::string contentOf(int fd) {
  std::string text;
  char buffer[65536];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Fields: the text handed over, then its length. Failures on request: text beginning
// "bad" is refused (status 2) with the text in the reason, "none" has no result (status
// 3), and "messy" fails with a reason holding a tab, a comma, a quote and line ends.
class EchoConverter : public BatchConverter {
 public:
  LineResult convert(std::string_view text, BatchLine& fields) override {
    seen = text;
    fields.field(text);
    fields.field(std::to_string(text.size()));
    if (text.starts_with("bad")) {
      reason_ = "refused: " + std::string(text);
      return {2, reason_};
    }
    if (text.starts_with("none")) {
      return {3, "no result"};
    }
    if (text.starts_with("messy")) {
      return {2, "a\treason, \"quoted\"\r\nover lines"};
    }
    return {0, {}};
  }

  std::string seen;  // the last text handed over

 private:
  std::string reason_;
};

struct BatchRun {
  int status;
  std::string out;
  std::string err;  // what the run said on standard error
};

// runBatch, or with `csv` runCsvBatch, from a memory file holding `input` into another.
// With `counts`, runCsvBatch counts its rows there.
inline BatchRun runOn(std::string_view input, BatchConverter& converter,
                      const CsvRequest* csv = nullptr, CsvCounts* counts = nullptr) {
  const Fd in(memoryFile(input));
  const Fd out(memoryFile(""));
  const Fd err(memoryFile(""));
  const int status = csv == nullptr
                         ? runBatch(in.get(), out.get(), err.get(), converter)
                         : runCsvBatch(in.get(), out.get(), err.get(), converter, *csv, counts);
  return {status, contentOf(out.get()), contentOf(err.get())};
}

}  // namespace isles::test
