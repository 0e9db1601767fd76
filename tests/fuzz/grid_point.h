// SPDX-License-Identifier: MIT
// Positions on a grid taken from a fuzz input, for the targets of the reference writers:
// raw doubles, or the multiples of 5 m and the doubles just beside them where rounding and
// carrying go wrong.
#pragma once

#include <cmath>
#include <cstdint>

#include "fuzz_support.h"
#include "isles-grid/geodesy.h"

namespace isles::fuzz {

// A grid co-ordinate, m: a raw double, or when `nearEdge`, a multiple of 5 m up to `max` (a
// multiple of every square edge, grid edge and rounding half of the figures) moved a few
// units in the last place, where rounding and carrying go wrong.
inline double gridCoordinate(InputReader& reader, bool nearEdge, double max) {
  constexpr double kEdgeStep = 5;
  if (!nearEdge) {
    return reader.take<double>();
  }
  const auto steps = static_cast<double>(reader.take<std::uint32_t>() % 1000000);
  return nudgedByUlps(std::fmin(steps * kEdgeStep, max), reader);
}

// A grid and a position on it or about it, as the input says: its first byte chooses the
// grid (bit 0: Irish, else Great Britain) and whether the co-ordinates lie near an edge
// (bit 1); then the easting and the northing, each as gridCoordinate takes it.
struct GridPoint {
  const GridDef& grid;
  double easting;   // m
  double northing;  // m
};

inline GridPoint takeGridPoint(InputReader& reader) {
  const auto choice = reader.take<std::uint8_t>();
  const GridDef& grid = (choice & 1) != 0 ? GRID_IE : GRID_GB;
  const bool nearEdge = (choice & 2) != 0;
  const double easting = gridCoordinate(reader, nearEdge, grid.extent.maxEasting);
  return {grid, easting, gridCoordinate(reader, nearEdge, grid.extent.maxNorthing)};
}

}  // namespace isles::fuzz
