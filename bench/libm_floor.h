// SPDX-License-Identifier: MIT
// The floor under TMFWD: the calls of the maths library that it cannot do without, made
// alone on the same inputs. One projection costs three trigonometric calls (the sine and
// cosine of the latitude, one sincos; those of its difference from the origin's latitude,
// another; the cosine of their sum) and one square root.
#pragma once

#include "isles-grid/geodesy.h"

namespace isles::bench {

// Makes those four calls for `lat` (degrees) on `grid`, forming their arguments as TMFWD
// forms them, and returns the sum of the results so that none is left out.
double libmFloor(const GridDef& grid, double lat);

}  // namespace isles::bench
