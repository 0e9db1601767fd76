// SPDX-License-Identifier: MIT
// A console in memory, for driving the FILE* seams of the console routines without a
// terminal: the input is a fixed text, NUL bytes allowed; the output collects every byte
// written. Used by the unit tests and the fuzz targets alike, so it needs no test
// framework: a stream that cannot be opened throws.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace isles::test {

class MemoryInput {
 public:
  explicit MemoryInput(std::string_view text)
      : text_(text), stream_(fmemopen(text_.data(), text_.size(), "r")) {
    if (stream_ == nullptr) {
      throw std::runtime_error("fmemopen failed");
    }
  }
  ~MemoryInput() { std::fclose(stream_); }
  MemoryInput(const MemoryInput&) = delete;
  MemoryInput& operator=(const MemoryInput&) = delete;

  std::FILE* get() const { return stream_; }

  // All of the input, as given.
  const std::string& text() const { return text_; }

  // Reads what the routine under test left unread.
  std::string unread() {
    std::string rest;
    for (int c = std::getc(stream_); c != EOF; c = std::getc(stream_)) {
      rest += static_cast<char>(c);
    }
    return rest;
  }

 private:
  std::string text_;  // fmemopen reads this buffer in place
  std::FILE* stream_;
};

class MemoryOutput {
 public:
  MemoryOutput() : stream_(open_memstream(&buffer_, &size_)) {
    if (stream_ == nullptr) {
      throw std::runtime_error("open_memstream failed");
    }
  }
  ~MemoryOutput() {
    std::fclose(stream_);
    std::free(buffer_);
  }
  MemoryOutput(const MemoryOutput&) = delete;
  MemoryOutput& operator=(const MemoryOutput&) = delete;

  std::FILE* get() const { return stream_; }

  // Everything written so far.
  std::string text() {
    std::fflush(stream_);
    return flushed();
  }

  // Only what the writer has flushed: a memory stream publishes its bytes on fflush.
  std::string flushed() const {
    return buffer_ == nullptr ? std::string() : std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

}  // namespace isles::test
