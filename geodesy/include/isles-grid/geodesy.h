// SPDX-License-Identifier: MIT
// Grid geodesy of the British Isles: the constants of the two national grids, the forward
// Transverse Mercator projection and the inverse search.
//
// Units throughout: angles are decimal degrees, latitude positive north and longitude
// positive east (west negative); lengths, eastings and northings are metres. Everything
// is double precision. Positions are on each grid's own ellipsoid (Airy 1830 for Great
// Britain, Airy modified for Ireland): no datum transformation takes place, so these are
// not WGS84/ETRS89 (GPS) positions and differ from them by up to 100 m and more.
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

// An inclusive range of accepted values.
struct Range {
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

}  // namespace isles

// Every constant of one national grid. The given values are set by each instance; the
// series coefficients that depend only on the ellipsoid are derived from `e2` and `n`
// where they are declared, in exactly this order (the coefficients of the Ordnance
// Survey's series for the meridional arc, with n2 = n*n and n3 = n2*n):
//   1 - e2;  arcA = ((1 + n) + 5/4 n2) + 5/4 n3;  arcB = (3n + 3n2) + 21/8 n3;
//   arcC = 15/8 n2 + 15/8 n3;  arcD = 35/24 n3.
struct GridDef {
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
  int squareRows;
  int squareCols;
  int letterCount;
  // Names of the 100 km squares, row by row from the southmost row, each row from the
  // westmost column: the square at row r, column c has its south-west corner at easting
  // c * 100000 and northing r * 100000, and its `letterCount` upper-case letters start at
  // position (r * squareCols + c) * letterCount.
  const char* squares;
  double maxEasting;  // the grid is 0..maxEasting by 0..maxNorthing, both ends included
  double maxNorthing;
  isles::SearchBracket searchLat;  // start and first bracket of the inverse search
  isles::SearchBracket searchLon;
  isles::Range lonDegRange;  // accepted at the degree prompts
  isles::Range latDegRange;
  // Lettered squares accepted in a typed reference beside the table.
  isles::ExtraSquare extraSquares[2];
  int extraSquareCount;
  // The grid lies wholly west of Greenwich (Ireland): its longitudes are west by nature,
  // typed as west degrees and printed from their magnitude with the letter W.
  bool whollyWest;
};

namespace isles {

inline constexpr double kSquareSize = 100000.0;  // side of a lettered square, m
inline constexpr double kDegree = 0.017453292519943295;  // the double nearest to pi/180

// The letters of the square at `row` and `col` of the grid's table (grid.letterCount of
// them, not terminated); both must lie within the table.
constexpr const char* squareName(const GridDef& grid, int row, int col) {
  return grid.squares + static_cast<std::ptrdiff_t>(row * grid.squareCols + col) * grid.letterCount;
}

// Whether a position lies on the grid: 0 <= easting <= maxEasting and 0 <= northing <=
// maxNorthing, both ends included. Not-a-number lies nowhere.
constexpr bool onGrid(const GridDef& grid, double easting, double northing) {
  return easting >= 0 && easting <= grid.maxEasting && northing >= 0 &&
         northing <= grid.maxNorthing;
}

}  // namespace isles

// The National Grid of Great Britain: Airy 1830 ellipsoid, a = 6377563.396 m and
// b = 6356256.910 m, scaled by 0.9996012717 on the central meridian 2 degrees W; true
// origin 49 N 2 W at easting 400 km, northing -100 km.
inline constexpr GridDef GRID_GB = {
    .aF0 = 6377563.396 * 0.9996012717,
    .bF0 = 6356256.910 * 0.9996012717,
    .e2 = 0.006670539762,
    .n = 0.00167322025,
    .lat0 = 49,
    .lon0 = -2,
    .E0 = 400000,
    .N0 = -100000,
    .squareRows = 13,
    .squareCols = 7,
    .letterCount = 2,
    .squares = "SVSWSXSYSZTVTW"  // row 0, northings 0 to 100 km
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
    .maxEasting = 700000,
    .maxNorthing = 1300000,
    .searchLat = {55, 49, 61},
    .searchLon = {-2, -9, 3},
    .lonDegRange = {-9, 2},
    .latDegRange = {49, 61},
    // XD and CI both name the square south of SV..SZ that holds the Channel Islands.
    .extraSquares = {{"XD", 300000, -100000}, {"CI", 300000, -100000}},
    .extraSquareCount = 2,
    .whollyWest = false,
};

// The Irish National Grid: a = 6377340.189 m, b = 6356034.446 m with a central scale
// factor of 1 on the meridian 8 degrees W; true origin 53.5 N 8 W at easting 200 km,
// northing 250 km. (The TM75 and TM65 Irish Grids in common use scale by 1.000035, so
// their positions differ from these by up to about 10 m.)
inline constexpr GridDef GRID_IE = {
    .aF0 = 6377340.189,
    .bF0 = 6356034.446,
    .e2 = 0.00667054015,
    .n = 0.001673220462,
    .lat0 = 53.5,
    .lon0 = -8,
    .E0 = 200000,
    .N0 = 250000,
    .squareRows = 5,
    .squareCols = 5,
    .letterCount = 1,
    // Column 4 (E, K, P, U, Z) begins at maxEasting: only its western edge is on the grid.
    .squares = "VWXYZ"
               "QRSTU"
               "LMNOP"
               "FGHJK"
               "ABCDE",
    .maxEasting = 400000,
    .maxNorthing = 500000,
    .searchLat = {55, 51, 59},
    .searchLon = {-8, -13, -3},
    .lonDegRange = {-11, -5},
    .latDegRange = {51, 56},
    .extraSquares = {},
    .extraSquareCount = 0,
    .whollyWest = true,
};

// The range accepted at every minutes and seconds prompt, on both grids.
inline constexpr isles::Range MINSEC_RANGE = {0, 60};

// Projects latitude `lat` and longitude `lon` (degrees) onto `grid` with the Transverse
// Mercator series of the Ordnance Survey (meridional arc as a series in n; terms I, II,
// III, IIIA, IV, V, VI), giving the easting and northing in metres. Checks nothing: its
// callers keep the inputs to the grid's region, where the series agrees with the exact
// projection to about a millimetre. Nine trigonometric calls and one square root.
void TMFWD(const GridDef& grid, double lat, double lon, double* easting, double* northing);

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
bool TMSEEK(const GridDef& grid, double easting, double northing, double* lat, double* lon);
