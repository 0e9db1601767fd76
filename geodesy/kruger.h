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

struct SinCos {
  double sine;
  double cosine;
};

// The sine and cosine of a small angle |x| <= 0.004 by their Taylor polynomials, to x^5 and
// x^6: within 2e-21 of the true values. The coefficients are the doubles nearest to 1/k!.
inline SinCos smallAngle(double x) {
  const double x2 = x * x;
  return {x * (1 + x2 * (-1.0 / 6 + x2 * (1.0 / 120))),
          1 + x2 * (-1.0 / 2 + x2 * (1.0 / 24 + x2 * (-1.0 / 720)))};
}

// The same for sinh and cosh.
inline SinCos smallHyperbolic(double x) {
  const double x2 = x * x;
  return {x * (1 + x2 * (1.0 / 6 + x2 * (1.0 / 120))),
          1 + x2 * (1.0 / 2 + x2 * (1.0 / 24 + x2 * (1.0 / 720)))};
}

// A point of the inverse: latitude phi and longitude from the central meridian P, radians,
// with phi's sine and cosine.
struct Point {
  double phi;
  double p;
  double s;
  double c;
};

// Krüger's inverse series at `easting`, `northing` (metres) on `projection`, into `start`;
// false, and `start` untouched, outside the start's domain (and for a value that is not a
// number).
inline bool krugerStart(const TransverseMercator& projection, double easting, double northing,
                        Point* start) {
  const double xi = (northing - projection.equatorNorthing) / projection.rectifyingRadius;
  const double eta = (easting - projection.E0) / projection.rectifyingRadius;
  if (!(std::fabs(eta) <= kMaxEta && std::fabs(xi) <= kMaxXi)) {
    return false;
  }
  const double sXi = std::sin(xi);
  const double cXi = std::cos(xi);
  const double expEta = std::exp(eta);
  const double shEta = (expEta - 1 / expEta) / 2;
  const double chEta = (expEta + 1 / expEta) / 2;

  // sin 2 zeta and 2 cos 2 zeta, zeta = xi + i eta, as (real, imaginary).
  const double sin2Xi = 2 * sXi * cXi;
  const double cos2Xi = (cXi - sXi) * (cXi + sXi);
  const double sinh2Eta = 2 * shEta * chEta;
  const double cosh2Eta = chEta * chEta + shEta * shEta;
  const double sinR = sin2Xi * cosh2Eta;
  const double sinI = cos2Xi * sinh2Eta;
  const double twoCosR = 2 * (cos2Xi * cosh2Eta);
  const double twoCosI = -2 * (sin2Xi * sinh2Eta);

  // Clenshaw: y_j = beta_j + 2 cos 2 zeta y_(j+1) - y_(j+2), the sum y_1 sin 2 zeta.
  double yR = 0;
  double yI = 0;
  double zR = 0;  // y_(j+2)
  double zI = 0;
  for (int j = 5; j >= 0; --j) {
    const double nextR = (projection.krugerBeta[j] - zR) + (twoCosR * yR - twoCosI * yI);
    const double nextI = (twoCosR * yI + twoCosI * yR) - zI;
    zR = yR;
    zI = yI;
    yR = nextR;
    yI = nextI;
  }
  const double dXi = yR * sinR - yI * sinI;
  const double dEta = yR * sinI + yI * sinR;

  // xi' = xi - dXi and eta' = eta - dEta, turned from xi's and eta's functions.
  const SinCos turn = smallAngle(dXi);
  const double sXi1 = sXi * turn.cosine - cXi * turn.sine;
  const double cXi1 = cXi * turn.cosine + sXi * turn.sine;
  const SinCos hTurn = smallHyperbolic(dEta);
  const double shEta1 = shEta * hTurn.cosine - chEta * hTurn.sine;
  const double chEta1 = chEta * hTurn.cosine - shEta * hTurn.sine;

  // The conformal sphere: latitude chi, longitude P.
  const double r = std::sqrt(shEta1 * shEta1 + cXi1 * cXi1);
  const double chi = std::atan(sXi1 / r);
  const double p = std::atan(shEta1 / cXi1);
  const double sChi = sXi1 / chEta1;
  const double cChi = r / chEta1;

  // phi = chi + sum delta_j sin 2j chi, by Clenshaw's sum.
  const double sin2Chi = 2 * sChi * cChi;
  const double twoCos2Chi = 2 * ((cChi - sChi) * (cChi + sChi));
  double y = 0;
  double z = 0;
  for (int j = 5; j >= 0; --j) {
    const double next = (projection.conformalToGeodetic[j] - z) + twoCos2Chi * y;
    z = y;
    y = next;
  }
  const double dPhi = y * sin2Chi;
  const SinCos phiTurn = smallAngle(dPhi);
  *start = {chi + dPhi, p, sChi * phiTurn.cosine + cChi * phiTurn.sine,
            cChi * phiTurn.cosine - sChi * phiTurn.sine};
  return true;
}

}  // namespace isles::kruger
