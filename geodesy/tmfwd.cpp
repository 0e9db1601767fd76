// SPDX-License-Identifier: MIT
// Forward Transverse Mercator projection in the Ordnance Survey formulation, as published
// in the Ordnance Survey's "A Guide to Coordinate Systems in Great Britain":
//
//   northing = I + II P^2 + III P^4 + IIIA P^6,   easting = E0 + IV P + V P^3 + VI P^5,
//
// with P the longitude from the central meridian in radians, nu and rho the radii of
// curvature in the prime vertical and the meridian, eta^2 = nu/rho - 1, and M the
// meridional arc from the true origin, expanded as a series in n. Each term below is
// written as the Guide writes it, and the operations are formed in the order written, each
// rounded on its own (the library is built without contraction), so that the result is
// reproducible to the last bit on any IEEE double machine with a correctly behaved libm.
#include <cmath>

#include "isles-grid/geodesy.h"

namespace {

using isles::kDegree;

// The meridional arc from the latitude of origin, before scaling by bF0:
// A dphi - B sin(dphi) cos(sphi) + C sin(2 dphi) cos(2 sphi) - D sin(3 dphi) cos(3 sphi),
// with dphi and sphi the difference and sum of the latitude and the origin latitude.
double meridionalArc(const isles::TransverseMercator& projection, double deltaPhi, double sumPhi) {
  const double twoDelta = deltaPhi + deltaPhi;
  const double twoSum = sumPhi + sumPhi;
  const double threeDelta = deltaPhi * 3;
  const double threeSum = sumPhi * 3;
  return ((projection.arcA * deltaPhi - projection.arcB * (std::sin(deltaPhi) * std::cos(sumPhi))) +
          projection.arcC * (std::sin(twoDelta) * std::cos(twoSum))) -
         projection.arcD * (std::sin(threeDelta) * std::cos(threeSum));
}

}  // namespace

void TMFWD(const isles::TransverseMercator& projection, double lat, double lon, double* easting,
           double* northing) {
  const double phi = lat * kDegree;
  // Difference and sum are formed in degrees, then converted.
  const double deltaPhi = (lat - projection.lat0) * kDegree;
  const double sumPhi = (lat + projection.lat0) * kDegree;
  const double p = (lon - projection.lon0) * kDegree;

  const double s = std::sin(phi);
  const double c = std::cos(phi);
  const double t = std::tan(phi);
  const double s2 = s * s;
  const double c2 = c * c;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double p2 = p * p;

  const double w = 1 - projection.e2 * s2;
  const double nu = projection.aF0 / std::sqrt(w);  // prime vertical
  const double rho = (nu * projection.oneMinusE2) / w;  // meridian
  const double q = nu / rho;
  const double eta2 = q - 1;

  // I = M + N0
  const double termI = meridionalArc(projection, deltaPhi, sumPhi) * projection.bF0 + projection.N0;
  // II = nu/2 sin(phi) cos(phi)
  const double termII = ((nu * 0.5) * s) * c;
  // III = nu/24 sin(phi) cos^3(phi) (5 - tan^2(phi) + 9 eta^2)
  const double termIII = ((((nu / 24) * s) * c2) * c) * ((9 * eta2 + 5) - t2);
  // IIIA = nu/720 sin(phi) cos^5(phi) (61 - 58 tan^2(phi) + tan^4(phi))
  const double termIIIA = (((((nu / 720) * s) * c2) * c2) * c) * ((t4 + 61) - 58 * t2);
  // IV = nu cos(phi)
  const double termIV = nu * c;
  // V = nu/6 cos^3(phi) (nu/rho - tan^2(phi))
  const double termV = (((nu / 6) * c2) * c) * (q - t2);
  // VI = nu/120 cos^5(phi) (5 - 18 tan^2 + tan^4 + 14 eta^2 - 58 tan^2 eta^2)
  const double termVI = ((((nu / 120) * c2) * c2) * c) *
                        (((t4 + 5) + 14 * eta2) - ((58 * t2) * eta2 + 18 * t2));

  *northing = ((termIIIA * p2 + termIII) * p2 + termII) * p2 + termI;
  *easting = ((termVI * p2 + termV) * p2 + termIV) * p + projection.E0;
}
