// SPDX-License-Identifier: MIT
// The Ordnance Survey's Transverse Mercator series at one latitude, given the sines and
// cosines it takes: private to the geodesy (and its tests and benchmarks), not installed.
// TMFWD and the plain form beside it form the terms here alike, and differ only in where
// the sines and cosines come from; the inverse's Newton step takes the meridional arc from
// here and groups the terms its own way (inverse_projection.cpp).
//
// Every term is written as the Guide writes it, and formed in the order written, each
// operation rounded on its own (the geodesy is built without contraction).
#pragma once

#include <cmath>

#include "isles-grid/geodesy.h"

namespace isles::series {

// The angles of the meridional arc: dphi, the latitude less the origin's, radians; the
// sines of dphi, 2 dphi and 3 dphi; the cosines of sphi, 2 sphi and 3 sphi, with sphi the
// latitude plus the origin's.
struct ArcAngles {
  double deltaPhi;
  double sinDelta[3];
  double cosSum[3];
};

// The multiple angles from the sine and cosine of dphi and the cosine of sphi, by
//   sin 2x = 2 sin x cos x,  sin 3x = sin x (3 - 4 sin^2 x),
//   cos 2x = 2 cos^2 x - 1,  cos 3x = cos x (4 cos^2 x - 3).
inline ArcAngles arcAnglesFrom(double deltaPhi, double sinDelta, double cosDelta, double cosSum) {
  const double sinDelta2 = sinDelta * sinDelta;
  const double cosSum2 = cosSum * cosSum;
  return {deltaPhi,
          {sinDelta, 2 * sinDelta * cosDelta, sinDelta * (3 - 4 * sinDelta2)},
          {cosSum, 2 * cosSum2 - 1, cosSum * (4 * cosSum2 - 3)}};
}

// The meridional arc from the latitude of origin, before scaling by bF0:
// A dphi - B sin(dphi) cos(sphi) + C sin(2 dphi) cos(2 sphi) - D sin(3 dphi) cos(3 sphi).
inline double meridionalArc(const TransverseMercator& projection, const ArcAngles& a) {
  return ((projection.arcA * a.deltaPhi - projection.arcB * (a.sinDelta[0] * a.cosSum[0])) +
          projection.arcC * (a.sinDelta[1] * a.cosSum[1])) -
         projection.arcD * (a.sinDelta[2] * a.cosSum[2]);
}

// The terms I to VI at a latitude, and q = nu / rho there.
struct Terms {
  double termI;
  double termII;
  double termIII;
  double termIIIA;
  double termIV;
  double termV;
  double termVI;
  double q;
};

// The terms from the latitude's sine `s`, cosine `c` and tangent `t`, and the meridional
// arc `arc` (before scaling by bF0).
inline Terms seriesTerms(const TransverseMercator& projection, double s, double c, double t,
                         double arc) {
  const double s2 = s * s;
  const double c2 = c * c;
  const double t2 = t * t;
  const double t4 = t2 * t2;

  const double w = 1 - projection.e2 * s2;
  const double nu = projection.aF0 / std::sqrt(w);  // prime vertical
  const double rho = (nu * projection.oneMinusE2) / w;  // meridian
  const double q = nu / rho;
  const double eta2 = q - 1;

  Terms terms{};
  terms.q = q;
  // I = M + N0
  terms.termI = arc * projection.bF0 + projection.N0;
  // II = nu/2 sin(phi) cos(phi)
  terms.termII = ((nu * 0.5) * s) * c;
  // III = nu/24 sin(phi) cos^3(phi) (5 - tan^2(phi) + 9 eta^2)
  terms.termIII = ((((nu / 24) * s) * c2) * c) * ((9 * eta2 + 5) - t2);
  // IIIA = nu/720 sin(phi) cos^5(phi) (61 - 58 tan^2(phi) + tan^4(phi))
  terms.termIIIA = (((((nu / 720) * s) * c2) * c2) * c) * ((t4 + 61) - 58 * t2);
  // IV = nu cos(phi)
  terms.termIV = nu * c;
  // V = nu/6 cos^3(phi) (nu/rho - tan^2(phi))
  terms.termV = (((nu / 6) * c2) * c) * (q - t2);
  // VI = nu/120 cos^5(phi) (5 - 18 tan^2 + tan^4 + 14 eta^2 - 58 tan^2 eta^2)
  terms.termVI = ((((nu / 120) * c2) * c2) * c) *
                 (((t4 + 5) + 14 * eta2) - ((58 * t2) * eta2 + 18 * t2));
  return terms;
}

// northing = I + II P^2 + III P^4 + IIIA P^6, with `p` = P, the longitude from the central
// meridian in radians.
inline double northingOf(const Terms& terms, double p) {
  const double p2 = p * p;
  return ((terms.termIIIA * p2 + terms.termIII) * p2 + terms.termII) * p2 + terms.termI;
}

// easting = E0 + IV P + V P^3 + VI P^5.
inline double eastingOf(const TransverseMercator& projection, const Terms& terms, double p) {
  const double p2 = p * p;
  return ((terms.termVI * p2 + terms.termV) * p2 + terms.termIV) * p + projection.E0;
}

}  // namespace isles::series
