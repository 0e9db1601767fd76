// Forward Transverse Mercator projection in the Ordnance Survey formulation, as published
// in the Ordnance Survey's "A Guide to Coordinate Systems in Great Britain":
//
//   northing = I + II P^2 + III P^4 + IIIA P^6,   easting = E0 + IV P + V P^3 + VI P^5,
//
// with P the longitude from the central meridian in radians, nu and rho the radii of
// curvature in the prime vertical and the meridian, eta^2 = nu/rho - 1, and M the
// meridional arc from the true origin, expanded as a series in n. The operations are
// formed in the order written below, each rounded on its own, so that the result is
// reproducible to the last bit on any IEEE double machine with a correctly behaved libm.
// Two chains of the series run side by side in one register; each lane is rounded as the
// same operation on its own would be, so that changes no bit of the result.
#include <cmath>

#include "isles-grid/geodesy.h"

namespace {

using isles::kDegree;

// Two doubles side by side, operated on together (a vector type of GCC and Clang).
using Pair = double __attribute__((vector_size(16)));

// The meridional arc from the latitude of origin, before scaling by bF0:
// A dphi - B sin(dphi) cos(sphi) + C sin(2 dphi) cos(2 sphi) - D sin(3 dphi) cos(3 sphi),
// with dphi and sphi the difference and sum of the latitude and the origin latitude.
double meridionalArc(const GridDef& grid, double deltaPhi, double sumPhi) {
  const double twoDelta = deltaPhi + deltaPhi;
  const double twoSum = sumPhi + sumPhi;
  const double threeDelta = deltaPhi * 3;
  const double threeSum = sumPhi * 3;
  return ((grid.arcA * deltaPhi - grid.arcB * (std::sin(deltaPhi) * std::cos(sumPhi))) +
          grid.arcC * (std::sin(twoDelta) * std::cos(twoSum))) -
         grid.arcD * (std::sin(threeDelta) * std::cos(threeSum));
}

}  // namespace

void TMFWD(const GridDef& grid, double lat, double lon, double* easting, double* northing) {
  const double phi = lat * kDegree;
  // Difference and sum are formed in degrees, then converted.
  const double deltaPhi = (lat - grid.lat0) * kDegree;
  const double sumPhi = (lat + grid.lat0) * kDegree;
  const double p = (lon - grid.lon0) * kDegree;

  const double s = std::sin(phi);
  const double c = std::cos(phi);
  const double t = std::tan(phi);
  const double s2 = s * s;
  const double c2 = c * c;
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double p2 = p * p;

  const double w = 1 - grid.e2 * s2;
  const double nu = grid.aF0 / std::sqrt(w);       // prime vertical
  const double rho = (nu * grid.oneMinusE2) / w;  // meridian
  const double q = nu / rho;
  const double eta2 = q - 1;

  // The northing's terms II, III and IIIA and the easting's IV, V and VI have the same
  // shape, so they are formed in pairs, the northing's in lane 0 and the easting's in lane
  // 1. Where only the northing's term has the factor sin(phi), the easting's lane is
  // multiplied by 1, which is exact.
  const Pair nuPair = {nu, nu};
  const Pair sinOrOne = {s, 1};
  const Pair termsIIandIV = ((nuPair * Pair{0.5, 1}) * sinOrOne) * c;
  const Pair termsIIIandV = ((((nuPair / Pair{24, 6}) * sinOrOne) * c2) * c) *
                            Pair{(9 * eta2 + 5) - t2, q - t2};
  const Pair termsIIIAandVI =
      (((((nuPair / Pair{720, 120}) * sinOrOne) * c2) * c2) * c) *
      Pair{(t4 + 61) - 58 * t2, ((t4 + 5) + 14 * eta2) - ((58 * t2) * eta2 + 18 * t2)};
  // ((IIIA P^2 + III) P^2 + II) P^2 and ((VI P^2 + V) P^2 + IV) P
  const Pair series =
      ((termsIIIAandVI * p2 + termsIIIandV) * p2 + termsIIandIV) * Pair{p2, p};

  // Term I, the meridional arc, comes last: the series needs none of its six
  // trigonometric calls, and the processor is still at work on the series while they run.
  const double termI = meridionalArc(grid, deltaPhi, sumPhi) * grid.bF0 + grid.N0;
  const Pair result = series + Pair{termI, grid.E0};
  *northing = result[0];
  *easting = result[1];
}
