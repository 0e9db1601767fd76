// SPDX-License-Identifier: MIT
// What a run converts between, as its options choose: one of the program's grids (its own,
// or on the Irish side the TM75 grid with --tm75 or ITM with --itm) and the datum of its
// latitudes and longitudes (the grid's own, or ETRS89 with --etrs89; ITM's own is ETRS89). The single run and batch mode
// both convert through here. Every difference between grids is data, in a GridVariant.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cli.h"
#include "forms/text_forms.h"
#include "isles-grid/geodesy.h"

namespace isles {

// How one grid's positions go to and from ETRS89. Each program names its own, so that only
// the programs of Great Britain carry OSTN15's shifts.
struct Etrs89Datum {
  GridResult (*toGrid)(const GridDef& grid, double lat, double lon);
  Etrs89Result (*fromGrid)(const GridDef& grid, double easting, double northing);
};

inline constexpr Etrs89Datum kOstn15Datum = {
    [](const GridDef&, double lat, double lon) { return etrs89ToNationalGrid(lat, lon); },
    [](const GridDef&, double easting, double northing) {
      return nationalGridToEtrs89(easting, northing);
    },
};
// Ireland's is the OSi/OSNI polynomial, which the two survey offices give for horizontal
// work (about 0.4 m); the seven-parameter Helmert (about 1 m) stays in the library only.
inline constexpr Etrs89Datum kIrishDatum = {etrs89ToIrishGridByPolynomial,
                                            irishGridToEtrs89ByPolynomial};
// ITM is a projection of ETRS89: its way there and back is the projection itself.
inline constexpr Etrs89Datum kItmDatum = {
    [](const GridDef&, double lat, double lon) { return etrs89ToItm(lat, lon); },
    [](const GridDef&, double easting, double northing) { return itmToEtrs89(easting, northing); },
};

// One grid a program converts on, and all that the flows need to know of it.
struct GridVariant {
  const GridDef* grid;         // its projection, squares and extent
  const Etrs89Datum* etrs89;   // its way to and from ETRS89, for --etrs89
  std::optional<Option> chosenBy;  // the option that chooses it; none for a program's own grid
  const char* ownDatumLine;    // said after the start-up text on its own datum; nullptr: nothing
  const char* etrs89Line;      // said after the start-up text with --etrs89
  // Its own datum as batch mode's notice names it, where no datum option is given; nullptr
  // for a grid on ETRS89, whose positions no datum option could mean otherwise.
  const char* ownDatumWords;
  // How its messages call a position that its way from ETRS89 carries off it.
  const char* beyondWords;
  // Defined on ETRS89 itself: its positions are ETRS89 with or without --etrs89.
  bool onEtrs89 = false;
  // What a refusal says of an easting and northing given to another of the program's grids,
  // off that grid and on this one; nullptr: nothing.
  const char* lookalikeWords = nullptr;
};

// The grids of Great Britain's programs and of Ireland's: the first of each is the
// programs' own grid.
inline constexpr GridVariant kGreatBritainGrids[] = {
    {.grid = &GRID_GB,
     .etrs89 = &kOstn15Datum,
     .chosenBy = std::nullopt,
     .ownDatumLine = nullptr,
     .etrs89Line = "Datum: ETRS89 and the National Grid (OSGB36) by OSTN15",
     .ownDatumWords = "OSGB36, the National Grid's own datum",
     .beyondWords = "position is beyond range of grid"},
};

inline constexpr GridVariant kIrishGrids[] = {
    {.grid = &GRID_IE,
     .etrs89 = &kIrishDatum,
     .chosenBy = std::nullopt,
     .ownDatumLine = nullptr,
     .etrs89Line = "Datum: ETRS89 and the Irish National Grid (scale 1) by the OSi/OSNI "
                   "polynomial, about 0.4 m (© Ordnance Survey Ireland, © Crown copyright)",
     .ownDatumWords = "the Irish datum (Irish National Grid, scale 1)",
     .beyondWords = "position is beyond the Irish grid"},
    {.grid = &GRID_IE_TM75,
     .etrs89 = &kIrishDatum,
     .chosenBy = Option::tm75,
     .ownDatumLine = "Grid: the Irish Grid TM75 (scale 1.000035) on the Irish datum",
     .etrs89Line = "Datum: ETRS89 and the Irish Grid TM75 (scale 1.000035) by the OSi/OSNI "
                   "polynomial, about 0.4 m (© Ordnance Survey Ireland, © Crown copyright)",
     .ownDatumWords = "the Irish datum (Irish Grid TM75, scale 1.000035)",
     .beyondWords = "position is beyond the Irish grid"},
    {.grid = &GRID_ITM,
     .etrs89 = &kItmDatum,
     .chosenBy = Option::itm,
     .ownDatumLine = "Grid: Irish Transverse Mercator (ITM) on ETRS89, no datum transformation",
     .etrs89Line = "Grid: Irish Transverse Mercator (ITM) on ETRS89, no datum transformation",
     .ownDatumWords = nullptr,
     .beyondWords = "position is beyond ITM's extent (410-800 km E, 500-980 km N)",
     .onEtrs89 = true,
     .lookalikeWords = "easting and northing beyond the Irish grid look like ITM: give --itm"},
};

// The options that choose one of `grids`: those a program with these grids takes.
OptionSet gridOptions(std::span<const GridVariant> grids);

struct Conversion {
  const GridVariant* variant;  // the grid converted on, as the options chose it
  // Latitudes and longitudes are ETRS89 (--etrs89, or a grid on ETRS89), not the grid's own.
  bool etrs89;

