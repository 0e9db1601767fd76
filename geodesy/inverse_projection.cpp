// SPDX-License-Identifier: MIT
// The inverse of TMFWD: the latitude and longitude whose projection is a given easting and
// northing, by a direct start and one Newton step.
//
// 1. The start: Krüger's inverse series in the third flattening n, to n^6 (kruger.h): the
//    exact projection's inverse to well under a micrometre, so within about a millimetre of
//    TMFWD's inverse over the grids and some centimetres a few hundred kilometres from the
//    central meridian, with the sine and cosine of its latitude.
//
// 2. One Newton step on TMFWD's series, evaluated at the start from the start's own sine and
//    cosine of phi (the meridional arc's angles from them and the origin's by the angle-sum
//    identities), with its Jacobian from the series' own terms and conformality: with psi the
//    isometric latitude (d psi = rho / (nu cos phi) d phi), (E, N) is a conformal function of
//    (P, psi), so that, with a = dE/dP = IV + 3 V P^2 + 5 VI P^4 and
//    b = dN/dP = 2 II P + 4 III P^3 + 6 IIIA P^5,
//      dP = (a dE + b dN) / (a^2 + b^2),  d psi = (a dN - b dE) / (a^2 + b^2).
//    Newton's error after the step is of the order of the start's error squared over the
//    Earth's radius, and of that error times the series' own departure from conformality
//    (which grows with the distance from the central meridian). From a start within
//    kDirectReach and up to kDirectEta R (about 640 km) from the central meridian the step
//    is taken unconfirmed: measured on dense samples, the result then projects within 3 nm
//    of the input over every grid, its margins and the search's brackets, and within 3 um
//    anywhere up to 640 km from the central meridian and 20 degrees from the origin's
//    latitude (tests/unit/inverse_projection_test.cpp).
//
// 3. Elsewhere (a start further than kDirectReach from its image, or further from the
//    central meridian) the step is repeated, each point's sine and cosine from the maths
//    library, until a point's image lies within half of kInverseTolerance of the input; that
//    point is the result.
#include <cmath>
#include <limits>

#include "isles-grid/geodesy.h"
#include "kruger.h"
#include "tm_series.h"

namespace {

using isles::kDegree;
using isles::TransverseMercator;
using isles::kruger::krugerStart;
using isles::kruger::Point;

constexpr int kMaxEvaluations = 8;
constexpr double kQuarterTurn = 90 * kDegree;  // the latitude of a pole, radians
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Where one step from a start within kDirectReach is taken unconfirmed: |E - E0| up to a
// tenth of the rectifying radius, about 640 km.
constexpr double kDirectEta = 0.1;
constexpr double kDirectReach = 1;  // m, on each co-ordinate
// How close an image must come when the steps are confirmed: half the tolerance, so that
// TMFWD itself, whose values may differ from the image's by a few units in their last
// place, lies within it too.
constexpr double kConfirmed = isles::kInverseTolerance / 2;

// TMFWD's series at a point, and its derivatives along the longitude: a = dE/dP, b = dN/dP.
struct Image {
  double easting;
  double northing;
  double a;
  double b;
  double qc;  // nu cos(phi) / rho: d phi / d psi
};

// The image of `point`: TMFWD's terms as tm_series.h writes them, grouped for speed (nu cos
// phi and its products with cos^2 phi shared, the constant divisors as their reciprocals,
// nu / rho as w / (1 - e2)), which moves its values by a few units in their last place. The
// arc's angles follow from phi's sine and cosine and the origin's by the angle-sum identities.
Image imageOf(const TransverseMercator& projection, const Point& point) {
  const double s = point.s;
  const double c = point.c;
  const double s0 = projection.origin.sine;
  const double c0 = projection.origin.cosine;
  const double deltaPhi = point.phi - projection.lat0 * kDegree;
  const double arc = isles::series::meridionalArc(
      projection,
      isles::series::arcAnglesFrom(deltaPhi, s * c0 - c * s0, c * c0 + s * s0, c * c0 - s * s0));

  const double t = s / c;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double c2 = c * c;
  const double w = 1 - projection.e2 * (s * s);
  const double nu = projection.aF0 / std::sqrt(w);
  const double q = w / projection.oneMinusE2;  // nu / rho
  const double eta2 = q - 1;
  const double nc = nu * c;
  const double nc3 = nc * c2;
  const double nc5 = nc3 * c2;

  const double termI = arc * projection.bF0 + projection.N0;
  const double termII = 0.5 * nc * s;
  const double termIII = (1.0 / 24) * nc3 * s * ((9 * eta2 + 5) - t2);
  const double termIIIA = (1.0 / 720) * nc5 * s * ((t4 + 61) - 58 * t2);
  const double termIV = nc;
  const double termV = (1.0 / 6) * nc3 * (q - t2);
  const double termVI = (1.0 / 120) * nc5 * (((t4 + 5) + 14 * eta2) - ((58 * t2) * eta2 + 18 * t2));

  const double p = point.p;
  const double p2 = p * p;
  return {((termVI * p2 + termV) * p2 + termIV) * p + projection.E0,
          ((termIIIA * p2 + termIII) * p2 + termII) * p2 + termI,
          (5 * termVI * p2 + 3 * termV) * p2 + termIV,
          ((6 * termIIIA * p2 + 4 * termIII) * p2 + 2 * termII) * p, q * c};
}

// The Newton step from `point`, whose image is `image`, by the differences dE, dN still to go.
Point stepped(const Point& point, const Image& image, double dE, double dN) {
  const double scale = 1 / (image.a * image.a + image.b * image.b);
  const double dP = (image.a * dE + image.b * dN) * scale;
  const double dPsi = (image.a * dN - image.b * dE) * scale;
  return {point.phi + image.qc * dPsi, point.p + dP, 0, 0};
}

isles::InverseProjection result(const TransverseMercator& projection, const Point& point,
                                int evaluations, bool converged) {
  // Beyond a pole the series still has values, but they are no position.
  const bool aPosition = std::fabs(point.phi) <= kQuarterTurn;
  return {point.phi / kDegree, projection.lon0 + point.p / kDegree, evaluations,
          converged && aPosition};
}

}  // namespace

namespace isles {

InverseProjection inverseProjection(const TransverseMercator& projection, double easting,
                                    double northing) {
  Point point{};
  if (!krugerStart(projection, easting, northing, &point)) {
    return {kNaN, kNaN, 0, false};
  }
  const bool direct =
      std::fabs(easting - projection.E0) <= kDirectEta * projection.rectifyingRadius;
  for (int evaluations = 1; evaluations <= kMaxEvaluations; ++evaluations) {
    const Image image = imageOf(projection, point);
    const double dE = easting - image.easting;
    const double dN = northing - image.northing;
    if (!std::isfinite(dE) || !std::isfinite(dN)) {
      return result(projection, point, evaluations, false);
    }
    if (direct && evaluations == 1 && std::fabs(dE) < kDirectReach &&
        std::fabs(dN) < kDirectReach) {
      return result(projection, stepped(point, image, dE, dN), evaluations, true);
    }
    if (std::fabs(dE) < kConfirmed && std::fabs(dN) < kConfirmed) {
      return result(projection, point, evaluations, true);
    }
    point = stepped(point, image, dE, dN);
    point.s = std::sin(point.phi);
    point.c = std::cos(point.phi);
  }
  return result(projection, point, kMaxEvaluations, false);
}

}  // namespace isles
