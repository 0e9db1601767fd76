// SPDX-License-Identifier: MIT
// The group projection against TMFWD: each vector form this CPU runs, over every grid's
// projection and the whole of its reach, lies within a thousandth of kGroupAgreement of
// TMFWD's own values (the bound the batch lines' printing relies on, with a factor of a
// thousand to spare); a lane out of reach, not a number or past the count is TMFWD's own.
// The group inverse likewise against inverseProjection.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <cmath>
#include <limits>
#include <vector>

#include "isles-grid/geodesy.h"
#include "isles-grid/geodesy/projection_group.h"
#include "spread.h"

namespace {

using isles::InvertedGroup;
using isles::kGroupSize;
using isles::ProjectedGroup;
using isles::VectorMaths;

// The vector forms this CPU runs, the widest first; none when it runs neither.
std::vector<VectorMaths> formsOfThisCpu() {
  std::vector<VectorMaths> forms;
  const VectorMaths widest = isles::vectorMathsOfThisCpu();
  if (widest == VectorMaths::avx512) {
    forms.push_back(VectorMaths::avx512);
  }
  if (widest != VectorMaths::none) {
    forms.push_back(VectorMaths::avx2);
  }
  return forms;
}

struct Projection {
  const char* name;
  const isles::TransverseMercator& projection;
};

const Projection kProjections[] = {
    {"GB", GRID_GB.projection},         {"IE", GRID_IE.projection},
    {"IE TM75", GRID_IE_TM75.projection}, {"GB GRS80", GRID_GB_GRS80.projection},
    {"ITM", GRID_ITM.projection},
};

// The worst distance of a group's values from TMFWD's over `groups` groups spread over the
// whole reach of `projection`, m.
double worstDifference(VectorMaths maths, const isles::TransverseMercator& projection,
                       int groups) {
  double worst = 0;
  for (int g = 0; g < groups; ++g) {
    double lat[kGroupSize];
    double lon[kGroupSize];
    for (int i = 0; i < kGroupSize; ++i) {
      const int k = g * kGroupSize + i;
      lat[i] = projection.lat0 + isles::kGroupReach * (2 * isles::test::spread(k, isles::test::kGolden) - 1);
      lon[i] = projection.lon0 + isles::kGroupReach * (2 * isles::test::spread(k, isles::test::kRootTwo) - 1);
    }
    const ProjectedGroup group = isles::projectGroup(maths, projection, lat, lon, kGroupSize);
    for (int i = 0; i < kGroupSize; ++i) {
      double easting = 0;
      double northing = 0;
      TMFWD(projection, lat[i], lon[i], &easting, &northing);
      worst = std::max({worst, std::fabs(group.easting[i] - easting),
                        std::fabs(group.northing[i] - northing)});
    }
  }
  return worst;
}

TEST(ProjectionGroup, EachVectorFormLiesWellWithinItsAgreementOfTmfwd) {
  const std::vector<VectorMaths> forms = formsOfThisCpu();
  if (forms.empty()) {
    GTEST_SKIP() << "this build or CPU has no vector maths";
  }
  for (const VectorMaths maths : forms) {
    for (const Projection& p : kProjections) {
      const double worst = worstDifference(maths, p.projection, 200000);
      EXPECT_LE(worst, isles::kGroupAgreement / 1000)
          << p.name << ", vector form " << static_cast<int>(maths);
      RecordProperty(std::string(p.name) + " worst metres", std::to_string(worst));
    }
  }
}

// Out of reach, not a number, infinite: TMFWD's own values, bit for bit, and said to be.
TEST(ProjectionGroup, LanesOutOfReachAreTmfwdsOwn) {
  const isles::TransverseMercator& projection = GRID_GB.projection;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double reach = isles::kGroupReach;
  const double lat[kGroupSize] = {49 + reach + 1e-9, 49 - reach - 1, kNaN, 55, 80, kInf, 52, 50};
  const double lon[kGroupSize] = {-2, -2, -2, kNaN, 170, 0, -2 + reach + 1e-9, -2 - reach};
  std::vector<VectorMaths> forms = formsOfThisCpu();
  forms.push_back(VectorMaths::none);
  for (const VectorMaths maths : forms) {
    const ProjectedGroup group = isles::projectGroup(maths, projection, lat, lon, kGroupSize);
    // The last lane lies on the edge of the reach, and so within it.
    const std::uint32_t expected = maths == VectorMaths::none ? 0xFFU : 0x7FU;
    EXPECT_EQ(group.exact, expected) << static_cast<int>(maths);
    for (int i = 0; i < kGroupSize; ++i) {
      if ((group.exact >> i & 1) == 0) {
        continue;
      }
      double easting = 0;
      double northing = 0;
      TMFWD(projection, lat[i], lon[i], &easting, &northing);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(group.easting[i]), std::bit_cast<std::uint64_t>(easting))
          << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(group.northing[i]),
                std::bit_cast<std::uint64_t>(northing))
          << i;
    }
  }
}

