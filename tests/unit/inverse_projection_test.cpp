// SPDX-License-Identifier: MIT
// The inverse projection: over every grid and a margin around it, its result projects back
// onto the input within its tolerance, in a few projections; inputs beyond its reach end
// in bounded work, reported as not converged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "isles-grid/geodesy.h"

namespace {

// The start's projection and the one that confirms a single Newton step: after the step,
// the result lies within 1e-7 m, far inside the tolerance, so no build or library should
// need a third.
constexpr int kFewProjections = 2;

struct GridUnderTest {
  const char* name;
  const GridDef* grid;
  double lowNorthing;  // the grid's own southern end, m
};

const GridUnderTest kGrids[] = {
    {"GB", &GRID_GB, -100000},  // the Channel Islands' square lies south of 0
    {"GB on GRS80", &GRID_GB_GRS80, -100000},
    {"IE", &GRID_IE, 0},
    {"IE TM75", &GRID_IE_TM75, 0},
};

constexpr double kMargin = 100000;  // m beyond the grid on every side
constexpr double kLatticeStep = 5000;  // m

// Why the inverse failed at a point, or an empty string where it is sound there.
std::string faultAt(const GridDef& grid, double easting, double northing) {
  const isles::InverseProjection r = isles::inverseProjection(grid, easting, northing);
  double e = 0;
  double n = 0;
  TMFWD(grid, r.lat, r.lon, &e, &n);
  const bool met = std::fabs(e - easting) < isles::kInverseTolerance &&
                   std::fabs(n - northing) < isles::kInverseTolerance;
  if (r.converged && met && r.projections <= kFewProjections) {
    return {};
  }
  return std::to_string(easting) + ", " + std::to_string(northing) + ": converged " +
         (r.converged ? "yes" : "no") + ", projections " + std::to_string(r.projections) +
         ", off by " + std::to_string(e - easting) + ", " + std::to_string(n - northing);
}

TEST(InverseProjection, MeetsEveryPointOfEachGridAndItsMarginInAFewProjections) {
  for (const GridUnderTest& g : kGrids) {
    SCOPED_TRACE(g.name);
    std::vector<std::string> faults;
    const double lowE = -kMargin;
    const double lowN = g.lowNorthing - kMargin;
    const int columns = static_cast<int>((g.grid->extent.maxEasting + 2 * kMargin) / kLatticeStep);
    const int rows = static_cast<int>((g.grid->extent.maxNorthing - lowN + kMargin) / kLatticeStep);
    for (int i = 0; i <= columns; ++i) {
      for (int j = 0; j <= rows; ++j) {
        std::string fault = faultAt(*g.grid, lowE + i * kLatticeStep, lowN + j * kLatticeStep);
        if (!fault.empty() && faults.size() < 10) {
          faults.push_back(std::move(fault));
        }
      }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
  }
}

TEST(InverseProjection, MeetsThePointsTheBracketingSearchFindsHardest) {
  struct Case {
    const GridDef* grid;
    double easting;
    double northing;
    const char* why;
  };
  const Case cases[] = {
      {&GRID_GB, 0, 1300000, "GB far north-west corner, where the series departs most"},
      {&GRID_GB, 499900, 1299900, "HP999999, north of the search's 61 N bracket"},
      {&GRID_GB, 300000, -100000, "XD000000, south of the search's 49 N bracket"},
      {&GRID_GB, 690000, 980000, "near the search's 3 E bracket, where it stalls"},
      {&GRID_GB, 130000, 1245000, "near two of the search's brackets at once"},
      {&GRID_GB, 400000, -100000, "the true origin itself"},
      {&GRID_IE, 0, 500000, "IE north-west corner"},
      {&GRID_IE, 400000, 0, "IE south-east corner"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(faultAt(*c.grid, c.easting, c.northing), "") << c.why;
  }
}

TEST(InverseProjection, ReturnsThePublishedWorkedExample) {
  // The Ordnance Survey's worked example: 52 39 27.2531 N, 1 43 4.5177 E projects to
  // 651409.903 E, 313177.270 N; back from the printed millimetres, to within 1 mm.
  const isles::InverseProjection r = isles::inverseProjection(GRID_GB, 651409.903, 313177.270);
  constexpr double kMillimetreInDegrees = 1e-8;  // about 1.1 mm of latitude
  EXPECT_TRUE(r.converged);
  EXPECT_NEAR(r.lat, 52 + (39 + 27.2531 / 60) / 60, kMillimetreInDegrees);
  EXPECT_NEAR(r.lon, 1 + (43 + 4.5177 / 60) / 60, kMillimetreInDegrees);
}

TEST(InverseProjection, InputsBeyondReachEndBoundedAndNotConverged) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    double easting;
    double northing;
    const char* why;
  };
  const Case cases[] = {
      {kNaN, 500000, "not a number"},
      {400000, kInfinity, "infinite"},
      {1e9, 500000, "a million kilometres east: the series gives no position"},
      {400000, 1e8, "far beyond the pole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::InverseProjection r = isles::inverseProjection(GRID_GB, c.easting, c.northing);
    EXPECT_FALSE(r.converged);
    EXPECT_GE(r.projections, 1);
    EXPECT_LE(r.projections, 8);
  }
}

}  // namespace
