// SPDX-License-Identifier: MIT
// TMSEEK's search, through seekGridPoint, on both grids: for any finite wanted easting and
// northing, and for the projection of any point within the grid's search brackets.
//
// Properties: the point returned never leaves the start brackets; the search is bounded;
// a converged point projects within 0.001 m of the wanted easting and northing; and the
// projection of a point within the brackets is always found.
#include <cmath>
#include <cstdint>

#include "fuzz_support.h"
#include "isles-grid/geodesy.h"

namespace {

using isles::fuzz::require;

constexpr double kTolerance = 0.001;  // m
constexpr int kMostEvaluations = 1100;  // the capped search and its refinement

bool within(const isles::SearchBracket& bracket, double value) {
  return value >= bracket.low && value <= bracket.high;
}

// A point of the bracket, from a 32-bit fraction of its width.
double pointOf(const isles::SearchBracket& bracket, std::uint32_t fraction) {
  return bracket.low + (bracket.high - bracket.low) * (fraction / 4294967295.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const auto choice = reader.take<std::uint8_t>();
  const GridDef& grid = (choice & 1) != 0 ? GRID_IE : GRID_GB;
  const bool projected = (choice & 2) != 0;
  double easting = 0;
  double northing = 0;
  if (projected) {
    const double lat = pointOf(grid.search.lat, reader.take<std::uint32_t>());
    const double lon = pointOf(grid.search.lon, reader.take<std::uint32_t>());
    TMFWD(grid, lat, lon, &easting, &northing);
  } else {
    easting = reader.take<double>();
    northing = reader.take<double>();
    if (!std::isfinite(easting) || !std::isfinite(northing)) {
      return 0;
    }
  }
  const isles::SeekResult result = isles::seekGridPoint(grid, easting, northing);
  require(within(grid.search.lat, result.lat) && within(grid.search.lon, result.lon),
          "the point returned lies within the start brackets");
  require(result.evaluations >= 1 && result.evaluations <= kMostEvaluations,
          "the search is bounded");
  if (result.converged) {
    double e = 0;
    double n = 0;
    TMFWD(grid, result.lat, result.lon, &e, &n);
    require(std::fabs(e - easting) < kTolerance && std::fabs(n - northing) < kTolerance,
            "a converged point projects onto the wanted position");
  }
  require(!projected || result.converged, "the projection of a point in the brackets is found");
  return 0;
}
