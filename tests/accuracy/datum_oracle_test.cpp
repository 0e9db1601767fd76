// SPDX-License-Identifier: MIT
// The Irish transformation against PROJ, an outside implementation of the same published
// parameters, run as `cs2cs` (Debian package proj-bin) where it is installed:
//   cs2cs EPSG:4258 EPSG:4300   ETRS89 to the Irish datum, latitude first both ways;
//   cs2cs EPSG:4258 EPSG:29903  ETRS89 to TM75 easting and northing;
//   cs2cs EPSG:4258 EPSG:2157   ETRS89 to ITM easting and northing, and EPSG:2157 EPSG:4258
//                               back (ITM is a projection of ETRS89: PROJ's is exact, on
//                               GRS80 as EPSG defines it).
// EPSG codes, not a +towgs84 string: PROJ 9 ignores a +towgs84 given against a bare
// +ellps=GRS80 and returns its input unchanged. PROJ defines the Airy modified ellipsoid by
// a and its inverse flattening (299.3249646) rather than by a and b, which moves positions
// by up to about 2 mm; the tolerance allows for that and nothing more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "isles-grid/geodesy.h"
#include "run_program.h"

namespace {

using isles::DatumStatus;

constexpr double kAgainstProj = 0.003;   // m
constexpr double kEarthRadius = 6371000;  // m, to turn small angles into distances

struct Position {
  double lat;
  double lon;
};

struct Pair {
  double first;
  double second;
};

// The first two numbers of a line, or nothing.
std::optional<Pair> twoNumbers(const std::string& line) {
  const char* text = line.c_str();
  char* end = nullptr;
  const double first = std::strtod(text, &end);
  if (end == text) {
    return std::nullopt;
  }
  const char* rest = end;
  const double second = std::strtod(rest, &end);
  if (end == rest) {
    return std::nullopt;
  }
  return Pair{first, second};
}

// The first two numbers of each line that cs2cs prints from `source` to `target` for
// `pairs`, each in the order of its system (latitude first, easting first).
std::vector<Pair> cs2cs(const std::string& program, const std::string& source,
                        const std::string& target, const std::vector<Pair>& pairs) {
  std::string input;
  for (const Pair& p : pairs) {
    char line[64];
    std::snprintf(line, sizeof line, "%.10f %.10f\n", p.first, p.second);
    input += line;
  }
  const isles::test::RunResult run =
      isles::test::runProgram(program, {"-d", "10", source, target}, input);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::vector<Pair> results;
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    const std::optional<Pair> pair = twoNumbers(line);
    EXPECT_TRUE(pair.has_value()) << line;
    results.push_back(pair.value_or(Pair{}));
  }
  EXPECT_EQ(results.size(), pairs.size());
  return results;
}

// The same from ETRS89 latitudes and longitudes.
std::vector<Pair> cs2cs(const std::string& program, const std::string& target,
                        const std::vector<Position>& positions) {
  std::vector<Pair> pairs;
  pairs.reserve(positions.size());
  for (const Position& p : positions) {
    pairs.push_back({p.lat, p.lon});
  }
  return cs2cs(program, "EPSG:4258", target, pairs);
}

// A lattice of ETRS89 positions over Ireland, every 0.2 degrees from 51.4 N 10.6 W to
// 55.4 N 5.4 W.
std::vector<Position> positionsOverIreland() {
  constexpr double kStep = 0.2;
  std::vector<Position> positions;
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 26; ++j) {
      positions.push_back({51.4 + i * kStep, -10.6 + j * kStep});
    }
  }
  return positions;
}

TEST(IrishTransformationAgainstProj, AgreesWithCs2csOverIreland) {
  const std::string program = isles::test::findOnPath("cs2cs");
  if (program.empty()) {
    GTEST_SKIP() << "cs2cs (PROJ, Debian package proj-bin) is not installed";
  }
  const std::vector<Position> positions = positionsOverIreland();
  const std::vector<Pair> irishDatum = cs2cs(program, "EPSG:4300", positions);
  const std::vector<Pair> tm75 = cs2cs(program, "EPSG:29903", positions);
  ASSERT_EQ(irishDatum.size(), positions.size());
  ASSERT_EQ(tm75.size(), positions.size());

  int compared = 0;
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const Position& p = positions[k];
    SCOPED_TRACE(testing::Message() << "ETRS89 " << p.lat << ", " << p.lon);
    // PROJ moved the position: it applied a transformation, not the identity.
    ASSERT_GT(std::fabs(irishDatum[k].first - p.lat) + std::fabs(irishDatum[k].second - p.lon),
              1e-4);

    // The datum step alone: both ends projected by the same TMFWD.
    const isles::GridResult ie = isles::etrs89ToIrishGrid(GRID_IE, p.lat, p.lon);
    if (ie.status != DatumStatus::ok) {
      continue;  // off the grid
    }
    ++compared;
    double easting = 0;
    double northing = 0;
    TMFWD(GRID_IE, irishDatum[k].first, irishDatum[k].second, &easting, &northing);
    EXPECT_NEAR(ie.easting, easting, kAgainstProj);
    EXPECT_NEAR(ie.northing, northing, kAgainstProj);

    // End to end on TM75, and back from PROJ's TM75 position.
    const isles::GridResult ours = isles::etrs89ToIrishGrid(GRID_IE_TM75, p.lat, p.lon);
    ASSERT_EQ(ours.status, DatumStatus::ok);
    EXPECT_NEAR(ours.easting, tm75[k].first, kAgainstProj);
    EXPECT_NEAR(ours.northing, tm75[k].second, kAgainstProj);
    const isles::Etrs89Result back = isles::irishGridToEtrs89(GRID_IE_TM75, tm75[k].first, tm75[k].second);
    ASSERT_EQ(back.status, DatumStatus::ok);
    EXPECT_NEAR((back.lat - p.lat) * isles::kDegree * kEarthRadius, 0, kAgainstProj);
    EXPECT_NEAR((back.lon - p.lon) * isles::kDegree * kEarthRadius * std::cos(p.lat * isles::kDegree),
                0, kAgainstProj);
  }
  EXPECT_GT(compared, 200);  // the lattice covers the grid, not just its margins
}

