// SPDX-License-Identifier: MIT
// The rules of the options that every face takes (the programs' --figures, the module's and
// the page's figures): one rule each, so that every face refuses what the programs refuse.
// The words of a refusal are the face's own.
#pragma once

#include <string_view>

namespace isles {

// The figures of a reference when none are asked for: 10 m.
inline constexpr int kDefaultFigures = 8;

// Whether a reference may have `figures` figures: 2, 4, 6, 8 or 10.
constexpr bool validFigures(int figures) {
  return figures >= 2 && figures <= 10 && figures % 2 == 0;
}

// The figures that the text `value` asks for: 2, 4, 6, 8 or 10 written as a plain whole
// number with no sign, leading zero or blank; 0 for anything else.
int figuresOf(std::string_view value);

}  // namespace isles
