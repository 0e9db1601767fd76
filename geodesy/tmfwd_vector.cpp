// SPDX-License-Identifier: MIT
// A group projected and inverted with glibc's vector maths (libmvec), and the Irish
// polynomial's shifts of a group, for one instruction set:
// this source is built twice, with -mavx2 (four lanes, libmvec's AVX2 forms) and with
// -mavx512f (eight lanes, its AVX-512 forms). Neither flag brings fused multiply-add, and
// the library's -ffp-contract=off holds, so that each lane's series rounds as TMFWD's does.
#include <immintrin.h>

#include "tmfwd_lanes.h"

// libmvec's sine, cosine, exponential and arctangent of a vector of doubles, by their
// vector-ABI names (as math.h's "declare simd" gives them to a vectorising compiler); within
// 4 units in the last place.
#if defined(__AVX512F__)
using Raw = __m512d;
constexpr int kLanes = 8;
extern "C" Raw _ZGVeN8v_sin(Raw x);  // NOLINT(bugprone-reserved-identifier)
extern "C" Raw _ZGVeN8v_cos(Raw x);  // NOLINT(bugprone-reserved-identifier)
extern "C" Raw _ZGVeN8v_exp(Raw x);  // NOLINT(bugprone-reserved-identifier)
extern "C" Raw _ZGVeN8v_atan(Raw x);  // NOLINT(bugprone-reserved-identifier)
#define ISLES_VECTOR_SIN _ZGVeN8v_sin
#define ISLES_VECTOR_COS _ZGVeN8v_cos
#define ISLES_VECTOR_EXP _ZGVeN8v_exp
#define ISLES_VECTOR_ATAN _ZGVeN8v_atan
#define ISLES_VECTOR_SQRT _mm512_sqrt_pd
#define ISLES_VECTOR_PROJECT projectAvx512
#define ISLES_VECTOR_INVERT invertAvx512
#define ISLES_VECTOR_SHIFT shiftAvx512
#elif defined(__AVX2__)
using Raw = __m256d;
constexpr int kLanes = 4;
extern "C" Raw _ZGVdN4v_sin(Raw x);  // NOLINT(bugprone-reserved-identifier)
extern "C" Raw _ZGVdN4v_cos(Raw x);  // NOLINT(bugprone-reserved-identifier)
extern "C" Raw _ZGVdN4v_exp(Raw x);  // NOLINT(bugprone-reserved-identifier)
extern "C" Raw _ZGVdN4v_atan(Raw x);  // NOLINT(bugprone-reserved-identifier)
#define ISLES_VECTOR_SIN _ZGVdN4v_sin
#define ISLES_VECTOR_COS _ZGVdN4v_cos
#define ISLES_VECTOR_EXP _ZGVdN4v_exp
#define ISLES_VECTOR_ATAN _ZGVdN4v_atan
#define ISLES_VECTOR_SQRT _mm256_sqrt_pd
#define ISLES_VECTOR_PROJECT projectAvx2
#define ISLES_VECTOR_INVERT invertAvx2
#define ISLES_VECTOR_SHIFT shiftAvx2
#else
#error "tmfwd_vector.cpp is built with -mavx2 or -mavx512f"
#endif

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
  static Lanes<kLanes> sin(Lanes<kLanes> x) { return {ISLES_VECTOR_SIN(x.v)}; }
  static Lanes<kLanes> cos(Lanes<kLanes> x) { return {ISLES_VECTOR_COS(x.v)}; }
  static Lanes<kLanes> exp(Lanes<kLanes> x) { return {ISLES_VECTOR_EXP(x.v)}; }
  static Lanes<kLanes> atan(Lanes<kLanes> x) { return {ISLES_VECTOR_ATAN(x.v)}; }
  static Lanes<kLanes> sqrt(Lanes<kLanes> x) { return lanes::sqrt(x); }
};

}  // namespace

void ISLES_VECTOR_PROJECT(const TransverseMercator& projection, const double (&lat)[kGroupSize],
                          const double (&lon)[kGroupSize], ProjectedGroup* group) {
  projectLanes<kLanes, VectorMathsLibrary>(projection, lat, lon, group);
}

void ISLES_VECTOR_INVERT(const TransverseMercator& projection, const double (&easting)[kGroupSize],
                         const double (&northing)[kGroupSize], InverseSteps* steps) {
  invertLanes<kLanes, VectorMathsLibrary>(projection, easting, northing, steps);
}

void ISLES_VECTOR_SHIFT(const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                        double (&shiftLat)[kGroupSize], double (&shiftLon)[kGroupSize]) {
  shiftLanes<kLanes>(lat, lon, shiftLat, shiftLon);
}

}  // namespace isles::lanes
