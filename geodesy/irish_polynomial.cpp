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

#include "isles-grid/geodesy.h"

namespace {

using isles::DatumStatus;
using isles::kIrishPolynomialArea;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The polynomial's origin and the span of one unit of U and V, degrees.
constexpr double kOriginLat = 53.5;
constexpr double kOriginLon = -7.7;
constexpr double kDegreesPerUnit = 10;
constexpr double kArcSecondsPerDegree = 3600;

// The published coefficients, arc-seconds: row i for U^i, column j for V^j.
using Coefficients = double[4][4];
constexpr Coefficients kLatitudeShift = {
    {0.763, 0.123, 0.183, -0.374},
    {-4.487, -0.515, 0.414, 13.110},
    {0.215, -0.570, 5.703, 113.743},
    {-0.265, 2.852, -61.678, -265.898},
};
constexpr Coefficients kLongitudeShift = {
    {-2.810, -4.680, 0.170, 2.163},
    {-0.341, -0.119, 3.913, 18.867},
    {1.196, 4.877, -27.795, -284.294},
    {-0.887, -46.666, -95.377, -853.950},
};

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

// The row c[i] in v by Horner's rule: ((c[i][3] v + c[i][2]) v + c[i][1]) v + c[i][0].
double row(const Coefficients& c, int i, double v) {
  return ((c[i][3] * v + c[i][2]) * v + c[i][1]) * v + c[i][0];
}

// sum c[i][j] u^i v^j by Horner's rule in v within each row, then in u from the last row.
double evaluate(const Coefficients& c, double u, double v) {
  return ((row(c, 3, v) * u + row(c, 2, v)) * u + row(c, 1, v)) * u + row(c, 0, v);
}

// The shift from the Irish datum to ETRS89 at the Irish-datum position `p`, degrees.
LatLon shiftAt(LatLon p) {
  const double u = (p.lat - kOriginLat) / kDegreesPerUnit;
  const double v = (p.lon - kOriginLon) / kDegreesPerUnit;
  return {evaluate(kLatitudeShift, u, v) / kArcSecondsPerDegree,
          evaluate(kLongitudeShift, u, v) / kArcSecondsPerDegree};
}

}  // namespace

namespace isles {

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
  if (!inArea({lat, lon})) {
    return {DatumStatus::outsidePolynomial, kNaN, kNaN};
  }
  LatLon irish = {lat, lon};
  for (int step = 0; step < kMostReverseSteps; ++step) {
    const LatLon shift = shiftAt(irish);
    const LatLon next = {lat - shift.lat, lon - shift.lon};
    const bool settled = std::fabs(next.lat - irish.lat) < kReverseStep &&
                         std::fabs(next.lon - irish.lon) < kReverseStep;
    irish = next;
    if (settled) {
      // The result's own way forward decides, not a test of the result alone: on an edge
      // the round trip's last bit could otherwise carry it across. Well inside the area it
      // is known without the polynomial's fifth evaluation: the result lies within the
      // shift (0.001 degree) of the input, and its way forward within some 1e-13 degree of
      // the input (the last step moved it by under 1e-11 degree, and the shift changes by
      // 3.5e-4 degree per degree at most), both in the area.
      if (wellInsideArea({lat, lon})) {
        return {DatumStatus::ok, irish.lat, irish.lon};
      }
      if (irishDatumToEtrs89ByPolynomial(irish.lat, irish.lon).status != DatumStatus::ok) {
        return {DatumStatus::outsidePolynomial, kNaN, kNaN};
      }
      return {DatumStatus::ok, irish.lat, irish.lon};
    }
  }
  return {DatumStatus::notConverged, kNaN, kNaN};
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
