// SPDX-License-Identifier: MIT
// How far TMFWD, the Ordnance Survey series, lies from the exact transverse Mercator
// projection: GeographicLib's TransverseMercatorExact (Lee's projection by elliptic
// functions), on each grid's own ellipsoid, central meridian and scale, with the grid's
// false origin applied as
//   easting = E0 + x(lat, lon),  northing = N0 + y(lat, lon) - y(lat0, lon0).
// The positions compared form a lattice over the degree ranges that the programs accept
// at their prompts, less those that fall off the grid. The series is good to about a
// millimetre there; it is printed to one.
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "family/prompts.h"
#include "isles-grid/geodesy.h"

namespace {

struct GridUnderTest {
  const char* name;
  const GridDef* grid;
  const isles::PromptRanges* lattice;  // the degrees compared: those the prompts accept
  double a;       // semi-major axis of the grid's ellipsoid, m
  double b;       // semi-minor axis, m
  double k0;      // scale factor on the central meridian
  double boundM;  // the largest difference in easting or northing allowed, m
};

const GridUnderTest kGrids[] = {
    // Airy 1830
    {"GB", &GRID_GB, &isles::kGreatBritainPrompts, 6377563.396, 6356256.910, 0.9996012717, 1.5e-3},
    // Airy modified, taken at a scale factor of 1
    {"IE", &GRID_IE, &isles::kIrelandPrompts, 6377340.189, 6356034.446, 1.0, 0.05e-3},
};

constexpr double kLatticeStep = 0.05;  // degrees, in latitude and in longitude

// The largest difference in one co-ordinate, and where it was found.
struct Worst {
  double difference = 0;
  double lat = 0;
  double lon = 0;

  void take(double d, double atLat, double atLon) {
    if (d > difference) {
      *this = {d, atLat, atLon};
    }
  }
};

struct Comparison {
  int positions = 0;
  Worst easting;
  Worst northing;
};

// The number of lattice steps from one end of a range of degrees to the other.
int stepsAcross(isles::Range range) {
  return static_cast<int>(std::lround((range.high - range.low) / kLatticeStep));
}

Comparison compareOverLattice(const GridUnderTest& g) {
  const GridDef& grid = *g.grid;
  const GeographicLib::TransverseMercatorExact exact(g.a, (g.a - g.b) / g.a, g.k0);
  double x = 0;
  double yOrigin = 0;
  exact.Forward(grid.projection.lon0, grid.projection.lat0, grid.projection.lon0, x, yOrigin);

  Comparison result;
  const int latSteps = stepsAcross(g.lattice->latitude);
  const int lonSteps = stepsAcross(g.lattice->longitude);
  for (int i = 0; i <= latSteps; ++i) {
    const double lat = g.lattice->latitude.low + i * kLatticeStep;
    for (int j = 0; j <= lonSteps; ++j) {
      const double lon = g.lattice->longitude.low + j * kLatticeStep;
      double y = 0;
      exact.Forward(grid.projection.lon0, lat, lon, x, y);
      const double exactEasting = grid.projection.E0 + x;
      const double exactNorthing = grid.projection.N0 + (y - yOrigin);
      if (!isles::onGrid(grid, exactEasting, exactNorthing)) {
        continue;
      }
      double easting = 0;
      double northing = 0;
      TMFWD(grid, lat, lon, &easting, &northing);
      ++result.positions;
      result.easting.take(std::fabs(easting - exactEasting), lat, lon);
      result.northing.take(std::fabs(northing - exactNorthing), lat, lon);
    }
  }
  return result;
}

// Names the grid in the test's listing.
void PrintTo(const GridUnderTest& g, std::ostream* out) { *out << g.name; }

class TmfwdAccuracy : public ::testing::TestWithParam<GridUnderTest> {};

TEST_P(TmfwdAccuracy, AgreesWithTheExactProjectionOverTheGrid) {
  const GridUnderTest& g = GetParam();
  const Comparison c = compareOverLattice(g);
  std::printf("%s: %d positions; largest difference %.4f mm in easting (%.2f, %.2f), "
              "%.4f mm in northing (%.2f, %.2f)\n",
              g.name, c.positions, c.easting.difference * 1e3, c.easting.lat, c.easting.lon,
              c.northing.difference * 1e3, c.northing.lat, c.northing.lon);
  RecordProperty("largest_easting_difference_mm", std::to_string(c.easting.difference * 1e3));
  RecordProperty("largest_northing_difference_mm", std::to_string(c.northing.difference * 1e3));

  // A lattice that missed the grid would prove nothing.
  EXPECT_GT(c.positions, 1000);
  EXPECT_LE(c.easting.difference, g.boundM);
  EXPECT_LE(c.northing.difference, g.boundM);
}

INSTANTIATE_TEST_SUITE_P(Accuracy, TmfwdAccuracy, ::testing::ValuesIn(kGrids),
                         [](const ::testing::TestParamInfo<GridUnderTest>& grid) {
                           return std::string(grid.param.name);
                         });

}  // namespace
