// SPDX-License-Identifier: MIT
#include "isles-grid/forms/recording_squares.h"

#include <algorithm>

#include "isles-grid/forms/characters.h"

namespace {

constexpr double kQuadrantSize = isles::kRecordingQuadrantSize;
constexpr double kTetradSize = isles::kRecordingTetradSize;
constexpr int kTetradsASide = 5;  // in a 10 km square
constexpr int kHectadSize = 10000;

// The DINTY letters in order, up each column from the south-west: the tetrad of column c
// and row r (from the west and the south) is kTetradLetters[5c + r].
constexpr std::string_view kTetradLetters = "ABCDEFGHIJKLMNPQRSTUVWXYZ";

// The quadrants, written north or south first (SW, not WS), with their corners in the 10 km
// square.
struct Quadrant {
  char letters[2];
  double eastingOffset;
  double northingOffset;
};
constexpr Quadrant kQuadrants[] = {
    {{'S', 'W'}, 0, 0},
    {{'S', 'E'}, kQuadrantSize, 0},
    {{'N', 'W'}, 0, kQuadrantSize},
    {{'N', 'E'}, kQuadrantSize, kQuadrantSize},
};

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
  *out++ = kQuadrants[index].letters[0];
  *out++ = kQuadrants[index].letters[1];
  return out;
}

bool isLetter(char c) { return isles::forms::upperCase(c) >= 'A' && isles::forms::upperCase(c) <= 'Z'; }

isles::RecordingSuffix tetrad(char letter) {
  const std::size_t index = kTetradLetters.find(isles::forms::upperCase(letter));
  if (index == std::string_view::npos) {
    return {};
  }
  const auto column = static_cast<double>(index / kTetradsASide);
  const auto row = static_cast<double>(index % kTetradsASide);
  return {1, column * kTetradSize, row * kTetradSize, kTetradSize};
}

isles::RecordingSuffix quadrant(char first, char second) {
  const char lead[2] = {isles::forms::upperCase(first), isles::forms::upperCase(second)};
  const auto* found = std::ranges::find_if(kQuadrants, [&lead](const Quadrant& q) {
    return q.letters[0] == lead[0] && q.letters[1] == lead[1];
  });
  if (found == std::end(kQuadrants)) {
    return {};
  }
  return {2, found->eastingOffset, found->northingOffset, kQuadrantSize};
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
