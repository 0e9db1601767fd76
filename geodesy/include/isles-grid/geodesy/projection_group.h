// SPDX-License-Identifier: MIT
// TMFWD over a group of positions at once, with glibc's vector sines and cosines (libmvec)
// where the CPU has AVX2 or AVX-512: for batch mode, whose output is printed to a fixed
// number of decimals. Shared inside the build (the core's group steps), not installed.
//
// The series is TMFWD's own (tm_series.h), lane by lane the same IEEE operations, built
// without contraction; only the sines and cosines come from the vector maths library, which
// may differ from the scalar library in their last two or three bits. So a group's eastings
// and northings lie within kGroupAgreement of TMFWD's, not on them: a caller that prints
// them must hold every value it prints or decides on away from the edges where that
// difference could show, and take TMFWD itself for a value that is not (point_group.h).
// Nothing allocates, writes or keeps state.
#pragma once

#include <cstdint>

#include "isles-grid/geodesy/datums.h"
#include "isles-grid/geodesy/inverse.h"
#include "isles-grid/geodesy/projection.h"

namespace isles {

// The vector maths a run uses: none (one position at a time, TMFWD itself), four lanes of
// AVX2 or eight of AVX-512.
enum class VectorMaths { none, avx2, avx512 };

// The widest vector maths that this build holds (none when built with
// ISLES_GRID_VECTOR_MATHS off, or for another processor than x86-64) and this CPU runs, as
// glibc reports the CPU's features: so the mask of glibc's tunables
// (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F,-AVX2) narrows it as it narrows glibc's own
// choice of its functions.
VectorMaths vectorMathsOfThisCpu();

// The positions of a group.
inline constexpr int kGroupSize = 8;

// How far a group's easting or northing may lie from TMFWD's, m: the scalar and vector
// sines and cosines each lie within 4 units in the last place of the true values, which
// moves the series' values by some nanometres within kGroupReach (2.3 nm measured); a thousand
// times that and more (tests/unit/projection_group_test.cpp).
inline constexpr double kGroupAgreement = 4e-6;

// Where kGroupAgreement holds: latitude and longitude within this many degrees of the
// projection's true origin and central meridian. A lane beyond it (or not a number) is
// projected by TMFWD itself.
inline constexpr double kGroupReach = 30;

// A group projected. Lane i holds TMFWD's own values when bit i of `exact` is set, else
// values within kGroupAgreement of them.
struct ProjectedGroup {
  double easting[kGroupSize];
  double northing[kGroupSize];
  std::uint32_t exact;
};

// The eastings and northings of the first `count` positions (at most kGroupSize) of `lat`,
// `lon` (degrees) by `projection`, with the vector maths `maths` (which this CPU must run:
// vectorMathsOfThisCpu or narrower). Lanes beyond `count` are left unset.
ProjectedGroup projectGroup(VectorMaths maths, const TransverseMercator& projection,
                            const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                            int count);

// The inverse projection over a group of eastings and northings at once: Krüger's start
// and the one Newton step of inverseProjection (inverse.h), lane by lane the same IEEE
// operations, with the vector sines, cosines, exponentials and arctangents. A lane's
// latitude and longitude lie within kInverseGroupAgreement of inverseProjection's, which
// takes that one step unconfirmed wherever a lane is taken: within kInverseGroupReach of
// the projection's false origin, where the start's image lies within half a metre of the
// input.

// How far a group's latitude or longitude may lie from inverseProjection's, degrees. The
// vector arctangents and sines, within 4 units in the last place, move the start by at
// most some 1e-15 radians (5e-14 degrees); the Newton step takes that back rather than
// adding to it, and rounds as inverseProjection's does, so that the two results lie a
// few units in the last place of the degrees apart (2.5e-14 measured, in
// tests/unit/projection_group_test.cpp). The bound is twenty times even the start's
// difference, and so clear of the step's own rounding by far.
inline constexpr double kInverseGroupAgreement = 1e-12;

// Where the lanes are taken: easting within this of the false easting and northing within
// kInverseGroupReachNorth of the false northing, m (some 5 and 18 degrees on the ground;
// every grid here lies well within). A lane beyond it, or not a number, or whose start
// lies further from its image, is inverseProjection's own.
inline constexpr double kInverseGroupReachEast = 600000;
inline constexpr double kInverseGroupReachNorth = 2000000;

// A group inverted. Lane i holds inverseProjection's own result when bit i of `exact` is
// set, else one within kInverseGroupAgreement of it, converged.
struct InvertedGroup {
  InverseProjection position[kGroupSize];
  std::uint32_t exact;
};

// The latitudes and longitudes of the first `count` (at most kGroupSize) `easting`,
// `northing` (metres) by `projection`'s inverse, with the vector maths `maths` (which this
// CPU must run). Lanes beyond `count` are left unset.
InvertedGroup inverseProjectGroup(VectorMaths maths, const TransverseMercator& projection,
                                  const double (&easting)[kGroupSize],
                                  const double (&northing)[kGroupSize], int count);

// etrs89ToIrishDatumByPolynomial (datums.h) of the first `count` positions of a group at
// once, each result that of its position alone, bit for bit: the iterations run side by
// side, and each step's shifts come from one evaluation of the polynomial over the group's
// lanes with the vector maths `maths` (its instruction set only: no function of the maths
// library is called).
void etrs89ToIrishDatumGroup(VectorMaths maths, const double (&lat)[kGroupSize],
                             const double (&lon)[kGroupSize], int count,
                             IrishDatumResult (&results)[kGroupSize]);

}  // namespace isles
