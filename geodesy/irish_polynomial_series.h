// SPDX-License-Identifier: MIT
// The OSi/OSNI polynomial's shifts (irish_polynomial.cpp): private to the geodesy, not
// installed. Each step is a template on its number type, a double or the lanes of a group
// (tmfwd_lanes.h), whose every operation is the same IEEE operation in each lane, so that a
// lane's shift is a double's, bit for bit.
// Coefficients © Ordnance Survey Ireland and © Crown copyright (Ordnance Survey of Northern
// Ireland): see data/osi-osni-polynomial/NOTICE.
#pragma once

#include "isles-grid/geodesy/projection_group.h"

namespace isles::polynomial {

// The polynomial's origin and the span of one unit of U and V, degrees.
inline constexpr double kOriginLat = 53.5;
inline constexpr double kOriginLon = -7.7;
inline constexpr double kDegreesPerUnit = 10;
inline constexpr double kArcSecondsPerDegree = 3600;

// The published coefficients, arc-seconds: row i for U^i, column j for V^j.
using Coefficients = double[4][4];
inline constexpr Coefficients kLatitudeShift = {
    {0.763, 0.123, 0.183, -0.374},
    {-4.487, -0.515, 0.414, 13.110},
    {0.215, -0.570, 5.703, 113.743},
    {-0.265, 2.852, -61.678, -265.898},
};
inline constexpr Coefficients kLongitudeShift = {
    {-2.810, -4.680, 0.170, 2.163},
    {-0.341, -0.119, 3.913, 18.867},
    {1.196, 4.877, -27.795, -284.294},
    {-0.887, -46.666, -95.377, -853.950},
};

// The row c[i] in v by Horner's rule: ((c[i][3] v + c[i][2]) v + c[i][1]) v + c[i][0].
template <class T>
T row(const Coefficients& c, int i, T v) {
  return ((c[i][3] * v + c[i][2]) * v + c[i][1]) * v + c[i][0];
}

// sum c[i][j] u^i v^j by Horner's rule in v within each row, then in u from the last row.
template <class T>
T evaluate(const Coefficients& c, T u, T v) {
  return ((row(c, 3, v) * u + row(c, 2, v)) * u + row(c, 1, v)) * u + row(c, 0, v);
}

// The shift from the Irish datum to ETRS89 at the Irish-datum position `lat`, `lon`,
// degrees, into `shiftLat`, `shiftLon`.
template <class T>
void shiftAt(T lat, T lon, T* shiftLat, T* shiftLon) {
  const T u = (lat - kOriginLat) / kDegreesPerUnit;
  const T v = (lon - kOriginLon) / kDegreesPerUnit;
  *shiftLat = evaluate(kLatitudeShift, u, v) / kArcSecondsPerDegree;
  *shiftLon = evaluate(kLongitudeShift, u, v) / kArcSecondsPerDegree;
}

// The shifts at the first `count` of a group's Irish-datum positions, by `maths`, bit for
// bit shiftAt's of each (tmfwd_group.cpp). With a vector form every lane is evaluated, so
// that lanes past `count` must hold numbers.
void shiftsOfGroup(VectorMaths maths, const double (&lat)[kGroupSize],
                   const double (&lon)[kGroupSize], int count, double (&shiftLat)[kGroupSize],
                   double (&shiftLon)[kGroupSize]);

}  // namespace isles::polynomial