  const GridDef& grid() const { return *variant->grid; }
};

// The conversion that a program with `grids` (its own grid first) makes with the options
// of `commandLine`: the grid its grid option chooses, or its own; on ETRS89 with --etrs89
// or when that grid is defined on it.
Conversion chooseConversion(std::span<const GridVariant> grids, const CommandLine& commandLine);

// The line that names the grid and transformation used, printed right after a single run's
// start-up text; nullptr for the program's own grid on its own datum.
const char* conversionLine(const Conversion& conversion);

// Whether the command line names the datum of the latitudes and longitudes: --etrs89, or
// --grid-datum for the grid's own. Batch mode says which it takes when neither is given.
bool datumChosen(const CommandLine& commandLine);

// Latitude and longitude (degrees, east positive) to easting and northing (metres). On the
// grid's own datum this is TMFWD, always ok (the caller tests the range); with ETRS89 it is
// the grid's transformation, which refuses a position outside OSTN15's extent, off the
// Irish grid or outside ITM's extent.
GridResult toGrid(const Conversion& conversion, double lat, double lon);

// Easting and northing (metres) to latitude and longitude (degrees, east positive), by the
// inverse projection (to 0.01 mm of TMFWD) or, with ETRS89, the grid's transformation.
Etrs89Result fromGrid(const Conversion& conversion, double easting, double northing);

// Where a position lies against the grid's extent, as the range test reads it.
enum class RangeStatus {
  onGrid,
  northingBeyond,  // tested first
  eastingBeyond,
  notANumber,      // passes every comparison and names no square
};

// The range test of a position against `extent`, northing first, both ends of each
// co-ordinate on it; then not-a-number.
RangeStatus rangeTest(const GridExtent& extent, double easting, double northing);

// The range test against the grid's own extent, where a position projected onto it must lie.
RangeStatus rangeTest(const GridDef& grid, double easting, double northing);

// The grid among `grids`, other than the conversion's, whose reading of `text` names a
// position on it and has words for a refusal to say so (ITM for the Irish grid's
// programs), where the conversion's grid reads `text` as `own` and that is refused or lies
// beyond its references (referenceExtent); nullptr when there is none.
const GridVariant* lookalikeGrid(std::span<const GridVariant> grids, const Conversion& conversion,
                                 const ReferenceParse& own, std::string_view text);

// The eastings and northings that a reference read on `grid` may name: the span of its
// lettered squares, or its extent when it has none. On Great Britain's grid the squares
// span the extent, 700 by 1300 km. The Irish table's fifth column (E, K, P, U, Z) lies east
// of the 400 km extent, and its references are read and converted, so Ireland's span is
// 500 by 500 km.
GridExtent referenceExtent(const GridDef& grid);

}  // namespace isles
