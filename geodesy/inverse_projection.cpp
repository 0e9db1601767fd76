// SPDX-License-Identifier: MIT
// The inverse of TMFWD: the latitude and longitude whose projection is a given easting and
// northing, in two stages.
//
// 1. A start from the Ordnance Survey's inverse series ("A Guide to Coordinate Systems in
//    Great Britain", annex C), with y = E - E0 and nu, rho, eta^2 and t = tan at the
//    footpoint latitude phi' (the latitude on the central meridian whose meridional arc
//    from the true origin is N - N0):
//      lat = phi' - VII y^2 + VIII y^4 - IX y^6
//      lon = lon0 + X y - XI y^3 + XII y^5 - XIIA y^7
//    The footpoint comes in closed form: the meridional arc of TMFWD is
//    M = bF0 (m(phi) - m(lat0)) with m(phi) = A phi - B/2 sin 2phi + C/2 sin 4phi
//    - D/2 sin 6phi, so the rectifying latitude mu = m(phi') / A is known from N, and
//      phi' = mu + (3/2 n - 27/32 n^3) sin 2mu + 21/16 n^2 sin 4mu + 151/96 n^3 sin 6mu
//    (the series inversion of m / A, to the order in n of the arc series itself; Snyder,
//    "Map Projections: A Working Manual", 1987, eq. 3-26).
//    The start agrees with TMFWD to 1 cm over the GB grid (7 cm 100 km beyond it, where
//    the two series part most) and to 0.2 mm over the Irish grid.
//
// 2. Newton's method on TMFWD, with the Jacobian of the inverse series at the wanted point
//    held fixed. Its easting derivatives follow from the series term by term; the northing
//    derivatives from conformality: (lon, psi), with psi the isometric latitude
//    (d psi = rho / (nu cos lat) d lat), are a conformal function of (E, N), so by the
//    Cauchy-Riemann equations
//      d lat / dN = (nu cos lat / rho) d lon / dE,  d lon / dN = -(rho / (nu cos lat)) d lat / dE.
//    From that start one step comes within 1e-7 m over each grid and its margin.
#include <cmath>

#include "isles-grid/geodesy.h"

namespace {

using isles::kDegree;

constexpr int kMaxProjections = 8;
constexpr double kQuarterTurn = 90 * kDegree;  // the latitude of a pole, radians

struct LatLon {
  double lat;  // radians
  double lon;  // radians
};

// The partial derivatives of latitude and longitude (radians) in easting and northing (m).
struct InverseJacobian {
  double latE;
  double latN;
  double lonE;
  double lonN;
};

struct Start {
  LatLon position;
  InverseJacobian jacobian;
};

// The latitude on the central meridian whose meridional arc from the true origin is
// `arc` metres, radians.
double footpointLatitude(const isles::TransverseMercator& projection, double arc) {
  const double phi0 = projection.lat0 * kDegree;
  const double s0 = std::sin(2 * phi0);
  const double c0 = std::cos(2 * phi0);
  // sin 4x = 2 sin 2x cos 2x and sin 6x = sin 2x (3 - 4 sin^2 2x)
  const double m0 = projection.arcA * phi0 - projection.arcB / 2 * s0 + projection.arcC / 2 * (2 * s0 * c0) -
                    projection.arcD / 2 * (s0 * (3 - 4 * s0 * s0));
  const double mu = (m0 + arc / projection.bF0) / projection.arcA;
  const double n = projection.n;
  const double n2 = n * n;
  const double n3 = n2 * n;
  const double s = std::sin(2 * mu);
  const double c = std::cos(2 * mu);
  return mu + (1.5 * n - 27.0 / 32 * n3) * s + 21.0 / 16 * n2 * (2 * s * c) +
         151.0 / 96 * n3 * (s * (3 - 4 * s * s));
}

// The inverse series at `easting`, `northing`, and its Jacobian there.
Start inverseSeries(const isles::TransverseMercator& projection, double easting, double northing) {
  const double phi1 = footpointLatitude(projection, northing - projection.N0);
  const double s = std::sin(phi1);
  const double c = std::cos(phi1);
  const double t = s / c;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double w = 1 - projection.e2 * s * s;
  const double nu = projection.aF0 / std::sqrt(w);
  const double rho = nu * projection.oneMinusE2 / w;
  const double eta2 = nu / rho - 1;
  const double nu2 = nu * nu;
  const double nu3 = nu2 * nu;
  const double nu5 = nu3 * nu2;
  const double nu7 = nu5 * nu2;

  const double vii = t / (2 * rho * nu);
  const double viii = t / (24 * rho * nu3) * (5 + 3 * t2 + eta2 - 9 * t2 * eta2);
  const double ix = t / (720 * rho * nu5) * (61 + 90 * t2 + 45 * t4);
  const double x = 1 / (c * nu);
  const double xi = 1 / (c * 6 * nu3) * (nu / rho + 2 * t2);
  const double xii = 1 / (c * 120 * nu5) * (5 + 28 * t2 + 24 * t4);
  const double xiia = 1 / (c * 5040 * nu7) * (61 + 662 * t2 + 1320 * t4 + 720 * t4 * t2);

  const double y = easting - projection.E0;
  const double y2 = y * y;
  const double lat = phi1 + y2 * (-vii + y2 * (viii - y2 * ix));
  const double lon = projection.lon0 * kDegree + y * (x + y2 * (-xi + y2 * (xii - y2 * xiia)));
  const double latE = y * (-2 * vii + y2 * (4 * viii - y2 * 6 * ix));
  const double lonE = x + y2 * (-3 * xi + y2 * (5 * xii - y2 * 7 * xiia));

  // nu cos(lat) / rho at the latitude reached, = cos(lat) (1 - e2 sin^2 lat) / (1 - e2)
  const double sLat = std::sin(lat);
  const double ratio = std::cos(lat) * (1 - projection.e2 * sLat * sLat) / projection.oneMinusE2;
  return {{lat, lon}, {latE, ratio * lonE, lonE, -latE / ratio}};
}

}  // namespace

namespace isles {

InverseProjection inverseProjection(const TransverseMercator& projection, double easting, double northing) {
  const Start start = inverseSeries(projection, easting, northing);
  const InverseJacobian& j = start.jacobian;
  LatLon p = start.position;
  int projections = 0;
  while (projections < kMaxProjections) {
    double e = 0;
    double n = 0;
    TMFWD(projection, p.lat / kDegree, p.lon / kDegree, &e, &n);
    ++projections;
    const double de = easting - e;
    const double dn = northing - n;
    if (std::fabs(de) < kInverseTolerance && std::fabs(dn) < kInverseTolerance) {
      // Beyond a pole the series still has values, but they are no position.
      const bool aPosition = std::fabs(p.lat) <= kQuarterTurn;
      return {p.lat / kDegree, p.lon / kDegree, projections, aPosition};
    }
    if (!std::isfinite(de) || !std::isfinite(dn)) {
      break;
    }
    p.lat += j.latE * de + j.latN * dn;
    p.lon += j.lonE * de + j.lonN * dn;
  }
  return {p.lat / kDegree, p.lon / kDegree, projections, false};
}

}  // namespace isles
