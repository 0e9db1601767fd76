// SPDX-License-Identifier: MIT
// Lettered references, read and written: the reader of what people type, and the two
// writers, the single run's figures (never carried) and batch mode's (carried). Pure: no
// console, no allocation, no state.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "isles-grid/geodesy.h"

namespace isles {

// ---- Reading a reference ----------------------------------------------------------------

// The longest reference read, in characters once leading and trailing white space is gone.
// Longer text is refused whole, never cut.
inline constexpr std::size_t kReferenceLimit = 64;

enum class ReferenceStatus {
  ok,
  unknownSquare,   // the leading letters name no square
  oddDigits,       // one group of digits of odd length: no easting and northing halves
  tooManyDigits,   // more than 10 digits: finer than 1 m
  notDigit,        // a character that is neither a digit nor a space or tab after the letters
  unequalHalves,   // two groups of digits of different lengths
  tooManyGroups,   // more than two groups of digits
  notMetres,       // a numeric form that is not two numbers of metres
  tooLong,         // more than kReferenceLimit characters
  nulByte,         // a NUL byte in the text
};

// The leading letters of a reference as typed, held by value so that a refusal outlives
// the text it was read from (a joined command line, a line read from the prompt).
struct TypedLetters {
  char text[8];        // the first `length` are the letters, not terminated
  // The bytes of the grid's letter count, or fewer when the text is shorter, and more
  // where they end inside a UTF-8 character: it is kept whole (at most 4 bytes a letter).
  std::size_t length;
};

// The outcome of reading one reference: plain data. The words of a refusal are the
// programs' to write; this holds what they show.
struct ReferenceParse {
  ReferenceStatus status;
  double easting;        // m, the south-west corner of the square named; set when ok
  double northing;       // m
  TypedLetters letters;  // unknownSquare: the letters that name no square
  char notDigit;         // notDigit: the character that is no digit
};

// Reads a reference of `grid` as the Ordnance Survey and OSi write one:
// - the square's letters (the table's letterCount of them, either case; on GRID_GB also XD
//   or CI),
//   then an even number of digits, 0 to 10, the first half the easting figure and the
//   second the northing figure: 0 digits name the square's south-west corner, 2 a 10 km
//   square, 4 1 km, 6 100 m, 8 10 m, 10 1 m; spaces or tabs may separate the letters and
//   the two halves, which must then be of equal length ("NN 166 712", "TG 51411318");
// - or a plain easting and northing in metres: two numbers (an optional sign, digits, an
//   optional decimal point and fraction, an optional exponent: "5.1e5") separated by spaces or tabs, or by a
//   comma with optional spaces or tabs around it ("216600 771200", "216600,771200").
// Leading and trailing white space (a carriage return included) is ignored. The position
// is the south-west corner of the square named; nothing checks it against the grid. A
// grid without lettered squares reads the plain easting and northing alone.
ReferenceParse parseReference(const GridDef& grid, std::string_view text);

// The refusal of a reference longer than kReferenceLimit, for a reader that finds it too
// long before it holds all of it.
ReferenceParse referenceTooLong();

// parseReference of the arguments joined as joinArguments joins them.
ReferenceParse parseReferenceArguments(const GridDef& grid, std::span<const char* const> args);

// ---- Writing a reference ----------------------------------------------------------------
//
// The two writers round alike, to the nearest unit with halves up, and part at the edge of
// the square. The single run's figures are the offset in the square the position lies in,
// never carried: an offset of 99999.5 m gives 1000 (6 figures) and 10000 (8 figures), as the
// single run prints them. Batch mode's figures carry: a figure that rounds up to the far
// edge becomes 0 in the next square, so that its reference reads back as the square that
// holds the rounded position.

// The lettered references of a position on the grid.
struct GridReference {
  const char* square;  // the square's letters (letterCount of them, not terminated)
  int letterCount;
  int easting100;  // offsets in the square to the nearest 100 m and 10 m, halves up,
  int northing100;  // never carried into the next square (100000 m gives 1000 and 10000)
  int easting10;
  int northing10;
};

// The square and figures of a position that passed the range test (isles::onGrid) on a
// grid with lettered squares. A position on the grid's north edge (or the GB east edge)
// lies in the last row (column): no square lies beyond it.
GridReference locateGridReference(const GridDef& grid, double easting, double northing);

// Room for the longest batch reference: two letters, ten digits and a terminator.
inline constexpr std::size_t kBatchReferenceCapacity = 13;

enum class BatchReferenceStatus {
  ok,          // the reference is written
  offTable,    // no square of the table holds the rounded position: the caller's marker
  badFigures,  // figures is not 2, 4, 6, 8 or 10
};

struct BatchReference {
  BatchReferenceStatus status;
  std::size_t length;  // of the text written, the terminator not counted; 0 unless ok
};

// The lettered reference of a position with `figures` digits, half for the easting and
// half for the northing (2: 10 km, 4: 1 km, 6: 100 m, 8: 10 m, 10: 1 m), written as the
// square's letters and the digits with no space (TG51411318) and a terminator into `text`.
// Each offset in its square is rounded as the single run rounds it, to the nearest unit
// with halves up; a figure that rounds up to the square's far edge carries into the next
// square (figure 0 there), so the reference reads back as the square that holds the
// rounded position. When that square is not in the table (past the grid's north or east
// edge), or the position is not on the grid at all (isles::onGrid), nothing is written.
// The grid must have lettered squares.
BatchReference formatBatchReference(const GridDef& grid, double easting, double northing,
                                    int figures, char (&text)[kBatchReferenceCapacity]);

}  // namespace isles
