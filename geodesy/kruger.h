// SPDX-License-Identifier: MIT
// Krüger's inverse series, the start of inverseProjection: private to the geodesy (and its
// tests), not installed.
//
// L. Krüger, "Konforme Abbildung des Erdellipsoids in der Ebene" (1912), to n^6 as
// C. F. F. Karney gives it ("Transverse Mercator with an accuracy of a few nanometers",
// J. Geodesy 85, 2011), on the grid's ellipsoid with its scale and false origin. With R the
// rectifying radius times the central scale factor,
//   xi = (N - N_equator) / R,  eta = (E - E0) / R,
//   xi' + i eta' = (xi + i eta) - sum beta_j sin 2j(xi + i eta)      (j = 1..6),
// is the point on the conformal sphere, whose latitude chi and longitude P (from the
// central meridian) are
//   tan chi = sin xi' / sqrt(sinh^2 eta' + cos^2 xi'),  tan P = sinh eta' / cos xi',
// and the latitude is phi = chi + sum delta_j sin 2j chi. beta_j, delta_j and R are the
// projection's constants, derived from n where TransverseMercator declares them; N_equator is
// the northing that TMFWD's own arc gives the equator on the central meridian, so that the
// start and TMFWD share their origin.
//
// The sum over beta_j is Clenshaw's, in complex numbers; it takes sin 2 xi, cos 2 xi,
// sinh 2 eta and cosh 2 eta, which follow from one sine and cosine of xi and one exponential
// of eta. The sum over delta_j is Clenshaw's too. The sines and cosines of xi' and phi, and
// the hyperbolic functions of eta', are those of xi, chi and eta turned through the small
// angles between them (under 0.004 radians), whose own sines and cosines are their Taylor
// polynomials. Four calls of the maths library (sine and cosine of xi as one, the
// exponential, two arctangents) and one square root.
//
// So the start is the exact projection's inverse, about the same origin, to well under a
// micrometre (tests/accuracy holds it against GeographicLib's exact projection), and it lies
// from TMFWD's inverse by what the Ordnance Survey's series lies from the exact projection:
// about a millimetre over the grids, some centimetres a few hundred kilometres from the
// central meridian.
#pragma once

#include <cmath>

#include "isles-grid/geodesy.h"

