// SPDX-License-Identifier: MIT
#include "position_group.h"

#include <algorithm>

namespace isles {

// Resetting the mask is enough to retire the last group: its outcomes stay in the array, but take
// returns none whose bit is clear. The texts are kept as views, so their bytes must stay in place
// until the group's last take.
void PreparedOutcomes::begin(std::span<const std::string_view> texts) {
  count_ = static_cast<int>(std::min<std::size_t>(texts.size(), kGroupSize));
  next_ = 0;
  prepared_ = 0;
  std::copy_n(texts.begin(), count_, texts_);
}

void PreparedOutcomes::set(int i, const PointOutcome& outcome) {
  outcomes_[i] = outcome;
  // Bit i stands for text i, so i must be below 32.
  prepared_ |= std::uint32_t{1} << i;
}

const PointOutcome* PreparedOutcomes::take(std::string_view text) {
  // Compares address and length, not characters, so equal text held elsewhere does not match. A
  // mismatch leaves next_ alone, and the expected text can still be taken later.
  if (next_ >= count_ || texts_[next_].data() != text.data() ||
      texts_[next_].size() != text.size()) {
    return nullptr;
  }
  // Moves on even when the text was left unprepared, or the texts after it would never match. With
  // prepared_ at binary 101, the second take gives nullptr and the third gives outcome 2.
  const int i = next_++;
  return (prepared_ >> i & 1) != 0 ? &outcomes_[i] : nullptr;
}

void PreparedPositions::prepare(VectorMaths maths, LongitudeSign sign, const Conversion& conversion,
                                std::span<const std::string_view> texts, int decimals) {
  outcomes_.begin(texts);
  // The positions read, in the order of their texts; `at` finds each one's text.
  PositionGroup group{};
  int at[kGroupSize] = {};
  for (int i = 0; i < outcomes_.count(); ++i) {
    const PointOutcome read = readBatchPosition(sign, outcomes_.text(i));
    if (read.converted()) {  // its outcome is its projection's, set below
      group.lat[group.count] = read.first;
      group.lon[group.count] = read.second;
      // Closes the gaps that refusals leave: if text 1 of three is refused, at begins 0, 2, and
      // projected[1] goes to text 2.
      at[group.count++] = i;
    } else {
      outcomes_.set(i, read);
    }
  }
  PointOutcome projected[kGroupSize];
  positionsToGrid(maths, conversion, group, decimals, projected);
  for (int k = 0; k < group.count; ++k) {
    outcomes_.set(at[k], projected[k]);
  }
}

const PointOutcome& PreparedPositions::outcome(LongitudeSign sign, const Conversion& conversion,
                                               std::string_view text) {
  if (const PointOutcome* prepared = outcomes_.take(text)) {
    return *prepared;
  }
  const PointOutcome position = readBatchPosition(sign, text);
  alone_ = position.converted() ? positionToGrid(conversion, position.first, position.second)
                                : position;
  return alone_;
}

void PreparedGridPoints::prepare(VectorMaths maths, std::span<const GridVariant> grids,
                                 const Conversion& conversion, SquarePoint point,
                                 std::span<const std::string_view> texts, int decimals,
                                 std::span<char, kReasonRoom> reason) {
  outcomes_.begin(texts);
  GridPointGroup group{};
  int at[kGroupSize] = {};
  for (int i = 0; i < outcomes_.count(); ++i) {
    // All the texts share one reason buffer, so a later refusal may overwrite an earlier one's
    // words.
    const PointOutcome read =
        readBatchReference(grids, conversion, outcomes_.text(i), reason, point);
    if (read.converted()) {
      group.easting[group.count] = read.first;
      group.northing[group.count] = read.second;
      at[group.count++] = i;
    }
  }
  PointOutcome inverted[kGroupSize];
  gridPointsToPositions(maths, conversion, group, decimals, inverted);
  for (int k = 0; k < group.count; ++k) {
    outcomes_.set(at[k], inverted[k]);
  }
}

}  // namespace isles
