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

namespace {

// The maths library's sine and cosine; each pair of one angle is one call (sincos) in an
// optimised build.
struct MathsLibrary {
  static double sin(double x) { return std::sin(x); }
  static double cos(double x) { return std::cos(x); }
};

}  // namespace

void TMFWD(const isles::TransverseMercator& projection, double lat, double lon, double* easting,
           double* northing) {
  isles::series::projectWith(projection, lat, lon, MathsLibrary{}, easting, northing);
}
