// SPDX-License-Identifier: MIT
// OSTN15's grid of shifts as the library holds it: private to the geodesy (and its tests),
// not installed. The transformations themselves are declared in isles-grid/geodesy.h.
#pragma once

#include <cstddef>

namespace isles {

// OSTN15's grid of shifts: node (i, j), at x = 1000 i m and y = 1000 j m, for
// i = 0..kOstn15LastColumn and j = 0..kOstn15LastRow, is record i + (kOstn15LastColumn + 1) j
// of each array of shifts.
inline constexpr int kOstn15LastColumn = 700;
inline constexpr int kOstn15LastRow = 1250;
inline constexpr double kOstn15Spacing = 1000;  // m between nodes

// The cell of OSTN15's grid whose four nodes are interpolated at x, y (metres, within the
// extent): nodes (i, j), (i + 1, j), (i + 1, j + 1) and (i, j + 1), with x = 1000 (i + t)
// and y = 1000 (j + u). On the extent's east and north edges the cell is the last one,
// with t or u equal to 1, so that no node beyond the grid is read.
struct Ostn15Cell {
  int i;
  int j;
  double t;  // 0..1 across the cell from west to east
  double u;  // 0..1 across the cell from south to north
};

constexpr Ostn15Cell ostn15Cell(double x, double y) {
  const double column = x / kOstn15Spacing;
  const double row = y / kOstn15Spacing;
  const int i = column < kOstn15LastColumn ? static_cast<int>(column) : kOstn15LastColumn - 1;
  const int j = row < kOstn15LastRow ? static_cast<int>(row) : kOstn15LastRow - 1;
  return {i, j, column - i, row - j};
}

// The published OSTN15 shift files, built in byte for byte: one unsigned 16-bit
// little-endian integer per node, the shift in millimetres less kOstn15EastBase or
// kOstn15NorthBase. The size_t beside each array is its length in bytes, 2 x 701 x 1251.
inline constexpr int kOstn15EastBase = 82140;    // mm
inline constexpr int kOstn15NorthBase = -84180;  // mm
// The arrays are declared without const, though the geodesy only reads them: the programs'
// copy is built into read-only data, but the web module defines them as storage that the
// page fills once it has fetched them, and every declaration must have the same type.
extern "C" unsigned char isles_ostn15_east_shifts[];
extern "C" const std::size_t isles_ostn15_east_shifts_size;
extern "C" unsigned char isles_ostn15_north_shifts[];
extern "C" const std::size_t isles_ostn15_north_shifts_size;

}  // namespace isles
