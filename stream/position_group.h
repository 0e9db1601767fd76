// SPDX-License-Identifier: MIT
// The points of a group of batch lines, read and converted together before their lines are
// written one by one (point_group.h): the positions of geo-to-grid converters, printed as
// eastings and northings to three decimals, and the grid points of grid-to-geo converters,
// printed as degrees to nine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/point_group.h"

namespace isles {

// The outcomes of a group's texts, each kept for its line.
class PreparedOutcomes {
 public:
  // Starts a group of `texts` (the first kGroupSize of them), none of them prepared yet.
  void begin(std::span<const std::string_view> texts);
  int count() const { return count_; }
  std::string_view text(int i) const { return texts_[i]; }
  void set(int i, const PointOutcome& outcome);

  // The outcome prepared for `text` if it is the next of the group's texts (the same bytes
  // where they were given); nullptr for another text or one left unprepared.
  const PointOutcome* take(std::string_view text);

 private:
  std::string_view texts_[kGroupSize] = {};
  PointOutcome outcomes_[kGroupSize] = {};
  std::uint32_t prepared_ = 0;
  int count_ = 0;
  int next_ = 0;
};

class PreparedPositions {
 public:
  // Reads each of `texts` as readBatchPosition does, by `sign`, and projects those read by
  // `maths`, for outcomes printed to `decimals` places.
  void prepare(VectorMaths maths, LongitudeSign sign, const Conversion& conversion,
               std::span<const std::string_view> texts, int decimals);

  // The outcome of `text`: the one prepared for it, or else read and converted now, by
  // readBatchPosition and positionToGrid. Where it is held, not a copy, until the next call.
  const PointOutcome& outcome(LongitudeSign sign, const Conversion& conversion,
                              std::string_view text);

 private:
  PreparedOutcomes outcomes_;
  PointOutcome alone_{};  // the outcome of a text converted alone
};

class PreparedGridPoints {
 public:
  // Reads each of `texts` as readBatchReference does, into `reason` for a refusal, and
  // inverts those read by `maths`, for outcomes printed to `decimals` places. A text that
  // is refused is left to be read again with its line, whose reason it then writes.
  void prepare(VectorMaths maths, std::span<const GridVariant> grids,
               const Conversion& conversion, SquarePoint point,
               std::span<const std::string_view> texts, int decimals,
               std::span<char, kReasonRoom> reason);

  // The outcome prepared for `text`, or nullptr: the line then reads it and converts it.
  const PointOutcome* take(std::string_view text) { return outcomes_.take(text); }

 private:
  PreparedOutcomes outcomes_;
};

}  // namespace isles
