// SPDX-License-Identifier: MIT
// The inverse search with its report on standard output: the console's side of
// isles::seekGridPoint, which returns the same report as data.
#include <cstdio>

#include "isles-grid/geodesy/search.h"
#include "isles-grid/tmseek.h"

bool TMSEEK(const GridDef& grid, double easting, double northing, double* lat, double* lon) {
  const isles::SeekResult result = isles::seekGridPoint(grid, easting, northing);
  if (result.converged) {
    std::printf("Completed after %d iterations\n", result.evaluations - 1);
  } else {
    std::printf("Iteration incomplete\nNorthing = %f input = %f\n", result.lastNorthing, northing);
    std::printf("Easting = %f input = %f\n", result.lastEasting, easting);
  }
  *lat = result.lat;
  *lon = result.lon;
  return result.converged;
}
