// SPDX-License-Identifier: MIT
// Built apart from the benchmarks, as TMFWD is, so that each costs the benchmark one call.
#include "libm_floor.h"

#include <cmath>

namespace isles::bench {

double libmFloor(const GridDef& grid, double lat) {
  const double phi = lat * kDegree;
  const double deltaPhi = (lat - grid.projection.lat0) * kDegree;
  const double sumPhi = (lat + grid.projection.lat0) * kDegree;
  const double s = std::sin(phi);
  const double root = std::sqrt(1 - grid.projection.e2 * (s * s));
  return s + std::cos(phi) + root + std::sin(deltaPhi) + std::cos(deltaPhi) + std::cos(sumPhi);
}

}  // namespace isles::bench
