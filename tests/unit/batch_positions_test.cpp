// SPDX-License-Identifier: MIT
// The positions of the batch benchmark: the same on every machine, on the grid, exactly
// what their text reads back as, and spread over the whole grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "positions.h"

namespace {

using isles::bench::Position;
using isles::bench::PositionSource;

std::string lineOf(const Position& p) {
  char line[isles::bench::kPositionLineCapacity];
  return {line, static_cast<std::size_t>(isles::bench::positionLine(p, line))};
}

TEST(BatchPositions, AreTheSameOnEveryRun) {
  PositionSource source(isles::bench::kGreatBritain);
  const char* const first[] = {"55.9551166 -2.1402986\n", "55.7308334 -6.7742112\n",
                               "61.0895459 -8.4518314\n"};
  for (const char* line : first) {
    EXPECT_EQ(lineOf(source.next()), line);
  }
}

TEST(BatchPositions, LieOnTheGridAndReadBackExactly) {
  for (const isles::bench::SampledGrid* sampled : {&isles::bench::kGreatBritain, &isles::bench::kIreland}) {
    const GridDef* grid = &sampled->grid;
    PositionSource source(*sampled);
    for (int i = 0; i < 20000; ++i) {
      const Position p = source.next();
      const std::string line = lineOf(p);
      Position read{};
      const char* end = line.data() + line.size();
      const auto lat = std::from_chars(line.data(), end, read.lat);
      std::from_chars(lat.ptr + 1, end, read.lon);
      ASSERT_EQ(read.lat, p.lat) << line;
      ASSERT_EQ(read.lon, p.lon) << line;
      double easting = 0;
      double northing = 0;
      TMFWD(*grid, p.lat, p.lon, &easting, &northing);
      ASSERT_TRUE(isles::onGrid(*grid, easting, northing)) << line;
    }
  }
}

// The place of a square in the grid's table, row by row.
std::size_t tableIndex(const GridDef& grid, int row, int col) {
  const int index = row * grid.squares->cols + col;
  return static_cast<std::size_t>(index);
}

TEST(BatchPositions, FillEverySquareOfTheGrid) {
  for (const isles::bench::SampledGrid* sampled : {&isles::bench::kGreatBritain, &isles::bench::kIreland}) {
    const GridDef* grid = &sampled->grid;
    std::vector<int> perSquare(static_cast<std::size_t>(grid->squares->rows * grid->squares->cols));
    PositionSource source(*sampled);
    for (int i = 0; i < 20000; ++i) {
      const Position p = source.next();
      double easting = 0;
      double northing = 0;
      TMFWD(*grid, p.lat, p.lon, &easting, &northing);
      const int row = std::min(static_cast<int>(northing / isles::kSquareSize),
                               grid->squares->rows - 1);
      const int col = std::min(static_cast<int>(easting / isles::kSquareSize),
                               grid->squares->cols - 1);
      ++perSquare[tableIndex(*grid, row, col)];
    }
    // Every square with an area on the grid: the Irish east column is only an edge.
    for (int row = 0; row * isles::kSquareSize < grid->extent.maxNorthing; ++row) {
      for (int col = 0; col * isles::kSquareSize < grid->extent.maxEasting; ++col) {
        EXPECT_GT(perSquare[tableIndex(*grid, row, col)], 0)
            << std::string(isles::squareName(*grid, row, col),
                           static_cast<std::size_t>(grid->squares->letterCount));
      }
    }
  }
}

}  // namespace
