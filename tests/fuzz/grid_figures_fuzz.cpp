// SPDX-License-Identifier: MIT
// PUTREF's square and figures for any easting and northing that pass the range test of
// the geographic-to-grid programs, on both grids. Half the inputs are raw doubles; the
// other half lie on a multiple of 5 m (every square edge, grid edge and rounding half of
// the figures) or a few units in the last place either side of one.
//
// Properties: the square is an entry of the grid's table whose extent holds the position
// (its east or north edge only on the grid's own edge); the figures are non-negative, at
// most 1000 and 10000, and within half a unit of the offset in the square.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "family/geo_to_grid.h"
#include "fuzz_support.h"

namespace {

using isles::fuzz::require;

constexpr double kEdgeStep = 5;      // m: a multiple of every edge and rounding half
constexpr double kTolerance = 1e-6;  // m, for the rounding of the offsets themselves

double coordinate(isles::fuzz::InputReader& reader, bool nearEdge, double max) {
  if (!nearEdge) {
    return reader.take<double>();
  }
  const auto steps = static_cast<double>(reader.take<std::uint32_t>() % 1000000);
  return isles::fuzz::nudgedByUlps(std::fmin(steps * kEdgeStep, max), reader);
}

// The row or column of the square that holds `coordinate`, from the square's name index;
// its edge at `count` squares is held by the last square.
void checkExtent(double coordinate, int index, int count, double max) {
  const double low = index * isles::kSquareSize;
  require(index >= 0 && index < count, "the square lies in the table");
  require(coordinate >= low, "the square begins at or before the position");
  require(coordinate < low + isles::kSquareSize ||
              (coordinate == max && index == count - 1 && coordinate == low + isles::kSquareSize),
          "the square ends after the position, or on the grid's own edge");
}

void checkFigure(int figure, double offset, double unit, int most) {
  require(figure >= 0 && figure <= most, "a figure lies between 0 and its most");
  require(std::fabs(figure * unit - offset) <= unit / 2 + kTolerance,
          "a figure is the offset to the nearest unit");
}

void checkReference(const GridDef& grid, double easting, double northing) {
  const isles::GridReference ref = isles::locateGridReference(grid, easting, northing);
  require(ref.letterCount == grid.squares->letterCount, "the square has the grid's letter count");
  const std::ptrdiff_t position = ref.square - grid.squares->names;
  require(position >= 0 && position % grid.squares->letterCount == 0, "the square is a table entry");
  const auto index = static_cast<int>(position / grid.squares->letterCount);
  const int row = index / grid.squares->cols;
  const int col = index % grid.squares->cols;
  checkExtent(northing, row, grid.squares->rows, grid.extent.maxNorthing);
  checkExtent(easting, col, grid.squares->cols, grid.extent.maxEasting);
  const double eastingOffset = easting - col * isles::kSquareSize;
  const double northingOffset = northing - row * isles::kSquareSize;
  checkFigure(ref.easting100, eastingOffset, 100, 1000);
  checkFigure(ref.northing100, northingOffset, 100, 1000);
  checkFigure(ref.easting10, eastingOffset, 10, 10000);
  checkFigure(ref.northing10, northingOffset, 10, 10000);
  PUTREF(grid, easting, northing);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // PUTREF prints its lines; only that it prints them safely matters here.
  return std::freopen("/dev/null", "w", stdout) == nullptr ? 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const auto choice = reader.take<std::uint8_t>();
  const GridDef& grid = (choice & 1) != 0 ? GRID_IE : GRID_GB;
  const bool nearEdge = (choice & 2) != 0;
  const double easting = coordinate(reader, nearEdge, grid.extent.maxEasting);
  const double northing = coordinate(reader, nearEdge, grid.extent.maxNorthing);
  // The range test of the programs, and their refusal of not-a-number.
  if (!isles::onGrid(grid, easting, northing)) {
    return 0;
  }
  checkReference(grid, easting, northing);
  return 0;
}
