// SPDX-License-Identifier: MIT
// ETRS89 to and from the Irish grids by the third-order polynomial that Ordnance Survey
// Ireland and Ordnance Survey of Northern Ireland publish for all horizontal work between
// the Irish datum (Ireland 1965, Airy modified) and ETRS89 (EPSG:1041, about 0.4 m at 95 %).
// Its source and terms of use are in data/osi-osni-polynomial/NOTICE: software that
// incorporates it shows "© Ordnance Survey Ireland" and "© Crown copyright" wherever it
// names the transformation.
//
// With latitude phi and longitude lambda in degrees on the Irish datum, east positive,
//   U = (phi - 53.5) / 10,  V = (lambda + 7.7) / 10,
//   dphi" = sum A[i][j] U^i V^j,  dlambda" = sum B[i][j] U^i V^j  (i, j = 0..3, arc-seconds),
//   phi_etrs89 = phi + dphi,  lambda_etrs89 = lambda + dlambda.
// The way back has no closed form: phi = phi_etrs89 - dphi(phi, lambda), and lambda
// likewise, is iterated from the ETRS89 position. Over the area the shifts change by at
// most 3.5e-4 degree per degree, so each step gains a factor of about 3000 on the last:
// from shifts of at most 4.3" the fourth step is below 1e-11 degree (1 micrometre).
//
// The area is a box in degrees, and both ends of a transformation must lie in it: the
// ETRS89 position and the Irish-datum position alike, whichever way the transformation
// runs, so that a position refused one way is refused the other. The way back accepts its
// result exactly when the way forward from it does.
#include <cmath>
#include <limits>

#include "irish_polynomial_series.h"
#include "isles-grid/geodesy.h"
#include "isles-grid/geodesy/projection_group.h"

namespace {

using isles::DatumStatus;
using isles::kIrishPolynomialArea;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The reverse stops once a step moves neither co-ordinate by this much; four steps reach
// it, and the cap only bounds the loop.
constexpr double kReverseStep = 1e-11;  // degrees
constexpr int kMostReverseSteps = 10;

struct LatLon {
  double lat;  // degrees
  double lon;  // degrees east
};

bool inArea(LatLon p) {
  return p.lat >= kIrishPolynomialArea.south && p.lat <= kIrishPolynomialArea.north &&
         p.lon >= kIrishPolynomialArea.west && p.lon <= kIrishPolynomialArea.east;
}

// Within this of no edge of the area, degrees: a hundredth, some 700 m, ten times the
// largest shift (70 m on the east edge, 0.001 degree).
constexpr double kWellInside = 0.01;

bool wellInsideArea(LatLon p) {
  return p.lat >= kIrishPolynomialArea.south + kWellInside &&
         p.lat <= kIrishPolynomialArea.north - kWellInside &&
         p.lon >= kIrishPolynomialArea.west + kWellInside &&
         p.lon <= kIrishPolynomialArea.east - kWellInside;
}

// The shift from the Irish datum to ETRS89 at the Irish-datum position `p`, degrees.
LatLon shiftAt(LatLon p) {
  LatLon shift{};
  isles::polynomial::shiftAt(p.lat, p.lon, &shift.lat, &shift.lon);
  return shift;
}

}  // namespace

