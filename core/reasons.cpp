// SPDX-License-Identifier: MIT
#include "reasons.h"

#include <algorithm>
#include <cstdio>

namespace {

// The words formatted into `room`: always terminated, and cut short at its end.
template <std::size_t Room, typename... Values>
std::string_view formatted(std::span<char, Room> room, const char* format, Values... values) {
  // snprintf returns the length the whole text would have had, its terminator not counted, or a
  // negative number on failure. The values pass through variable arguments, so each must have
  // exactly the type its conversion in `format` names.
  const int length = std::snprintf(room.data(), room.size(), format, values...);
  // A failure counts as no text, so the caller gets an empty view.
  const std::size_t written = length < 0 ? 0 : static_cast<std::size_t>(length);
  // With 8 bytes of room and a text of 10, snprintf returns 10 but stores 7 and the terminator,
  // and min(10, 7) keeps the view to those 7. The view points into `room`, so it lasts only until
  // that buffer is written again or goes.
  return {room.data(), std::min(written, room.size() - 1)};
}

// A character that shows as itself between quotes: printable ASCII other than a space.
bool shows(char c) { return c > ' ' && c < 127; }

// The longest argument shown between quotes, in bytes.
constexpr std::size_t kLongestWordShown = 32;

// Whether `word` is shown between quotes: short, and printable ASCII or UTF-8 (a degree
// sign typed with a number, say), which a terminal shows as typed.
bool showsWord(std::string_view word) {
  // The limit counts bytes, not characters: a degree sign in UTF-8 takes two of the 32. Where char
  // is signed, bytes from 0x80 up are negative, hence the cast before they are compared.
  return !word.empty() && word.size() <= kLongestWordShown &&
         std::all_of(word.begin(), word.end(),
                     [](char c) { return shows(c) || static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

namespace isles {

// The view is either of a literal or of `room`, so callers must treat it as lasting no longer than
// `room`. Only the cases that quote the text or print a limit write there.
std::string_view referenceReason(const ReferenceParse& parse, std::span<char, kReasonRoom> room) {
  switch (parse.status) {
    case ReferenceStatus::ok:
      return {};
    case ReferenceStatus::unknownSquare:
      // The leading letters as typed, only those there are.
      return formatted(room, "Grid square '%.*s' unknown", static_cast<int>(parse.letters.length),
                       parse.letters.text);
    case ReferenceStatus::oddDigits:
      return "grid reference has an odd number of digits";
    case ReferenceStatus::tooManyDigits:
      return "grid reference has more than 10 digits";
    case ReferenceStatus::notDigit:
      // A space, a control character or a byte of a UTF-8 sequence gets the fixed words below, so
      // no lone piece of a multi-byte character is put between the quotes.
      if (shows(parse.notDigit)) {
        return formatted(room, "grid reference holds '%c', which is not a digit", parse.notDigit);
      }
      return "grid reference holds a character that is not a digit";
    case ReferenceStatus::unequalHalves:
      return "grid reference's easting and northing differ in length";
    case ReferenceStatus::tooManyGroups:
      return "grid reference has more than two groups of digits";
    case ReferenceStatus::notMetres:
      return "give an easting and northing as two numbers of metres, as 216600 771200 or "
             "216600,771200";
    case ReferenceStatus::tooLong:
      return formatted(room, "grid reference is longer than %zu characters", kReferenceLimit);
    case ReferenceStatus::nulByte:
      return "grid reference holds a NUL byte";
  }
  return {};
}

// The grid the reference belongs to comes first and the conversion's own second, the order in
// which referenceHint passes them. Both families must hold at least one grid, since front() of an
// empty range is undefined.
std::string_view otherIslandReason(const GridFamily& other, const GridFamily& own,
                                   std::span<char, kReasonRoom> room) {
  return formatted(room, "a reference on %s's grid, not %s's: %s converts it",
                   other.grids.front().area.name, own.grids.front().area.name,
                   other.gridToGeoProgram);
}

// Sizes are matched by exact equality, so 100 finds its words but 99.9 does not. A size with no
// entry gives a null pointer, which must not be printed or made into a string_view.
const char* squareWords(double size) {
  struct Named {
    double size;
    const char* words;
  };
  constexpr Named kSquares[] = {
      {100000, "100 km square"}, {10000, "10 km square"},   {kRecordingQuadrantSize, "5 km quadrant"},
      {kRecordingTetradSize, "2 km tetrad"}, {1000, "1 km square"}, {100, "100 m square"},
      {10, "10 m square"},       {1, "1 m square"},
  };
  for (const Named& named : kSquares) {
    if (named.size == size) {
      return named.words;
    }
  }
  return nullptr;
}

// The unknown square's words start with a capital and go without the lead; the other reasons start
// in lower case and follow it.
std::string_view referenceLead(ReferenceStatus status) {
  return status == ReferenceStatus::unknownSquare ? std::string_view() : kRefusalLead;
}

// These are all literals, so positionOfParse and givenPosition can return them without a buffer.
// givenPosition borrows the two "beyond" cases, so changing their words changes the refusal of
// numbers as well as of text.
const char* positionReason(PositionStatus status) {
  switch (status) {
    case PositionStatus::ok:
      return "";
    case PositionStatus::empty:
      return "no position given";
    // The figure is part of the literal, whereas referenceReason formats its limit from a
    // constant.
    case PositionStatus::tooLong:
      return "position longer than 256 characters";
    case PositionStatus::wrongCount:
      return "give two numbers, latitude first, or six numbers";
    case PositionStatus::oneAngle:
      return "a position needs a latitude and a longitude";
    case PositionStatus::tooManyAngles:
      return "more than a latitude and a longitude";
    case PositionStatus::notAPosition:
      return "not a position: give latitude and longitude as 56.7969 -5.0036 or 56.7969N 5.0036W "
             "or 56°47′48.8″N 5°0′13″W";
    case PositionStatus::notHemisphere:
      return "a letter that is no hemisphere (N, S, E or W)";
    case PositionStatus::signAndLetter:
      return "a minus sign and a hemisphere letter on one angle";
    case PositionStatus::partsOutOfOrder:
      return "degrees, minutes and seconds go in that order, each with its symbol";
    case PositionStatus::fractionNotLast:
      return "only the last of degrees, minutes and seconds may have a fraction";
    case PositionStatus::sixtyOrMore:
      return "minutes and seconds must be less than 60";
    case PositionStatus::twoLatitudes:
      return "two latitudes (N or S) and no longitude";
    case PositionStatus::twoLongitudes:
      return "two longitudes (E or W) and no latitude";
    case PositionStatus::latitudeBeyond:
      return "latitude beyond 90 degrees";
    case PositionStatus::longitudeBeyond:
      return "longitude beyond 180 degrees";
    case PositionStatus::numberTooLarge:
      return "a number too large, or too long, to read";
  }
  return "";
}

// `index` counts from 0 and is printed from 1, so index 0 reads "argument 1". The reason for
// `joined` ends both forms, and is empty for ok.
std::string_view notNumberReason(std::size_t index, std::string_view word, PositionStatus joined,
                                 std::span<char, kArgumentReasonRoom> room) {
  const char* why = positionReason(joined);
  if (showsWord(word)) {
    return formatted(room, "'%.*s' is not a number; read as one position: %s",
                     static_cast<int>(word.size()), word.data(), why);
  }
  return formatted(room, "argument %zu is not a number; read as one position: %s", index + 1,
                   why);
}

// `conversion.variant` is read only for offGrid, where the words depend on the grid.
const char* datumReason(const Conversion& conversion, DatumStatus status) {
  switch (status) {
    case DatumStatus::ok:
      return "";
    case DatumStatus::outsideOstn15:
      return "position is outside OSTN15's extent (0-700 km E, 0-1250 km N)";
    case DatumStatus::offGrid:
      return conversion.variant->beyondWords;
    case DatumStatus::outsidePolynomial:
      return "position is outside the area of the OSi/OSNI transformation";
    // This leaves the switch for the last return, so a status without a case also gets words and
    // not an empty reason.
    case DatumStatus::notConverged:
      break;
  }
  return "no latitude and longitude projects onto this easting and northing";
}

const char* rangeReason(RangeStatus status) {
  switch (status) {
    case RangeStatus::onGrid:
      return "";
    case RangeStatus::northingBeyond:
      return "northing is beyond range of grid";
    case RangeStatus::eastingBeyond:
      return "easting is beyond range of grid";
    // As in datumReason, the last return serves this case and any value not listed.
    case RangeStatus::notANumber:
      break;
  }
  return "easting or northing is not a number";
}

}  // namespace isles
