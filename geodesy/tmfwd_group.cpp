// SPDX-License-Identifier: MIT
// The group projection's dispatch: the vector maths this CPU runs, and each lane either
// within kGroupReach of the projection's origin, for the vector form, or TMFWD's own.
#include <cmath>

#include "isles-grid/geodesy.h"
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

// The lanes of the first `count` within reach, by the vector form of `maths`, into `group`;
// which they are. Lanes not taken are projected from the origin, a value of no consequence.
std::uint32_t projectVector(VectorMaths maths, const TransverseMercator& projection,
                            const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                            int count, ProjectedGroup* group) {
  if (maths == VectorMaths::none) {
    return 0;
  }
  std::uint32_t taken = 0;
  double groupLat[kGroupSize];
  double groupLon[kGroupSize];
  for (int i = 0; i < kGroupSize; ++i) {
    const bool take = i < count && withinReach(projection, lat[i], lon[i]);
    groupLat[i] = take ? lat[i] : projection.lat0;
    groupLon[i] = take ? lon[i] : projection.lon0;
    taken |= take ? lane(i) : 0;
  }
  if (maths == VectorMaths::avx512) {
    lanes::projectAvx512(projection, groupLat, groupLon, group);
  } else {
    lanes::projectAvx2(projection, groupLat, groupLon, group);
  }
  return taken;
}

#else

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

}  // namespace isles