namespace isles {

namespace {

// The reverse's result once its steps have settled on `irish` from `etrs89`. The result's
// own way forward decides, not a test of the result alone: on an edge the round trip's last
// bit could otherwise carry it across. Well inside the area it is known without the
// polynomial's fifth evaluation: the result lies within the shift (0.001 degree) of the
// input, and its way forward within some 1e-13 degree of the input (the last step moved it
// by under 1e-11 degree, and the shift changes by 3.5e-4 degree per degree at most), both
// in the area.
IrishDatumResult settledResult(LatLon etrs89, LatLon irish) {
  if (!wellInsideArea(etrs89) &&
      irishDatumToEtrs89ByPolynomial(irish.lat, irish.lon).status != DatumStatus::ok) {
    return {DatumStatus::outsidePolynomial, kNaN, kNaN};
  }
  return {DatumStatus::ok, irish.lat, irish.lon};
}

}  // namespace

Etrs89Result irishDatumToEtrs89ByPolynomial(double lat, double lon) {
  const LatLon irish = {lat, lon};
  if (!inArea(irish)) {
    return {DatumStatus::outsidePolynomial, kNaN, kNaN};
  }
  const LatLon shift = shiftAt(irish);
  const LatLon etrs89 = {lat + shift.lat, lon + shift.lon};
  if (!inArea(etrs89)) {
    return {DatumStatus::outsidePolynomial, kNaN, kNaN};
  }
  return {DatumStatus::ok, etrs89.lat, etrs89.lon};
}

IrishDatumResult etrs89ToIrishDatumByPolynomial(double lat, double lon) {
  const double lats[kGroupSize] = {lat};
  const double lons[kGroupSize] = {lon};
  IrishDatumResult results[kGroupSize];
  etrs89ToIrishDatumGroup(VectorMaths::none, lats, lons, 1, results);
  return results[0];
}

void etrs89ToIrishDatumGroup(VectorMaths maths, const double (&lat)[kGroupSize],
                             const double (&lon)[kGroupSize], int count,
                             IrishDatumResult (&results)[kGroupSize]) {
  // Each position's iteration stepped with the others': the steps of one position wait on
  // one another (each evaluation on the last), those of different positions do not. A
  // position that has settled, or was never in the area, keeps its result while the others
  // go on; its lane's later values, and those past `count` (the polynomial's origin), are
  // of no consequence.
  double irishLat[kGroupSize];
  double irishLon[kGroupSize];
  bool active[kGroupSize] = {};
  int remaining = 0;
  for (int i = 0; i < kGroupSize; ++i) {
    irishLat[i] = i < count ? lat[i] : polynomial::kOriginLat;
    irishLon[i] = i < count ? lon[i] : polynomial::kOriginLon;
    if (i < count) {
      active[i] = inArea({lat[i], lon[i]});
      results[i] = {active[i] ? DatumStatus::notConverged : DatumStatus::outsidePolynomial,
                    kNaN, kNaN};
      remaining += active[i] ? 1 : 0;
    }
  }
  for (int step = 0; step < kMostReverseSteps && remaining > 0; ++step) {
    double shiftLat[kGroupSize];
    double shiftLon[kGroupSize];
    polynomial::shiftsOfGroup(maths, irishLat, irishLon, count, shiftLat, shiftLon);
    for (int i = 0; i < count; ++i) {
      const LatLon next = {lat[i] - shiftLat[i], lon[i] - shiftLon[i]};
      if (active[i] && std::fabs(next.lat - irishLat[i]) < kReverseStep &&
          std::fabs(next.lon - irishLon[i]) < kReverseStep) {
        results[i] = settledResult({lat[i], lon[i]}, next);
        active[i] = false;
        --remaining;
      }
      irishLat[i] = next.lat;
      irishLon[i] = next.lon;
    }
  }
}

GridResult etrs89ToIrishGridByPolynomial(const GridDef& grid, double lat, double lon) {
  const IrishDatumResult irish = etrs89ToIrishDatumByPolynomial(lat, lon);
  if (irish.status != DatumStatus::ok) {
    return {irish.status, kNaN, kNaN};
  }
  // The area lies wholly on both Irish grids, so its positions need no test of the extent.
  double easting = 0;
  double northing = 0;
  TMFWD(grid, irish.lat, irish.lon, &easting, &northing);
  return {DatumStatus::ok, easting, northing};
}

Etrs89Result irishGridToEtrs89ByPolynomial(const GridDef& grid, double easting, double northing) {
  if (!onGrid(grid, easting, northing)) {
    return {DatumStatus::offGrid, kNaN, kNaN};
  }
  const InverseProjection p = inverseProjection(grid, easting, northing);
  if (!p.converged) {
    return {DatumStatus::notConverged, kNaN, kNaN};
  }
  return irishDatumToEtrs89ByPolynomial(p.lat, p.lon);
}

}  // namespace isles
