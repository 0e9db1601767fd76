// SPDX-License-Identifier: MIT
// PUTREF's square and figures for any easting and northing that pass the range test of
// the geographic-to-grid programs, on both grids, at every number of figures. Half the
// inputs are raw doubles; the other half lie on a multiple of 5 m (every square edge, grid
// edge and rounding half of the figures) or a few units in the last place either side of
// one.
//
// Properties: a reference is an entry of the grid's table and figures below the next
// square's edge, its south-west corner within half a unit of the position (the carried
// rule); a position is refused only when rounding carries it past the table's edge. By the
// holding rule, at 0 to 10 figures, the square named holds the position, and every position
// not on the table's far edge has one.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cli/geo_to_grid.h"
#include "fuzz_support.h"
#include "grid_point.h"

namespace {

using isles::fuzz::require;

constexpr double kTolerance = 1e-6;  // m, for the rounding of the offsets themselves

// The square index and figure of one co-ordinate: within the table, the figure below the
// square's edge, and the corner they name within half a unit of the co-ordinate.
void checkPlacement(double coordinate, int index, int count, int figure, double unit) {
  require(index >= 0 && index < count, "the square lies in the table");
  require(figure >= 0 && figure * unit < isles::kSquareSize, "a figure lies below the edge");
  const double corner = index * isles::kSquareSize + figure * unit;
  require(std::fabs(corner - coordinate) <= unit / 2 + kTolerance,
          "the reference is the position to the nearest unit");
}

// Whether rounding to `unit` takes the co-ordinate to or past the table's far edge.
bool carriesOff(double coordinate, int count, double unit) {
  return coordinate + unit / 2 + kTolerance >= count * isles::kSquareSize;
}

void checkReference(const GridDef& grid, double easting, double northing, int figures) {
  const isles::SquareTable& table = *grid.squares;
  const double unit = isles::kSquareSize / std::pow(10.0, figures / 2);
  const isles::GridReference ref = isles::locateGridReference(grid, easting, northing, figures);
  if (ref.status != isles::PlacementStatus::ok) {
    require(ref.status == isles::PlacementStatus::offTable &&
                (carriesOff(easting, table.cols, unit) || carriesOff(northing, table.rows, unit)),
            "only a carry past the table's edge has no reference");
    return;
  }
  require(ref.letterCount == table.letterCount, "the square has the grid's letter count");
  require(ref.digits == figures / 2, "each figure has half the digits");
  const std::ptrdiff_t position = ref.square - table.names;
  require(position >= 0 && position % table.letterCount == 0, "the square is a table entry");
  const auto index = static_cast<int>(position / table.letterCount);
  checkPlacement(northing, index / table.cols, table.rows, ref.northing, unit);
  checkPlacement(easting, index % table.cols, table.cols, ref.easting, unit);
}

// The square that the holding rule names, read back as a reference, holds the position.
void checkHoldingReference(const GridDef& grid, double easting, double northing, int figures) {
  char text[isles::kBatchReferenceCapacity];
  const isles::BatchReference ref = isles::formatBatchReference(
      grid, easting, northing, figures, text, isles::ReferenceRule::holding);
  const isles::SquareTable& table = *grid.squares;
  if (ref.status != isles::PlacementStatus::ok) {
    require(easting == table.cols * isles::kSquareSize ||
                northing == table.rows * isles::kSquareSize,
            "only the table's far edge has no holding square");
    return;
  }
  const isles::ReferenceParse back = isles::parseReference(grid, text);
  require(back.status == isles::ReferenceStatus::ok, "a holding reference reads back");
  require(back.easting <= easting && easting < back.easting + back.size &&
              back.northing <= northing && northing < back.northing + back.size,
          "the square named holds the position");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // PUTREF prints its lines; only that it prints them safely matters here.
  return std::freopen("/dev/null", "w", stdout) == nullptr ? 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const auto [grid, easting, northing] = isles::fuzz::takeGridPoint(reader);
  // The range test of the programs, and their refusal of not-a-number.
  if (!isles::onGrid(grid, easting, northing)) {
    return 0;
  }
  for (int figures = 2; figures <= 10; figures += 2) {
    checkReference(grid, easting, northing, figures);
  }
  for (int figures = 0; figures <= 10; figures += 2) {
    checkHoldingReference(grid, easting, northing, figures);
  }
  PUTREF(grid, easting, northing, {.figures = 10});
  PUTREF(grid, easting, northing,
         {.figures = 0, .rule = isles::ReferenceRule::holding, .quadrant = true, .tetrad = true});
  return 0;
}
