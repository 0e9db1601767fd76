// SPDX-License-Identifier: MIT
// Irish Transverse Mercator: a projection of ETRS89 itself, so the way to and from it is the
// projection and its inverse, with the extent tested as the Irish grids' transformation
// tests theirs.
#include <limits>

#include "isles-grid/geodesy.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

namespace isles {

GridResult etrs89ToItm(double lat, double lon) {
  double easting = 0;
  double northing = 0;
  TMFWD(GRID_ITM, lat, lon, &easting, &northing);
  return itmOfProjected(easting, northing);
}

GridResult itmOfProjected(double easting, double northing) {
  return pointOnGrid(GRID_ITM, easting, northing);
}

GridResult pointOnGrid(const GridDef& grid, double easting, double northing) {
  if (!onGrid(grid, easting, northing)) {
    return {DatumStatus::offGrid, kNaN, kNaN};
  }
  return {DatumStatus::ok, easting, northing};
}

Etrs89Result itmToEtrs89(double easting, double northing) {
  if (!onGrid(GRID_ITM, easting, northing)) {
    return {DatumStatus::offGrid, kNaN, kNaN};
  }
  const InverseProjection p = inverseProjection(GRID_ITM, easting, northing);
  if (!p.converged) {
    return {DatumStatus::notConverged, kNaN, kNaN};
  }
  return {DatumStatus::ok, p.lat, p.lon};
}

}  // namespace isles
