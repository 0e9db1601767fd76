// SPDX-License-Identifier: MIT
// Forward Transverse Mercator projection in the Ordnance Survey formulation, as published
// in the Ordnance Survey's "A Guide to Coordinate Systems in Great Britain":
//
//   northing = I + II P^2 + III P^4 + IIIA P^6,   easting = E0 + IV P + V P^3 + VI P^5,
//
// with P the longitude from the central meridian in radians, nu and rho the radii of
// curvature in the prime vertical and the meridian, eta^2 = nu/rho - 1, and M the
// meridional arc from the true origin, expanded as a series in n. Each term is written as
// the Guide writes it (isles::series, tm_series.h), and the operations are formed in the
// order written, each rounded on its own (the library is built without contraction), so
// that the result is reproducible to the last bit on any IEEE double machine with the same
// maths library.
//
// Each trigonometric value is computed once: one sine and cosine of phi (the tangent is
// their quotient), one of dphi, the latitude less the origin's, and the cosine of sphi, the
// sum; the meridional arc's sines of 2 dphi and 3 dphi and cosines of 2 sphi and 3 sphi
// follow by the double- and triple-angle identities. The plain form, which calls the maths
// library for each of the nine (tmfwd_plain.cpp), differs from this one only in the last
// bits: by at most a nanometre over and well beyond both grids, and in no printed millimetre
// (tests/unit/geodesy_test.cpp).
#include <cmath>

#include "isles-grid/geodesy.h"
#include "tm_series.h"

void TMFWD(const isles::TransverseMercator& projection, double lat, double lon, double* easting,
           double* northing) {
  using isles::kDegree;
  const double phi = lat * kDegree;
  // Difference and sum are formed in degrees, then converted.
  const double deltaPhi = (lat - projection.lat0) * kDegree;
  const double sumPhi = (lat + projection.lat0) * kDegree;
  const double p = (lon - projection.lon0) * kDegree;

  // Each pair of a sine and a cosine of one angle is one call (sincos) in an optimised build.
  const double s = std::sin(phi);
  const double c = std::cos(phi);
  const double sinDelta = std::sin(deltaPhi);
  const double cosDelta = std::cos(deltaPhi);
  const double cosSum = std::cos(sumPhi);

  const double arc = isles::series::meridionalArc(
      projection, isles::series::arcAnglesFrom(deltaPhi, sinDelta, cosDelta, cosSum));
  const isles::series::Terms terms = isles::series::seriesTerms(projection, s, c, s / c, arc);
  *northing = isles::series::northingOf(terms, p);
  *easting = isles::series::eastingOf(projection, terms, p);
}
