// SPDX-License-Identifier: MIT
// The inverse projection: over every grid, a margin around it and the search's brackets and
// beyond, its result projects back onto the input within its tolerance in one evaluation of
// the series (a single Newton step from Krüger's start); further out it confirms its steps.
// Krüger's coefficients are held against the functions they expand. The grids' corners, the
// worked example and the inputs beyond its reach are vectors in tests/data/geodesy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "isles-grid/geodesy.h"

namespace {

struct GridUnderTest {
  const char* name;
  const GridDef* grid;
};

const GridUnderTest kGrids[] = {
    {"GB", &GRID_GB},         {"GB on GRS80", &GRID_GB_GRS80}, {"IE", &GRID_IE},
    {"IE TM75", &GRID_IE_TM75}, {"ITM", &GRID_ITM},
};

std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// How far the result's own projection lies from the input, m, on the worse co-ordinate.
double missOf(const GridDef& grid, const isles::InverseProjection& r, double easting,
              double northing) {
  double e = 0;
  double n = 0;
  TMFWD(grid, r.lat, r.lon, &e, &n);
  return std::fmax(std::fabs(e - easting), std::fabs(n - northing));
}

// The worst miss over a set of inputs, and the inputs at which the inverse failed: not
// converged, missed by the tolerance or more, or more than `evaluations` evaluations.
class Survey {
 public:
  Survey(const GridDef& grid, int evaluations) : grid_(grid), evaluations_(evaluations) {}

  void at(double easting, double northing) {
    ++points_;
    const isles::InverseProjection r = isles::inverseProjection(grid_, easting, northing);
    const double miss = missOf(grid_, r, easting, northing);
    worst_ = std::fmax(worst_, miss);
    if ((!r.converged || !(miss < isles::kInverseTolerance) || r.evaluations > evaluations_) &&
        faults_.size() < 10) {
      faults_.push_back(printed("%.3f, ", easting) + printed("%.3f: converged ", northing) +
                        (r.converged ? "yes" : "no") + ", evaluations " +
                        std::to_string(r.evaluations) + printed(", missed by %.3g m", miss));
    }
  }

  void expectSound(double bound) const {
    EXPECT_GT(points_, 1000);
    EXPECT_TRUE(faults_.empty()) << testing::PrintToString(faults_);
    EXPECT_LE(worst_, bound);
  }