// A group of fewer than kGroupSize sets only its own lanes.
TEST(ProjectionGroup, AShortGroupProjectsItsCountOnly) {
  const double lat[kGroupSize] = {52, 53, 54};
  const double lon[kGroupSize] = {-1, -2, -3};
  std::vector<VectorMaths> forms = formsOfThisCpu();
  forms.push_back(VectorMaths::none);
  for (const VectorMaths maths : forms) {
    const ProjectedGroup group =
        isles::projectGroup(maths, GRID_GB.projection, lat, lon, 3);
    EXPECT_EQ(group.exact >> 3, 0U);
    for (int i = 0; i < 3; ++i) {
      double easting = 0;
      double northing = 0;
      TMFWD(GRID_GB, lat[i], lon[i], &easting, &northing);
      EXPECT_NEAR(group.easting[i], easting, isles::kGroupAgreement);
      EXPECT_NEAR(group.northing[i], northing, isles::kGroupAgreement);
    }
  }
}

// The worst distance of a group's latitudes and longitudes from inverseProjection's over
// `groups` groups spread over the whole inverse reach of `projection`, degrees, and the
// share of lanes that the vector form took.
struct InverseAgreement {
  double worst;
  double vectored;
};

InverseAgreement inverseAgreement(VectorMaths maths, const isles::TransverseMercator& projection,
                                  int groups) {
  InverseAgreement agreement{0, 0};
  int lanes = 0;
  for (int g = 0; g < groups; ++g) {
    double easting[kGroupSize];
    double northing[kGroupSize];
    for (int i = 0; i < kGroupSize; ++i) {
      const int k = g * kGroupSize + i;
      easting[i] = projection.E0 + isles::kInverseGroupReachEast *
                                       (2 * isles::test::spread(k, isles::test::kGolden) - 1);
      northing[i] = projection.N0 + isles::kInverseGroupReachNorth *
                                        (2 * isles::test::spread(k, isles::test::kRootTwo) - 1);
    }
    const InvertedGroup group =
        isles::inverseProjectGroup(maths, projection, easting, northing, kGroupSize);
    for (int i = 0; i < kGroupSize; ++i) {
      const isles::InverseProjection own =
          isles::inverseProjection(projection, easting[i], northing[i]);
      const isles::InverseProjection& lane = group.position[i];
      EXPECT_TRUE(lane.converged && own.converged) << easting[i] << " " << northing[i];
      agreement.worst = std::max({agreement.worst, std::fabs(lane.lat - own.lat),
                                  std::fabs(lane.lon - own.lon)});
      agreement.vectored += (group.exact >> i & 1) == 0 ? 1 : 0;
      ++lanes;
    }
  }
  agreement.vectored /= lanes;
  return agreement;
}

// The bound the batch lines' printing relies on, twenty times over (the bound is set from
// the start's own difference, which the Newton step does not add to); and the vector form
// takes (nearly) every lane within the reach, or it would be there for nothing.
TEST(InverseGroup, EachVectorFormLiesWellWithinItsAgreementOfTheInverse) {
  const std::vector<VectorMaths> forms = formsOfThisCpu();
  if (forms.empty()) {
    GTEST_SKIP() << "this build or CPU has no vector maths";
  }
  for (const VectorMaths maths : forms) {
    for (const Projection& p : kProjections) {
      const InverseAgreement agreement = inverseAgreement(maths, p.projection, 100000);
      EXPECT_LE(agreement.worst, isles::kInverseGroupAgreement / 20)
          << p.name << ", vector form " << static_cast<int>(maths);
      EXPECT_GE(agreement.vectored, 0.99) << p.name << ", vector form " << static_cast<int>(maths);
      RecordProperty(std::string(p.name) + " worst degrees", std::to_string(agreement.worst));
    }
  }
}

