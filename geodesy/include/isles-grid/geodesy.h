// SPDX-License-Identifier: MIT
// Grid geodesy of the British Isles: the constants of the two national grids, the forward
// Transverse Mercator projection and the inverse search.
//
// Units throughout: angles are decimal degrees, latitude positive north and longitude
// positive east (west negative); lengths, eastings and northings are metres. Everything
// is double precision. Positions are on each grid's own ellipsoid (Airy 1830 for Great
// Britain, Airy modified for the Irish grids): no datum transformation takes place, so these
// are not WGS84/ETRS89 (GPS) positions and differ from them by up to 100 m and more. ITM
// alone is on GRS80 and ETRS89: its positions are GPS positions.
//
// Nothing here allocates or keeps state between calls.
#pragma once

#include <cstddef>

namespace isles {

// One co-ordinate of the inverse search: its value and the ends of its bracket. A grid
// holds the start value and the first bracket; the search narrows a copy of it.
struct SearchBracket {
  double value;
  double low;
  double high;
};

// A lettered square accepted beside the square table, with the offset of its south-west
// corner in metres.
struct ExtraSquare {
  char letters[3];
  double eastingOffset;
  double northingOffset;
};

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

// The lettered 100 km squares of a grid. Names run row by row from the southmost row, each
// row from the westmost column: the square at row r, column c has its south-west corner at
// easting c * 100000 and northing r * 100000, and its `letterCount` upper-case letters
// start at position (r * cols + c) * letterCount of `names`.
struct SquareTable {
  int rows;
  int cols;
  int letterCount;
  const char* names;
  // Lettered squares accepted in a typed reference beside the table.
  ExtraSquare extra[2];
  int extraCount;
};

// Where a grid's eastings and northings are defined: minEasting..maxEasting by
// minNorthing..maxNorthing, m, both ends included. A grid whose false origin lies south-west
// of all its land (the lettered grids) starts at 0; one whose false origin is far from it
// (ITM) starts where its area does.
struct GridExtent {
  double minEasting = 0;
  double maxEasting;
  double minNorthing = 0;
  double maxNorthing;
};

// The start and first brackets of the inverse search, in degrees: the region in which
// seekGridPoint looks for a latitude and longitude.
struct SearchStart {
  SearchBracket lat;
  SearchBracket lon;
};

}  // namespace isles

// One national grid: its projection, its lettered squares (none for a grid of plain
// eastings and northings), its extent and where its inverse search looks.
struct GridDef {
  isles::TransverseMercator projection;
  const isles::SquareTable* squares;  // nullptr: the grid has no lettered squares
  isles::GridExtent extent;
  isles::SearchStart search;
  // The grid's name as a plain easting and northing may be written after it, in either
  // case ("ITM 715830 734697"); nullptr: none.
  const char* prefix = nullptr;
};

namespace isles {

inline constexpr double kSquareSize = 100000.0;  // side of a lettered square, m

// The letters of the square at `row` and `col` of `table` (table.letterCount of them, not
// terminated); both must lie within the table.
constexpr const char* squareName(const SquareTable& table, int row, int col) {
  return table.names + static_cast<std::ptrdiff_t>(row * table.cols + col) * table.letterCount;
}

// The same on a grid with lettered squares.
constexpr const char* squareName(const GridDef& grid, int row, int col) {
  return squareName(*grid.squares, row, col);
}

// Whether a position lies in `extent`, both ends of each co-ordinate included.
// Not-a-number lies nowhere.
constexpr bool inGridExtent(const GridExtent& extent, double easting, double northing) {
  return easting >= extent.minEasting && easting <= extent.maxEasting &&
         northing >= extent.minNorthing && northing <= extent.maxNorthing;
}

// Whether a position lies on the grid, in its extent.
constexpr bool onGrid(const GridDef& grid, double easting, double northing) {
  return inGridExtent(grid.extent, easting, northing);
}

// The 100 km squares of the National Grid of Great Britain, 7 columns by 13 rows.
inline constexpr SquareTable kNationalGridSquares = {
    .rows = 13,
    .cols = 7,
    .letterCount = 2,
    .names = "SVSWSXSYSZTVTW"  // row 0, northings 0 to 100 km
             "SQSRSSSTSUTQTR"
             "SLSMSNSOSPTLTM"
             "SFSGSHSJSKTFTG"
             "SASBSCSDSETATB"
             "NVNWNXNYNZOVOW"
             "NQNRNSNTNUOQOR"
             "NLNMNNNONPOLOM"
             "NFNGNHNJNKOFOG"
             "NANBNCNDNEOAOB"
             "HVHWHXHYHZJVJW"
             "HQHRHSHTHUJQJR"
             "HLHMHNHOHPJLJM",  // row 12, northings 1200 to 1300 km
    // XD and CI both name the square south of SV..SZ that holds the Channel Islands.
    .extra = {{"XD", 300000, -100000}, {"CI", 300000, -100000}},
    .extraCount = 2,
};

// The 100 km squares of the Irish grids, 5 by 5, one letter each. Column 4 (E, K, P, U, Z)
// begins at the grid's 400 km easting: only its western edge is on the grid.
inline constexpr SquareTable kIrishGridSquares = {
    .rows = 5,
    .cols = 5,
    .letterCount = 1,
    .names = "VWXYZ"
             "QRSTU"
             "LMNOP"
             "FGHJK"
             "ABCDE",
    .extra = {},
    .extraCount = 0,
};

}  // namespace isles