 private:
  const GridDef& grid_;
  int evaluations_;
  int points_ = 0;
  double worst_ = 0;
  std::vector<std::string> faults_;
};

constexpr double kMargin = 100000;     // m beyond the grid on every side
constexpr double kLatticeStep = 1000;  // m

// Over the whole of each grid and 100 km beyond each edge (GB easting -100..800 km,
// northing -200..1400 km counting the Channel Islands' square; ITM 310..900 km by
// 400..1080 km), the corners included, every kilometre: one evaluation, and a result that
// projects within 10 nanometres (3 nm measured), a thousandth of the tolerance.
TEST(InverseProjection, MeetsEveryPointOfEachGridAndItsMarginInOneEvaluation) {
  constexpr double kBound = 1e-8;
  for (const GridUnderTest& g : kGrids) {
    SCOPED_TRACE(g.name);
    const isles::GridExtent& extent = g.grid->extent;
    // The Channel Islands' square lies south of GB's 0 northing.
    const double lowNorthing = g.grid->squares != nullptr && g.grid->squares->extraCount > 0
                                   ? -isles::kSquareSize
                                   : extent.minNorthing;
    const double lowE = extent.minEasting - kMargin;
    const double lowN = lowNorthing - kMargin;
    const int columns = static_cast<int>((extent.maxEasting + kMargin - lowE) / kLatticeStep);
    const int rows = static_cast<int>((extent.maxNorthing + kMargin - lowN) / kLatticeStep);
    Survey survey(*g.grid, 1);
    for (int i = 0; i <= columns; ++i) {
      for (int j = 0; j <= rows; ++j) {
        survey.at(lowE + i * kLatticeStep, lowN + j * kLatticeStep);
      }
    }
    survey.expectSound(kBound);
  }
}

// The projections of a lattice over the search's brackets widened by a degree on every side
// (GB 48..62 N by 10 W..4 E; the Irish grids 50..60 N by 14..2 W), every 0.02 degrees: one
// evaluation each, and within 10 nanometres (3 nm measured; GB's south-west corner lies
// some 600 km from the central meridian).
TEST(InverseProjection, MeetsTheSearchBracketsAndADegreeBeyondInOneEvaluation) {
  constexpr double kBound = 1e-8;
  constexpr double kBeyond = 1;      // degree
  constexpr double kStep = 0.02;     // degrees
  for (const GridUnderTest& g : kGrids) {
    SCOPED_TRACE(g.name);
    const isles::SearchStart& search = g.grid->search;
    const int latSteps =
        static_cast<int>(std::lround((search.lat.high - search.lat.low + 2 * kBeyond) / kStep));
    const int lonSteps =
        static_cast<int>(std::lround((search.lon.high - search.lon.low + 2 * kBeyond) / kStep));
    Survey survey(*g.grid, 1);
    for (int i = 0; i <= latSteps; ++i) {
      for (int j = 0; j <= lonSteps; ++j) {
        double easting = 0;
        double northing = 0;
        TMFWD(*g.grid, search.lat.low - kBeyond + i * kStep, search.lon.low - kBeyond + j * kStep,
              &easting, &northing);
        survey.at(easting, northing);
      }
    }
    survey.expectSound(kBound);
  }
}

// Anywhere up to 630 km either side of the central meridian and 20 degrees of latitude from
// the origin, every 2 km along a parallel's northing and every tenth of a degree: within the
// tolerance, a single step within 3 micrometres, and only far north, where the series lies
// more than a metre from the start, a second or third evaluation to confirm the steps.
TEST(InverseProjection, MeetsEveryPointUpTo630KmFromTheCentralMeridian) {
  constexpr double kDirectBound = 3e-6;
  for (const GridUnderTest& g : kGrids) {
    SCOPED_TRACE(g.name);
    const isles::TransverseMercator& projection = g.grid->projection;
    Survey survey(*g.grid, 3);
    double worstDirect = 0;
    int direct = 0;
    for (int i = 0; i <= 400; ++i) {
      const double lat = projection.lat0 - 20 + i * 0.1;
      double easting = 0;
      double northing = 0;
      TMFWD(*g.grid, lat, projection.lon0, &easting, &northing);
      for (int k = -315; k <= 315; ++k) {
        const double x = k * 2000.0;
        survey.at(projection.E0 + x, northing);
        const isles::InverseProjection r =
            isles::inverseProjection(*g.grid, projection.E0 + x, northing);
        if (r.evaluations == 1) {
          ++direct;
          worstDirect = std::fmax(worstDirect, missOf(*g.grid, r, projection.E0 + x, northing));
        }
      }
    }
    survey.expectSound(isles::kInverseTolerance);
    EXPECT_GT(direct, 200000);  // nearly all of the 254,646
    EXPECT_LE(worstDirect, kDirectBound);
  }
}

// From 640 km to 1500 km either side of the central meridian the series departs from the
// exact projection by metres, and the steps are confirmed: still within the tolerance, in a
// few evaluations.
TEST(InverseProjection, FarFromTheCentralMeridianConfirmsItsSteps) {
  constexpr int kAtMost = 8;
  for (const GridUnderTest& g : kGrids) {
    SCOPED_TRACE(g.name);
    const isles::TransverseMercator& projection = g.grid->projection;
    Survey survey(*g.grid, kAtMost);
    for (int i = 0; i <= 40; ++i) {
      double easting = 0;
      double northing = 0;
      TMFWD(*g.grid, projection.lat0 - 5 + i * 0.5, projection.lon0, &easting, &northing);
      for (int k = 32; k <= 75; ++k) {
        const double x = k * 20000.0;
        survey.at(projection.E0 + x, northing);
        survey.at(projection.E0 - x, northing);
      }
    }
    survey.expectSound(isles::kInverseTolerance);
  }
}

// The result to its last bits, as the module's from_grid returns it. The last terms of
// Krüger's start, in sin 12 zeta and sin 12 chi, are worth some 1e-17 radians, yet they
// move the start, and through the Newton step the result, by a unit in the last place or a
// few: without the first at about 1% of points, without the second at 40%, with no printed
// decimal changed. At these points each of them does.
TEST(InverseProjection, KrugersSixthTermsDecideTheLastBits) {
  struct Case {
    const GridDef* grid;
    double easting;
    double northing;
    double lat;
    double lon;
  };
  const Case cases[] = {
      {&GRID_GB, 685099.634, 908030.252, 0x1.cfc2fb5853804p+5, 0x1.693eca9559f24p+1},
      {&GRID_IE, 362215.277, 367099.092, 0x1.b435b23076c3cp+5, -0x1.5f9d9efe646a3p+2},
      {&GRID_ITM, 642268.989, 630181.465, 0x1.a35f39a2d7ce0p+5, -0x1.d83a6fb0218b3p+2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(printed("%.3f", c.easting) + printed(" %.3f", c.northing));
    const isles::InverseProjection r = isles::inverseProjection(*c.grid, c.easting, c.northing);
    EXPECT_EQ(printed("%a", r.lat), printed("%a", c.lat));
    EXPECT_EQ(printed("%a", r.lon), printed("%a", c.lon));
  }
}

// Karney's alpha_j (2011), the forward series from the conformal sphere to the projection,
// xi + i eta = (xi' + i eta') + sum alpha_j sin 2j(xi' + i eta'): the reversion of beta_j. Row
// j holds the coefficients of n^1 .. n^6.
constexpr double kKrugerAlpha[6][6] = {
    {1.0 / 2, -2.0 / 3, 5.0 / 16, 41.0 / 180, -127.0 / 288, 7891.0 / 37800},
    {0, 13.0 / 48, -3.0 / 5, 557.0 / 1440, 281.0 / 630, -1983433.0 / 1935360},
    {0, 0, 61.0 / 240, -103.0 / 140, 15061.0 / 26880, 167603.0 / 181440},
    {0, 0, 0, 49561.0 / 161280, -179.0 / 168, 6601661.0 / 7257600},
    {0, 0, 0, 0, 34729.0 / 80640, -3418889.0 / 1995840},
    {0, 0, 0, 0, 0, 212378941.0 / 319334400},
};

// sum c_j sin 2j z, j = 1..6.
double sineSeries(const double (&c)[6], double z) {
  double sum = 0;
  for (int j = 0; j < 6; ++j) {
    sum += c[j] * std::sin(2.0 * (j + 1) * z);
  }
  return sum;
}

// How far beta_j's series lies from the reversion of alpha_j's, for third flattening n: the
// largest distance, radians, at points 0.025 radians apart from the equator to 1.5 radians
// north on the central meridian, where the series are those between the rectifying and the
// conformal latitudes.
double betaRemainder(double n) {
  const isles::TransverseMercator projection = isles::onEllipsoid(GRID_GB.projection, 1, 1, 0, n);
  double alpha[6];
  for (int j = 0; j < 6; ++j) {
    alpha[j] = isles::seriesInN(n, kKrugerAlpha[j]);
  }
  double worst = 0;
  for (int i = 0; i <= 60; ++i) {
    const double sphere = 0.025 * i;
    const double plane = sphere + sineSeries(alpha, sphere);
    worst = std::fmax(worst, std::fabs(plane - sineSeries(projection.krugerBeta, plane) - sphere));
  }
  return worst;
}

// How far delta_j's series lies from the geodetic latitude of the conformal, for third
// flattening n: the largest difference, radians, at every degree from 0 to 89.
double deltaRemainder(double n) {
  const isles::TransverseMercator projection = isles::onEllipsoid(GRID_GB.projection, 1, 1, 0, n);
  const double e = std::sqrt(4 * n) / (1 + n);  // e^2 = 4n / (1 + n)^2
  double worst = 0;
  for (int degrees = 0; degrees <= 89; ++degrees) {
    const double phi = degrees * isles::kDegree;
    const double chi =
        std::atan(std::sinh(std::asinh(std::tan(phi)) - e * std::atanh(e * std::sin(phi))));
    const double series = chi + sineSeries(projection.conformalToGeodetic, chi);
    worst = std::fmax(worst, std::fabs(series - phi));
  }
  return worst;
}

// The series in n are the functions they expand: applying alpha_j and then beta_j returns
// the latitude on the conformal sphere, and delta_j turns the conformal latitude into the
// geodetic one. For the grids' n (0.0017) they do so to the last bits, what is left being of
// the order of n^7, some 1e-20 (a term in n^6 is worth 1e-10 m there). For a flattening twelve
// and twenty-four times theirs what is left shows, and falls by 2^7 = 128 as n halves (126 and
// 125 measured): a wrong coefficient of any n^6 term would leave a remainder of the order of
// n^6, which falls more slowly (by 121 at most for beta, 93 for delta, the coefficients
// tried one by one).
constexpr double kLastBits = 5e-16;  // radians
constexpr double kSeventhPowerLow = 123;
constexpr double kSeventhPowerHigh = 131;

// A series' remainder: at the last bits for the grids' n, and of the order of n^7.
void expectSeventhOrderRemainder(double (*remainder)(double)) {
  for (const double n : {GRID_GB.projection.n, GRID_ITM.projection.n}) {
    EXPECT_LE(remainder(n), kLastBits) << "n " << n;
  }
  const double ratio = remainder(0.04) / remainder(0.02);
  EXPECT_GT(ratio, kSeventhPowerLow);
  EXPECT_LT(ratio, kSeventhPowerHigh);
}

TEST(KrugerSeries, BetaReversesKarneysAlpha) { expectSeventhOrderRemainder(betaRemainder); }

TEST(KrugerSeries, DeltaGivesTheGeodeticLatitudeOfTheConformal) {
  expectSeventhOrderRemainder(deltaRemainder);
}

}  // namespace
