// SPDX-License-Identifier: MIT
// How far TMFWD, the Ordnance Survey series, lies from the exact transverse Mercator
// projection: GeographicLib's TransverseMercatorExact (Lee's projection by elliptic
// functions), on each grid's own ellipsoid, central meridian and scale, with the grid's
// false origin applied as
//   easting = E0 + x(lat, lon),  northing = N0 + y(lat, lon) - y(lat0, lon0).
// The positions compared form a lattice over the degree ranges that the programs accept
// at their prompts, less those that fall off the grid. The series is good to about a
// millimetre there; it is printed to one.
//
// The start of the inverse projection, Krüger's series to n^6, against the same exact
// projection on the ellipsoid of the grid's own aF0 and n, about the start's own origin
// (the northing that TMFWD's arc gives the equator): it is that projection's inverse to
// a few nanometres as far as 1500 km from the central meridian.
#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/prompts.h"
#include "isles-grid/geodesy.h"
#include "kruger.h"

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

struct StartUnderTest {
  const char* name;
  const GridDef* grid;
  double k0;  // the grid's central scale factor
};

const StartUnderTest kStarts[] = {
    {"GB", &GRID_GB, 0.9996012717},  {"GB_GRS80", &GRID_GB_GRS80, 0.9996012717},
    {"IE", &GRID_IE, 1.0},           {"IE_TM75", &GRID_IE_TM75, 1.000035},
    {"ITM", &GRID_ITM, 0.999820},
};

void PrintTo(const StartUnderTest& s, std::ostream* out) { *out << s.name; }

class KrugerStartAccuracy : public ::testing::TestWithParam<StartUnderTest> {};

TEST_P(KrugerStartAccuracy, IsTheExactProjectionsInverse) {
  constexpr double kNanometres = 20e-9;      // m
  constexpr double kRadiusClose = 1e-14;     // relative
  constexpr double kArcTruncation = 50e-6;   // m: TMFWD's arc, a series to n^3
  const StartUnderTest& g = GetParam();
  const isles::TransverseMercator& projection = g.grid->projection;
  const double a = projection.aF0 / g.k0;
  const double f = 2 * projection.n / (1 + projection.n);  // n = f / (2 - f)
  const GeographicLib::TransverseMercatorExact exact(a, f, g.k0);

  // The rectifying radius is the quarter meridian over a right angle.
  const GeographicLib::Ellipsoid ellipsoid(a, f);
  EXPECT_NEAR(projection.rectifyingRadius * (std::acos(-1.0) / 2),
              ellipsoid.QuarterMeridian() * g.k0, kRadiusClose * ellipsoid.QuarterMeridian());
  // TMFWD's arc puts the equator where the exact meridian does, but for the arc's truncation.
  double x = 0;
  double yOrigin = 0;
  exact.Forward(projection.lon0, projection.lat0, projection.lon0, x, yOrigin);
  EXPECT_NEAR(projection.N0 - projection.equatorNorthing, yOrigin, kArcTruncation);

  double worst = 0;
  int points = 0;
  for (int i = 0; i <= 60; ++i) {
    for (int j = 0; j <= 60; ++j) {
      const double east = -1500000 + j * 50000.0;
      const double north = 4000000 + i * 50000.0;  // from the equator: 36 to 63 degrees
      isles::kruger::Point start{};
      ASSERT_TRUE(isles::kruger::krugerStart(projection, projection.E0 + east,
                                             projection.equatorNorthing + north, &start));
      double e = 0;
      double n = 0;
      exact.Forward(projection.lon0, start.phi / isles::kDegree,
                    projection.lon0 + start.p / isles::kDegree, e, n);
      worst = std::fmax(worst, std::fmax(std::fabs(e - east), std::fabs(n - north)));
      ++points;
      // The start's sine and cosine are its latitude's.
      EXPECT_NEAR(start.s, std::sin(start.phi), 1e-15);
      EXPECT_NEAR(start.c, std::cos(start.phi), 1e-15);
    }
  }
  std::printf("%s: the start against the exact projection at %d points, within %.2f nm\n", g.name,
              points, worst * 1e9);
  EXPECT_LE(worst, kNanometres);
}

INSTANTIATE_TEST_SUITE_P(Accuracy, KrugerStartAccuracy, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartUnderTest>& grid) {
                           return std::string(grid.param.name);
                         });

}  // namespace
