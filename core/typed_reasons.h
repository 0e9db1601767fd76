// SPDX-License-Identifier: MIT
// The words of a refusal in a box that takes every form (any_form.h), as a page says them:
// what was wrong, in the words of the reading the text looked meant for (reasons.h, the
// programs' own, where they name no option), then what that reading expects, with an
// example in that form. Words for people typing, not for a command line: no option is
// named. Pure: no console, no allocation, no state.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "any_form.h"

namespace isles {

// Room for the words of any refusal of a typed text.
inline constexpr std::size_t kTypedReasonRoom = 320;

// The note on a plain easting and northing that no grid holds (MetresGrid::noneHolds),
// read on the grid chosen all the same, with what is expected.
inline constexpr const char* kNoGridHolds =
    "no grid holds this easting and northing (the National Grid's lie in Great Britain, the "
    "Irish grid's and ITM's in Ireland): give metres of a grid, as 216600 771200 or "
    "ITM 715830 734697";

// What the position's refusal of `status` expects, with an example (static text), e.g.
// "a latitude runs from -90 to 90 and comes first, as 56.7969 -5.0036"; empty for ok.
const char* positionExpected(PositionStatus status);

// What a reference refused with `status` on a grid of `letterCount` letters expects, with
// an example on that grid (static text); empty for ok.
const char* referenceExpected(ReferenceStatus status, int letterCount);

// The words of `reading`'s refusal: the programs' words of what was wrong, then what was
// expected (";" between them); for text that begins with a word, what the box reads.
// Written into `room`, so valid while it is. Empty for a reading converted.
std::string_view typedReason(const TextReading& reading, std::span<char, kTypedReasonRoom> room);

}  // namespace isles