// The National Grid of Great Britain: Airy 1830 ellipsoid, a = 6377563.396 m and
// b = 6356256.910 m, scaled by 0.9996012717 on the central meridian 2 degrees W; true
// origin 49 N 2 W at easting 400 km, northing -100 km.
inline constexpr GridDef GRID_GB = {
    .projection = {.aF0 = 6377563.396 * 0.9996012717,
                   .bF0 = 6356256.910 * 0.9996012717,
                   .e2 = 0.006670539762,
                   .n = 0.00167322025,
                   .lat0 = 49,
                   .lon0 = -2,
                   .E0 = 400000,
                   .N0 = -100000},
    .squares = &isles::kNationalGridSquares,
    .extent = {.maxEasting = 700000, .maxNorthing = 1300000},
    .search = {.lat = {55, 49, 61}, .lon = {-2, -9, 3}},
};

// The Irish National Grid: a = 6377340.189 m, b = 6356034.446 m with a central scale
// factor of 1 on the meridian 8 degrees W; true origin 53.5 N 8 W at easting 200 km,
// northing 250 km. (The TM75 and TM65 Irish Grids in common use scale by 1.000035, so
// their positions differ from these by up to about 10 m.)
inline constexpr GridDef GRID_IE = {
    .projection = {.aF0 = 6377340.189,
                   .bF0 = 6356034.446,
                   .e2 = 0.00667054015,
                   .n = 0.001673220462,
                   .lat0 = 53.5,
                   .lon0 = -8,
                   .E0 = 200000,
                   .N0 = 250000},
    .squares = &isles::kIrishGridSquares,
    .extent = {.maxEasting = 400000, .maxNorthing = 500000},
    .search = {.lat = {55, 51, 59}, .lon = {-8, -13, -3}},
};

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

// The same with a grid's projection.
inline void TMFWD(const GridDef& grid, double lat, double lon, double* easting, double* northing) {
  TMFWD(grid.projection, lat, lon, easting, northing);
}

namespace isles {

// The outcome of the inverse search, without console text.
struct SeekResult {
  double lat;  // the point found, degrees
  double lon;
  int evaluations;  // forward projections made, the converging one included
  bool converged;   // the point projects within 0.001 m of the wanted easting and northing
  // The search's last computed position, m: at the point returned when converged,
  // otherwise at the last evaluation of the bracketing search (before the final update).
  double lastEasting;
  double lastNorthing;
};

// Finds the latitude and longitude on `grid` whose projection lies within 0.001 m
// (strictly) of `easting` and `northing`, both metres and finite. A bracketing search
// starts from the grid's search start and moves each co-ordinate by the sign of its own
// difference, halving towards the bracket ends, for at most 1000 evaluations. Should it
// reach that cap, Newton's method refines its last point; a point it finds inside the
// start brackets converges too. A wanted point whose position lies outside the brackets
// cannot be met: the result is then not converged, the co-ordinate concerned stuck on its
// bound, and the point returned is where the bracketing search ended.
SeekResult seekGridPoint(const GridDef& grid, double easting, double northing);

}  // namespace isles