namespace isles::kruger {

// The start's domain, in units of the rectifying radius: |E - E0| up to a quarter of it
// (about 1600 km), where the small angles of the start stay under 0.004 radians, and a
// northing whose xi lies under 1.5 radians (86 degrees) from the equator.
inline constexpr double kMaxEta = 0.25;
inline constexpr double kMaxXi = 1.5;

template <class T>
struct SinCos {
  T sine;
  T cosine;
};

// The sine and cosine of a small angle |x| <= 0.004 by their Taylor polynomials, to x^5 and
// x^6: within 2e-21 of the true values. The coefficients are the doubles nearest to 1/k!.
template <class T>
SinCos<T> smallAngle(T x) {
  const T x2 = x * x;
  return {x * (1 + x2 * (-1.0 / 6 + x2 * (1.0 / 120))),
          1 + x2 * (-1.0 / 2 + x2 * (1.0 / 24 + x2 * (-1.0 / 720)))};
}

// The same for sinh and cosh.
template <class T>
SinCos<T> smallHyperbolic(T x) {
  const T x2 = x * x;
  return {x * (1 + x2 * (1.0 / 6 + x2 * (1.0 / 120))),
          1 + x2 * (1.0 / 2 + x2 * (1.0 / 24 + x2 * (1.0 / 720)))};
}

// A point of the inverse: latitude phi and longitude from the central meridian P, radians,
// with phi's sine and cosine; of one position (a double each) or of a group's lanes.
template <class T>
struct PointOf {
  T phi;
  T p;
  T s;
  T c;
};
using Point = PointOf<double>;

// The start's xi and eta of `easting`, `northing` (metres).
template <class T>
T startXi(const TransverseMercator& projection, T northing) {
  return (northing - projection.equatorNorthing) / projection.rectifyingRadius;
}
template <class T>
T startEta(const TransverseMercator& projection, T easting) {
  return (easting - projection.E0) / projection.rectifyingRadius;
}

// Krüger's inverse series at `xi`, `eta`, which must lie in the start's domain, with the
// sine, cosine, exponential, arctangent and square root of `maths`: for a double, the maths
// library's; for a group's lanes, the vector maths library's.
template <class T, class Maths>
PointOf<T> krugerSeries(const TransverseMercator& projection, T xi, T eta, const Maths& maths) {
  const T sXi = maths.sin(xi);
  const T cXi = maths.cos(xi);
  const T expEta = maths.exp(eta);
  const T shEta = (expEta - 1 / expEta) / 2;
  const T chEta = (expEta + 1 / expEta) / 2;

  // sin 2 zeta and 2 cos 2 zeta, zeta = xi + i eta, as (real, imaginary).
  const T sin2Xi = 2 * sXi * cXi;
  const T cos2Xi = (cXi - sXi) * (cXi + sXi);
  const T sinh2Eta = 2 * shEta * chEta;
  const T cosh2Eta = chEta * chEta + shEta * shEta;
  const T sinR = sin2Xi * cosh2Eta;
  const T sinI = cos2Xi * sinh2Eta;
  const T twoCosR = 2 * (cos2Xi * cosh2Eta);
  const T twoCosI = -2 * (sin2Xi * sinh2Eta);

  // Clenshaw: y_j = beta_j + 2 cos 2 zeta y_(j+1) - y_(j+2), the sum y_1 sin 2 zeta.
  T yR{};
  T yI{};
  T zR{};  // y_(j+2)
  T zI{};
  for (int j = 5; j >= 0; --j) {
    const T nextR = (projection.krugerBeta[j] - zR) + (twoCosR * yR - twoCosI * yI);
    const T nextI = (twoCosR * yI + twoCosI * yR) - zI;
    zR = yR;
    zI = yI;
    yR = nextR;
    yI = nextI;
  }
  const T dXi = yR * sinR - yI * sinI;
  const T dEta = yR * sinI + yI * sinR;

  // xi' = xi - dXi and eta' = eta - dEta, turned from xi's and eta's functions.
  const SinCos<T> turn = smallAngle(dXi);
  const T sXi1 = sXi * turn.cosine - cXi * turn.sine;
  const T cXi1 = cXi * turn.cosine + sXi * turn.sine;
  const SinCos<T> hTurn = smallHyperbolic(dEta);
  const T shEta1 = shEta * hTurn.cosine - chEta * hTurn.sine;
  const T chEta1 = chEta * hTurn.cosine - shEta * hTurn.sine;

  // The conformal sphere: latitude chi, longitude P.
  const T r = maths.sqrt(shEta1 * shEta1 + cXi1 * cXi1);
  const T chi = maths.atan(sXi1 / r);
  const T p = maths.atan(shEta1 / cXi1);
  const T sChi = sXi1 / chEta1;
  const T cChi = r / chEta1;

  // phi = chi + sum delta_j sin 2j chi, by Clenshaw's sum.
  const T sin2Chi = 2 * sChi * cChi;
  const T twoCos2Chi = 2 * ((cChi - sChi) * (cChi + sChi));
  T y{};
  T z{};
  for (int j = 5; j >= 0; --j) {
    const T next = (projection.conformalToGeodetic[j] - z) + twoCos2Chi * y;
    z = y;
    y = next;
  }
  const T dPhi = y * sin2Chi;
  const SinCos<T> phiTurn = smallAngle(dPhi);
  return {chi + dPhi, p, sChi * phiTurn.cosine + cChi * phiTurn.sine,
          cChi * phiTurn.cosine - sChi * phiTurn.sine};
}

// The maths library's functions, for one position.
struct MathsLibrary {
  static double sin(double x) { return std::sin(x); }
  static double cos(double x) { return std::cos(x); }
  static double exp(double x) { return std::exp(x); }
  static double atan(double x) { return std::atan(x); }
  static double sqrt(double x) { return std::sqrt(x); }
};

// Krüger's inverse series at `easting`, `northing` (metres) on `projection`, into `start`;
// false, and `start` untouched, outside the start's domain (and for a value that is not a
// number).
inline bool krugerStart(const TransverseMercator& projection, double easting, double northing,
                        Point* start) {
  const double xi = startXi(projection, northing);
  const double eta = startEta(projection, easting);
  if (!(std::fabs(eta) <= kMaxEta && std::fabs(xi) <= kMaxXi)) {
    return false;
  }
  *start = krugerSeries(projection, xi, eta, MathsLibrary{});
  return true;
}

}  // namespace isles::kruger
