// SPDX-License-Identifier: MIT
// The rules of the options that every face takes (the programs' --figures, the module's and
// the page's figures), and what a position's results hold: one rule each, so that every face refuses what the programs refuse.
// The words of a refusal are the face's own.
#pragma once

#include <string_view>

#include "isles-grid/forms/text_forms.h"

namespace isles {

// The figures of a reference when none are asked for: 10 m.
inline constexpr int kDefaultFigures = 8;

// Whether a reference may have `figures` figures: 0 (the square's letters alone), 2, 4,
// 6, 8 or 10.
constexpr bool validFigures(int figures) {
  return figures >= 0 && figures <= 10 && figures % 2 == 0;
}

// The figures asked for when none valid are.
inline constexpr int kNoFigures = -1;

// The figures that the text `value` asks for: 0, 2, 4, 6, 8 or 10 written as a plain whole
// number with no sign, leading zero or blank; kNoFigures for anything else.
int figuresOf(std::string_view value);

// What a position's results hold beside its easting and northing, as a face's options ask:
// on a grid with lettered squares the reference's figures and rule and the recording
// squares that hold it, and on a grid with map sheets (GridVariant::mapSheets) the sheets
// that show it.
struct GridResults {
  int figures = kDefaultFigures;
  ReferenceRule rule = ReferenceRule::nearest;
  bool quadrant = false;
  bool tetrad = false;
  bool sheets = false;
};

}  // namespace isles
