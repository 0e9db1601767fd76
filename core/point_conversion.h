// SPDX-License-Identifier: MIT
// One point's conversion as batch mode makes it, step by step, for batch mode's converters
// and for the Python module alike: a position read from text, a position to the grid, a
// reference read from text, and an easting and northing to a position. Each gives its
// values and, where it has none, the batch status and the words of the refusal. Pure: no
// console, no allocation, no state.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "conversion.h"
#include "isles-grid/forms/text_forms.h"
#include "reasons.h"

namespace isles {

// A step's outcome: two values when `status` is kStatusResult, else the batch status of
// the line (kStatusRefused, kStatusNoResult) and the words why.
struct PointOutcome {
  int status;
  std::string_view reason;  // empty when converted
  double first;             // latitude or easting
  double second;            // longitude or northing

  bool converted() const;
};

// The longest line batch mode takes, in bytes, its line end not counted; the module holds
// each text it reads to the same.
inline constexpr std::size_t kBatchLineLimit = 4096;

// The words with which batch mode refuses `line` (its line end gone) before reading it:
// kLineTooLong beyond kBatchLineLimit, kLineHoldsNul where it holds a NUL byte; empty when
// it may be read.
std::string_view lineRefusal(std::string_view line);
// The same for a line of `size` bytes that holds a NUL byte or not, for a reader that has
// looked for one already.
std::string_view lineRefusal(std::size_t size, bool holdsNul);

// A position read from a line as a geo-to-grid batch line reads it: a decimal pair in one
// pass, otherwise every form parsePosition reads, its six values by `sign`; latitude and
// longitude in degrees, north and east positive.
PointOutcome readBatchPosition(LongitudeSign sign, std::string_view text);

// A position that parsePosition has read, as readBatchPosition gives it: refused with the
// parse's words, or its six values by `sign` to decimal degrees exactly as the single run
// forms them. For a reader that has the parse already, so that no text is parsed twice.
PointOutcome positionOfParse(LongitudeSign sign, const PositionParse& parsed);

// A position (degrees, east positive) on the conversion's grid, as batch mode gives it:
// the conversion's toGrid, then the range test against the grid's extent. Easting and
// northing in metres.
PointOutcome positionToGrid(const Conversion& conversion, double lat, double lon);

// positionToGrid from the conversion's toGrid of the position: its refusal, or the range test.
PointOutcome gridOutcome(const Conversion& conversion, const GridResult& projected);

// A reference read from a line as a grid-to-geo batch line reads it on the conversion's
// grid (a plain easting and northing in one pass, otherwise by parseReference): the
// `point` of the square it names (its south-west corner, or its centre) in metres, or
// refused, by the words of a grid among `grids` whose co-ordinates it looks like (ITM's,
// given to the Irish grids). A refusal's words that show the text are written into `room`.
// Blank text, which batch mode passes through and the module is given, is refused as
// kNoReference.
PointOutcome readBatchReference(std::span<const GridVariant> grids, const Conversion& conversion,
                                std::string_view text, std::span<char, kReasonRoom> room,
                                SquarePoint point = SquarePoint::southWestCorner);

// readBatchReference with the text's parse on the conversion's grid already made.
PointOutcome referenceOfParse(std::span<const GridVariant> grids, const Conversion& conversion,
                              const ReferenceParse& parsed, std::string_view text,
                              std::span<char, kReasonRoom> room,
                              SquarePoint point = SquarePoint::southWestCorner);

// Words for a reference that the conversion's grid refuses as `parsed` that say more
// than the parse does: that it is a reference of the other island's grid, or two
// references given as one; empty when there are none. Written into `room` when they
// name a program.
std::string_view referenceHint(const Conversion& conversion, const ReferenceParse& parsed,
                               std::string_view text, std::span<char, kReasonRoom> room);

// An easting and northing (metres) to latitude and longitude (degrees, east positive), as
// batch mode converts a reference read: the range test against the grid's references
// (referenceExtent), before the inverse on the grid's own datum, after the transformation
// with ETRS89, whose refusal comes first.
PointOutcome gridToPosition(const Conversion& conversion, double easting, double northing);

// The module's numbers, not read from text. A latitude and longitude (degrees, east
// positive) held to what a decimal pair read from a line is held to, in its words
// (latitude beyond 90 degrees, longitude beyond 180), and refused by name where one is not
// a number, latitude first: the position itself, or refused.
PointOutcome givenPosition(double lat, double lon);

// An easting and northing (metres) refused by name where one is not a number, easting
// first: the numbers themselves, or refused.
PointOutcome givenGridPoint(double easting, double northing);

}  // namespace isles