// Out of reach, not a number, infinite, past the count: inverseProjection's own, bit for
// bit, and said to be.
TEST(InverseGroup, LanesOutOfReachOrPastTheCountAreTheInversesOwn) {
  const isles::TransverseMercator& projection = GRID_GB.projection;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double east = projection.E0 + isles::kInverseGroupReachEast;
  const double north = projection.N0 + isles::kInverseGroupReachNorth;
  const double easting[kGroupSize] = {east + 1e-6, 400000, kNaN,  400000,
                                      kInf,        east,   300000, 300000};
  const double northing[kGroupSize] = {500000, north + 1e-6, 500000, kNaN,
                                       500000, 500000,       north,  500000};
  std::vector<VectorMaths> forms = formsOfThisCpu();
  forms.push_back(VectorMaths::none);
  for (const int count : {kGroupSize, 7}) {
    for (const VectorMaths maths : forms) {
      const InvertedGroup group =
          isles::inverseProjectGroup(maths, projection, easting, northing, count);
      // The two lanes on the reach's edges lie within it; a short count leaves the last unset.
      const std::uint32_t expected = maths == VectorMaths::none ? (1U << count) - 1 : 0x1FU;
      EXPECT_EQ(group.exact, expected) << static_cast<int>(maths) << " count " << count;
      for (int i = 0; i < count; ++i) {
        if ((group.exact >> i & 1) == 0) {
          continue;
        }
        const isles::InverseProjection own =
            isles::inverseProjection(projection, easting[i], northing[i]);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(group.position[i].lat),
                  std::bit_cast<std::uint64_t>(own.lat)) << i;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(group.position[i].lon),
                  std::bit_cast<std::uint64_t>(own.lon)) << i;
        EXPECT_EQ(group.position[i].converged, own.converged) << i;
      }
    }
  }
}

// The Irish polynomial's reverse over a group, in every form, is each position's alone,
// bit for bit: over the area, across its edges (where the way forward decides), and
// beyond it, with positions that are no numbers among them.
TEST(IrishDatumGroup, EachPositionIsItsOwnBitForBit) {
  const isles::LatLonBox& area = isles::kIrishPolynomialArea;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  std::vector<VectorMaths> forms = formsOfThisCpu();
  forms.push_back(VectorMaths::none);
  for (const VectorMaths maths : forms) {
    for (int g = 0; g < 20000; ++g) {
      double lat[kGroupSize];
      double lon[kGroupSize];
      for (int i = 0; i < kGroupSize; ++i) {
        const int k = g * kGroupSize + i;
        // A tenth of a degree beyond each edge, and a lane in a hundred not a number.
        lat[i] = k % 97 == 0 ? kNaN
                             : area.south - 0.1 + (area.north - area.south + 0.2) *
                                                      isles::test::spread(k, isles::test::kGolden);
        lon[i] = area.west - 0.1 +
                 (area.east - area.west + 0.2) * isles::test::spread(k, isles::test::kRootTwo);
      }
      const int count = g % 3 == 0 ? kGroupSize - g % 5 : kGroupSize;
      isles::IrishDatumResult group[kGroupSize];
      isles::etrs89ToIrishDatumGroup(maths, lat, lon, count, group);
      for (int i = 0; i < count; ++i) {
        const isles::IrishDatumResult own = isles::etrs89ToIrishDatumByPolynomial(lat[i], lon[i]);
        ASSERT_EQ(group[i].status, own.status) << lat[i] << " " << lon[i];
        ASSERT_EQ(std::bit_cast<std::uint64_t>(group[i].lat),
                  std::bit_cast<std::uint64_t>(own.lat));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(group[i].lon),
                  std::bit_cast<std::uint64_t>(own.lon));
      }
    }
  }
}

}  // namespace
