// SPDX-License-Identifier: MIT
// The inverse search: the latitude and longitude on a grid whose TMFWD projection lies within
// 0.001 m of a wanted easting and northing, by a bracketing search from the grid's search
// start and, should it stall, Newton's method. Its outcome, the report included, is data:
// the geodesy writes nothing. TMSEEK, the same search with its report printed, is a console
// routine (isles-grid/tmseek.h, in IslesGrid::func).
//
// Degrees (east positive) and metres, on the grid's own ellipsoid. The wanted easting and
// northing must be finite; a point whose position lies outside the grid's start brackets is
// not met. Nothing allocates or keeps state between calls.
#pragma once

#include "isles-grid/geodesy/grid.h"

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
