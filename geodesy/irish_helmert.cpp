// SPDX-License-Identifier: MIT
// ETRS89 to and from the Irish grids by the seven-parameter transformation published from
// the Irish datum to ETRS89, in the position-vector convention, on Earth-centred
// co-ordinates:
//   X_etrs89 = T + (1 + s) R X_irish,   R = | 1   -rz  ry |
//                                           | rz   1  -rx |
//                                           | -ry  rx   1 |
// with the rotations in radians. R = I + K, K the skew matrix of w = (rx, ry, rz), and
// K w = 0, K^2 = w w^T - |w|^2 I give (I + K)(R^T + w w^T) = (1 + |w|^2) I, so the exact
// inverse is
//   X_irish = (R^T + w w^T) (X_etrs89 - T) / ((1 + s) (1 + |w|^2)),
// not the approximation with the parameters' signs changed (which is out by several
// millimetres here, mostly s T and w x T).
//
// Latitude and longitude to Earth-centred co-ordinates at ellipsoidal height h = 0:
//   X = nu cos(lat) cos(lon),  Y = nu cos(lat) sin(lon),  Z = (1 - e2) nu sin(lat),
// nu = a / sqrt(1 - e2 sin^2 lat). Back by Bowring's formula (B. R. Bowring, "Transformation
// from spatial to geographical coordinates", Survey Review 23 (181), 1976), with
// p = sqrt(X^2 + Y^2) and the parametric latitude u = atan2(a Z, b p):
//   lat = atan2(Z + e'2 b sin^3 u, p - e2 a cos^3 u),  lon = atan2(Y, X),
// e'2 = (a^2 - b^2) / b^2; within 1e-9 m of the exact latitude at the heights met here,
// some tens of metres between the two ellipsoids.
#include <cmath>
#include <limits>

#include "isles-grid/geodesy.h"

namespace {

using isles::DatumStatus;
using isles::kDegree;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Ellipsoid {
  double a;    // semi-major axis, m
  double b;    // semi-minor axis, m
  double e2;   // eccentricity squared, (a^2 - b^2) / a^2
  double ep2;  // second eccentricity squared, (a^2 - b^2) / b^2
};

constexpr Ellipsoid ellipsoidOf(double a, double b) {
  return {a, b, isles::eccentricitySquared(a, b), (a - b) * (a + b) / (b * b)};
}

constexpr Ellipsoid kGrs80 = ellipsoidOf(isles::kGrs80A, isles::kGrs80B);
constexpr Ellipsoid kAiryModified = ellipsoidOf(isles::kAiryModifiedA, isles::kAiryModifiedB);

struct Vector {
  double x;
  double y;
  double z;
};

struct Matrix {
  Vector row[3];
};

constexpr double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr Vector times(const Matrix& m, const Vector& v) {
  return {dot(m.row[0], v), dot(m.row[1], v), dot(m.row[2], v)};
}

// The published parameters, from the Irish datum to ETRS89.
constexpr double kArcSecond = kDegree / 3600;
constexpr Vector kTranslation = {482.5, -130.6, 564.6};  // m
constexpr double kRx = -1.042 * kArcSecond;
constexpr double kRy = -0.214 * kArcSecond;
constexpr double kRz = -0.631 * kArcSecond;
constexpr double kScale = 1 + 8.15e-6;

// (1 + s) R
constexpr Matrix kIrishToEtrs89 = {{
    {kScale, -kRz * kScale, kRy * kScale},
    {kRz * kScale, kScale, -kRx * kScale},
    {-kRy * kScale, kRx * kScale, kScale},
}};

// ((1 + s) R)^-1 = (R^T + w w^T) / ((1 + s) (1 + |w|^2))
constexpr double kInverseDivisor = kScale * (1 + (kRx * kRx + kRy * kRy + kRz * kRz));
constexpr Matrix kEtrs89ToIrish = {{
    {(1 + kRx * kRx) / kInverseDivisor, (kRz + kRx * kRy) / kInverseDivisor,
     (-kRy + kRx * kRz) / kInverseDivisor},
    {(-kRz + kRy * kRx) / kInverseDivisor, (1 + kRy * kRy) / kInverseDivisor,
     (kRx + kRy * kRz) / kInverseDivisor},
    {(kRy + kRz * kRx) / kInverseDivisor, (-kRx + kRz * kRy) / kInverseDivisor,
     (1 + kRz * kRz) / kInverseDivisor},
}};

struct LatLon {
  double lat;  // degrees
  double lon;  // degrees east
};

Vector toEarthCentred(const Ellipsoid& e, LatLon p) {
  const double lat = p.lat * kDegree;
  const double lon = p.lon * kDegree;
  const double s = std::sin(lat);
  const double c = std::cos(lat);
  const double nu = e.a / std::sqrt(1 - e.e2 * s * s);
  return {nu * c * std::cos(lon), nu * c * std::sin(lon), (1 - e.e2) * nu * s};
}

LatLon toLatLon(const Ellipsoid& e, const Vector& v) {
  // Earth-centred co-ordinates are millions of metres: their squares cannot overflow, so
  // a square root serves where hypot would guard against it at several times the cost.
  const double p = std::sqrt(v.x * v.x + v.y * v.y);
  // The parametric latitude u has tan u = a z / (b p): its sine and cosine are those sides
  // over their hypotenuse, with no angle formed.
  const double az = e.a * v.z;
  const double bp = e.b * p;
  const double r = std::sqrt(az * az + bp * bp);
  const double su = az / r;
  const double cu = bp / r;
  const double lat = std::atan2(v.z + e.ep2 * e.b * su * su * su, p - e.e2 * e.a * cu * cu * cu);
  return {lat / kDegree, std::atan2(v.y, v.x) / kDegree};
}

LatLon etrs89ToIrishDatum(LatLon p) {
  const Vector v = toEarthCentred(kGrs80, p);
  const Vector moved = {v.x - kTranslation.x, v.y - kTranslation.y, v.z - kTranslation.z};
  return toLatLon(kAiryModified, times(kEtrs89ToIrish, moved));
}

LatLon irishDatumToEtrs89(LatLon p) {
  const Vector v = times(kIrishToEtrs89, toEarthCentred(kAiryModified, p));
  return toLatLon(kGrs80, {v.x + kTranslation.x, v.y + kTranslation.y, v.z + kTranslation.z});
}

}  // namespace

namespace isles {

GridResult etrs89ToIrishGrid(const GridDef& grid, double lat, double lon) {
  const LatLon irish = etrs89ToIrishDatum({lat, lon});
  double easting = 0;
  double northing = 0;
  TMFWD(grid, irish.lat, irish.lon, &easting, &northing);
  if (!onGrid(grid, easting, northing)) {
    return {DatumStatus::offGrid, kNaN, kNaN};
  }
  return {DatumStatus::ok, easting, northing};
}

Etrs89Result irishGridToEtrs89(const GridDef& grid, double easting, double northing) {
  if (!onGrid(grid, easting, northing)) {
    return {DatumStatus::offGrid, kNaN, kNaN};
  }
  const InverseProjection p = inverseProjection(grid, easting, northing);
  if (!p.converged) {
    return {DatumStatus::notConverged, kNaN, kNaN};
  }
  const LatLon etrs89 = irishDatumToEtrs89({p.lat, p.lon});
  return {DatumStatus::ok, etrs89.lat, etrs89.lon};
}

}  // namespace isles
