// SPDX-License-Identifier: MIT
// The OSi/OSNI polynomial between the Irish datum and ETRS89: the round trip over its area,
// the area on both Irish grids, and its agreement with the seven-parameter Helmert. The
// worked points and the refusals at the area's edges are vectors in tests/data/geodesy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "isles-grid/geodesy.h"

namespace {

using isles::DatumStatus;
using isles::kIrishPolynomialArea;

// Calls `visit(lat, lon)` at every point of a lattice `step` degrees apart over the area
// less `inset` degrees on every side.
template <typename Visit>
void overTheArea(double step, double inset, Visit visit) {
  const double south = kIrishPolynomialArea.south + inset;
  const double west = kIrishPolynomialArea.west + inset;
  const int rows = static_cast<int>((kIrishPolynomialArea.north - inset - south) / step);
  const int columns = static_cast<int>((kIrishPolynomialArea.east - inset - west) / step);
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      visit(south + row * step, west + column * step);
    }
  }
}

// The iteration stops below 1e-11 degree, but by then it has met its fixed point to the
// last bits: the round trip is exact but for the rounding of one addition, a unit or two in
// the last place of a latitude near 53 degrees (7.1e-15 degree).
constexpr double kRoundTrip = 1.5e-14;  // degrees

TEST(IrishPolynomial, RoundTripsTheAreaToTheLastBits) {
  std::vector<double> faults;
  overTheArea(0.05, 0, [&faults](double lat, double lon) {
    const isles::IrishDatumResult irish = isles::etrs89ToIrishDatumByPolynomial(lat, lon);
    if (irish.status != DatumStatus::ok) {
      return;  // a strip along the edges, whose other end lies outside
    }
    const isles::Etrs89Result back = isles::irishDatumToEtrs89ByPolynomial(irish.lat, irish.lon);
    EXPECT_EQ(back.status, DatumStatus::ok) << lat << ", " << lon;
    const bool closes =
        std::fabs(back.lat - lat) <= kRoundTrip && std::fabs(back.lon - lon) <= kRoundTrip;
    if (!closes && faults.size() < 40) {
      faults.insert(faults.end(), {lat, lon, back.lat - lat, back.lon - lon});
    }
  });
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// Well inside the area (a hundredth of a degree from every edge) the way back takes its
// result's way forward as given, without evaluating it: every such result, on a lattice
// every 0.005 degrees from the edges inwards, has that way forward, with its status ok.
TEST(IrishPolynomial, WellInsideTheAreaEveryResultHasItsWayForward) {
  int checked = 0;
  std::vector<double> faults;
  overTheArea(0.005, 0, [&](double lat, double lon) {
    const isles::IrishDatumResult irish = isles::etrs89ToIrishDatumByPolynomial(lat, lon);
    if (irish.status != DatumStatus::ok) {
      return;
    }
    ++checked;
    if (isles::irishDatumToEtrs89ByPolynomial(irish.lat, irish.lon).status != DatumStatus::ok &&
        faults.size() < 20) {
      faults.insert(faults.end(), {lat, lon});
    }
  });
  EXPECT_GT(checked, 100000);
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST(IrishPolynomial, ItsAreaLiesOnBothIrishGrids) {
  // The farthest points of the area on a grid: its corners, and the middle of the south
  // edge, on the central meridian, where the northing is least.
  const double points[][2] = {{51.39, -10.56}, {51.39, -5.34}, {55.43, -10.56},
                              {55.43, -5.34},  {51.39, -8}};
  for (const GridDef* grid : {&GRID_IE, &GRID_IE_TM75}) {
    for (const auto& p : points) {
      double easting = 0;
      double northing = 0;
      TMFWD(*grid, p[0], p[1], &easting, &northing);
      EXPECT_TRUE(isles::onGrid(*grid, easting, northing)) << p[0] << ", " << p[1];
    }
  }
}

// The polynomial and the Helmert both model the one datum: over the land of Ireland they
// agree within a metre, 0.2 m at the median over the area; only at its corners out at sea,
// where the cubic terms grow away from the points the polynomial was fitted to, do they
// part by up to 4.6 m.
TEST(IrishPolynomial, AgreesWithTheHelmert) {
  const auto apart = [](double lat, double lon) {
    const isles::GridResult helmert = isles::etrs89ToIrishGrid(GRID_IE, lat, lon);
    const isles::GridResult polynomial = isles::etrs89ToIrishGridByPolynomial(GRID_IE, lat, lon);
    EXPECT_EQ(polynomial.status, DatumStatus::ok) << lat << ", " << lon;
    return std::hypot(helmert.easting - polynomial.easting, helmert.northing - polynomial.northing);
  };
  // The coast's far points and a few inland.
  const double land[][2] = {{55.38, -7.37}, {55.27, -8.25}, {54.27, -10.0}, {53.4, -10.2},
                            {52.1, -10.45}, {51.45, -9.82}, {51.58, -10.2}, {52.17, -6.36},
                            {53.35, -6.26}, {54.6, -5.93},  {54.35, -5.55}, {55.29, -6.2},
                            {53.42, -7.94}, {52.66, -8.63}, {54.0, -7.0}};
  for (const auto& p : land) {
    EXPECT_LT(apart(p[0], p[1]), 1.0) << p[0] << ", " << p[1];
  }
  // A hundredth of a degree inside the edges, where every position has both ends in it.
  std::vector<double> distances;
  overTheArea(0.05, 0.01, [&](double lat, double lon) { distances.push_back(apart(lat, lon)); });
  std::sort(distances.begin(), distances.end());
  const double median = distances[distances.size() / 2];
  EXPECT_GT(median, 0.15);
  EXPECT_LT(median, 0.35);
  EXPECT_LT(distances.back(), 5.0);
}

}  // namespace
