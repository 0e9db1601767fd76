// SPDX-License-Identifier: MIT
#include "positions.h"

#include <cmath>
#include <cstdio>

namespace {

// Degrees added to each end of the prompts' ranges: the National Grid's north-east corner
// lies near 61.3 N 3.6 E, past the prompts' 2 E; the Irish grid's corners lie within a
// degree of its prompts' ranges.
constexpr double kLatitudeMargin = 1;
constexpr double kLongitudeMargin = 2;

}  // namespace

namespace isles::bench {

double PositionSource::unit() {
  // SplitMix64 (Steele, Lea and Flood, 2014): one add and a mix per draw.
  state_ += 0x9e3779b97f4a7c15U;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9U;
  z = (z ^ (z >> 27U)) * 0x94d049bb133111ebU;
  z ^= z >> 31U;
  // Its top 53 bits, times 2^-53: exact, in [0, 1).
  return static_cast<double>(z >> 11U) * 0x1p-53;
}

// A whole number of 1e-7 degree steps from `low`, drawn over `span` degrees, as the double
// nearest to it: the very value that reading its seven-decimal text gives.
double PositionSource::degrees(double low, double span) {
  constexpr double kSteps = 1e7;  // to the degree
  const double step = std::floor(low * kSteps) + std::floor(unit() * span * kSteps);
  return step / kSteps;
}

Position PositionSource::next() {
  const double latLow = box_.latitude.low - kLatitudeMargin;
  const double latSpan = box_.latitude.high + kLatitudeMargin - latLow;
  const double lonLow = box_.longitude.low - kLongitudeMargin;
  const double lonSpan = box_.longitude.high + kLongitudeMargin - lonLow;
  for (;;) {
    const Position p{degrees(latLow, latSpan), degrees(lonLow, lonSpan)};
    double easting = 0;
    double northing = 0;
    TMFWD(grid_, p.lat, p.lon, &easting, &northing);
    if (isles::onGrid(grid_, easting, northing)) {
      return p;
    }
  }
}

int positionLine(const Position& p, char (&line)[kPositionLineCapacity]) {
  return std::snprintf(line, sizeof line, "%.7f %.7f\n", p.lat, p.lon);
}

}  // namespace isles::bench
