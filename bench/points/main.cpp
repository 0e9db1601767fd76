// SPDX-License-Identifier: MIT
// batch_points: the positions of the batch benchmark, and the time of their projection.
//
//   batch_points positions GB|IE COUNT   writes COUNT positions spread over the grid, one
//                                       "lat lon" line each, the same on every run
//   batch_points project GB|IE FILE      times TMFWD over the positions of FILE (read
//                                       first), and prints "POINTS SECONDS CHECKSUM": the
//                                       fastest of a few passes, and the sum of what they
//                                       computed
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "positions.h"

namespace {

constexpr int kPasses = 5;

const isles::bench::SampledGrid* gridNamed(const char* name) {
  if (std::strcmp(name, "GB") == 0) {
    return &isles::bench::kGreatBritain;
  }
  return std::strcmp(name, "IE") == 0 ? &isles::bench::kIreland : nullptr;
}

int writePositions(const isles::bench::SampledGrid& grid, long count) {
  isles::bench::PositionSource source(grid);
  char line[isles::bench::kPositionLineCapacity];
  for (long i = 0; i < count; ++i) {
    const int length = isles::bench::positionLine(source.next(), line);
    std::fwrite(line, 1, static_cast<std::size_t>(length), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The "lat lon" lines of `path`.
std::vector<isles::bench::Position> readPositions(const char* path) {
  std::vector<isles::bench::Position> positions;
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    return positions;
  }
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const char* end = line + std::strlen(line);
    isles::bench::Position p{};
    const auto lat = std::from_chars(line, end, p.lat);
    const char* lonStart = lat.ptr + (lat.ptr < end && *lat.ptr == ' ' ? 1 : 0);
    const auto lon = std::from_chars(lonStart, end, p.lon);
    if (lat.ec == std::errc() && lon.ec == std::errc()) {
      positions.push_back(p);
    }
  }
  std::fclose(file);
  return positions;
}

// Seconds of one TMFWD pass over all the positions; the sum of the results is kept in
// `sink` so that no pass can be left out.
double projectionPass(const GridDef& grid, const std::vector<isles::bench::Position>& positions,
                      double& sink) {
  const auto start = std::chrono::steady_clock::now();
  for (const isles::bench::Position& p : positions) {
    double easting = 0;
    double northing = 0;
    TMFWD(grid, p.lat, p.lon, &easting, &northing);
    sink += easting + northing;
  }
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  return taken.count();
}

int timeProjection(const GridDef& grid, const char* path) {
  const std::vector<isles::bench::Position> positions = readPositions(path);
  if (positions.empty()) {
    std::fprintf(stderr, "batch_points: no positions in %s\n", path);
    return 1;
  }
  double sink = 0;
  double fastest = projectionPass(grid, positions, sink);
  for (int pass = 1; pass < kPasses; ++pass) {
    const double seconds = projectionPass(grid, positions, sink);
    fastest = seconds < fastest ? seconds : fastest;
  }
  std::printf("%zu %.6f %.3f\n", positions.size(), fastest, sink);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const isles::bench::SampledGrid* grid = argc == 4 ? gridNamed(argv[2]) : nullptr;
  if (grid != nullptr && std::strcmp(argv[1], "positions") == 0) {
    char* end = nullptr;
    const long count = std::strtol(argv[3], &end, 10);
    if (*end == '\0' && count >= 0) {
      return writePositions(*grid, count);
    }
  }
  if (grid != nullptr && std::strcmp(argv[1], "project") == 0) {
    return timeProjection(grid->grid, argv[3]);
  }
  std::fputs("usage: batch_points positions GB|IE COUNT | batch_points project GB|IE FILE\n",
             stderr);
  return 2;
}
