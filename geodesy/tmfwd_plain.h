// SPDX-License-Identifier: MIT
// The plain form of TMFWD: private to the geodesy (its tests and benchmarks), not installed.
#pragma once

#include "isles-grid/geodesy.h"

namespace isles {

// TMFWD as the series was first written: the maths library called for each of its nine
// trigonometric values (the sine, cosine and tangent of phi; the sines of dphi, 2 dphi and
// 3 dphi; the cosines of sphi, 2 sphi and 3 sphi), the multiple angles formed first
// (2 dphi = dphi + dphi, 3 dphi = dphi * 3). TMFWD takes its sines and cosines from three
// calls instead; the two are compared in the tests and timed against each other in the
// benchmarks. Same arguments and results as TMFWD.
void plainTmfwd(const TransverseMercator& projection, double lat, double lon, double* easting,
                double* northing);

}  // namespace isles
