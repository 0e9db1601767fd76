// SPDX-License-Identifier: MIT
// The Newton step of the inverse projection (inverse_projection.cpp) on TMFWD's series:
// private to the geodesy, not installed. Templates on the number type, a double or the
// lanes of a group (tmfwd_lanes.h), whose every operation is the same IEEE operation in
// each lane.
#pragma once

#include <cmath>

#include "kruger.h"
#include "tm_series.h"

namespace isles::inverse {

// Where one step from a start within kDirectReach is taken unconfirmed: |E - E0| up to a
// tenth of the rectifying radius, about 640 km.
inline constexpr double kDirectEta = 0.1;
inline constexpr double kDirectReach = 1;  // m, on each co-ordinate

// TMFWD's series at a point, and its derivatives along the longitude: a = dE/dP, b = dN/dP.
template <class T>
struct Image {
  T easting;
  T northing;
  T a;
  T b;
  T qc;  // nu cos(phi) / rho: d phi / d psi
};

// The image of `point`: TMFWD's terms as tm_series.h writes them, grouped for speed (nu cos
// phi and its products with cos^2 phi shared, the constant divisors as their reciprocals,
// nu / rho as w / (1 - e2)), which moves its values by a few units in their last place. The
// arc's angles follow from phi's sine and cosine and the origin's by the angle-sum identities.
template <class T>
Image<T> imageOf(const TransverseMercator& projection, const kruger::PointOf<T>& point) {
  using std::sqrt;
  const T s = point.s;
  const T c = point.c;
  const double s0 = projection.origin.sine;
  const double c0 = projection.origin.cosine;
  const T deltaPhi = point.phi - projection.lat0 * kDegree;
  const T arc = isles::series::meridionalArc(
      projection,
      isles::series::arcAnglesFrom(deltaPhi, s * c0 - c * s0, c * c0 + s * s0, c * c0 - s * s0));

  const T t = s / c;
  const T t2 = t * t;
  const T t4 = t2 * t2;
  const T c2 = c * c;
  const T w = 1 - projection.e2 * (s * s);
  const T nu = projection.aF0 / sqrt(w);
  const T q = w / projection.oneMinusE2;  // nu / rho
  const T eta2 = q - 1;
  const T nc = nu * c;
  const T nc3 = nc * c2;
  const T nc5 = nc3 * c2;

  const T termI = arc * projection.bF0 + projection.N0;
  const T termII = 0.5 * nc * s;
  const T termIII = (1.0 / 24) * nc3 * s * ((9 * eta2 + 5) - t2);
  const T termIIIA = (1.0 / 720) * nc5 * s * ((t4 + 61) - 58 * t2);
  const T termIV = nc;
  const T termV = (1.0 / 6) * nc3 * (q - t2);
  const T termVI = (1.0 / 120) * nc5 * (((t4 + 5) + 14 * eta2) - ((58 * t2) * eta2 + 18 * t2));

  const T p = point.p;
  const T p2 = p * p;
  return {((termVI * p2 + termV) * p2 + termIV) * p + projection.E0,
          ((termIIIA * p2 + termIII) * p2 + termII) * p2 + termI,
          (5 * termVI * p2 + 3 * termV) * p2 + termIV,
          ((6 * termIIIA * p2 + 4 * termIII) * p2 + 2 * termII) * p, q * c};
}

// The Newton step from `point`, whose image is `image`, by the differences dE, dN still to go.
template <class T>
kruger::PointOf<T> stepped(const kruger::PointOf<T>& point, const Image<T>& image, T dE, T dN) {
  const T scale = 1 / (image.a * image.a + image.b * image.b);
  const T dP = (image.a * dE + image.b * dN) * scale;
  const T dPsi = (image.a * dN - image.b * dE) * scale;
  return {point.phi + image.qc * dPsi, point.p + dP, T{}, T{}};
}

// The start and the one Newton step from it at `easting`, `northing`, by `maths`: the
// point stepped to, and how far the start's image lay from the input (dE, dN), which
// says whether the step may stand unconfirmed.
template <class T>
struct DirectStep {
  kruger::PointOf<T> point;
  T dE;
  T dN;
};

template <class T, class Maths>
DirectStep<T> directStep(const TransverseMercator& projection, T easting, T northing,
                         const Maths& maths) {
  const kruger::PointOf<T> start = kruger::krugerSeries(
      projection, kruger::startXi(projection, northing), kruger::startEta(projection, easting),
      maths);
  const Image<T> image = imageOf(projection, start);
  const T dE = easting - image.easting;
  const T dN = northing - image.northing;
  return {stepped(start, image, dE, dN), dE, dN};
}

}  // namespace isles::inverse
