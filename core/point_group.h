// SPDX-License-Identifier: MIT
// Batch mode's positions to the grid, and grid points to positions, a group at a time (the group
// projection of projection_group.h, with glibc's vector maths where the CPU has it), for output
// printed to a fixed number of decimals: each line's printed bytes are those positionToGrid's
// (gridToPosition's) values give, on every CPU and with the vector maths or without. Pure: no console, no allocation,
// no state.
#pragma once

#include "isles-grid/geodesy/projection_group.h"
#include "point_conversion.h"

namespace isles {

// The decimals to which batch mode prints an easting and northing, for which its groups'
// values are kept: the module's are kept for the same, so that they are batch mode's own.
inline constexpr int kBatchGridDecimals = 3;
// And a latitude and longitude, degrees.
inline constexpr int kBatchPositionDecimals = 9;

// The positions of one group, degrees (east positive); `count` of them, at most kGroupSize.
struct PositionGroup {
  double lat[kGroupSize];
  double lon[kGroupSize];
  int count;
};

// The outcome of each position of `group` on the conversion's grid, by `maths`, for a
// caller that prints the easting and northing to `decimals` places (at most 6) and decides
// on them nowhere but at multiples of half a unit of the last of them (a reference's
// figures, squares and rounding, and the grids' extents, lie at whole metres and halves).
// A position projected by the vector maths keeps its values only where they, and the point
// its datum's shift is added to, lie further than 2 kGroupAgreement from every such
// multiple: there positionToGrid's own values, which lie within that of them, print and
// decide alike. Every other position is positionToGrid's own, bit for bit.
void positionsToGrid(VectorMaths maths, const Conversion& conversion, const PositionGroup& group,
                     int decimals, PointOutcome (&outcomes)[kGroupSize]);

// The module's latitudes and longitudes to the grid, `count` (at most kGroupSize) of them
// at `lat`, `lon`: each refused as givenPosition refuses it, the others by positionsToGrid.
void numbersToGridGroup(VectorMaths maths, const Conversion& conversion, const double* lat,
                        const double* lon, int count, int decimals,
                        PointOutcome (&outcomes)[kGroupSize]);

// The module's eastings and northings to positions, `count` (at most kGroupSize) of them at
// `easting`, `northing`: each refused as givenGridPoint refuses it, the others by
// gridPointsToPositions.
void numbersToPositionGroup(VectorMaths maths, const Conversion& conversion,
                            const double* easting, const double* northing, int count,
                            int decimals, PointOutcome (&outcomes)[kGroupSize]);

// The grid points of one group, metres; `count` of them, at most kGroupSize.
struct GridPointGroup {
  double easting[kGroupSize];
  double northing[kGroupSize];
  int count;
};

// How far a group's latitude or longitude, on the grid's datum or ETRS89, may lie from
// gridToPosition's, degrees: the inverse's own agreement, which the Irish polynomial's
// shift, nearly constant over a few nanometres, carries over unchanged.
inline constexpr double kInverseAgreement = kInverseGroupAgreement;

// The outcome of each grid point of `group` as a position, by `maths`, for a caller that
// prints the latitude and longitude to `decimals` places (at most 9) and decides on them
// nowhere but at multiples of half a unit of the last of them (the polynomial's area lies
// at hundredths of a degree). As positionsToGrid: a point inverted by the vector maths
// keeps its values only where they, and the position the polynomial is given, lie further
// than 2 kInverseAgreement from every such multiple; every other point is gridToPosition's
// own, bit for bit, refusals included.
void gridPointsToPositions(VectorMaths maths, const Conversion& conversion,
                           const GridPointGroup& group, int decimals,
                           PointOutcome (&outcomes)[kGroupSize]);

}  // namespace isles
