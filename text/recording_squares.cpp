// SPDX-License-Identifier: MIT
#include "isles-grid/forms/recording_squares.h"

#include <algorithm>

#include "isles-grid/forms/characters.h"

namespace {

constexpr double kQuadrantSize = isles::kRecordingQuadrantSize;
constexpr double kTetradSize = isles::kRecordingTetradSize;
constexpr std::size_t kTetradsASide = 5;  // in a 10 km square
constexpr int kHectadSize = 10000;

// The DINTY letters in order, up each column from the south-west: the tetrad of column c
// and row r (from the west and the south) is kTetradLetters[5c + r].
constexpr std::string_view kTetradLetters = "ABCDEFGHIJKLMNPQRSTUVWXYZ";

// The quadrants' letters, written north or south first (SW, not WS), by their place in the
// 10 km square: 2 for the north half, 1 for the east.
constexpr std::string_view kQuadrants[] = {"SW", "SE", "NW", "NE"};

// The letters naming the recording square at `east` and `north` metres (whole, truncated)
// into its 10 km square, written at `out`; gives the end.
char* writeSuffix(char* out, int east, int north, isles::RecordingSquare kind) {
  if (kind == isles::RecordingSquare::tetrad) {
    const auto column = static_cast<std::size_t>(east / static_cast<int>(kTetradSize));
    const auto row = static_cast<std::size_t>(north / static_cast<int>(kTetradSize));
    *out++ = kTetradLetters[column * kTetradsASide + row];
    return out;
  }
  const std::size_t index = (north >= kQuadrantSize ? 2 : 0) + (east >= kQuadrantSize ? 1 : 0);
  return std::copy_n(kQuadrants[index].data(), 2, out);
}

bool isLetter(char c) { return isles::forms::upperCase(c) >= 'A' && isles::forms::upperCase(c) <= 'Z'; }

isles::RecordingSuffix tetrad(char letter) {
  const std::size_t index = kTetradLetters.find(isles::forms::upperCase(letter));
  if (index == std::string_view::npos) {
    return {};
  }
  const std::size_t column = index / kTetradsASide;
  const std::size_t row = index % kTetradsASide;
  return {1, static_cast<double>(column) * kTetradSize, static_cast<double>(row) * kTetradSize,
          kTetradSize};
}

isles::RecordingSuffix quadrant(char first, char second) {
  const char letters[] = {isles::forms::upperCase(first), isles::forms::upperCase(second)};
  const std::string_view typed(letters, 2);
  for (std::size_t index = 0; index < std::size(kQuadrants); ++index) {
    if (kQuadrants[index] == typed) {
      return {2, index % 2 == 1 ? kQuadrantSize : 0, index >= 2 ? kQuadrantSize : 0,
              kQuadrantSize};
    }
  }
  return {};
}

}  // namespace

namespace isles {

BatchReference formatRecordingSquare(const GridDef& grid, double easting, double northing,
                                     RecordingSquare kind,
                                     std::span<char, kRecordingSquareCapacity> text) {
  // The 1 m square that holds the position gives its 10 km square and the whole metres into
  // it; a 5 km or 2 km edge lies on a whole metre, so truncating there first changes nothing.
  const GridReference metre =
      locateGridReference(grid, easting, northing, 10, ReferenceRule::holding);
  if (metre.status != PlacementStatus::ok) {
    return {metre.status, 0};
  }
  char* out = std::copy_n(metre.square, metre.letterCount, text.data());
  *out++ = static_cast<char>('0' + metre.easting / kHectadSize);
  *out++ = static_cast<char>('0' + metre.northing / kHectadSize);
  out = writeSuffix(out, metre.easting % kHectadSize, metre.northing % kHectadSize, kind);
  *out = '\0';
  return {PlacementStatus::ok, static_cast<std::size_t>(out - text.data())};
}

RecordingSuffix recordingSuffix(std::string_view text) {
  const std::size_t size = text.size();
  if (size == 0 || !isLetter(text[size - 1])) {
    return {};
  }
  if (size >= 2 && isLetter(text[size - 2])) {
    return quadrant(text[size - 2], text[size - 1]);
  }
  return tetrad(text[size - 1]);
}

}  // namespace isles
