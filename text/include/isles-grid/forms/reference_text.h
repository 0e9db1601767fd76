// SPDX-License-Identifier: MIT
// Lettered references, read and written: the reader of what people type, and the writer
// of a position's square and figures, which the single run prints and batch mode writes.
// Pure: no console, no allocation, no state.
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
  // The digits read after the square's letters, 0 to 10 (both halves), when ok:
  // kPlainMetres for a plain easting and northing.
  int digits = kPlainMetres;
  // The side of the square named, m, when ok: 100000 for the letters alone down to 1 for
  // ten figures, 5000 for a quadrant and 2000 for a tetrad; 0 for a plain easting and
  // northing, which names a point.
  double size = 0;

  static constexpr int kPlainMetres = -1;
};

// Reads a reference of `grid` as the Ordnance Survey and OSi write one:
// - the square's letters (the table's letterCount of them, either case; on GRID_GB also XD
//   or CI),
//   then an even number of digits, 0 to 10, the first half the easting figure and the
//   second the northing figure: 0 digits name the 100 km square, 2 a 10 km square, 4 1 km,
//   6 100 m, 8 10 m, 10 1 m; spaces or tabs may separate the letters and the two halves,
//   which must then be of equal length ("NN 166 712", "TG 51411318");
// - a recording square (recording_squares.h): a 10 km square's two figures and a quadrant's
//   letters or a tetrad's letter, either case, spaces or tabs allowed before them ("SU14SW",
//   "su 14 z", "O13Z");
// - or a plain easting and northing in metres: two numbers (an optional sign, digits, an
//   optional decimal point and fraction, an optional exponent: "5.1e5") separated by spaces or tabs, or by a
//   comma with optional spaces or tabs around it ("216600 771200", "216600,771200").
// Leading and trailing white space (a carriage return included) is ignored. The position
// is the south-west corner of the square named, and `size` its side; nothing checks it
// against the grid. A
// grid without lettered squares reads the plain easting and northing alone, after its
// prefix and a blank or more if it has one ("ITM 715830 734697", "itm 715830,734697").
ReferenceParse parseReference(const GridDef& grid, std::string_view text);

// Which point of the square a reference names stands for it: the south-west corner, as the
// Ordnance Survey defines a reference, or the centre, the point a walker or a recorder
// means by the square. A plain easting and northing names a point, which is both.
enum class SquarePoint { southWestCorner, centre };

// The easting (or northing) of that point of the square `parse` names, from its corner.
constexpr double squarePoint(double corner, const ReferenceParse& parse, SquarePoint point) {
  return point == SquarePoint::centre ? corner + parse.size / 2 : corner;
}

// The form of a reference that batch mode reads most, read in one pass: a plain easting and
// northing, two numbers without an exponent, the first beginning with a digit after its
// sign, separated as parseReference separates them ("651409.903 313177.270",
// "651409.903,313177.270"), with white space around them. Gives in `parse` exactly what
// parseReference gives on every grid (ok, the two numbers, kPlainMetres, size 0). False,
// `parse` untouched, for any other text, for a number whose digits exceed 2^53 or whose
// power of ten exceeds 22 (strtod's to round), and beyond kReferenceLimit: parseReference
// then reads or refuses it. Nothing checks the values against a grid.
bool readPlainMetres(std::string_view text, ReferenceParse& parse);

// The refusal of a reference longer than kReferenceLimit, for a reader that finds it too
// long before it holds all of it.
ReferenceParse referenceTooLong();

// parseReference of the arguments joined as joinArguments joins them.
ReferenceParse parseReferenceArguments(const GridDef& grid, std::span<const char* const> args);

// ---- Writing a reference ----------------------------------------------------------------
//
// A reference with `figures` digits, half for the easting and half for the northing (0: the
// square's letters alone, 2: 10 km, 4: 1 km, 6: 100 m, 8: 10 m, 10: 1 m), names a square of
// that size by one of two rules:
// - nearest (the programs' default): the position's offset in its square rounded to the
//   nearest unit, halves up, so that the reference is the grid line nearest the position.
//   A figure that rounds up to the square's far edge carries into the next square (figure 0
//   there): an offset of 99960 m is 000 of the next square at 6 figures, not 1000, so that
//   every reference written reads back as the square that holds the rounded position.
//   Where the next square is not in the table (past the grid's north edge, or the east
//   edge of Great Britain), there is no reference to write.
// - holding, as maps, walkers and recorders read one: the offset truncated to the unit, so
//   that the reference names the square that holds the position. Nothing carries.
// The square's letters alone (0 figures) name the 100 km square that holds the position
// by either rule: there is no figure to round.
enum class ReferenceRule { nearest, holding };

enum class PlacementStatus {
  ok,          // the square and figures are given
  offTable,    // no square of the table holds the rounded position, or it is off the grid
  badFigures,  // figures is not 0, 2, 4, 6, 8 or 10
};

// A position's reference as square and figures.
struct GridReference {
  PlacementStatus status;
  const char* square;  // the square's letters (letterCount of them, not terminated); when ok
  int letterCount;
  int digits;    // of each figure: figures / 2 (0: the letters alone)
  int easting;   // the figures, 0 to 10^digits - 1
  int northing;
};

// The reference of a position with `figures` digits on a grid with lettered squares, by
// `rule` as above. A position not on the grid (isles::onGrid; not-a-number included) is
// offTable.
GridReference locateGridReference(const GridDef& grid, double easting, double northing,
                                  int figures, ReferenceRule rule = ReferenceRule::nearest);

// Room for the longest batch reference: two letters, ten digits and a terminator.
inline constexpr std::size_t kBatchReferenceCapacity = 13;

struct BatchReference {
  PlacementStatus status;
  std::size_t length;  // of the text written, the terminator not counted; 0 unless ok
};

// locateGridReference written as batch mode writes it, the square's letters and the digits
// with no space (TG51411318), and a terminator, into `text` (an array of its own, or the
// room of an output line); nothing unless ok. The same square and figures as
// locateGridReference's, worked from the unrounded easting and northing in one pass.
BatchReference formatBatchReference(const GridDef& grid, double easting, double northing,
                                    int figures, std::span<char, kBatchReferenceCapacity> text,
                                    ReferenceRule rule = ReferenceRule::nearest);

}  // namespace isles