// The inverse search of seekGridPoint, reporting on standard output:
// "Completed after %d iterations\n" with the evaluations made before the converging one,
// or else "Iteration incomplete\nNorthing = %f input = %f\nEasting = %f input = %f\n" with
// the last computed and the wanted northing and easting. Writes the point through `lat`
// and `lon` in either case, and returns whether the search met it.
// A console routine: it is defined in the console library (IslesGrid::func), which links
// this one, so that the geodesy itself writes nothing. The programs print the report of
// seekGridPoint themselves.
bool TMSEEK(const GridDef& grid, double easting, double northing, double* lat, double* lon);

// ---------------------------------------------------------------------------------------
// ETRS89 (GPS) positions and the national grids.
//
// ETRS89 is the datum of GPS positions in Europe: WGS84 and ETRS89 agree to about a metre
// in Britain and Ireland. Latitude and longitude are on the GRS80 ellipsoid, in degrees,
// north and east positive; heights are not carried (ellipsoidal height 0 in, and none out).
// Great Britain's National Grid is reached by OSTN15, the Ordnance Survey's definitive
// transformation; the Irish grids by the OSi/OSNI polynomial, the transformation Ordnance
// Survey Ireland and Ordnance Survey of Northern Ireland give for horizontal work, or by
// the seven-parameter transformation published for the Irish datum. Nothing here allocates
// or keeps state, and no data is read from files: the OSTN15 shifts are built into the
// library.

namespace isles {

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

// `grid` with its projection on another ellipsoid and scale; squares, extent and search as
// `grid`'s.
constexpr GridDef onEllipsoid(const GridDef& grid, double aF0, double bF0, double e2, double n) {
  return {onEllipsoid(grid.projection, aF0, bF0, e2, n), grid.squares, grid.extent, grid.search,
          grid.prefix};
}

inline constexpr double kGrs80A = 6378137.000;   // GRS80 semi-major axis, m (ETRS89)
inline constexpr double kGrs80B = 6356752.3141;  // GRS80 semi-minor axis, m
inline constexpr double kAiryModifiedA = 6377340.189;  // the Irish datum's ellipsoid, m
inline constexpr double kAiryModifiedB = 6356034.446;

}  // namespace isles

// The National Grid's Transverse Mercator (central scale factor 0.9996012717, true origin
// 49 N 2 W at easting 400 km, northing -100 km) on the GRS80 ellipsoid: the projection of
// an ETRS89 position that OSTN15 shifts onto the National Grid. Squares and extents as
// GRID_GB's. From a = 6378137.000 m and b = 6356752.3141 m as the Ordnance Survey's
// formulas take them, e2 = (a^2 - b^2) / a^2 = 0.00669438003551... and
// n = (a - b) / (a + b) = 0.00167922039780... (GRS80's e2 from its defining flattening,
// 0.00669438002290, differs by the rounding of b: 0.08 mm on the projection at most).
inline constexpr GridDef GRID_GB_GRS80 = isles::onEllipsoid(
    GRID_GB, isles::kGrs80A * 0.9996012717, isles::kGrs80B * 0.9996012717,
    isles::eccentricitySquared(isles::kGrs80A, isles::kGrs80B),
    isles::thirdFlattening(isles::kGrs80A, isles::kGrs80B));

// The Irish Grid of 1975 (TM75), as Ordnance Survey Ireland's and Ordnance Survey of
// Northern Ireland's maps print it: GRID_IE's ellipsoid, origin and letters with a central
// scale factor of 1.000035, so aF0 = 6377340.189 m x 1.000035 and bF0 = 6356034.446 m x
// 1.000035. Its eastings and northings differ from GRID_IE's by up to about 10 m.
inline constexpr GridDef GRID_IE_TM75 = isles::onEllipsoid(
    GRID_IE, isles::kAiryModifiedA * 1.000035, isles::kAiryModifiedB * 1.000035, GRID_IE.projection.e2,
    GRID_IE.projection.n);

