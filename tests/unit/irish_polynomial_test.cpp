// SPDX-License-Identifier: MIT
// The OSi/OSNI polynomial between the Irish datum and ETRS89: worked points, the round trip,
// its area at both ends, and its agreement with the seven-parameter Helmert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "isles-grid/geodesy.h"

namespace {

using isles::DatumStatus;
using isles::kIrishPolynomialArea;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct WorkedPoint {
  const char* where;
  double irishLat;
  double irishLon;
  double etrs89Lat;
  double etrs89Lon;
};

// Each worked in exact rational arithmetic from the published coefficients, apart from
// this code, and rounded to 15 decimals:
//   origin, U = V = 0: the constant terms alone, dphi = 0.763", dlambda = -2.810";
//   U = 0.1, V = 0: dphi = 0.763 - 0.4487 + 0.00215 - 0.000265 = 0.316185",
//                   dlambda = -2.810 - 0.0341 + 0.01196 - 0.000887 = -2.833027";
//   U = 0, V = 0.1: dphi = 0.763 + 0.0123 + 0.00183 - 0.000374 = 0.776756",
//                   dlambda = -2.810 - 0.468 + 0.0017 + 0.002163 = -3.274137";
//   Dublin, U = -0.015, V = 0.144: dphi = 0.851230802828", dlambda = -3.470478917969";
//   near the north-west corner, U = 0.19, V = -0.28: dphi = -0.183427819693",
//     dlambda = -1.311282596941";
//   near the south-east corner, U = -0.21, V = 0.23: dphi = 1.860060396786",
//     dlambda = -3.730019676312".
// The two corners weigh the cubic terms: a coefficient wrong by 0.001 moves them by more
// than 1e-11 degree.
const WorkedPoint kWorkedPoints[] = {
    {"origin", 53.5, -7.7, 53.500211944444444, -7.700780555555556},
    {"U = 0.1", 54.5, -7.7, 54.500087829166667, -7.700786951944444},
    {"V = 0.1", 53.5, -6.7, 53.500215765555556, -6.700909482500000},
    {"Dublin", 53.35, -6.26, 53.350236453000782, -6.260964021921658},
    {"north-west", 55.4, -10.5, 55.399949047827860, -10.500364245165818},
    {"south-east", 51.4, -5.4, 51.400516683443549, -5.401036116576753},
};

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

// The worked values carry 15 decimals, and the evaluation rounds at 1e-14 degree or so.
constexpr double kEvaluation = 1e-13;  // degrees

TEST(IrishPolynomial, GivesTheWorkedPointsBothWays) {
  for (const WorkedPoint& p : kWorkedPoints) {
    SCOPED_TRACE(p.where);
    const isles::Etrs89Result etrs89 =
        isles::irishDatumToEtrs89ByPolynomial(p.irishLat, p.irishLon);
    ASSERT_EQ(etrs89.status, DatumStatus::ok);
    EXPECT_NEAR(etrs89.lat, p.etrs89Lat, kEvaluation);
    EXPECT_NEAR(etrs89.lon, p.etrs89Lon, kEvaluation);
    const isles::IrishDatumResult irish =
        isles::etrs89ToIrishDatumByPolynomial(p.etrs89Lat, p.etrs89Lon);
    ASSERT_EQ(irish.status, DatumStatus::ok);
    EXPECT_NEAR(irish.lat, p.irishLat, kEvaluation);
    EXPECT_NEAR(irish.lon, p.irishLon, kEvaluation);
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

TEST(IrishPolynomial, RoundTripsEachIrishGridToItsInverseTolerance) {
  const GridDef* grids[] = {&GRID_IE, &GRID_IE_TM75};
  const double positions[][2] = {{53.35, -6.26}, {51.45, -9.82}, {55.38, -7.37}, {54.4, -5.45}};
  for (const GridDef* grid : grids) {
    for (const auto& p : positions) {
      SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
      const isles::GridResult onGrid = isles::etrs89ToIrishGridByPolynomial(*grid, p[0], p[1]);
      ASSERT_EQ(onGrid.status, DatumStatus::ok);
      const isles::Etrs89Result back =
          isles::irishGridToEtrs89ByPolynomial(*grid, onGrid.easting, onGrid.northing);
      ASSERT_EQ(back.status, DatumStatus::ok);
      // 0.01 mm is 1e-10 degree and less.
      EXPECT_NEAR(back.lat, p[0], 1e-10);
      EXPECT_NEAR(back.lon, p[1], 1e-10);
    }
  }
}

// The area holds at both ends: on the edges the shift of some tens of metres carries one
// end out while the other is in, and such a pair is refused whichever way it is given.
TEST(IrishPolynomial, RefusesEitherEndOutsideItsArea) {
  enum class From { irishDatum, etrs89 };
  struct Case {
    const char* why;
    double lat;
    double lon;
    From from;
    DatumStatus expected;
  };
  const double mid = 53.5;
  const Case cases[] = {
      {"north edge, ETRS89 3 m south", 55.43, -8, From::irishDatum, DatumStatus::ok},
      {"north edge, Irish datum 3 m north", 55.43, -8, From::etrs89,
       DatumStatus::outsidePolynomial},
      {"south edge, ETRS89 53 m north", 51.39, -8, From::irishDatum, DatumStatus::ok},
      {"south edge, Irish datum 53 m south", 51.39, -8, From::etrs89,
       DatumStatus::outsidePolynomial},
      {"east edge, ETRS89 70 m west", mid, -5.34, From::irishDatum, DatumStatus::ok},
      {"east edge, Irish datum 70 m east", mid, -5.34, From::etrs89,
       DatumStatus::outsidePolynomial},
      {"west edge, ETRS89 28 m west", mid, -10.56, From::irishDatum,
       DatumStatus::outsidePolynomial},
      {"west edge, Irish datum 28 m east", mid, -10.56, From::etrs89, DatumStatus::ok},
      {"north of the area", 55.44, -8, From::irishDatum, DatumStatus::outsidePolynomial},
      {"north of the area", 55.44, -8, From::etrs89, DatumStatus::outsidePolynomial},
      {"Great Britain", 51.5, -0.13, From::irishDatum, DatumStatus::outsidePolynomial},
      {"Great Britain", 51.5, -0.13, From::etrs89, DatumStatus::outsidePolynomial},
      {"not a number", kNaN, -8, From::irishDatum, DatumStatus::outsidePolynomial},
      {"not a number", mid, kNaN, From::etrs89, DatumStatus::outsidePolynomial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const bool fromIrish = c.from == From::irishDatum;
    const isles::Etrs89Result forward = isles::irishDatumToEtrs89ByPolynomial(c.lat, c.lon);
    const isles::IrishDatumResult reverse = isles::etrs89ToIrishDatumByPolynomial(c.lat, c.lon);
    const DatumStatus status = fromIrish ? forward.status : reverse.status;
    ASSERT_EQ(status, c.expected);
    if (status != DatumStatus::ok) {
      const double resultLat = fromIrish ? forward.lat : reverse.lat;
      const double resultLon = fromIrish ? forward.lon : reverse.lon;
      EXPECT_TRUE(std::isnan(resultLat) && std::isnan(resultLon));
      continue;
    }
    // The other way from the result gives the same verdict.
    const DatumStatus other =
        fromIrish ? isles::etrs89ToIrishDatumByPolynomial(forward.lat, forward.lon).status
                  : isles::irishDatumToEtrs89ByPolynomial(reverse.lat, reverse.lon).status;
    EXPECT_EQ(other, DatumStatus::ok);
  }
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

TEST(IrishPolynomial, RefusesGridPositionsOffTheGridOrOutsideItsArea) {
  struct Case {
    double easting;
    double northing;
    DatumStatus expected;
    const char* why;
  };
  const Case cases[] = {
      {400000.001, 250000, DatumStatus::offGrid, "a millimetre east of the grid"},
      {kNaN, 250000, DatumStatus::offGrid, "not a number"},
      {0, 0, DatumStatus::outsidePolynomial, "the grid's south-west corner, at sea"},
      {400000, 500000, DatumStatus::outsidePolynomial, "the grid's north-east corner"},
      {315965, 234472, DatumStatus::ok, "Dublin"},
  };
  for (const GridDef* grid : {&GRID_IE, &GRID_IE_TM75}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.why);
      EXPECT_EQ(isles::irishGridToEtrs89ByPolynomial(*grid, c.easting, c.northing).status,
                c.expected);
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
