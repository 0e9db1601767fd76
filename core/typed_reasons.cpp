// SPDX-License-Identifier: MIT
#include "typed_reasons.h"

#include <algorithm>
#include <cstdio>

namespace isles {

namespace {

// The forms the box reads, as its examples give them.
constexpr const char* kEveryForm =
    "type a grid reference, as NN 166 712 or O 159 344, a latitude and longitude, as "
    "56.7969, -5.0036, or an easting and northing, as 216600 771200";

// The words follow "; " in typedReason's output, so a row begins in lower case and has no closing
// full stop.
struct PositionWords {
  PositionStatus status;
  const char* expected;
};

// Searched from the top, so the first row with a status wins and the order is otherwise free. A
// status without a row, such as ok, gets the empty string. The degree and minute signs take
// several bytes each, and it is bytes that count against kTypedReasonRoom when a row grows.
constexpr PositionWords kPositionWords[] = {
    {PositionStatus::empty, kEveryForm},
    {PositionStatus::tooLong, "type one position or reference"},
    {PositionStatus::wrongCount,
     "give two numbers, the latitude first, as 56.7969 -5.0036, or six: the longitude's "
     "degrees, minutes and seconds, then the latitude's"},
    {PositionStatus::oneAngle, "give both, the latitude first, as 56°47′48.8″N 5°0′13″W"},
    {PositionStatus::tooManyAngles, "give one latitude and one longitude, as 56.7969 -5.0036"},
    {PositionStatus::notAPosition, kEveryForm},
    {PositionStatus::notHemisphere, "mark each angle N, S, E or W, as N56 47.813 W005 00.217"},
    {PositionStatus::signAndLetter, "give one or the other, as 5.0036W or -5.0036"},
    {PositionStatus::partsOutOfOrder, "write each part with its symbol, as 56°47′48.8″N"},
    {PositionStatus::fractionNotLast, "give the fraction on the last part, as 56°47.813′N"},
    {PositionStatus::sixtyOrMore, "as 56°47′48.8″N"},
    {PositionStatus::twoLatitudes, "give a latitude and a longitude, as 56.7969N 5.0036W"},
    {PositionStatus::twoLongitudes, "give a latitude and a longitude, as 56.7969N 5.0036W"},
    {PositionStatus::latitudeBeyond,
     "a latitude runs from -90 to 90 and comes first, as 56.7969 -5.0036"},
    {PositionStatus::longitudeBeyond, "a longitude runs from -180 to 180, as 56.7969 -5.0036"},
    {PositionStatus::numberTooLarge, "as 56.7969 -5.0036"},
};

// Both columns must be filled in each row: one left out would be a null pointer, which typedReason
// would hand to "%s".
struct ReferenceWords {
  ReferenceStatus status;
  const char* britain;  // on a grid of two letters a square
  const char* ireland;  // of one
};

constexpr ReferenceWords kReferenceWords[] = {
    {ReferenceStatus::unknownSquare,
     "the National Grid's squares run from SV, by Scilly, to HP, in Shetland, as NN 166 712",
     "the Irish grid's squares are the letters A to Z but I, as O 159 344"},
    {ReferenceStatus::oddDigits,
     "give as many figures of easting as of northing, as NN 166 712",
     "give as many figures of easting as of northing, as O 159 344"},
    {ReferenceStatus::tooManyDigits, "at most five of each, to the metre, as NN 16667 71283",
     "at most five of each, to the metre, as O 15903 34500"},
    {ReferenceStatus::notDigit, "only digits follow the square's letters, as NN 166 712",
     "only digits follow the square's letter, as O 159 344"},
    {ReferenceStatus::unequalHalves, "give as many figures of each, as NN 166 712",
     "give as many figures of each, as O 159 344"},
    {ReferenceStatus::tooManyGroups, "an easting and a northing, as NN 166 712",
     "an easting and a northing, as O 159 344"},
    {ReferenceStatus::notMetres, "as 216600 771200", "as 315900 234500"},
    {ReferenceStatus::tooLong, "type one reference, as NN 166 712",
     "type one reference, as O 159 344"},
    {ReferenceStatus::nulByte, "as NN 166 712", "as O 159 344"},
};

// The programs' words of a text that begins with a word, for the words of the box.
constexpr const char* kNoWord = "not a grid reference or a position";

// The values go through C varargs, so pass only what the format names: an int for "*", a
// terminated const char* for "%s", never a string_view.
template <typename... Values>
std::string_view formatted(std::span<char, kTypedReasonRoom> room, const char* format,
                           Values... values) {
  const int length = std::snprintf(room.data(), room.size(), format, values...);
  // snprintf returns the length the whole text would need, or a negative number on failure, which
  // becomes an empty result.
  const std::size_t written = length < 0 ? 0 : static_cast<std::size_t>(length);
  // Text that does not fit is cut: a needed length of 350 in the 320-byte room gives a view of
  // 319, leaving out the terminator.
  return {room.data(), std::min(written, room.size() - 1)};
}

}  // namespace

const char* positionExpected(PositionStatus status) {
  for (const PositionWords& words : kPositionWords) {
    if (words.status == status) {
      return words.expected;
    }
  }
  return "";
}

// A count of 1 picks the Irish example and any other count the British: oddDigits with 1 ends "as
// O 159 344", with 2 "as NN 166 712".
const char* referenceExpected(ReferenceStatus status, int letterCount) {
  for (const ReferenceWords& words : kReferenceWords) {
    if (words.status == status) {
      return letterCount == 1 ? words.ireland : words.britain;
    }
  }
  return "";
}

std::string_view typedReason(const TextReading& reading, std::span<char, kTypedReasonRoom> room) {
  if (reading.point.converted()) {
    return {};
  }
  const std::string_view said = reading.point.reason;
  // The view need not be terminated, so "%.*s" takes its length as an int. With "latitude beyond
  // 90 degrees" and the words for latitudeBeyond, the result is "latitude beyond 90 degrees; a
  // latitude runs from -90 to 90 and comes first, as 56.7969 -5.0036".
  const auto with = [&](const char* expected) {
    return formatted(room, "%.*s; %s", static_cast<int>(said.size()), said.data(), expected);
  };
  if (reading.kind != TextKind::position || reading.variant != nullptr) {
    // This view is handed on without a copy into the room, so it lasts only as long as the text
    // behind the reading's reason.
    return said;  // a reference or metres read, off its grid: the programs' words say where
  }
  switch (reading.refusedAs) {
    case RefusedAs::word:
      return formatted(room, "%s; %s", kNoWord, kEveryForm);
    case RefusedAs::reference:
      // A reading refused as a reference must carry the grid it was refused on, since refusedOn is
      // followed here without a test; that grid's letter count chooses the example.
      return with(referenceExpected(reading.referenceParse.status,
                                    reading.refusedOn->grid->squares->letterCount));
    case RefusedAs::position:
      break;
  }
  // Tested before the table is used, so the notAPosition row there serves only direct callers of
  // positionExpected.
  if (reading.positionStatus == PositionStatus::notAPosition) {
    return formatted(room, "%s; %s", kNoWord, kEveryForm);  // the programs' words name --help
  }
  return with(positionExpected(reading.positionStatus));
}

}  // namespace isles
