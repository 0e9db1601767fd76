// SPDX-License-Identifier: MIT
// The recording squares of biological recording in Britain and Ireland, written and read:
// a 10 km square (a hectad, a reference of two figures) split into four quadrants of 5 km,
// SW, SE, NW and NE (SU14SW), or into 25 tetrads of 2 km lettered by the DINTY scheme: A to
// Z without O, up each 2 km column from the south-west, A B C D E in the west column, F G
// H I J in the next, and so on to Z in the north-east (SU14Z). A recording square is always
// the square that holds the position. Pure: no console, no allocation, no state.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "isles-grid/geodesy.h"
#include "reference_text.h"

namespace isles {

enum class RecordingSquare { quadrant, tetrad };

// Their sides, metres.
inline constexpr double kRecordingQuadrantSize = 5000;
inline constexpr double kRecordingTetradSize = 2000;

// Room for the longest recording square: two letters, two figures, two letters and a
// terminator.
inline constexpr std::size_t kRecordingSquareCapacity = 7;

// The recording square that holds a position on a grid with lettered squares, with no
// space (SU14SW, O13Z) and a terminator, into `text`; nothing unless ok. offTable as
// locateGridReference gives it.
BatchReference formatRecordingSquare(const GridDef& grid, double easting, double northing,
                                     RecordingSquare kind,
                                     std::span<char, kRecordingSquareCapacity> text);

// What the letters at the end of a typed reference name within its 10 km square.
struct RecordingSuffix {
  std::size_t length;     // of the letters, 0 when the text ends in none that name a square
  double eastingOffset;   // m, of the recording square's south-west corner in the 10 km square
  double northingOffset;  // m
  double size;            // m, the recording square's side: 5000 or 2000
};

// The quadrant's letters (SW, SE, NW, NE) or the tetrad's letter that ends `text`, in
// either case; length 0 when it ends in anything else.
RecordingSuffix recordingSuffix(std::string_view text);

}  // namespace isles
