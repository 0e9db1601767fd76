// SPDX-License-Identifier: MIT
// A group projected and inverted with glibc's vector maths (libmvec), and the Irish
// polynomial's shifts of a group, for one instruction set:
// this source is built twice, with -mavx2 (four lanes, libmvec's AVX2 forms) and with
// -mavx512f (eight lanes, its AVX-512 forms). Neither flag brings fused multiply-add, and
// the library's -ffp-contract=off holds, so that each lane's series rounds as TMFWD's does.
#include <immintrin.h>

#include "tmfwd_lanes.h"

// The instruction set's vector, its lanes, libmvec's prefix for its forms and the suffix
// of the functions defined here.
#if defined(__AVX512F__)
using Raw = __m512d;
constexpr int kLanes = 8;
#define ISLES_MVEC(function) _ZGVeN8v_##function
#define ISLES_VECTOR_SQRT _mm512_sqrt_pd
#define ISLES_VECTOR_FORM(name) name##Avx512
#elif defined(__AVX2__)
using Raw = __m256d;
constexpr int kLanes = 4;
#define ISLES_MVEC(function) _ZGVdN4v_##function
#define ISLES_VECTOR_SQRT _mm256_sqrt_pd
#define ISLES_VECTOR_FORM(name) name##Avx2
#else
#error "tmfwd_vector.cpp is built with -mavx2 or -mavx512f"
#endif

// libmvec's sine, cosine, exponential and arctangent of a vector of doubles, by their
// vector-ABI names (as math.h's "declare simd" gives them to a vectorising compiler); within
// 4 units in the last place.
extern "C" Raw ISLES_MVEC(sin)(Raw x);   // NOLINT(bugprone-reserved-identifier)
extern "C" Raw ISLES_MVEC(cos)(Raw x);   // NOLINT(bugprone-reserved-identifier)
extern "C" Raw ISLES_MVEC(exp)(Raw x);   // NOLINT(bugprone-reserved-identifier)
extern "C" Raw ISLES_MVEC(atan)(Raw x);  // NOLINT(bugprone-reserved-identifier)

namespace isles::lanes {

// The square root of each lane, correctly rounded as std::sqrt's (found by the series'
// argument-dependent lookup). GCC 12's _mm512_sqrt_pd starts from a register it calls
// uninitialised, a false warning of its own header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
Lanes<kLanes> sqrt(Lanes<kLanes> x) { return {ISLES_VECTOR_SQRT(x.v)}; }
#pragma GCC diagnostic pop

namespace {

struct VectorMathsLibrary {
  static Lanes<kLanes> sin(Lanes<kLanes> x) { return {ISLES_MVEC(sin)(x.v)}; }
  static Lanes<kLanes> cos(Lanes<kLanes> x) { return {ISLES_MVEC(cos)(x.v)}; }
  static Lanes<kLanes> exp(Lanes<kLanes> x) { return {ISLES_MVEC(exp)(x.v)}; }
  static Lanes<kLanes> atan(Lanes<kLanes> x) { return {ISLES_MVEC(atan)(x.v)}; }
  static Lanes<kLanes> sqrt(Lanes<kLanes> x) { return lanes::sqrt(x); }
};

}  // namespace

void ISLES_VECTOR_FORM(project)(const TransverseMercator& projection,
                                const double (&lat)[kGroupSize],
                                const double (&lon)[kGroupSize], ProjectedGroup* group) {
  projectLanes<kLanes, VectorMathsLibrary>(projection, lat, lon, group);
}

void ISLES_VECTOR_FORM(invert)(const TransverseMercator& projection,
                               const double (&easting)[kGroupSize],
                               const double (&northing)[kGroupSize], InverseSteps* steps) {
  invertLanes<kLanes, VectorMathsLibrary>(projection, easting, northing, steps);
}

void ISLES_VECTOR_FORM(shift)(const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                              double (&shiftLat)[kGroupSize], double (&shiftLon)[kGroupSize]) {
  shiftLanes<kLanes>(lat, lon, shiftLat, shiftLon);
}

}  // namespace isles::lanes