// Regression values, not an independent truth: TM75 positions that PROJ 9.1.1 gave when
// this test was written, by
//   printf '53.3498 -6.2603\n...' | cs2cs -d 4 EPSG:4258 EPSG:29903
// They hold this code to what PROJ said, within the same tolerance, on a machine without
// PROJ too; the test above is the check against PROJ itself.
TEST(IrishTransformationAgainstProj, Tm75RegressionValuesFromCs2cs) {
  struct Case {
    Position etrs89;
    double easting;
    double northing;
    const char* place;
  };
  const Case cases[] = {
      {{53.3498, -6.2603}, 315900.5618, 234671.3589, "Dublin"},
      {{51.8985, -8.4756}, 167311.8211, 71861.0319, "Cork"},
      {{53.2707, -9.0568}, 129541.7242, 224976.7352, "Galway"},
      {{54.5973, -5.9301}, 333828.3348, 374087.5067, "Belfast"},
      {{55.3717, -7.3397}, 241912.8640, 458527.2416, "Malin Head"},
      {{51.4500, -9.8180}, 73669.5393, 23419.5022, "Mizen Head"},
      {{53.5, -8}, 200049.0167, 249976.4460, "53.5 N 8 W taken as ETRS89, 50 m from the true origin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const isles::GridResult r = isles::etrs89ToIrishGrid(GRID_IE_TM75, c.etrs89.lat, c.etrs89.lon);
    ASSERT_EQ(r.status, DatumStatus::ok);
    EXPECT_NEAR(r.easting, c.easting, kAgainstProj);
    EXPECT_NEAR(r.northing, c.northing, kAgainstProj);
  }
}

// ITM against PROJ both ways within 1 mm, over the lattice across Ireland: the forward
// series and the Newton inverse, with ITM's own ellipsoid, scale and false origin.
TEST(ItmAgainstProj, AgreesWithCs2csBothWaysOverIreland) {
  const std::string program = isles::test::findOnPath("cs2cs");
  if (program.empty()) {
    GTEST_SKIP() << "cs2cs (PROJ, Debian package proj-bin) is not installed";
  }
  constexpr double kMillimetre = 0.001;
  const std::vector<Position> positions = positionsOverIreland();
  const std::vector<Pair> itm = cs2cs(program, "EPSG:2157", positions);
  ASSERT_EQ(itm.size(), positions.size());
  const std::vector<Pair> back = cs2cs(program, "EPSG:2157", "EPSG:4258", itm);
  ASSERT_EQ(back.size(), positions.size());
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const Position& p = positions[k];
    SCOPED_TRACE(testing::Message() << "ETRS89 " << p.lat << ", " << p.lon);
    const isles::GridResult ours = isles::etrs89ToItm(p.lat, p.lon);
    ASSERT_EQ(ours.status, DatumStatus::ok);
    EXPECT_NEAR(ours.easting, itm[k].first, kMillimetre);
    EXPECT_NEAR(ours.northing, itm[k].second, kMillimetre);
    // Our inverse of PROJ's easting and northing, against PROJ's own inverse of them.
    const isles::Etrs89Result inverse = isles::itmToEtrs89(itm[k].first, itm[k].second);
    ASSERT_EQ(inverse.status, DatumStatus::ok);
    EXPECT_NEAR((inverse.lat - back[k].first) * isles::kDegree * kEarthRadius, 0, kMillimetre);
    EXPECT_NEAR((inverse.lon - back[k].second) * isles::kDegree * kEarthRadius *
                    std::cos(p.lat * isles::kDegree),
                0, kMillimetre);
  }
}

}  // namespace
