// SPDX-License-Identifier: MIT
// Positions as people type them: the reader of every form of a latitude and a longitude,
// batch mode's one-pass reader of a decimal pair, and the six values a program reads, in
// decimal degrees by each grid's longitude sign rule. Pure: no console, no allocation, no
// state.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "isles-grid/geodesy.h"

namespace isles {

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

// The largest latitude and longitude of either sign, in degrees, that every form of a
// position is held to (and the module's numbers with it).
inline constexpr double kLatitudeLimit = 90;
inline constexpr double kLongitudeLimit = 180;

enum class PositionStatus {
  ok,
  empty,            // no text but white space
  tooLong,          // joined arguments longer than kPositionLimit
  wrongCount,       // three to five, or more than six, plain numbers
  oneAngle,         // a latitude or a longitude alone
  tooManyAngles,    // more than a latitude and a longitude
  notAPosition,     // a character, a word or a sequence that no form of a position has
  notHemisphere,    // a letter alone that is no hemisphere (N, S, E, W)
  signAndLetter,    // a minus sign and a hemisphere letter on one angle
  partsOutOfOrder,  // degrees, minutes, seconds not in that order, or a symbol missing
  fractionNotLast,  // a fraction on a part that another part follows
  sixtyOrMore,      // minutes or seconds of 60 or more
  twoLatitudes,     // both angles N or S
  twoLongitudes,    // both angles E or W
  latitudeBeyond,   // a latitude beyond 90 degrees
  longitudeBeyond,  // a longitude beyond 180 degrees
  numberTooLarge,   // a number beyond the range of a double, or too long (see readLeadingDecimal)
};

// The outcome of reading one position: plain data. The words of a refusal are the
// programs' to write.
struct PositionParse {
  PositionStatus status;
  PositionForm form;
  Position values;  // set when ok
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
//   "56d47'48.8\"N 5d0'13\"W"; trailing parts may be left out ("56°47′N"), the last part
//   given may have a fraction ("56°47.813′N") and may go without its symbol when the next
//   angle's degrees or a letter, a comma or the end follows it ("N 57° 4.567 W 3° 38.123");
// - degrees, minutes and seconds without symbols, as GPS receivers print them, when both
//   angles carry a letter on the same side: degrees then decimal minutes ("N57 04.567
//   W003 38.123"), or degrees, minutes and seconds ("51 30 26 N 0 7 39 W").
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
// beyond 90 or a longitude beyond 180 degrees: parsePosition then reads it, or refuses it.
bool readDecimalPair(std::string_view text, double& lat, double& lon);

// How many of the first six of `args`, from the first on, are each the whole of a decimal
// number as the six-number form reads one (an optional sign, digits with an optional
// decimal point, an optional exponent; no white space): 6 when the six-number command line
// is all numbers, otherwise the index of the first argument that is not.
std::size_t leadingNumberArguments(std::span<const char* const> args);

// parsePosition of the arguments joined as joinArguments joins them; refused as too long
// beyond kPositionLimit characters.
PositionParse parsePositionArguments(std::span<const char* const> args);

}  // namespace isles
