// In-memory streams for driving the stream forms of the console routines: the input is a
// fixed text, null bytes allowed; the output collects every byte written.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace isles::test {

class TextInput {
 public:
  explicit TextInput(std::string_view text)
      : text_(text), stream_(fmemopen(text_.data(), text_.size(), "r")) {}
  ~TextInput() { std::fclose(stream_); }
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  std::FILE* get() const { return stream_; }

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

class TextOutput {
 public:
  TextOutput() : stream_(open_memstream(&buffer_, &size_)) {}
  ~TextOutput() {
    std::fclose(stream_);
    std::free(buffer_);
  }
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  std::FILE* get() const { return stream_; }

  // Everything written so far.
  std::string text() {
    std::fflush(stream_);
    return flushed();
  }

  // Only what the writer has flushed: a memory stream publishes its bytes on fflush.
  std::string flushed() const { return buffer_ == nullptr ? std::string() : std::string(buffer_, size_); }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

}  // namespace isles::test
