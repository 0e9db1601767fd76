// SPDX-License-Identifier: MIT
// The batch driver on arbitrary input, with a converter that numbers the lines it is given.
//
// Properties: exactly one output line for each input line, in order (a last line without
// a line end counts); a line that converts is given the converter's fields for that line,
// numbered in turn, with its length after a carriage return before the line end is
// dropped; the status is the highest of the lines'.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "stream/batch.h"

namespace {

using isles::fuzz::require;

class Numbering final : public isles::BatchConverter {
 public:
  isles::LineResult convert(std::string_view text, isles::BatchLine& fields) override {
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, count_++).ptr;
    fields.field({digits, static_cast<std::size_t>(end - digits)});
    const char* const lengthEnd = std::to_chars(digits, digits + sizeof digits, text.size()).ptr;
    fields.field({digits, static_cast<std::size_t>(lengthEnd - digits)});
    return {text.front() == 'x' ? 3 : 0, "refused"};
  }

 private:
  std::size_t count_ = 0;
};

std::string readAll(int fd) {
  std::string text;
  lseek(fd, 0, SEEK_SET);
  char block[4096];
  for (ssize_t n = read(fd, block, sizeof block); n > 0; n = read(fd, block, sizeof block)) {
    text.append(block, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const int in = memfd_create("in", 0);
  const int out = memfd_create("out", 0);
  require(in >= 0 && out >= 0, "memfd_create");
  require(write(in, input.data(), input.size()) == static_cast<ssize_t>(input.size()), "write");
  lseek(in, 0, SEEK_SET);
  Numbering converter;
  // A memory file never fails a read: nothing is said on the error descriptor.
  const int status = isles::runBatch(in, out, STDERR_FILENO, converter);
  const std::string output = readAll(out);
  close(in);
  close(out);

  std::string_view rest = input;
  std::string_view produced = output;
  std::size_t converted = 0;
  int highest = 0;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (first && line.starts_with("\xEF\xBB\xBF")) {
      line.remove_prefix(3);
    }
    first = false;
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    const std::size_t outEnd = produced.find('\n');
    require(outEnd != std::string_view::npos, "one output line for each input line");
    const std::string_view result = produced.substr(0, outEnd);
    produced.remove_prefix(outEnd + 1);
    const bool isBlank = line.find_first_not_of(" \t\r") == std::string_view::npos;
    if (line.size() > isles::kBatchLineLimit || line.find('\0') != std::string_view::npos) {
      require(result.starts_with("error\t2\t"), "a refused line");
      highest = std::max(highest, 2);
    } else if (isBlank) {
      require(result.empty(), "a blank line gives an empty line");
    } else if (line.front() == 'x') {
      require(result == "error\t3\trefused", "a failed line");
      ++converted;
      highest = std::max(highest, 3);
    } else {
      const std::string expected = std::to_string(converted) + "\t" + std::to_string(line.size());
      require(result == expected, "the converter's fields, in order");
      ++converted;
    }
  }
  require(produced.empty(), "no output line without its input line");
  require(status == highest, "the highest status of a line");
  return 0;
}
