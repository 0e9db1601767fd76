// SPDX-License-Identifier: MIT
// The lanes of a group (projection_group.h): N doubles in one vector register, whose
// operators are the IEEE operations of each lane, for TMFWD's series as tm_series.h writes
// it. Private to the geodesy's vector objects, each built for its own instruction set; only
// they include it, so that no function of another instruction set is shared with the rest of
// the library.
#pragma once

#include <cstring>

#include "isles-grid/geodesy/projection_group.h"
#include "inverse_series.h"
#include "irish_polynomial_series.h"
#include "tm_series.h"

namespace isles::lanes {

// GCC's vector extension of four and eight doubles (AVX2's and AVX-512's registers).
using Raw4 = double __attribute__((vector_size(4 * sizeof(double))));
using Raw8 = double __attribute__((vector_size(8 * sizeof(double))));
template <int N>
struct RawLanes;
template <>
struct RawLanes<4> {
  using type = Raw4;
};
template <>
struct RawLanes<8> {
  using type = Raw8;
};

template <int N>
struct Lanes {
  typename RawLanes<N>::type v;
};

// A double and the lanes meet as the double in every lane (the vector extension's rule).
template <int N> Lanes<N> operator+(Lanes<N> a, Lanes<N> b) { return {a.v + b.v}; }
template <int N> Lanes<N> operator-(Lanes<N> a, Lanes<N> b) { return {a.v - b.v}; }
template <int N> Lanes<N> operator*(Lanes<N> a, Lanes<N> b) { return {a.v * b.v}; }
template <int N> Lanes<N> operator/(Lanes<N> a, Lanes<N> b) { return {a.v / b.v}; }
template <int N> Lanes<N> operator+(Lanes<N> a, double b) { return {a.v + b}; }
template <int N> Lanes<N> operator-(Lanes<N> a, double b) { return {a.v - b}; }
template <int N> Lanes<N> operator*(Lanes<N> a, double b) { return {a.v * b}; }
template <int N> Lanes<N> operator/(Lanes<N> a, double b) { return {a.v / b}; }
template <int N> Lanes<N> operator+(double a, Lanes<N> b) { return {a + b.v}; }
template <int N> Lanes<N> operator-(double a, Lanes<N> b) { return {a - b.v}; }
template <int N> Lanes<N> operator*(double a, Lanes<N> b) { return {a * b.v}; }
template <int N> Lanes<N> operator/(double a, Lanes<N> b) { return {a / b.v}; }

// The lanes from doubles and back.
template <int N>
Lanes<N> load(const double* from) {
  Lanes<N> lanes;
  std::memcpy(&lanes.v, from, sizeof lanes.v);
  return lanes;
}

template <int N>
void store(Lanes<N> lanes, double* to) {
  std::memcpy(to, &lanes.v, sizeof lanes.v);
}

// TMFWD over a whole group, with `Maths` (a sin and cos of Lanes<N>) for its sines and
// cosines, kGroupSize / N lanes at a time.
template <int N, class Maths>
void projectLanes(const TransverseMercator& projection, const double (&lat)[kGroupSize],
                  const double (&lon)[kGroupSize], ProjectedGroup* group) {
  static_assert(kGroupSize % N == 0, "a group is whole vectors");
  for (int first = 0; first < kGroupSize; first += N) {
    Lanes<N> easting;
    Lanes<N> northing;
    series::projectWith(projection, load<N>(lat + first), load<N>(lon + first), Maths{},
                        &easting, &northing);
    store(easting, group->easting + first);
    store(northing, group->northing + first);
  }
}

// A group's inverse steps (inverse_series.h): the point stepped to, and how far each start's
// image lay from its input.
struct InverseSteps {
  double phi[kGroupSize];
  double p[kGroupSize];
  double dE[kGroupSize];
  double dN[kGroupSize];
};

// inverse::directStep over a whole group, with `Maths` (sin, cos, exp, atan and sqrt of
// Lanes<N>), kGroupSize / N lanes at a time.
template <int N, class Maths>
void invertLanes(const TransverseMercator& projection, const double (&easting)[kGroupSize],
                 const double (&northing)[kGroupSize], InverseSteps* steps) {
  for (int first = 0; first < kGroupSize; first += N) {
    const inverse::DirectStep<Lanes<N>> step = inverse::directStep(
        projection, load<N>(easting + first), load<N>(northing + first), Maths{});
    store(step.point.phi, steps->phi + first);
    store(step.point.p, steps->p + first);
    store(step.dE, steps->dE + first);
    store(step.dN, steps->dN + first);
  }
}

// The OSi/OSNI polynomial's shifts over a whole group, kGroupSize / N lanes at a time.
template <int N>
void shiftLanes(const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                double (&shiftLat)[kGroupSize], double (&shiftLon)[kGroupSize]) {
  for (int first = 0; first < kGroupSize; first += N) {
    Lanes<N> laneLat;
    Lanes<N> laneLon;
    polynomial::shiftAt(load<N>(lat + first), load<N>(lon + first), &laneLat, &laneLon);
    store(laneLat, shiftLat + first);
    store(laneLon, shiftLon + first);
  }
}

// Each instruction set's group: defined in its own object (tmfwd_vector.cpp, built once for each).
void projectAvx2(const TransverseMercator& projection, const double (&lat)[kGroupSize],
                 const double (&lon)[kGroupSize], ProjectedGroup* group);
void projectAvx512(const TransverseMercator& projection, const double (&lat)[kGroupSize],
                   const double (&lon)[kGroupSize], ProjectedGroup* group);
void invertAvx2(const TransverseMercator& projection, const double (&easting)[kGroupSize],
                const double (&northing)[kGroupSize], InverseSteps* steps);
void invertAvx512(const TransverseMercator& projection, const double (&easting)[kGroupSize],
                  const double (&northing)[kGroupSize], InverseSteps* steps);
void shiftAvx2(const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
               double (&shiftLat)[kGroupSize], double (&shiftLon)[kGroupSize]);
void shiftAvx512(const double (&lat)[kGroupSize], const double (&lon)[kGroupSize],
                 double (&shiftLat)[kGroupSize], double (&shiftLon)[kGroupSize]);

}  // namespace isles::lanes
