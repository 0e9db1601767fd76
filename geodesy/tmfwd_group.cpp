// SPDX-License-Identifier: MIT
// The group projection's, group inverse's and the Irish polynomial's group dispatch: the vector
// maths this CPU runs, and each lane either within reach of the projection's origin, for the vector
// form, or TMFWD's (inverseProjection's) own.
#include <cmath>

#include "isles-grid/geodesy.h"
#include "irish_polynomial_series.h"
#include "isles-grid/geodesy/projection_group.h"
#if ISLES_GRID_VECTOR_MATHS
#include <sys/platform/x86.h>

#include "tmfwd_lanes.h"
#endif

namespace isles {

namespace {

constexpr std::uint32_t lane(int i) { return std::uint32_t{1} << i; }

#if ISLES_GRID_VECTOR_MATHS

bool withinReach(const TransverseMercator& projection, double lat, double lon) {
  return std::fabs(lat - projection.lat0) <= kGroupReach &&
         std::fabs(lon - projection.lon0) <= kGroupReach;
}

// The lanes a vector form is given: the first `count` pairs that `within` takes, and in
// every other lane the projection's origin `origin`, a value of no consequence.
struct TakenLanes {
  double first[kGroupSize];
  double second[kGroupSize];
  std::uint32_t mask;  // bit i set: lane i taken
};

template <class Within>
TakenLanes takeLanes(const double (&first)[kGroupSize], const double (&second)[kGroupSize],
                     int count, const double (&origin)[2], const Within& within) {
  TakenLanes taken{{}, {}, 0};
  for (int i = 0; i < kGroupSize; ++i) {
    const bool take = i < count && within(first[i], second[i]);
    taken.first[i] = take ? first[i] : origin[0];
    taken.second[i] = take ? second[i] : origin[1];
    taken.mask |= take ? lane(i) : 0;
  }
  return taken;
}

// The lanes of the first `count` within reach, by the vector form of `maths`, into `group`;
// which they are.
std::uint32_t projectVector(VectorMaths maths, const TransverseMercator& projection,
                            const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                            int count, ProjectedGroup* group) {
  if (maths == VectorMaths::none) {
    return 0;
  }
  const TakenLanes taken =
      takeLanes(lat, lon, count, {projection.lat0, projection.lon0},
                [&](double a, double b) { return withinReach(projection, a, b); });
  if (maths == VectorMaths::avx512) {
    lanes::projectAvx512(projection, taken.first, taken.second, group);
  } else {
    lanes::projectAvx2(projection, taken.first, taken.second, group);
  }
  return taken.mask;
}

bool withinInverseReach(const TransverseMercator& projection, double easting, double northing) {
  return std::fabs(easting - projection.E0) <= kInverseGroupReachEast &&
         std::fabs(northing - projection.N0) <= kInverseGroupReachNorth;
}

// The lanes of the first `count` within reach whose start lies within half a metre of its
// image, by the vector form of `maths`, into `group`; which they are. Within that half
// metre the start of inverseProjection, a few nanometres from the lane's, lies within its
// kDirectReach too, and so takes the same one step.
std::uint32_t invertVector(VectorMaths maths, const TransverseMercator& projection,
                           const double (&easting)[kGroupSize],
                           const double (&northing)[kGroupSize], int count,
                           InvertedGroup* group) {
  if (maths == VectorMaths::none) {
    return 0;
  }
  const TakenLanes given =
      takeLanes(easting, northing, count, {projection.E0, projection.N0},
                [&](double e, double n) { return withinInverseReach(projection, e, n); });
  std::uint32_t taken = given.mask;
  lanes::InverseSteps steps;
  if (maths == VectorMaths::avx512) {
    lanes::invertAvx512(projection, given.first, given.second, &steps);
  } else {
    lanes::invertAvx2(projection, given.first, given.second, &steps);
  }
  constexpr double kHalfReach = inverse::kDirectReach / 2;
  for (int i = 0; i < count; ++i) {
    if (!(std::fabs(steps.dE[i]) < kHalfReach && std::fabs(steps.dN[i]) < kHalfReach)) {
      taken &= ~lane(i);
    }
    // As inverseProjection gives its result (the reach keeps phi far from a pole).
    group->position[i] = {steps.phi[i] / kDegree, projection.lon0 + steps.p[i] / kDegree, 1,
                          true};
  }
  return taken;
}

// The polynomial's shifts of a whole group by the vector form of `maths`; false for none.
bool shiftVector(VectorMaths maths, const double (&lat)[kGroupSize],
                 const double (&lon)[kGroupSize], double (&shiftLat)[kGroupSize],
                 double (&shiftLon)[kGroupSize]) {
  if (maths == VectorMaths::none) {
    return false;
  }
  if (maths == VectorMaths::avx512) {
    lanes::shiftAvx512(lat, lon, shiftLat, shiftLon);
  } else {
    lanes::shiftAvx2(lat, lon, shiftLat, shiftLon);
  }
  return true;
}

#else

bool shiftVector(VectorMaths /*maths*/, const double (& /*lat*/)[kGroupSize],
                 const double (& /*lon*/)[kGroupSize], double (& /*shiftLat*/)[kGroupSize],
                 double (& /*shiftLon*/)[kGroupSize]) {
  return false;
}

std::uint32_t invertVector(VectorMaths /*maths*/, const TransverseMercator& /*projection*/,
                           const double (& /*easting*/)[kGroupSize],
                           const double (& /*northing*/)[kGroupSize], int /*count*/,
                           InvertedGroup* /*group*/) {
  return 0;
}

std::uint32_t projectVector(VectorMaths /*maths*/, const TransverseMercator& /*projection*/,
                            const double (& /*lat*/)[kGroupSize],
                            const double (& /*lon*/)[kGroupSize], int /*count*/,
                            ProjectedGroup* /*group*/) {
  return 0;
}

#endif

}  // namespace

// libmvec's AVX2 forms take fused multiply-add as well (glibc gives them only to a CPU with
// both); the AVX-512 forms need AVX-512F.
VectorMaths vectorMathsOfThisCpu() {
#if ISLES_GRID_VECTOR_MATHS
  if (CPU_FEATURE_ACTIVE(AVX512F)) {
    return VectorMaths::avx512;
  }
  if (CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(FMA)) {
    return VectorMaths::avx2;
  }
#endif
  return VectorMaths::none;
}

ProjectedGroup projectGroup(VectorMaths maths, const TransverseMercator& projection,
                            const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                            int count) {
  ProjectedGroup group{};
  const std::uint32_t vectored = projectVector(maths, projection, lat, lon, count, &group);
  for (int i = 0; i < count; ++i) {
    if ((vectored & lane(i)) == 0) {
      TMFWD(projection, lat[i], lon[i], &group.easting[i], &group.northing[i]);
      group.exact |= lane(i);
    }
  }
  return group;
}

void polynomial::shiftsOfGroup(VectorMaths maths, const double (&lat)[kGroupSize],
                               const double (&lon)[kGroupSize], int count,
                               double (&shiftLat)[kGroupSize], double (&shiftLon)[kGroupSize]) {
  if (shiftVector(maths, lat, lon, shiftLat, shiftLon)) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    shiftAt(lat[i], lon[i], &shiftLat[i], &shiftLon[i]);
  }
}

InvertedGroup inverseProjectGroup(VectorMaths maths, const TransverseMercator& projection,
                                  const double (&easting)[kGroupSize],
                                  const double (&northing)[kGroupSize], int count) {
  InvertedGroup group{};
  const std::uint32_t vectored = invertVector(maths, projection, easting, northing, count, &group);
  for (int i = 0; i < count; ++i) {
    if ((vectored & lane(i)) == 0) {
      group.position[i] = inverseProjection(projection, easting[i], northing[i]);
      group.exact |= lane(i);
    }
  }
  return group;
}

}  // namespace isles
