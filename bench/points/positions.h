// SPDX-License-Identifier: MIT
// Positions for the batch benchmark: a deterministic stream of latitudes and longitudes
// spread over one national grid, and their text as batch mode reads it.
#pragma once

#include <cstdint>

#include "cli/prompts.h"
#include "isles-grid/geodesy.h"

namespace isles::bench {

// A grid and the box its positions are drawn around: the degrees its program's prompts
// accept.
struct SampledGrid {
  const GridDef& grid;
  const PromptRanges& box;
};

inline constexpr SampledGrid kGreatBritain{GRID_GB, kGreatBritainPrompts};
inline constexpr SampledGrid kIreland{GRID_IE, kIrelandPrompts};

struct Position {
  double lat;  // degrees north, on the grid's own ellipsoid
  double lon;  // degrees east (west negative)
};

// Positions drawn evenly in latitude and longitude over a box around the grid (the ranges
// that the degree prompts accept, widened so that the grid's corners lie inside it), in
// whole steps of 1e-7 degrees, each kept only when it projects onto the grid. The same
// seed gives the same positions on every machine: the draws are SplitMix64's integers,
// mapped exactly onto [0, 1).
class PositionSource {
 public:
  explicit PositionSource(const SampledGrid& sampled, std::uint64_t seed = kDefaultSeed)
      : grid_(sampled.grid), box_(sampled.box), state_(seed) {}

  Position next();

  static constexpr std::uint64_t kDefaultSeed = 0x1e5a1b10;

 private:
  double unit();  // the next draw, in [0, 1)
  double degrees(double low, double span);

  const GridDef& grid_;
  const PromptRanges& box_;
  std::uint64_t state_;
};

// Room for one line of positionLine.
inline constexpr int kPositionLineCapacity = 48;

// The position as one line of decimal degrees, "lat lon\n", with seven decimals (about a
// centimetre, as a phone or a GIS export gives them); returns its length.
int positionLine(const Position& p, char (&line)[kPositionLineCapacity]);

}  // namespace isles::bench
