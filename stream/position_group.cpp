// SPDX-License-Identifier: MIT
#include "position_group.h"

#include <algorithm>

namespace isles {

void PreparedPositions::prepare(VectorMaths maths, LongitudeSign sign, const Conversion& conversion,
                                std::span<const std::string_view> texts, int decimals) {
  count_ = static_cast<int>(std::min<std::size_t>(texts.size(), kGroupSize));
  next_ = 0;
  // The positions read, in the order of their texts; `at` finds each one's text.
  PositionGroup group{};
  int at[kGroupSize] = {};
  for (int i = 0; i < count_; ++i) {
    texts_[i] = texts[static_cast<std::size_t>(i)];
    outcomes_[i] = readBatchPosition(sign, texts_[i]);
    if (outcomes_[i].converted()) {
      group.lat[group.count] = outcomes_[i].first;
      group.lon[group.count] = outcomes_[i].second;
      at[group.count++] = i;
    }
  }
  PointOutcome projected[kGroupSize];
  positionsToGrid(maths, conversion, group, decimals, projected);
  for (int k = 0; k < group.count; ++k) {
    outcomes_[at[k]] = projected[k];
  }
}

PointOutcome PreparedPositions::outcome(LongitudeSign sign, const Conversion& conversion,
                                        std::string_view text) {
  if (next_ < count_ && texts_[next_].data() == text.data() &&
      texts_[next_].size() == text.size()) {
    return outcomes_[next_++];
  }
  const PointOutcome position = readBatchPosition(sign, text);
  if (!position.converted()) {
    return position;
  }
  return positionToGrid(conversion, position.first, position.second);
}

}  // namespace isles