// Irish Transverse Mercator (ITM, EPSG:2157), Ireland's grid since 2001: defined on ETRS89
// itself (IRENET95), so its positions are GPS positions and need no datum transformation.
// GRS80, a = 6378137.000 m and b = 6356752.3141 m (e2 and n as GRID_GB_GRS80 forms them),
// scaled by 0.999820 on the central meridian 8 W; true origin 53.5 N 8 W at easting 600 km,
// northing 750 km. No lettered squares: a position is its easting and northing.
//
// Extent: the area EPSG gives for ITM, 51.39 to 55.43 N by 10.56 to 5.34 W, projected. Its
// edges' eastings run from 421.85 km (10.56 W, 51.39 N) to 785.11 km (5.34 W, 51.39 N),
// where the meridians spread widest; its northings from 515.25 km (51.39 N on the central
// meridian, where a parallel dips lowest) to 968.02 km (55.43 N, 5.34 W, the corner
// farthest from the central meridian). Each end moved out by 10 km at sea and rounded out
// to 10 km: easting 410..800 km, northing 500..980 km.
inline constexpr GridDef GRID_ITM = {
    .projection = {.aF0 = isles::kGrs80A * 0.999820,
                   .bF0 = isles::kGrs80B * 0.999820,
                   .e2 = isles::eccentricitySquared(isles::kGrs80A, isles::kGrs80B),
                   .n = isles::thirdFlattening(isles::kGrs80A, isles::kGrs80B),
                   .lat0 = 53.5,
                   .lon0 = -8,
                   .E0 = 600000,
                   .N0 = 750000},
    .squares = nullptr,
    .extent = {.minEasting = 410000,
               .maxEasting = 800000,
               .minNorthing = 500000,
               .maxNorthing = 980000},
    .search = {.lat = {53.5, 49, 58}, .lon = {-8, -13, -3}},
    .prefix = "ITM",
};

