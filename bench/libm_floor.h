// SPDX-License-Identifier: MIT
// The floor under TMFWD: the calls of the maths library that it cannot do without, made
// alone on the same inputs. One projection costs nine trigonometric calls (sine, cosine
// and tangent of the latitude; sines of one, two and three times its difference from the
// origin's latitude; cosines of one, two and three times their sum) and one square root.
#pragma once

#include "isles-grid/geodesy.h"

namespace isles::bench {

// Makes those ten calls for `lat` (degrees) on `grid`, forming their arguments as TMFWD
// forms them, and returns the sum of the results so that none is left out.
double libmFloor(const GridDef& grid, double lat);

}  // namespace isles::bench
