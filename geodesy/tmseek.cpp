// SPDX-License-Identifier: MIT
// Inverse projection by search. There is no inverse series here: the search looks for the
// latitude and longitude whose forward projection lies within a millimetre of the wanted
// easting and northing.
//
// The bracketing search moves each co-ordinate by the sign of its own difference alone
// (latitude by the northing, longitude by the easting), which works because on these
// grids the northing grows with latitude and the easting with longitude. The bound on the
// far side moves half-way towards the current value and the current value half-way
// towards the bound on the near side, so the bracket narrows without ever closing on a
// value that might be wrong.
//
// Near the edges of the brackets (the far north of Great Britain, and the west and east
// ends of the longitude range) the coupling between the two co-ordinates is strong
// enough that this sign-driven search can stall a few kilometres short. When it reaches
// its cap, Newton's method on the forward projection, with a finite-difference Jacobian,
// refines its last point.
#include <cmath>

#include "isles-grid/geodesy.h"

namespace {

constexpr double kTolerance = 0.001;  // m, on each co-ordinate, strictly
constexpr int kSearchCap = 1000;      // evaluations of the bracketing search
constexpr int kNewtonSteps = 8;       // from within kilometres, Newton needs two or three
constexpr double kStep = 1e-6;        // degrees, about 0.1 m: for the finite differences

// One step of a co-ordinate: too high moves the high bound half-way down to the current
// value and the current value half-way down to the low bound; too low, the mirror image.
// Both assignments read the values held before the step.
void stepBracket(isles::SearchBracket& b, double computed, double wanted) {
  const isles::SearchBracket before = b;
  if (computed > wanted) {
    b.high = (before.value + before.high) * 0.5;
    b.value = (before.value + before.low) * 0.5;
  } else if (computed < wanted) {
    b.low = (before.value + before.low) * 0.5;
    b.value = (before.value + before.high) * 0.5;
  }
}

bool withinTolerance(double computedE, double computedN, double wantedE, double wantedN) {
  return std::fabs(computedN - wantedN) < kTolerance && std::fabs(computedE - wantedE) < kTolerance;
}

double clampInto(const isles::SearchBracket& bracket, double value) {
  return std::fmin(std::fmax(value, bracket.low), bracket.high);
}

// Newton's method from (lat, lon): solves J d = (wanted - computed) with J the Jacobian of
// (easting, northing) in (lat, lon), by forward differences. Counts every projection in
// `evaluations`, and leaves the last projection in `e` and `n`. Every step is held inside
// the grid's start brackets, so a point on a bracket's end is found and a point beyond it
// is not.
bool refineByNewton(const GridDef& grid, double wantedE, double wantedN, double& lat, double& lon,
                    int& evaluations, double& e, double& n) {
  for (int step = 0; step <= kNewtonSteps; ++step) {
    TMFWD(grid, lat, lon, &e, &n);
    ++evaluations;
    if (withinTolerance(e, n, wantedE, wantedN)) {
      return true;
    }
    if (step == kNewtonSteps) {
      break;
    }
    double eLat = 0;
    double nLat = 0;
    double eLon = 0;
    double nLon = 0;
    TMFWD(grid, lat + kStep, lon, &eLat, &nLat);
    TMFWD(grid, lat, lon + kStep, &eLon, &nLon);
    evaluations += 2;
    const double dEdLat = (eLat - e) / kStep;
    const double dNdLat = (nLat - n) / kStep;
    const double dEdLon = (eLon - e) / kStep;
    const double dNdLon = (nLon - n) / kStep;
    const double determinant = dEdLat * dNdLon - dEdLon * dNdLat;
    const double de = wantedE - e;
    const double dn = wantedN - n;
    const double dLat = (de * dNdLon - dn * dEdLon) / determinant;
    const double dLon = (dn * dEdLat - de * dNdLat) / determinant;
    if (!std::isfinite(dLat) || !std::isfinite(dLon)) {
      break;
    }
    lat = clampInto(grid.search.lat, lat + dLat);
    lon = clampInto(grid.search.lon, lon + dLon);
  }
  return false;
}

}  // namespace

namespace isles {

SeekResult seekGridPoint(const GridDef& grid, double easting, double northing) {
  SearchBracket lat = grid.search.lat;
  SearchBracket lon = grid.search.lon;
  double e = 0;
  double n = 0;
  for (int k = 0; k < kSearchCap; ++k) {
    TMFWD(grid, lat.value, lon.value, &e, &n);
    if (withinTolerance(e, n, easting, northing)) {
      return {lat.value, lon.value, k + 1, true, e, n};
    }
    stepBracket(lat, n, northing);
    stepBracket(lon, e, easting);
  }
  double refinedLat = lat.value;
  double refinedLon = lon.value;
  int evaluations = kSearchCap;
  double refinedE = 0;
  double refinedN = 0;
  if (refineByNewton(grid, easting, northing, refinedLat, refinedLon, evaluations, refinedE,
                     refinedN)) {
    return {refinedLat, refinedLon, evaluations, true, refinedE, refinedN};
  }
  return {lat.value, lon.value, evaluations, false, e, n};
}

}  // namespace isles
