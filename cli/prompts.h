// SPDX-License-Identifier: MIT
// The degrees that the geographic-to-grid programs ask for at their prompts, each grid's
// own: the region its program converts, with a little to spare. Minutes and seconds are
// asked for within MINSEC_RANGE on both.
#pragma once

#include "isles-grid/func.h"

namespace isles {

struct PromptRanges {
  Range longitude;  // degrees east (west negative)
  Range latitude;   // degrees north
};

inline constexpr PromptRanges kGreatBritainPrompts = {{-9, 2}, {49, 61}};
inline constexpr PromptRanges kIrelandPrompts = {{-11, -5}, {51, 56}};

}  // namespace isles
