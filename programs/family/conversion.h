// SPDX-License-Identifier: MIT
// What a run converts between, as its options choose: the grid (the program's own, or on
// the Irish side the TM75 grid with --tm75) and the datum of its latitudes and longitudes
// (the grid's own, or ETRS89 with --etrs89). The single run and batch mode both convert
// through here.
#pragma once

#include "cli.h"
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
inline constexpr Etrs89Datum kIrishDatum = {etrs89ToIrishGrid, irishGridToEtrs89};

struct Conversion {
  const GridDef* grid;  // GRID_GB, GRID_IE or GRID_IE_TM75: its squares, extent and projection
  // The way to ETRS89 when latitudes and longitudes are ETRS89 (--etrs89); nullptr when
  // they are on the grid's own datum.
  const Etrs89Datum* etrs89;
};

// The conversion a program on `programGrid`, whose way to ETRS89 is `datum`, makes with the
// options of `commandLine`.
Conversion chooseConversion(const GridDef& programGrid, const Etrs89Datum& datum,
                            const CommandLine& commandLine);

// The line that names the grid and transformation used, printed right after a single run's
// start-up text; nullptr for the program's own grid on its own datum.
const char* conversionLine(const Conversion& conversion);

// Latitude and longitude (degrees, east positive) to easting and northing (metres). On the
// grid's own datum this is TMFWD, always ok (the caller tests the range); with ETRS89 it is
// the grid's transformation, which refuses a position outside OSTN15's extent or off the
// Irish grid.
GridResult toGrid(const Conversion& conversion, double lat, double lon);

// Easting and northing (metres) to latitude and longitude (degrees, east positive), by the
// inverse projection (to 0.01 mm of TMFWD) or, with ETRS89, the grid's transformation.
Etrs89Result fromGrid(const Conversion& conversion, double easting, double northing);

// The one line (no newline) that says why a datum status gave no result.
const char* datumRefusal(const Conversion& conversion, DatumStatus status);

// The range test of a position on `grid`, northing first, both ends of each co-ordinate
// on the grid; then not-a-number, which passes every comparison and names no square.
// nullptr for a position on the grid, else the one line (no newline) that says why not,
// e.g. "Error: northing is beyond range of grid".
const char* offGridRefusal(const GridDef& grid, double easting, double northing);

}  // namespace isles
