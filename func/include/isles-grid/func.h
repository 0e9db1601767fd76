// SPDX-License-Identifier: MIT
// Console routines shared by the isles-grid programs.
//
// All of them read the one buffered standard input and write standard output. What one
// read leaves unread (the rest of a line) is what the next read meets first, whichever
// routine makes it. Everything printed is flushed before each read, so a prompt is on the
// console before the program waits for its answer.
//
// GETSING and GETKEY end the process with exit status 1, silently, when input ends while
// they wait for an answer (or 4 when standard output could not be written: finalStatus). The `read...` forms below do the same work on any pair of
// streams and return false there instead, so that the dialogue can be driven in tests.
#pragma once

#include <cstdint>
#include <cstdio>

#include "isles-grid/forms/numbers.h"
#include "isles-grid/statuses.h"
#include "isles-grid/tmseek.h"

namespace isles {

// An inclusive range of values accepted at a prompt.
struct Range {
  double low;
  double high;
};

}  // namespace isles

// The range accepted at every minutes and seconds prompt, on both grids.
inline constexpr isles::Range MINSEC_RANGE = {0, 60};

// Reads one number from standard input and asks again until it lies within [low, high].
// The number is read as "%lf" reads it: white space and empty lines are skipped silently.
// An answer is read as a line of at most 1024 bytes: a longer line is not a number, and is
// read past in the same memory.
// An accepted answer takes the rest of its line with it. An answer out of range draws
// "%.3f: out of range (%.3f-%.3f)\n> " and the next number is read, from the same line if
// it holds one. Text that is not a number is thrown away with the rest of its line and
// draws a short message ending in "\n> ". No infinity or not-a-number is ever accepted.
// Prints no prompt of its own before the first read.
double GETSING(double low, double high);

// Reads one line of at most 9 characters (a longer line leaves its tenth character on in
// the input) and asks again until its first character, upper-cased, is one of `options`.
// Returns that key (0 to 255). The options are written in capitals; the terminating null
// is not an option. A refused key draws "'%c' is not an option: try one of '%s'\n> ".
int GETKEY(const char* options);

// The capital of a lower-case ASCII letter (codes 97 to 122); every other code unchanged.
// No locale changes this.
int UCASE(int c);

// Splits an angle `x` in decimal degrees into whole degrees, whole minutes and the seconds
// that remain, fraction included. Each whole part is truncated toward zero, with no
// rounding and no carry, so the seconds stay below 60 in magnitude; for a negative `x`
// every part that is not zero is negative, and a whole part of zero is positive zero.
// Outside the 32-bit range the whole parts stop at its limits; not-a-number gives whole
// parts of 0 (and not-a-number seconds).
void GETSEC(double x, double* degrees, double* minutes, double* seconds);

namespace isles {

// The status to end a run with: flushes standard output and gives `status`, or
// kStatusUnwritten when that flush or any earlier write to standard output failed (a full
// disk, a closed stream). A result that was not delivered outweighs every other outcome.
int finalStatus(int status);

// GETSING on the given streams: false at end of input or a failure to read, with nothing
// more printed; true with `*value` set to the accepted number otherwise.
bool readSing(std::FILE* in, std::FILE* out, double low, double high, double* value);

// GETKEY on the given streams: false at end of input or a failure to read before any
// character of a line; true with `*key` set to the accepted key otherwise.
bool readKey(std::FILE* in, std::FILE* out, const char* options, int* key);

// `x` truncated toward zero to a 32-bit signed integer, stopping at the limits of that
// range; not-a-number gives 0. Defined for every double.
std::int32_t truncInt32(double x);

}  // namespace isles
