// SPDX-License-Identifier: MIT
// The national grids of the British Isles as data. A GridDef joins a grid's projection, its
// lettered 100 km squares (if it has them), the extent where its eastings and northings are
// defined and where its inverse search starts; GRID_GB, GRID_IE, GRID_IE_TM75, GRID_GB_GRS80
// and GRID_ITM are the grids.
//
// Units as the projection's: degrees, east positive, and metres. Positions are on each
// grid's own ellipsoid (Airy 1830 for Great Britain, Airy modified for the Irish grids): no
// datum transformation takes place, so these are not WGS84/ETRS89 (GPS) positions and differ
// from them by up to 100 m and more. ITM alone is on GRS80 and ETRS89: its positions are GPS
// positions. GRID_GB_GRS80 carries an ETRS89 position to the point that OSTN15 shifts
// (isles-grid/geodesy/datums.h).
//
// Constants and constexpr functions, and TMFWD on a grid's projection: nothing allocates or
// keeps state.
#pragma once

#include <cstddef>

#include "isles-grid/geodesy/projection.h"

namespace isles {

// A lettered square accepted beside the square table, with the offset of its south-west
// corner in metres.
struct ExtraSquare {
  char letters[3];
  double eastingOffset;
  double northingOffset;
};

// The squares of a table by their letters, for a reader that finds a square in one step
// rather than comparing the letters with each name: at (first - 'A') * 26 + (second - 'A')
// for two upper-case letters, (first - 'A') * 26 for one, the square's place in the table
// (row * cols + col), or -1 where no square has those letters.
struct SquareIndex {
  static constexpr int kLetters = 26;
  signed char square[kLetters * kLetters];
};

// The index of `squares` names of `letterCount` upper-case letters each, run together in
// `names` (at most 127 squares).
constexpr SquareIndex squareIndexOf(const char* names, int squares, int letterCount) {
  SquareIndex index{};
  for (signed char& square : index.square) {
    square = -1;
  }
  for (int i = 0; i < squares; ++i) {
    const char* name = names + static_cast<std::ptrdiff_t>(i) * letterCount;
    const int second = letterCount == 2 ? name[1] - 'A' : 0;
    index.square[(name[0] - 'A') * SquareIndex::kLetters + second] = static_cast<signed char>(i);
  }
  return index;
}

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
  // The table's squares by their letters (squareIndexOf of its names); nullptr: a reader
  // compares the letters with each name.
  const SquareIndex* byLetters = nullptr;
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

// One co-ordinate of the inverse search: its value and the ends of its bracket. A grid
// holds the start value and the first bracket; the search narrows a copy of it.
struct SearchBracket {
  double value;
  double low;
  double high;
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
inline constexpr char kNationalGridNames[] =
    "SVSWSXSYSZTVTW"  // row 0, northings 0 to 100 km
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
    "HLHMHNHOHPJLJM";  // row 12, northings 1200 to 1300 km
inline constexpr SquareIndex kNationalGridIndex = squareIndexOf(kNationalGridNames, 13 * 7, 2);
inline constexpr SquareTable kNationalGridSquares = {
    .rows = 13,
    .cols = 7,
    .letterCount = 2,
    .names = kNationalGridNames,
    // XD and CI both name the square south of SV..SZ that holds the Channel Islands.
    .extra = {{"XD", 300000, -100000}, {"CI", 300000, -100000}},
    .extraCount = 2,
    .byLetters = &kNationalGridIndex,
};

// The 100 km squares of the Irish grids, 5 by 5, one letter each. Column 4 (E, K, P, U, Z)
// begins at the grid's 400 km easting: only its western edge is on the grid.
inline constexpr char kIrishGridNames[] =
    "VWXYZ"
    "QRSTU"
    "LMNOP"
    "FGHJK"
    "ABCDE";
inline constexpr SquareIndex kIrishGridIndex = squareIndexOf(kIrishGridNames, 5 * 5, 1);
inline constexpr SquareTable kIrishGridSquares = {
    .rows = 5,
    .cols = 5,
    .letterCount = 1,
    .names = kIrishGridNames,
    .extra = {},
    .extraCount = 0,
    .byLetters = &kIrishGridIndex,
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

// TMFWD with a grid's projection.
inline void TMFWD(const GridDef& grid, double lat, double lon, double* easting, double* northing) {
  TMFWD(grid.projection, lat, lon, easting, northing);
}

namespace isles {

// `grid` with its projection on another ellipsoid and scale; squares, extent and search as
// `grid`'s.
constexpr GridDef onEllipsoid(const GridDef& grid, double aF0, double bF0, double e2, double n) {
  return {onEllipsoid(grid.projection, aF0, bF0, e2, n), grid.squares, grid.extent, grid.search,
          grid.prefix};
}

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
