// SPDX-License-Identifier: MIT
// What a run converts between, as its options choose: the grid (the program's own, or on
// the Irish side the TM75 grid with --tm75) and the datum of its latitudes and longitudes
// (the grid's own, or ETRS89 with --etrs89). The single run and batch mode both convert
// through here.
#pragma once

#include "cli.h"
#include "isles-grid/geodesy.h"

namespace isles {

struct Conversion {
  const GridDef* grid;  // GRID_GB, GRID_IE or GRID_IE_TM75: its squares, extent and projection
  bool etrs89;          // latitudes and longitudes are ETRS89 (by OSTN15, or the Irish Helmert)
};

// The conversion a program on `programGrid` makes with the options of `commandLine`.
Conversion chooseConversion(const GridDef& programGrid, const CommandLine& commandLine);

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

}  // namespace isles
