// SPDX-License-Identifier: MIT
// The statuses of a conversion, one table for every face: the programs' exit statuses, a
// batch line's status, the status behind a Python error or a page's refusal. A script tells
// a result from an error by them, so their values are fixed.
#pragma once

namespace isles {

inline constexpr int kStatusResult = 0;      // a conversion with a result (or --help, --version)
inline constexpr int kStatusEndOfInput = 1;  // input ended at a prompt
inline constexpr int kStatusRefused = 2;     // input refused: usage, unknown square, malformed
inline constexpr int kStatusNoResult = 3;    // a conversion without a result: off the grid,
                                             // or a search that did not meet its point
inline constexpr int kStatusUnwritten = 4;   // standard output could not be written

}  // namespace isles
