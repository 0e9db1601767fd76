// SPDX-License-Identifier: MIT
// GETSING on an arbitrary input stream, through the FILE* seam: one prompt's answer after
// another, with the limits of one of the programs' prompts, until input ends.
//
// Properties: an accepted number is finite and within the limits, and takes the rest of
// its line with it; every call reads on; at the end of input nothing is left unread; and
// what is printed is a run of whole messages, each ending in a fresh "> ", that refuse
// only values outside the limits (as printed to three decimals) or text that is not a
// number.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/prompts.h"
#include "fuzz_support.h"
#include "isles-grid/func.h"
#include "isles-grid/geodesy.h"
#include "memory_console.h"

namespace {

using isles::fuzz::require;

constexpr isles::Range kPromptRanges[] = {
    isles::kGreatBritainPrompts.longitude, isles::kGreatBritainPrompts.latitude,
    isles::kIrelandPrompts.longitude, isles::kIrelandPrompts.latitude, MINSEC_RANGE};

constexpr std::string_view kMarker = "\n> ";

std::string limitsText(isles::Range range) {
  char text[128];
  std::snprintf(text, sizeof text, ": out of range (%.3f-%.3f)", range.low, range.high);
  return text;
}

// One message, without its marker: "<value>: out of range (<low>-<high>)" with a value
// outside the limits, or the refusal of text that is not a number.
void checkMessage(std::string_view message, isles::Range range, const std::string& limits) {
  if (message.size() < limits.size() || message.substr(message.size() - limits.size()) != limits) {
    require(message.substr(0, 12) == "not a number", "a message refuses a value or text");
    return;
  }
  const std::string shown(message.substr(0, message.size() - limits.size()));
  char* end = nullptr;
  const double value = std::strtod(shown.c_str(), &end);
  require(!shown.empty() && *end == '\0', "a refused value is printed as a number");
  require(!std::isfinite(value) || value >= range.high || value <= range.low,
          "only a value outside the limits is refused");
}

void checkOutput(std::string_view output, isles::Range range) {
  const std::string limits = limitsText(range);
  while (!output.empty()) {
    const std::size_t end = output.find(kMarker);
    require(end != std::string_view::npos, "every message ends in a fresh prompt marker");
    checkMessage(output.substr(0, end), range, limits);
    output.remove_prefix(end + kMarker.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const isles::Range range = kPromptRanges[reader.take<std::uint8_t>() % std::size(kPromptRanges)];
  isles::test::MemoryInput typed(reader.rest());
  isles::test::MemoryOutput output;
  std::FILE* in = typed.get();
  const std::string& input = typed.text();

  std::size_t position = 0;
  double value = 0;
  while (isles::readSing(in, output.get(), range.low, range.high, &value)) {
    require(std::isfinite(value) && value >= range.low && value <= range.high,
            "an accepted number lies within the limits");
    const auto next = static_cast<std::size_t>(std::ftell(in));
    require(next > position, "every answer reads on");
    position = next;
    require(position == input.size() || input[position - 1] == '\n',
            "an accepted answer takes the rest of its line with it");
  }
  require(std::getc(in) == EOF, "input that ends leaves nothing unread");
  checkOutput(output.text(), range);
  return 0;
}
