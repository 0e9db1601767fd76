// SPDX-License-Identifier: MIT
// Batch mode's positions to the grid a group at a time (the group projection of
// projection_group.h, with glibc's vector maths where the CPU has it), for output printed to
// a fixed number of decimals: each line's printed bytes are those positionToGrid's values
// give, on every CPU and with the vector maths or without. Pure: no console, no allocation,
// no state.
#pragma once

#include "isles-grid/geodesy/projection_group.h"
#include "point_conversion.h"

namespace isles {

// The decimals to which batch mode prints an easting and northing, for which its groups'
// values are kept: the module's are kept for the same, so that they are batch mode's own.
inline constexpr int kBatchGridDecimals = 3;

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

}  // namespace isles
