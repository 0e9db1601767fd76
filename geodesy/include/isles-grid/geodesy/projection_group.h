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

}  // namespace isles
