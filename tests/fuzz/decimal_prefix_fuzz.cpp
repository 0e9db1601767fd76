// SPDX-License-Identifier: MIT
// The command-line number conversion on arbitrary text.
//
// Properties: text without a digit gives +0; otherwise the result is exactly what strtod
// gives for the decimal prefix. strtod itself reads hexadecimal, infinity and not-a-number
// forms too: where it reads a hexadecimal number, the decimal prefix is the "0" before the
// "x" (zero, with the sign written); where it reads an infinity or a not-a-number, whose
// parentheses may hold any letters ("-nan(20x)"), there is no decimal prefix at all (+0).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "fuzz_support.h"
#include "isles-grid/func.h"

namespace {

using isles::fuzz::require;

bool sameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The value of the decimal prefix, from what strtod reads of the same text: which of its
// forms that is shows after the white space and sign it skips.
double expectedValue(const char* text) {
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  std::string_view taken(text, static_cast<std::size_t>(end - text));
  taken.remove_prefix(std::min(taken.find_first_not_of(" \t\n\v\f\r"), taken.size()));
  const bool negative = taken.starts_with('-');
  if (negative || taken.starts_with('+')) {
    taken.remove_prefix(1);
  }
  if (taken.starts_with("0x") || taken.starts_with("0X")) {
    return negative ? -0.0 : 0.0;
  }
  if (taken.empty() || std::strchr("iInN", taken[0]) != nullptr) {
    return 0.0;  // an infinity, a not-a-number or nothing: no decimal number here
  }
  return parsed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exactly sized block, so that a read past the terminator is caught.
  const auto text = std::make_unique<char[]>(size + 1);
  if (size > 0) {
    std::memcpy(text.get(), data, size);
  }
  const double value = isles::decimalPrefixToDouble(text.get());
  require(!std::isnan(value), "the conversion never gives not-a-number");
  if (std::strpbrk(text.get(), "0123456789") == nullptr) {
    require(sameDouble(value, 0.0), "text without a digit gives +0");
  }
  require(sameDouble(value, expectedValue(text.get())),
          "the result is strtod of the decimal prefix");
  return 0;
}
