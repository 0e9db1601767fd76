// SPDX-License-Identifier: MIT
// The positions of a group of batch lines, read and projected together before their lines
// are written one by one (point_group.h): for geo-to-grid converters, whose output prints
// the easting and northing to three decimals.
#pragma once

#include <span>
#include <string_view>

#include "core/point_group.h"

namespace isles {

class PreparedPositions {
 public:
  // Reads each of `texts` as readBatchPosition does, by `sign`, and projects those read by
  // `maths`, for outcomes printed to `decimals` places.
  void prepare(VectorMaths maths, LongitudeSign sign, const Conversion& conversion,
               std::span<const std::string_view> texts, int decimals);

  // The outcome of `text`, the next of the texts prepared (the same bytes where they were
  // given); a text that is not that one is read and converted now, by readBatchPosition and
  // positionToGrid.
  PointOutcome outcome(LongitudeSign sign, const Conversion& conversion, std::string_view text);

 private:
  std::string_view texts_[kGroupSize] = {};
  PointOutcome outcomes_[kGroupSize] = {};
  int count_ = 0;
  int next_ = 0;
};

}  // namespace isles
