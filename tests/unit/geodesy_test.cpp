// SPDX-License-Identifier: MIT
// The grid constants, the forward projection and the inverse search of both grids: the
// constants and the series' bits compared exactly, the plain form beside the projection, and
// the search over lattices of both grids' brackets. The worked points of the projection and
// of the search, to the millimetre as printed, are vectors in tests/data/geodesy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "isles-grid/geodesy.h"
#include "tmfwd_plain.h"

namespace {

constexpr double kTolerance = 0.001;  // m: a converged search projects strictly within it

std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

struct Projected {
  double easting;
  double northing;
};

Projected project(const GridDef& grid, double lat, double lon) {
  Projected p{};
  TMFWD(grid, lat, lon, &p.easting, &p.northing);
  return p;
}

// The ellipsoid constants as published, to the last digit of each double.
struct PublishedConstants {
  const GridDef* grid;
  const char* name;
  double aF0;
  double bF0;
  double e2;
  double n;
  double oneMinusE2;
  double arcA;
  double arcB;
  double arcC;
  double arcD;
};

const PublishedConstants kPublished[] = {
    {&GRID_GB, "GB", 6375020.480988971, 6353722.490487913, 0.006670539762, 0.00167322025,
     0.993329460238, 1.0016767256880785, 0.005028072044716894, 5.258157117867904e-06,
     6.831501035361681e-09},
    {&GRID_IE, "IE", 6377340.189, 6356034.446, 0.00667054015, 0.001673220462, 0.99332945985,
     1.0016767259009676, 0.005028072682849904, 5.2581584514166894e-06,
     6.831503632052231e-09},
};

TEST(GridConstants, EqualThePublishedDoublesBitForBit) {
  for (const PublishedConstants& p : kPublished) {
    SCOPED_TRACE(p.name);
    const GridDef& grid = *p.grid;
    EXPECT_EQ(grid.projection.aF0, p.aF0);
    EXPECT_EQ(grid.projection.bF0, p.bF0);
    EXPECT_EQ(grid.projection.e2, p.e2);
    EXPECT_EQ(grid.projection.n, p.n);
    EXPECT_EQ(grid.projection.oneMinusE2, p.oneMinusE2);
    EXPECT_EQ(grid.projection.arcA, p.arcA);
    EXPECT_EQ(grid.projection.arcB, p.arcB);
    EXPECT_EQ(grid.projection.arcC, p.arcC);
    EXPECT_EQ(grid.projection.arcD, p.arcD);
  }
}

// A grid record whose derived constants are formed at run time from `e2` and `n` alone;
// the fields that do not take part are left value-initialised on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
isles::TransverseMercator deriveAtRunTime(double e2, double n) {
  return isles::TransverseMercator{.aF0 = 1, .bF0 = 1, .e2 = e2, .n = n};
}
#pragma GCC diagnostic pop

TEST(GridConstants, DerivationFromE2AndNGivesThePublishedDoubles) {
  // Evaluated at run time, from the published e2 and n, not from the grid records.
  for (const PublishedConstants& p : kPublished) {
    SCOPED_TRACE(p.name);
    const isles::TransverseMercator derived = deriveAtRunTime(p.e2, p.n);
    EXPECT_EQ(derived.oneMinusE2, p.oneMinusE2);
    EXPECT_EQ(derived.arcA, p.arcA);
    EXPECT_EQ(derived.arcB, p.arcB);
    EXPECT_EQ(derived.arcC, p.arcC);
    EXPECT_EQ(derived.arcD, p.arcD);
  }
}

TEST(Tmfwd, TrueOriginAndCentralMeridianAreExact) {
  for (const GridDef* grid : {&GRID_GB, &GRID_IE}) {
    const Projected origin = project(*grid, grid->projection.lat0, grid->projection.lon0);
    EXPECT_EQ(origin.easting, grid->projection.E0);
    EXPECT_EQ(origin.northing, grid->projection.N0);
    for (const double lat : {grid->search.lat.low, grid->search.lat.value, grid->search.lat.high}) {
      EXPECT_EQ(project(*grid, lat, grid->projection.lon0).easting, grid->projection.E0) << "latitude " << lat;
    }
  }
}

// The exact doubles of the series as written, operation by operation, without contraction:
// every search count and every printed last digit depends on them. Any rewrite of the series
// (reordered terms, fused multiply-adds) moves some of these bits. TMFWD and its plain form
// agree at most points; the last case of each grid is one where they part in the last bit of
// the easting, which tells them apart.
struct BitCase {
  const GridDef* grid;
  double lat;
  double lon;
  double easting;
  double northing;
};

const BitCase kSharedBits[] = {
    {&GRID_GB, 52.65757030555555, 1.7179215833333332, 0x1.3e123ce4deb3cp+19,
     0x1.31d6514d4c152p+18},
    {&GRID_GB, 57, -5, 0x1.a967f4ea09114p+17, 0x1.839fbea3e93dfp+19},
    {&GRID_GB, 61, -9, 0x1.56c24d98b639p+14, 0x1.3281921665ca2p+20},
    {&GRID_GB, 49.5, 2.5, 0x1.625ed49d84218p+19, -0x1.0ef652a02a361p+15},
    {&GRID_IE, 53.333333333333336, -7.5, 0x1.c7ac7c01cc446p+17, 0x1.c448ecf81dff7p+17},
    {&GRID_IE, 54, -6, 0x1.435d7b09aba36p+18, 0x1.2c49c4784bd55p+18},
    {&GRID_IE, 51.4, -10.6, 0x1.2a65d50895b88p+14, 0x1.319956818cca7p+14},
};

void expectBits(void (*forward)(const isles::TransverseMercator&, double, double, double*, double*),
                const BitCase& c) {
  SCOPED_TRACE(printed("latitude %.17g", c.lat) + printed(", longitude %.17g", c.lon));
  Projected p{};
  forward(c.grid->projection, c.lat, c.lon, &p.easting, &p.northing);
  EXPECT_EQ(p.easting, c.easting);
  EXPECT_EQ(p.northing, c.northing);
}

void tmfwd(const isles::TransverseMercator& projection, double lat, double lon, double* easting,
           double* northing) {
  TMFWD(projection, lat, lon, easting, northing);
}

TEST(Tmfwd, GivesTheSeriesBitForBit) {
  for (const BitCase& c : kSharedBits) {
    expectBits(tmfwd, c);
  }
  expectBits(tmfwd, {&GRID_GB, 51.62, -4.8, 0x1.92b7b317d2f64p+17, 0x1.7cdfdc55c644fp+17});
  expectBits(tmfwd, {&GRID_IE, 55.66, -10.3, 0x1.afd174cef6fcp+15, 0x1.e142c44eff343p+18});
}

TEST(Tmfwd, ThePlainFormGivesTheSeriesBitForBit) {
  for (const BitCase& c : kSharedBits) {
    expectBits(isles::plainTmfwd, c);
  }
  expectBits(isles::plainTmfwd,
             {&GRID_GB, 51.62, -4.8, 0x1.92b7b317d2f63p+17, 0x1.7cdfdc55c644fp+17});
  expectBits(isles::plainTmfwd,
             {&GRID_IE, 55.66, -10.3, 0x1.afd174cef6fc4p+15, 0x1.e142c44eff343p+18});
}

// TMFWD takes its sines and cosines from three calls and the angle identities, the plain form
// from nine calls: over a dense lattice on every grid, from 12 degrees south of the origin to
// 12 north and 12 degrees either side of the central meridian (the grids, their margins and
// the search's brackets lie well inside), the two lie within a nanometre of each other and
// print the same millimetres.
TEST(Tmfwd, AgreesWithThePlainFormToANanometreAndInEveryPrintedMillimetre) {
  constexpr double kNanometre = 1e-9;
  constexpr double kHalfSpan = 12;       // degrees about the origin
  constexpr int kSteps = 1200;           // 0.02 degrees
  for (const GridDef* grid : {&GRID_GB, &GRID_GB_GRS80, &GRID_IE, &GRID_IE_TM75, &GRID_ITM}) {
    const isles::TransverseMercator& projection = grid->projection;
    double largest = 0;
    int differing = 0;
    std::vector<std::string> reprinted;
    for (int i = 0; i <= kSteps; ++i) {
      const double lat = projection.lat0 - kHalfSpan + 2 * kHalfSpan * i / kSteps;
      for (int j = 0; j <= kSteps; ++j) {
        const double lon = projection.lon0 - kHalfSpan + 2 * kHalfSpan * j / kSteps;
        Projected shared{};
        Projected plain{};
        TMFWD(projection, lat, lon, &shared.easting, &shared.northing);
        isles::plainTmfwd(projection, lat, lon, &plain.easting, &plain.northing);
        if (shared.easting == plain.easting && shared.northing == plain.northing) {
          continue;
        }
        ++differing;
        largest = std::fmax(largest, std::fmax(std::fabs(shared.easting - plain.easting),
                                               std::fabs(shared.northing - plain.northing)));
        const std::string sharedText =
            printed("%.3f ", shared.easting) + printed("%.3f", shared.northing);
        const std::string plainText =
            printed("%.3f ", plain.easting) + printed("%.3f", plain.northing);
        if (sharedText != plainText && reprinted.size() < 10) {
          std::string where = printed("lat %.17g", lat) + printed(" lon %.17g: ", lon);
          where += sharedText;
          where += " against ";
          where += plainText;
          reprinted.push_back(where);
        }
      }
    }
    SCOPED_TRACE(printed("latitude of origin %g", projection.lat0));
    // Some points differ, in their last bit or two: else the comparison proves nothing.
    EXPECT_GT(differing, 100);
    EXPECT_LE(largest, kNanometre);
    EXPECT_TRUE(reprinted.empty()) << testing::PrintToString(reprinted);
  }
}

TEST(SeekGridPoint, StartPointAndSubMillimetreOffsetsConvergeOnTheFirstEvaluation) {
  struct Offset {
    double easting;
    double northing;
  };
  for (const GridDef* grid : {&GRID_GB, &GRID_IE}) {
    const Projected start = project(*grid, grid->search.lat.value, grid->search.lon.value);
    for (const Offset offset : {Offset{0, 0}, Offset{0, 0.0005}, Offset{0.0005, 0}}) {
      SCOPED_TRACE(testing::Message() << "offset " << offset.easting << ", " << offset.northing);
      const isles::SeekResult r =
          isles::seekGridPoint(*grid, start.easting + offset.easting, start.northing + offset.northing);
      EXPECT_TRUE(r.converged);
      EXPECT_EQ(r.evaluations, 1);
      EXPECT_EQ(r.lat, grid->search.lat.value);
      EXPECT_EQ(r.lon, grid->search.lon.value);
    }
  }
}

// Every point of a lattice over the search brackets, ends included, is found again.
void expectRoundTripOverBrackets(const GridDef& grid, int steps) {
  std::vector<std::string> failures;
  const isles::SearchBracket& lats = grid.search.lat;
  const isles::SearchBracket& lons = grid.search.lon;
  for (int i = 0; i <= steps; ++i) {
    const double lat = lats.low + (lats.high - lats.low) * i / steps;
    for (int j = 0; j <= steps; ++j) {
      const double lon = lons.low + (lons.high - lons.low) * j / steps;
      const Projected wanted = project(grid, lat, lon);
      const isles::SeekResult r = isles::seekGridPoint(grid, wanted.easting, wanted.northing);
      const Projected found = project(grid, r.lat, r.lon);
      const bool met = std::fabs(found.easting - wanted.easting) < kTolerance &&
                       std::fabs(found.northing - wanted.northing) < kTolerance;
      if ((!r.converged || !met) && failures.size() < 10) {
        failures.push_back(printed("lat %.17g", lat) + printed(" lon %.17g", lon));
      }
    }
  }
  EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
}

TEST(SeekGridPoint, RoundTripsEveryLatticePointOfTheGbBrackets) {
  expectRoundTripOverBrackets(GRID_GB, 240);  // 0.05 degrees over 12 by 12
}

TEST(SeekGridPoint, RoundTripsEveryLatticePointOfTheIrishBrackets) {
  expectRoundTripOverBrackets(GRID_IE, 200);  // 0.04 by 0.05 degrees over 8 by 10
}

}  // namespace
