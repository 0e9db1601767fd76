// SPDX-License-Identifier: MIT
// The text forms of references and positions: how the programs read what people type and
// how they write references. Pure: no console, no allocation, no state; every reader takes
// a std::string_view, so that a single run and a batch of millions of lines read alike.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "isles-grid/geodesy.h"

namespace isles {

// ---- Writing a reference ----------------------------------------------------------------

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

// The outcome of reading one reference. The message is the one line (no newline) that a
// single run prints for a refusal, e.g. "Grid square 'QQ' unknown".
struct ReferenceParse {
  ReferenceStatus status;
  double easting;   // m, the south-west corner of the square named; set when ok
  double northing;  // m
  char message[96];
};

// Reads a reference of `grid` as the Ordnance Survey and OSi write one:
// - the square's letters (the table's letterCount of them, either case; on GRID_GB also XD
//   or CI),
//   then an even number of digits, 0 to 10, the first half the easting figure and the
//   second the northing figure: 0 digits name the square's south-west corner, 2 a 10 km
//   square, 4 1 km, 6 100 m, 8 10 m, 10 1 m; spaces or tabs may separate the letters and
//   the two halves, which must then be of equal length ("NN 166 712", "TG 51411318");
// - or a plain easting and northing in metres: two numbers (an optional sign, digits, an
//   optional decimal point and fraction; no exponent) separated by spaces or tabs, or by a
//   comma with optional spaces or tabs around it ("216600 771200", "216600,771200").
// Leading and trailing white space (a carriage return included) is ignored. The position
// is the south-west corner of the square named; nothing checks it against the grid. A
// grid without lettered squares reads the plain easting and northing alone.
ReferenceParse parseReference(const GridDef& grid, std::string_view text);

// The refusal of a reference longer than kReferenceLimit, for a reader that finds it too
// long before it holds all of it.
ReferenceParse referenceTooLong();

// The command-line arguments `args` joined by single spaces, less the join's leading and
// trailing white space, copied into `buffer`. False, with `*joined` untouched, when that
// does not fit in the buffer.
bool joinArguments(std::span<const char* const> args, std::span<char> buffer,
                   std::string_view* joined);

// parseReference of the arguments joined as joinArguments joins them.
ReferenceParse parseReferenceArguments(const GridDef& grid, std::span<const char* const> args);

// ---- Reading a position -----------------------------------------------------------------

// The six values of a position, in the order of the six-number command line: longitude
// degrees, minutes, seconds, then latitude degrees, minutes, seconds.
struct Position {
  double lonDeg, lonMin, lonSec, latDeg, latMin, latSec;
};

enum class PositionForm {
  sixNumbers,  // the six numbers, read by each program's own sign rule
  written,     // a latitude and a longitude as people write them; the sign typed is meant
};

// The longest position read from joined command-line arguments, in characters.
inline constexpr std::size_t kPositionLimit = 256;

enum class PositionStatus {
  ok,
  empty,            // no text but white space
  tooLong,          // joined arguments longer than kPositionLimit
  wrongCount,       // three to five, or more than six, plain numbers
  oneAngle,         // a latitude or a longitude alone
  tooManyAngles,    // more than a latitude and a longitude
  notAPosition,     // a character or a sequence that no form of a position has
  notHemisphere,    // a letter that is no hemisphere (N, S, E, W)
  signAndLetter,    // a minus sign and a hemisphere letter on one angle
  partsOutOfOrder,  // degrees, minutes, seconds not in that order, or a symbol missing
  fractionNotLast,  // a fraction on a part that another part follows
  sixtyOrMore,      // minutes or seconds of 60 or more
  twoLatitudes,     // both angles N or S
  twoLongitudes,    // both angles E or W
  latitudeBeyond,   // a latitude beyond 90 degrees
  longitudeBeyond,  // a longitude beyond 180 degrees
  numberTooLarge,   // a number beyond the range of a double, or over 127 characters
};

// The outcome of reading one position. For a refusal, `message` is the one line (no
// newline, static text) that a single run prints before its usage line.
struct PositionParse {
  PositionStatus status;
  PositionForm form;
  Position values;  // set when ok
  const char* message;
};

// Reads one line of text as a position, in any of these forms (white space around and
// between the parts, a carriage return included, is passed over):
// - six numbers: the six-number form, each a decimal number (optional sign, digits with an
//   optional decimal point, optional exponent);
// - two numbers, latitude first: "56.7969 -5.0036", or with a comma, "56.7969, -5.0036";
// - each angle with a hemisphere letter (N, S, E, W, either case) after it or before it:
//   "56.7969N 5.0036W", "N 56.7969 W 5.0036";
// - degrees, minutes and seconds with their symbols, in UTF-8 (° ′ ″; also º, ’ and ”) or
//   ASCII (d ' " and two apostrophes for seconds), in any mix: "56°47′48.8″N 5°0′13″W",
//   "56d47'48.8\"N 5d0'13\"W"; trailing parts may be left out ("56°47′N") and the last part
//   given may have a fraction ("56°47.813′N").
// With hemisphere letters the angles may come in either order; without them, latitude
// comes first. West and south are negative. Refused: a latitude beyond 90 degrees, a
// longitude beyond 180, minutes or seconds of 60 or more, two latitudes or two longitudes,
// a letter that is no hemisphere, a sign with a letter, parts out of order, and anything
// that fits no form. Hexadecimal, infinity and not-a-number are no numbers here.
//
// A written form gives the six values of the same position as the six-number form writes
// it on GRID_GB: a west longitude as negative degrees (-0 under 1 degree) and unsigned
// minutes and seconds; a south latitude with every part negative, as the latitude has no
// sign rule of its own. "56.7969 -5.0036" gives -5.0036 0 0 56.7969 0 0.
PositionParse parsePosition(std::string_view text);

// How a program reads the sign of a longitude's degrees, and echoes the longitude.
enum class LongitudeSign {
  typed,       // the sign typed on the degrees says east or west, and -0 is west (Great
               // Britain, across Greenwich)
  alwaysWest,  // every longitude is west (Ireland): the degrees typed are negated, and the
               // longitude is echoed from its size with the letter W
};

// The six values that a program with `sign` reads as the position `parsed` holds. The
// six-number form, and every form where the sign is typed, pass unchanged. Where every
// longitude is west, the program negates the longitude degrees it is given and adds the
// minutes and seconds to them, so a written east longitude there takes minutes and
// seconds of the degrees' sign.
Position sixNumbersFor(LongitudeSign sign, const PositionParse& parsed);

// A position in decimal degrees, as a program forms it from its six values.
struct DecimalPosition {
  double lat;        // degrees, north positive
  double lon;        // degrees, east positive: what is projected
  double lonEchoed;  // the longitude's size as the echo splits it, before its letter
  bool west;         // the echo's letter is W
};

// The decimal latitude and longitude of six values read with `sign`. Where every longitude
// is west the longitude degrees are always negated, so west degrees typed negative become
// positive west degrees; where the sign is typed it decides, so that -0 degrees (any
// longitude between Greenwich and 1 degree W) is west. Seconds fold into the minutes
// first, then the minutes into the degrees, in exactly that grouping: the echo shows the
// last bits of this sum.
DecimalPosition decimalPosition(LongitudeSign sign, const Position& p);

// The form of a position that scripts and GIS exports write most, read in one pass for
// batch mode: two decimal numbers, latitude first, each an optional sign, digits and an
// optional decimal point and fraction (no exponent), separated by white space, a comma or
// both ("56.7969 -5.0036", "56.7969,-5.0036"), with white space around them. Gives the
// latitude and longitude (degrees, north and east positive) exactly as decimalPosition of
// sixNumbersFor of parsePosition gives them on every grid: for a decimal pair those are
// the two numbers themselves, -0 included. False for any other text, for a number that
// needs more than 2^53 or a power of ten beyond 22 to hold exactly, and for a latitude
// beyond 90 or a longitude beyond 180 degrees: parsePosition then reads it, or refuses it
// with its message.
bool readDecimalPair(std::string_view text, double& lat, double& lon);

// parsePosition of the arguments joined as joinArguments joins them; refused as too long
// beyond kPositionLimit characters.
PositionParse parsePositionArguments(std::span<const char* const> args);

}  // namespace isles

// ---- References for batch mode ----------------------------------------------------------

namespace isles {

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
