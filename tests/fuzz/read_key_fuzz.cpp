// SPDX-License-Identifier: MIT
// GETKEY on an arbitrary input stream, through the FILE* seam, with an arbitrary option
// string of up to four keys.
//
// The input is cut as a reader with a 10-byte line buffer cuts it: at most 9 characters,
// or up to and including a newline. Properties: the accepted key is the capital of the
// first character of the first such piece whose capital is an option (never the
// terminator, never a lower-case letter); nothing past that piece is read; every piece
// before it draws exactly the refusal message; and at the end of input nothing is left.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "memory_console.h"
#include "isles-grid/func.h"

namespace {

using isles::fuzz::require;

constexpr std::size_t kPieceLength = 9;

int capital(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

struct Expected {
  std::optional<int> key;  // nothing when input ends first
  std::size_t consumed = 0;
  std::string output;
};

Expected expectedDialogue(const std::string& options, const std::string& input) {
  Expected expected;
  while (expected.consumed < input.size()) {
    const std::size_t start = expected.consumed;
    const std::size_t newline = input.find('\n', start);
    const std::size_t lineEnd = newline == std::string::npos ? input.size() : newline + 1;
    expected.consumed = std::min(lineEnd, start + kPieceLength);
    const int key = capital(static_cast<unsigned char>(input[start]));
    if (key != '\0' && options.find(static_cast<char>(key)) != std::string::npos) {
      expected.key = key;
      return expected;
    }
    expected.output += '\'';
    expected.output += static_cast<char>(key);
    expected.output += "' is not an option: try one of '" + options + "'\n> ";
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const std::size_t optionCount = reader.take<std::uint8_t>() % 5;
  std::string options;
  for (std::size_t i = 0; i < optionCount; ++i) {
    const char c = reader.take<char>();
    if (c != '\0') {
      options += c;
    }
  }
  isles::test::MemoryInput typed(reader.rest());
  isles::test::MemoryOutput output;
  std::FILE* in = typed.get();
  const std::string& input = typed.text();

  int key = 0;
  const bool accepted = isles::readKey(in, output.get(), options.c_str(), &key);
  const Expected expected = expectedDialogue(options, input);
  require(accepted == expected.key.has_value(), "a key is accepted exactly when one is typed");
  if (accepted) {
    require(key == *expected.key, "the accepted key is the first option typed, upper-cased");
    require(key != '\0' && !(key >= 'a' && key <= 'z'), "no terminator or lower case is a key");
  }
  require(std::ftell(in) == static_cast<long>(expected.consumed),
          "nothing past the accepted line is read");
  require(output.text() == expected.output, "every refused line draws its message");
  return 0;
}
