// SPDX-License-Identifier: MIT
// The command-line number conversion on arbitrary text.
//
// Properties: text without a digit gives 0; otherwise the result is exactly what strtod
// gives for the decimal prefix. strtod itself reads hexadecimal, infinity and not-a-number
// forms too: where it does, the decimal prefix is the "0" before the "x" (zero, with the
// sign written), or nothing at all (zero).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "fuzz_support.h"
#include "isles-grid/func.h"

namespace {

using isles::fuzz::require;

bool sameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The value of the decimal prefix, or nothing where there is none (a zero of either sign
// is then right).
std::optional<double> expectedValue(const char* text) {
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  const std::string_view taken(text, static_cast<std::size_t>(end - text));
  if (taken.find_first_of("xX") != std::string_view::npos) {
    const std::size_t sign = taken.find_first_not_of(" \t\n\v\f\r");
    return taken[sign] == '-' ? -0.0 : 0.0;
  }
  if (taken.empty() || taken.find_first_of("iInN") != std::string_view::npos) {
    return std::nullopt;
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
    require(value == 0, "text without a digit gives 0");
  }
  const std::optional<double> expected = expectedValue(text.get());
  require(expected ? sameDouble(value, *expected) : value == 0,
          "the result is strtod of the decimal prefix");
  return 0;
}