namespace isles {

// How close the inverse projection's result projects to the easting and northing asked for.
inline constexpr double kInverseTolerance = 1e-5;  // m, on each co-ordinate, strictly

// The latitude and longitude of a grid position, and how they were found.
struct InverseProjection {
  double lat;        // degrees
  double lon;        // degrees east
  int evaluations;   // evaluations of TMFWD's series made: 1 for a single Newton step
  bool converged;    // TMFWD(lat, lon) lies within kInverseTolerance of the input, and
                     // the latitude lies from -90 to 90
};

// The position whose TMFWD projection by `projection` is `easting`, `northing` (metres): the
// inverse of TMFWD, not of the exact projection (the two differ by the series' own
// millimetre or so). Starts from Krüger's inverse series in the third flattening n, to n^6
// (the exact projection's inverse to some 10 nanometres), and takes one Newton step on
// TMFWD's series, evaluated at the start from the start's own sines and cosines, so that
// the result projects within kInverseTolerance (0.01 mm) of the input. Costs four calls of
// the maths library (a sine and cosine, an exponential, two arctangents), two square roots
// and the series once: about two forward projections.
// Up to 640 km either side of the central meridian, from a start whose image lies within a
// metre of the input, that one step is the result, with one evaluation of the series: so
// over every grid here, a margin of 100 km on every side and the search's brackets widened
// by a degree, where it projects within 10 nm of the input (3 nm measured), and anywhere up
// to 640 km and 20 degrees of latitude from the origin, within 3 um (the worst at 70 degrees
// north and beyond). Elsewhere (further out, up to about 1600 km, a quarter of the
// rectifying radius, and 86 degrees of latitude; or far north, where the series lies more
// than a metre from the start) the steps are repeated until the series confirms one, in at
// most eight evaluations (three up to 640 km and 20 degrees from the origin).
// Any input gives a result: one that is not finite or lies beyond that (a northing beyond a
// pole, say) comes back not converged, with no evaluation and not-a-number; one whose steps
// do not settle, with the last point reached.
InverseProjection inverseProjection(const TransverseMercator& projection, double easting,
                                    double northing);

// The same with a grid's projection.
inline InverseProjection inverseProjection(const GridDef& grid, double easting, double northing) {
  return inverseProjection(grid.projection, easting, northing);
}

// Why a datum transformation gave no result, or that it gave one.
enum class DatumStatus {
  ok,
  outsideOstn15,  // the position lies outside OSTN15's extent (see etrs89ToNationalGrid)
  offGrid,        // the position lies off the grid's extent (an Irish grid, ITM)
  notConverged,   // an iteration did not settle (never met within the extents)
  outsidePolynomial,  // outside the area of the OSi/OSNI polynomial (kIrishPolynomialArea)
};

// A position on a national grid, m. Easting and northing are not a number unless ok.
struct GridResult {
  DatumStatus status;
  double easting;
  double northing;
};

// An ETRS89 latitude and longitude, degrees. Both are not a number unless ok.
struct Etrs89Result {
  DatumStatus status;
  double lat;
  double lon;
};

// ETRS89 latitude `lat` and longitude `lon` (degrees) to the National Grid of Great
// Britain (OSGB36 easting and northing, metres) by OSTN15: the position is projected on
// GRID_GB_GRS80 to x, y, which must lie in OSTN15's extent, 0 <= x <= 700000 and
// 0 <= y <= 1250000 (both ends included; anything else, not-a-number too, is
// outsideOstn15); the east and north shifts interpolated bilinearly from the four
// surrounding nodes of OSTN15's 1 km grid are added. The result reproduces the Ordnance
// Survey's published test points to 1 mm (0.5 mm measured). OSTN15 is itself the definition
// of the National Grid's relation to ETRS89; against the old triangulation it is good to
// about 0.1 m. The shifts (82 to 111 m east, -84 to -44 m north) can take the result up to
// 111 m beyond the 700 km easting or 84 m below the 0 northing of GRID_GB's extent.
GridResult etrs89ToNationalGrid(double lat, double lon);

// The reverse of etrs89ToNationalGrid: the x, y whose shifted position is `easting`,
// `northing` (metres) are found by iterating x, y = easting, northing - shift(x, y) until
// they change by less than 0.1 mm (the shift field changes by at most 0.25 m per km, so
// each step gains a factor of over a thousand; at most eight steps), then inverted on
// GRID_GB_GRS80. A position whose x, y lie outside OSTN15's extent is outsideOstn15.
// Round trip: etrs89ToNationalGrid of the result lies within 0.1 mm of the input.
Etrs89Result nationalGridToEtrs89(double easting, double northing);

// A latitude and longitude on the Irish datum (Airy modified), degrees. Both are not a
// number unless ok.
struct IrishDatumResult {
  DatumStatus status;
  double lat;
  double lon;
};

// A box of latitude and longitude, degrees, east positive; every edge belongs to it.
struct LatLonBox {
  double south;
  double north;
  double west;
  double east;
};

// Where the OSi/OSNI polynomial applies: Ireland, 51.39 to 55.43 N and 10.56 to 5.34 W. It
// holds on the Irish datum and on ETRS89 alike, and lies wholly on both Irish grids.
inline constexpr LatLonBox kIrishPolynomialArea = {51.39, 55.43, -10.56, -5.34};

// Irish-datum latitude `lat` and longitude `lon` (degrees, east positive) to ETRS89 by the
// third-order polynomial that Ordnance Survey Ireland and Ordnance Survey of Northern
// Ireland publish for all horizontal work (EPSG:1041): with U = (lat - 53.5) / 10 and
// V = (lon + 7.7) / 10, the shifts sum A[i][j] U^i V^j and sum B[i][j] U^i V^j (i, j = 0..3)
// in arc-seconds are added to latitude and longitude. Accurate to about 0.4 m (95 %), the
// polynomial's published accuracy; it and the seven-parameter transformation differ by up
// to 2.5 m over the area, 0.2 m at the median. Both the position and its result must lie
// in kIrishPolynomialArea (not-a-number does not): otherwise outsidePolynomial.
// Coefficients © Ordnance Survey Ireland and © Crown copyright (Ordnance Survey of Northern
// Ireland): software that shows this transformation must show both notices.
Etrs89Result irishDatumToEtrs89ByPolynomial(double lat, double lon);

// The reverse of irishDatumToEtrs89ByPolynomial: ETRS89 `lat`, `lon` (degrees) to the Irish
// datum, by iterating lat = lat_etrs89 - shift(lat, lon), and lon likewise, from the ETRS89
// position until a step moves each by less than 1e-11 degree (four steps). Both the
// position and its result must lie in kIrishPolynomialArea, and a result is given exactly
// when irishDatumToEtrs89ByPolynomial of it is ok: otherwise outsidePolynomial.
// Round trip: irishDatumToEtrs89ByPolynomial of the result is the input but for a unit or
// two in its last place (1.5e-14 degree, 2 nanometres).
IrishDatumResult etrs89ToIrishDatumByPolynomial(double lat, double lon);

// ETRS89 `lat`, `lon` (degrees) to easting and northing (metres) on `grid`, GRID_IE or
// GRID_IE_TM75 (any grid on the Irish datum's ellipsoid whose extent holds the area), by
// etrs89ToIrishDatumByPolynomial and TMFWD. About 0.4 m, as the polynomial. A position
// outside kIrishPolynomialArea, or whose Irish-datum position is, is outsidePolynomial;
// the area lies on the grid, so the result is never offGrid.
GridResult etrs89ToIrishGridByPolynomial(const GridDef& grid, double lat, double lon);

// The reverse of etrs89ToIrishGridByPolynomial: `easting`, `northing` (metres) on `grid`,
// which must lie on it (otherwise offGrid), by inverseProjection and
// irishDatumToEtrs89ByPolynomial (outsidePolynomial outside the area). About 0.4 m. Round
// trip: etrs89ToIrishGridByPolynomial of the result lies within 0.01 mm of the input, the
// inverse projection's tolerance.
Etrs89Result irishGridToEtrs89ByPolynomial(const GridDef& grid, double easting, double northing);

// ETRS89 latitude `lat` and longitude `lon` (degrees) to easting and northing (metres) on
// `grid`, GRID_IE or GRID_IE_TM75 (any grid on the Irish datum's ellipsoid, Airy modified,
// a = 6377340.189 m, b = 6356034.446 m). The position, at ellipsoidal height 0, goes to
// Earth-centred co-ordinates on GRS80, through the exact inverse of the seven-parameter
// position-vector transformation published from the Irish datum to ETRS89 (tx = 482.5 m,
// ty = -130.6 m, tz = 564.6 m, rx = -1.042", ry = -0.214", rz = -0.631", scale +8.15 ppm),
// back to latitude and longitude on Airy modified, and is projected by TMFWD. Accurate to
// about 1 m, the published accuracy of the transformation (PROJ's implementation of the
// same parameters agrees to 2 mm). A result off the grid (0..maxEasting by
// 0..maxNorthing) is offGrid.
GridResult etrs89ToIrishGrid(const GridDef& grid, double lat, double lon);

// The reverse of etrs89ToIrishGrid: `easting`, `northing` (metres) on `grid` (GRID_IE or
// GRID_IE_TM75), which must lie on it (otherwise offGrid), by inverseProjection, then the
// published transformation itself from the Irish datum to ETRS89 at ellipsoidal height 0.
// Accurate to about 1 m. Round trip: etrs89ToIrishGrid of the result lies within 1 mm of
// the input (the two directions each take their own input's height as 0).
Etrs89Result irishGridToEtrs89(const GridDef& grid, double easting, double northing);

// ETRS89 latitude `lat` and longitude `lon` (degrees) to ITM easting and northing (metres):
// TMFWD on GRID_ITM, with no datum transformation, since ITM is defined on ETRS89. A result
// outside GRID_ITM's extent (easting 410..800 km, northing 500..980 km: Ireland and a
// margin at sea), not-a-number too, is offGrid. Within the extent the series agrees with
// PROJ's exact projection (EPSG:4258 to EPSG:2157) to better than 1 mm.
GridResult etrs89ToItm(double lat, double lon);

// The reverse of etrs89ToItm: ITM `easting`, `northing` (metres), which must lie in
// GRID_ITM's extent (otherwise offGrid), to the ETRS89 latitude and longitude by
// inverseProjection. Round trip: etrs89ToItm of the result lies within 0.01 mm of the
// input; against PROJ's exact inverse, better than 1 mm.
Etrs89Result itmToEtrs89(double easting, double northing);

}  // namespace isles
