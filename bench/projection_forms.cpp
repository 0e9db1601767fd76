// SPDX-License-Identifier: MIT
// projection_forms: TMFWD beside its plain form on the batch benchmark's positions, as batch
// mode prints them.
//
//   projection_forms [COUNT]
//
// For each grid, COUNT positions (10,000,000 by default) from the batch benchmark's source
// (bench/points: the same positions as bench/batch.sh's files, in the same order), each
// projected by TMFWD and by the plain form, which calls the maths library for each of the
// nine trigonometric values. Prints how many positions' eastings or northings differ at all,
// the largest difference, and how many of the fields that geoalbion --batch prints differ:
// the easting and northing to the millimetre, and the 6-, 8- and 10-figure references.
// Ends with status 1 when any printed field differs.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "isles-grid/forms/reference_text.h"
#include "positions.h"
#include "tmfwd_plain.h"

namespace {

constexpr long kDefaultCount = 10000000;

struct Tally {
  long positions = 0;
  long differing = 0;  // positions whose easting or northing differ in any bit
  double largest = 0;  // m
  long millimetres = 0;  // positions whose printed easting or northing differ
  long references = 0;   // positions with a 6-, 8- or 10-figure reference that differs
};

bool samePrinted(double a, double b) {
  char left[32];
  char right[32];
  std::snprintf(left, sizeof left, "%.3f", a);
  std::snprintf(right, sizeof right, "%.3f", b);
  return std::strcmp(left, right) == 0;
}

bool sameReferences(const GridDef& grid, double e1, double n1, double e2, double n2) {
  for (const int figures : {6, 8, 10}) {
    char left[isles::kBatchReferenceCapacity] = {};
    char right[isles::kBatchReferenceCapacity] = {};
    const isles::BatchReference a = isles::formatBatchReference(grid, e1, n1, figures, left);
    const isles::BatchReference b = isles::formatBatchReference(grid, e2, n2, figures, right);
    if (a.status != b.status || std::strcmp(left, right) != 0) {
      return false;
    }
  }
  return true;
}

Tally compare(const isles::bench::SampledGrid& sampled, long count) {
  isles::bench::PositionSource source(sampled);
  Tally tally;
  for (long i = 0; i < count; ++i) {
    const isles::bench::Position p = source.next();
    double e1 = 0;
    double n1 = 0;
    double e2 = 0;
    double n2 = 0;
    TMFWD(sampled.grid, p.lat, p.lon, &e1, &n1);
    isles::plainTmfwd(sampled.grid.projection, p.lat, p.lon, &e2, &n2);
    ++tally.positions;
    if (e1 == e2 && n1 == n2) {
      continue;
    }
    ++tally.differing;
    tally.largest = std::fmax(tally.largest, std::fmax(std::fabs(e1 - e2), std::fabs(n1 - n2)));
    if (!samePrinted(e1, e2) || !samePrinted(n1, n2)) {
      ++tally.millimetres;
      std::printf("  printed differently: %.7f %.7f\n", p.lat, p.lon);
    }
    if (!sameReferences(sampled.grid, e1, n1, e2, n2)) {
      ++tally.references;
      std::printf("  a reference differs: %.7f %.7f\n", p.lat, p.lon);
    }
  }
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  long count = kDefaultCount;
  if (argc > 1) {
    const char* end = argv[1] + std::strlen(argv[1]);
    if (std::from_chars(argv[1], end, count).ptr != end || count <= 0) {
      std::fprintf(stderr, "usage: projection_forms [COUNT]\n");
      return 2;
    }
  }
  int status = 0;
  const std::pair<const char*, const isles::bench::SampledGrid*> grids[] = {
      {"GB", &isles::bench::kGreatBritain}, {"IE", &isles::bench::kIreland}};
  for (const auto& [name, grid] : grids) {
    const Tally t = compare(*grid, count);
    std::printf("%s: %ld positions, %ld differing (largest %.3f nm); printed differently: "
                "%ld in millimetres, %ld in a reference\n",
                name, t.positions, t.differing, t.largest * 1e9, t.millimetres, t.references);
    if (t.millimetres != 0 || t.references != 0) {
      status = 1;
    }
  }
  return status;
}
