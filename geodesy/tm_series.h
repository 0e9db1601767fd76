// SPDX-License-Identifier: MIT
// The Ordnance Survey's Transverse Mercator series at one latitude, given the sines and
// cosines it takes: private to the geodesy (and its tests and benchmarks), not installed.
// TMFWD and the plain form beside it form the terms here alike, and differ only in where
// the sines and cosines come from; the inverse's Newton step takes the meridional arc from
// here and groups the terms its own way (inverse_projection.cpp).
//
// Every term is written as the Guide writes it, and formed in the order written, each
// operation rounded on its own (the geodesy is built without contraction). Each step is a
// template on its number type: a double, or the lanes of a group (tmfwd_lanes.h), whose
// every operation is the same IEEE operation in each lane, so that a lane given the same
// sines and cosines gives the same bits as the double.
#pragma once

#include <cmath>

#include "isles-grid/geodesy.h"

namespace isles::series {

// The angles of the meridional arc: dphi, the latitude less the origin's, radians; the
// sines of dphi, 2 dphi and 3 dphi; the cosines of sphi, 2 sphi and 3 sphi, with sphi the
// latitude plus the origin's.
template <class T>
struct ArcAngles {
  T deltaPhi;
  T sinDelta[3];
  T cosSum[3];
};

// The multiple angles from the sine and cosine of dphi and the cosine of sphi, by
//   sin 2x = 2 sin x cos x,  sin 3x = sin x (3 - 4 sin^2 x),
//   cos 2x = 2 cos^2 x - 1,  cos 3x = cos x (4 cos^2 x - 3).
template <class T>
ArcAngles<T> arcAnglesFrom(T deltaPhi, T sinDelta, T cosDelta, T cosSum) {
  const T sinDelta2 = sinDelta * sinDelta;
  const T cosSum2 = cosSum * cosSum;
  return {deltaPhi,
          {sinDelta, 2 * sinDelta * cosDelta, sinDelta * (3 - 4 * sinDelta2)},
          {cosSum, 2 * cosSum2 - 1, cosSum * (4 * cosSum2 - 3)}};
}

// The meridional arc from the latitude of origin, before scaling by bF0:
// A dphi - B sin(dphi) cos(sphi) + C sin(2 dphi) cos(2 sphi) - D sin(3 dphi) cos(3 sphi).
template <class T>
T meridionalArc(const TransverseMercator& projection, const ArcAngles<T>& a) {
  return ((projection.arcA * a.deltaPhi - projection.arcB * (a.sinDelta[0] * a.cosSum[0])) +
          projection.arcC * (a.sinDelta[1] * a.cosSum[1])) -
         projection.arcD * (a.sinDelta[2] * a.cosSum[2]);
}

// The terms I to VI at a latitude, and q = nu / rho there.
template <class T>
struct Terms {
  T termI;
  T termII;
  T termIII;
  T termIIIA;
  T termIV;
  T termV;
  T termVI;
  T q;
};

// The terms from the latitude's sine `s`, cosine `c` and tangent `t`, and the meridional
// arc `arc` (before scaling by bF0). The square root is std::sqrt for a double and the
// lanes' own (correctly rounded alike) for a group, found by argument-dependent lookup.
template <class T>
Terms<T> seriesTerms(const TransverseMercator& projection, T s, T c, T t, T arc) {
  using std::sqrt;
  const T s2 = s * s;
  const T c2 = c * c;
  const T t2 = t * t;
  const T t4 = t2 * t2;

  const T w = 1 - projection.e2 * s2;
  const T nu = projection.aF0 / sqrt(w);  // prime vertical
  const T rho = (nu * projection.oneMinusE2) / w;  // meridian
  const T q = nu / rho;
  const T eta2 = q - 1;

  Terms<T> terms{};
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
template <class T>
T northingOf(const Terms<T>& terms, T p) {
  const T p2 = p * p;
  return ((terms.termIIIA * p2 + terms.termIII) * p2 + terms.termII) * p2 + terms.termI;
}

// easting = E0 + IV P + V P^3 + VI P^5.
template <class T>
T eastingOf(const TransverseMercator& projection, const Terms<T>& terms, T p) {
  const T p2 = p * p;
  return ((terms.termVI * p2 + terms.termV) * p2 + terms.termIV) * p + projection.E0;
}

// TMFWD at `lat`, `lon` (degrees), with the sines and cosines of `maths` (its sin and cos,
// each of one angle in radians): the sine and cosine of phi (the tangent their quotient),
// of dphi, the latitude less the origin's, and the cosine of sphi, their sum; the meridional
// arc's multiple angles by the identities. Difference and sum are formed in degrees, then
// converted.
template <class T, class Maths>
void projectWith(const TransverseMercator& projection, T lat, T lon, const Maths& maths,
                 T* easting, T* northing) {
  const T phi = lat * kDegree;
  const T deltaPhi = (lat - projection.lat0) * kDegree;
  const T sumPhi = (lat + projection.lat0) * kDegree;
  const T p = (lon - projection.lon0) * kDegree;

  const T s = maths.sin(phi);
  const T c = maths.cos(phi);
  const T sinDelta = maths.sin(deltaPhi);
  const T cosDelta = maths.cos(deltaPhi);
  const T cosSum = maths.cos(sumPhi);

  const T arc = meridionalArc(projection, arcAnglesFrom(deltaPhi, sinDelta, cosDelta, cosSum));
  const Terms<T> terms = seriesTerms(projection, s, c, s / c, arc);
  *northing = northingOf(terms, p);
  *easting = eastingOf(projection, terms, p);
}

}  // namespace isles::series
