// SPDX-License-Identifier: MIT
// TMFWD in its plain form, each trigonometric value from its own call of the maths library:
// the reference that TMFWD's shared sines and cosines are held against. An object of its
// own, so that a program linking the geodesy archive never takes it in.
#include "tmfwd_plain.h"

#include <cmath>

#include "tm_series.h"

namespace isles {

void plainTmfwd(const TransverseMercator& projection, double lat, double lon, double* easting,
                double* northing) {
  const double phi = lat * kDegree;
  const double deltaPhi = (lat - projection.lat0) * kDegree;
  const double sumPhi = (lat + projection.lat0) * kDegree;
  const double p = (lon - projection.lon0) * kDegree;

  const double twoDelta = deltaPhi + deltaPhi;
  const double twoSum = sumPhi + sumPhi;
  const double threeDelta = deltaPhi * 3;
  const double threeSum = sumPhi * 3;
  const series::ArcAngles<double> angles{deltaPhi,
                                 {std::sin(deltaPhi), std::sin(twoDelta), std::sin(threeDelta)},
                                 {std::cos(sumPhi), std::cos(twoSum), std::cos(threeSum)}};
  const double arc = series::meridionalArc(projection, angles);
  const series::Terms<double> terms =
      series::seriesTerms(projection, std::sin(phi), std::cos(phi), std::tan(phi), arc);
  *northing = series::northingOf(terms, p);
  *easting = series::eastingOf(projection, terms, p);
}

}  // namespace isles
