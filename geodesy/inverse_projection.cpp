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
#include "inverse_series.h"
#include "kruger.h"

namespace {

using isles::kDegree;
using isles::TransverseMercator;
using isles::kruger::krugerStart;
using isles::kruger::Point;
using isles::inverse::imageOf;
using isles::inverse::Image;
using isles::inverse::stepped;

constexpr int kMaxEvaluations = 8;
constexpr double kQuarterTurn = 90 * kDegree;  // the latitude of a pole, radians
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using isles::inverse::kDirectEta;
using isles::inverse::kDirectReach;
// How close an image must come when the steps are confirmed: half the tolerance, so that
// TMFWD itself, whose values may differ from the image's by a few units in their last
// place, lies within it too.
constexpr double kConfirmed = isles::kInverseTolerance / 2;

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
    const Image<double> image = imageOf(projection, point);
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
