// SPDX-License-Identifier: MIT
// Batch mode's inverse (fromGrid on a grid's own datum: Newton's method on TMFWD) against
// the single run's bracketing search, over a lattice covering each grid's search brackets.
#include <gtest/gtest.h>

#include <cmath>

#include "core/conversion.h"
#include "isles-grid/geodesy.h"

namespace {

TEST(BatchInverse, AgreesWithTheSingleRunsSearchWhereverTheSearchMeetsThePoint) {
  constexpr double kStep = 0.1;  // degrees
  // The search meets its point within 1 mm, the batch inverse within 0.01 mm: they agree to
  // about 1e-8 degrees, well inside the six decimals that the single run prints.
  constexpr double kAgreement = 1e-7;
  for (const isles::GridVariant& variant :
       {isles::kGreatBritainGrids[0], isles::kIrishGrids[0], isles::kIrishGrids[1]}) {
    const GridDef* grid = variant.grid;
    const isles::Conversion conversion{&variant, false};
    int compared = 0;
    const auto steps = [](const isles::SearchBracket& bracket) {
      return static_cast<int>(std::lround((bracket.high - bracket.low) / kStep));
    };
    const int latSteps = steps(grid->search.lat);
    const int lonSteps = steps(grid->search.lon);
    for (int i = 0; i <= latSteps; ++i) {
      for (int j = 0; j <= lonSteps; ++j) {
        const double lat = grid->search.lat.low + i * kStep;
        const double lon = grid->search.lon.low + j * kStep;
        double easting = 0;
        double northing = 0;
        TMFWD(*grid, lat, lon, &easting, &northing);
        const isles::SeekResult search = isles::seekGridPoint(*grid, easting, northing);
        if (!search.converged) {
          continue;
        }
        const isles::Etrs89Result batch = isles::fromGrid(conversion, easting, northing);
        ASSERT_EQ(batch.status, isles::DatumStatus::ok) << lat << " " << lon;
        EXPECT_NEAR(batch.lat, search.lat, kAgreement) << lat << " " << lon;
        EXPECT_NEAR(batch.lon, search.lon, kAgreement) << lat << " " << lon;
        ++compared;
      }
    }
    // Nearly all of the lattice: the search misses only where its brackets pin it.
    EXPECT_GT(compared, (latSteps + 1) * (lonSteps + 1) * 9 / 10);
  }
}

}  // namespace
