// SPDX-License-Identifier: MIT
// The Transverse Mercator projection of the national grids: a projection as data
// (TransverseMercator: ellipsoid, central scale factor, true and false origin, and the series
// constants derived from them where they are declared), the ellipsoids of the grids and of
// ETRS89, and TMFWD, the Ordnance Survey's forward series.
//
// Units throughout: angles are decimal degrees, latitude positive north and longitude
// positive east (west negative); lengths, eastings and northings are metres. Everything
// is double precision. A position is on the projection's own ellipsoid: no datum
// transformation takes place here. TMFWD checks nothing; over a grid's region its series
// agrees with the exact projection to about a millimetre.
//
// Nothing here allocates or keeps state between calls.
#pragma once

namespace isles {

inline constexpr double kDegree = 0.017453292519943295;  // the double nearest to pi/180

// The sine and cosine of `x` radians, |x| <= pi/2, by their Taylor series to the power 27:
// for the constants derived when a projection is defined (std::sin is no constexpr function
// in C++20). Within 4e-16 of the true values; the terms are added from the first.
struct SineCosine {
  double sine;
  double cosine;
};

constexpr SineCosine taylorSineCosine(double x) {
  SineCosine result{0, 0};
  double term = 1;  // x^k / k!
  for (int k = 0; k <= 27; ++k) {
    const double sign = (k / 2) % 2 == 0 ? 1.0 : -1.0;
    if (k % 2 == 0) {
      result.cosine += sign * term;
    } else {
      result.sine += sign * term;
    }
    term = term * x / (k + 1);
  }
  return result;
}

// The polynomial c[0] n + c[1] n^2 + ... + c[5] n^6, by Horner's rule from c[5]:
// ((((c[5] n + c[4]) n + c[3]) n + c[2]) n + c[1]) n + c[0]) n.
constexpr double seriesInN(double n, const double (&c)[6]) {
  double sum = 0;
  for (int k = 5; k >= 0; --k) {
    sum = (sum + c[k]) * n;
  }
  return sum;
}

// Krüger's series of the transverse Mercator projection in the third flattening n
// (L. Krüger, "Konforme Abbildung des Erdellipsoids in der Ebene", 1912), to n^6 as
// C. F. F. Karney gives them ("Transverse Mercator with an accuracy of a few nanometers",
// J. Geodesy 85, 2011). Row j holds the coefficients of n^1 .. n^6 of the j-th coefficient;
// each fraction is the double nearest it (numerator and denominator are exact doubles,
// divided once).
//
// beta_j: from the projection's co-ordinates, xi + i eta in units of the rectifying radius,
// to those on the conformal sphere, xi' + i eta' = (xi + i eta) - sum beta_j sin 2j(xi + i eta).
inline constexpr double kKrugerBeta[6][6] = {
    {1.0 / 2, -2.0 / 3, 37.0 / 96, -1.0 / 360, -81.0 / 512, 96199.0 / 604800},
    {0, 1.0 / 48, 1.0 / 15, -437.0 / 1440, 46.0 / 105, -1118711.0 / 3870720},
    {0, 0, 17.0 / 480, -37.0 / 840, -209.0 / 4480, 5569.0 / 90720},
    {0, 0, 0, 4397.0 / 161280, -11.0 / 504, -830251.0 / 7257600},
    {0, 0, 0, 0, 4583.0 / 161280, -108847.0 / 3991680},
    {0, 0, 0, 0, 0, 20648693.0 / 638668800},
};

// delta_j: the geodetic latitude from the conformal latitude chi, phi = chi + sum delta_j
// sin 2j chi (the reversion of chi's own series in phi; the same series in Karney's
// "On auxiliary latitudes", Survey Review 56, 2024).
inline constexpr double kConformalToGeodetic[6][6] = {
    {2, -2.0 / 3, -2, 116.0 / 45, 26.0 / 45, -2854.0 / 675},
    {0, 7.0 / 3, -8.0 / 5, -227.0 / 45, 2704.0 / 315, 2323.0 / 945},
    {0, 0, 56.0 / 15, -136.0 / 35, -1262.0 / 105, 73814.0 / 2835},
    {0, 0, 0, 4279.0 / 630, -332.0 / 35, -399572.0 / 14175},
    {0, 0, 0, 0, 4174.0 / 315, -144838.0 / 6237},
    {0, 0, 0, 0, 0, 601676.0 / 22275},
};

// A Transverse Mercator projection as the Ordnance Survey and OSi define their grids: an
// ellipsoid scaled by the central scale factor, a true origin and the false easting and
// northing of that origin. The given values are set by each instance; the series
// coefficients that depend only on the ellipsoid are derived from `e2` and `n` where they
// are declared, in exactly this order (the coefficients of the Ordnance Survey's series
// for the meridional arc, with n2 = n*n and n3 = n2*n):
//   1 - e2;  arcA = ((1 + n) + 5/4 n2) + 5/4 n3;  arcB = (3n + 3n2) + 21/8 n3;
//   arcC = 15/8 n2 + 15/8 n3;  arcD = 35/24 n3.
// After the given origin come the constants of the inverse (inverseProjection), derived from
// them and from the origin in this order: the sine and cosine of the origin's latitude
// (taylorSineCosine of lat0 * kDegree); the northing of the equator on the central meridian
// by TMFWD's arc, N0 - bF0 (arcA phi0 - arcB sin phi0 cos phi0 + arcC sin 2phi0 cos 2phi0 -
// arcD sin 3phi0 cos 3phi0), with phi0 = lat0 * kDegree and the multiple angles' sines and
// cosines from phi0's by the double- and triple-angle identities; the rectifying radius
// scaled by the central scale factor, aF0 / (1 + n) (1 + n2/4 + n4/64 + n6/256) (Horner's
// rule in n2); and Krüger's beta_j and delta_j for this n (seriesInN of each row).
struct TransverseMercator {
  double aF0;  // semi-major axis times the central scale factor, m
  double bF0;  // semi-minor axis times the central scale factor, m
  double e2;   // eccentricity squared
  double n;    // (a - b) / (a + b)
  double oneMinusE2 = 1.0 - e2;
  double arcA = ((1.0 + n) + (5.0 / 4.0) * (n * n)) + (5.0 / 4.0) * ((n * n) * n);
  double arcB = (3.0 * n + 3.0 * (n * n)) + (21.0 / 8.0) * ((n * n) * n);
  double arcC = (15.0 / 8.0) * (n * n) + (15.0 / 8.0) * ((n * n) * n);
  double arcD = (35.0 / 24.0) * ((n * n) * n);
  double lat0;  // true origin, degrees
  double lon0;  // central meridian, degrees east
  double E0;    // easting of the true origin, m
  double N0;    // northing of the true origin, m
  // The inverse's constants.
  SineCosine origin = taylorSineCosine(lat0 * kDegree);
  double equatorNorthing =
      N0 - bF0 * (((arcA * (lat0 * kDegree) - arcB * (origin.sine * origin.cosine)) +
                   arcC * ((2 * origin.sine * origin.cosine) *
                           (origin.cosine * origin.cosine - origin.sine * origin.sine))) -
                  arcD * ((origin.sine * (3 - 4 * origin.sine * origin.sine)) *
                          (origin.cosine * (4 * origin.cosine * origin.cosine - 3))));
  double rectifyingRadius =
      aF0 / (1 + n) * ((((n * n) / 256 + 1.0 / 64) * (n * n) + 1.0 / 4) * (n * n) + 1);
  double krugerBeta[6] = {seriesInN(n, kKrugerBeta[0]), seriesInN(n, kKrugerBeta[1]),
                          seriesInN(n, kKrugerBeta[2]), seriesInN(n, kKrugerBeta[3]),
                          seriesInN(n, kKrugerBeta[4]), seriesInN(n, kKrugerBeta[5])};
  double conformalToGeodetic[6] = {
      seriesInN(n, kConformalToGeodetic[0]), seriesInN(n, kConformalToGeodetic[1]),
      seriesInN(n, kConformalToGeodetic[2]), seriesInN(n, kConformalToGeodetic[3]),
      seriesInN(n, kConformalToGeodetic[4]), seriesInN(n, kConformalToGeodetic[5])};
};

// An ellipsoid's eccentricity squared, e2 = (a^2 - b^2) / a^2, from its semi-axes in metres;
// formed as (a - b)(a + b) / a^2, whose difference is exact in floating point.
constexpr double eccentricitySquared(double a, double b) { return (a - b) * (a + b) / (a * a); }

// The third flattening n = (a - b) / (a + b), from the semi-axes in metres.
constexpr double thirdFlattening(double a, double b) { return (a - b) / (a + b); }

// `projection` on another ellipsoid and scale: the given aF0, bF0, e2 and n, and the series
// coefficients derived from them anew; origin and false origin as `projection`'s.
constexpr TransverseMercator onEllipsoid(const TransverseMercator& projection, double aF0,
                                         double bF0, double e2, double n) {
  return {.aF0 = aF0,
          .bF0 = bF0,
          .e2 = e2,
          .n = n,
          .lat0 = projection.lat0,
          .lon0 = projection.lon0,
          .E0 = projection.E0,
          .N0 = projection.N0};
}

inline constexpr double kGrs80A = 6378137.000;   // GRS80 semi-major axis, m (ETRS89)
inline constexpr double kGrs80B = 6356752.3141;  // GRS80 semi-minor axis, m
inline constexpr double kAiryModifiedA = 6377340.189;  // the Irish datum's ellipsoid, m
inline constexpr double kAiryModifiedB = 6356034.446;

}  // namespace isles

// Projects latitude `lat` and longitude `lon` (degrees) with `projection`, by the Transverse
// Mercator series of the Ordnance Survey (meridional arc as a series in n; terms I, II,
// III, IIIA, IV, V, VI), giving the easting and northing in metres. Checks nothing: its
// callers keep the inputs to the grid's region, where the series agrees with the exact
// projection to about a millimetre. Each trigonometric value is computed once: three calls
// of the maths library (the sine and cosine of the latitude, its tangent their quotient;
// the sine and cosine of its difference from the origin's; the cosine of their sum), the
// meridional arc's multiple angles by the double- and triple-angle identities, and one
// square root. Within a nanometre (0.47 nm measured) of the plain form, which calls the maths
// library for each of the nine values, from 12 degrees south of the origin to 12 north and
// 12 degrees either side of the central meridian on every grid here, and in no millimetre
// printed there.
void TMFWD(const isles::TransverseMercator& projection, double lat, double lon, double* easting,
           double* northing);
