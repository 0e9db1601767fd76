// SPDX-License-Identifier: MIT
#include "options.h"

#include <charconv>
#include <system_error>

namespace isles {

int figuresOf(std::string_view value) {
  if (value == "0") {
    return 0;
  }
  // The lone zero has already returned, so 08 is refused here.
  if (value.empty() || value[0] == '0') {
    return kNoFigures;
  }
  int figures = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), figures);
  // from_chars reads 8x as 8 and stops; only the end test refuses it.
  const bool whole = error == std::errc() && end == value.data() + value.size();
  return whole && validFigures(figures) ? figures : kNoFigures;
}

}  // namespace isles
