// SPDX-License-Identifier: MIT
#include "conversion.h"

#include <cmath>

namespace isles {

Conversion chooseConversion(const GridDef& programGrid, const Etrs89Datum& datum,
                            const CommandLine& commandLine) {
  // Both members point at objects that must outlive the Conversion. A null etrs89 stands for the
  // grid's own datum, which toGrid and fromGrid test before they call through it.
  const GridDef* grid = commandLine.has(Option::tm75) ? &GRID_IE_TM75 : &programGrid;
  return {grid, commandLine.has(Option::etrs89) ? &datum : nullptr};
}

const char* conversionLine(const Conversion& conversion) {
  // Grids are told apart by address, not by content: a copy of GRID_GB would fall through to the
  // Irish wording of the last return.
  if (conversion.grid == &GRID_GB) {
    return conversion.etrs89 != nullptr ? "Datum: ETRS89 and the National Grid (OSGB36) by OSTN15"
                                        : nullptr;
  }
  if (conversion.grid == &GRID_IE_TM75) {
    return conversion.etrs89 != nullptr
               ? "Datum: ETRS89 and the Irish Grid TM75 (scale 1.000035) by the seven-parameter "
                 "Helmert, about 1 m"
               : "Grid: the Irish Grid TM75 (scale 1.000035) on the Irish datum";
  }
  return conversion.etrs89 != nullptr
             ? "Datum: ETRS89 and the Irish National Grid (scale 1) by the seven-parameter "
               "Helmert, about 1 m"
             : nullptr;
}

GridResult toGrid(const Conversion& conversion, double lat, double lon) {
  const GridDef& grid = *conversion.grid;
  if (conversion.etrs89 == nullptr) {
    // The status is ok before TMFWD runs and stays so, even for a position far off the grid.
    GridResult result{DatumStatus::ok, 0, 0};
    TMFWD(grid, lat, lon, &result.easting, &result.northing);
    return result;
  }
  return conversion.etrs89->toGrid(grid, lat, lon);
}

Etrs89Result fromGrid(const Conversion& conversion, double easting, double northing) {
  const GridDef& grid = *conversion.grid;
  if (conversion.etrs89 == nullptr) {
    const InverseProjection inverse = inverseProjection(grid, easting, northing);
    // The latitude and longitude are passed on even without convergence, so the status has to be
    // read before they are used.
    return {inverse.converged ? DatumStatus::ok : DatumStatus::notConverged, inverse.lat,
            inverse.lon};
  }
  return conversion.etrs89->fromGrid(grid, easting, northing);
}

const char* datumRefusal(const Conversion& conversion, DatumStatus status) {
  switch (status) {
    case DatumStatus::ok:
      return "";
    case DatumStatus::outsideOstn15:
      return "Error: position is outside OSTN15's extent (0-700 km E, 0-1250 km N)";
    case DatumStatus::offGrid:
      return conversion.grid->whollyWest ? "Error: position is beyond the Irish grid"
                                         : "Error: position is beyond range of grid";
    case DatumStatus::notConverged:
      // Leaves the switch for the final return, which also serves a value outside the enumeration,
      // so the result is never null.
      break;
  }
  return "Error: no latitude and longitude projects onto this easting and northing";
}

const char* offGridRefusal(const GridDef& grid, double easting, double northing) {
  // Both ends are on the grid: 0 and maxNorthing pass. Northing goes first, so easting -1 with
  // northing -1 is reported as a northing error.
  if (northing > grid.maxNorthing || northing < 0) {
    return "Error: northing is beyond range of grid";
  }
  if (easting > grid.maxEasting || easting < 0) {
    return "Error: easting is beyond range of grid";
  }
  // Every comparison with a NaN is false, so one gets past both range tests and needs its own. An
  // infinity has already been refused above.
  if (std::isnan(easting) || std::isnan(northing)) {
    return "Error: easting or northing is not a number";
  }
  return nullptr;
}

}  // namespace isles
