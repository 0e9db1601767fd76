// SPDX-License-Identifier: MIT
// Batch mode's group steps against each point's own conversion, on every grid of the
// table, on its own datum and from ETRS89: with the scalar maths, the groups' steps
// (toGrid's and fromGrid's three steps each) must give positionToGrid's and
// gridToPosition's outcomes bit for bit, refusals and their words included; with each
// vector form this CPU runs, the same statuses and words and the same numbers to the
// decimals that batch mode prints. Points spread over each grid and beyond its edges.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/grids.h"
#include "core/point_group.h"
#include "spread.h"

namespace {

using isles::Conversion;
using isles::kGroupSize;
using isles::PointOutcome;
using isles::VectorMaths;

std::vector<VectorMaths> everyForm() {
  std::vector<VectorMaths> forms = {VectorMaths::none};
  const VectorMaths widest = isles::vectorMathsOfThisCpu();
  if (widest != VectorMaths::none) {
    forms.push_back(VectorMaths::avx2);
  }
  if (widest == VectorMaths::avx512) {
    forms.push_back(VectorMaths::avx512);
  }
  return forms;
}

std::vector<Conversion> everyConversion() {
  std::vector<Conversion> conversions;
  isles::forEachGrid([&](const isles::GridVariant& variant, const isles::GridFamily&) {
    conversions.push_back({&variant, variant.onEtrs89});
    if (!variant.onEtrs89) {
      conversions.push_back({&variant, true});
    }
  });
  return conversions;
}

std::string printed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The group's outcome is the point's own: bit for bit with the scalar maths, else as printed.
void expectSame(const PointOutcome& group, const PointOutcome& own, bool exact, int decimals) {
  ASSERT_EQ(group.status, own.status);
  EXPECT_EQ(group.reason, own.reason);
  if (!own.converted()) {
    return;
  }
  if (exact) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(group.first), std::bit_cast<std::uint64_t>(own.first));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(group.second), std::bit_cast<std::uint64_t>(own.second));
  } else {
    EXPECT_EQ(printed(group.first, decimals), printed(own.first, decimals));
    EXPECT_EQ(printed(group.second, decimals), printed(own.second, decimals));
  }
}

constexpr int kGroups = 2000;

TEST(PointGroup, PositionsToTheGridAreEachPositionsOwn) {
  for (const VectorMaths maths : everyForm()) {
    for (const Conversion& conversion : everyConversion()) {
      SCOPED_TRACE(std::string(conversion.variant->id) + (conversion.etrs89 ? " etrs89" : "") +
                   " form " + std::to_string(static_cast<int>(maths)));
      const isles::AreaOfUse& area = conversion.variant->area;
      for (int g = 0; g < kGroups; ++g) {
        isles::PositionGroup group{};
        group.count = kGroupSize - g % 3;
        for (int i = 0; i < group.count; ++i) {
          const int k = g * kGroupSize + i;
          // The area of use and a degree beyond it on every side.
          group.lat[i] = area.south - 1 + (area.north - area.south + 2) *
                                              isles::test::spread(k, isles::test::kGolden);
          group.lon[i] = area.west - 1 + (area.east - area.west + 2) *
                                             isles::test::spread(k, isles::test::kRootTwo);
        }
        PointOutcome outcomes[kGroupSize];
        isles::positionsToGrid(maths, conversion, group, isles::kBatchGridDecimals, outcomes);
        for (int i = 0; i < group.count; ++i) {
          SCOPED_TRACE(printed(group.lat[i], 9) + " " + printed(group.lon[i], 9));
          expectSame(outcomes[i], isles::positionToGrid(conversion, group.lat[i], group.lon[i]),
                     maths == VectorMaths::none, isles::kBatchGridDecimals);
        }
      }
    }
  }
}

TEST(PointGroup, GridPointsToPositionsAreEachPointsOwn) {
  for (const VectorMaths maths : everyForm()) {
    for (const Conversion& conversion : everyConversion()) {
      SCOPED_TRACE(std::string(conversion.variant->id) + (conversion.etrs89 ? " etrs89" : "") +
                   " form " + std::to_string(static_cast<int>(maths)));
      const isles::GridExtent& extent = conversion.grid().extent;
      for (int g = 0; g < kGroups; ++g) {
        isles::GridPointGroup group{};
        group.count = kGroupSize - g % 3;
        for (int i = 0; i < group.count; ++i) {
          const int k = g * kGroupSize + i;
          // The extent and 50 km beyond it on every side.
          constexpr double kBeyond = 50000;
          group.easting[i] = extent.minEasting - kBeyond +
                             (extent.maxEasting - extent.minEasting + 2 * kBeyond) *
                                 isles::test::spread(k, isles::test::kGolden);
          group.northing[i] = extent.minNorthing - kBeyond +
                              (extent.maxNorthing - extent.minNorthing + 2 * kBeyond) *
                                  isles::test::spread(k, isles::test::kRootTwo);
        }
        PointOutcome outcomes[kGroupSize];
        isles::gridPointsToPositions(maths, conversion, group, isles::kBatchPositionDecimals,
                                     outcomes);
        for (int i = 0; i < group.count; ++i) {
          SCOPED_TRACE(printed(group.easting[i], 3) + " " + printed(group.northing[i], 3));
          expectSame(outcomes[i],
                     isles::gridToPosition(conversion, group.easting[i], group.northing[i]),
                     maths == VectorMaths::none, isles::kBatchPositionDecimals);
        }
      }
    }
  }
}

}  // namespace
