// SPDX-License-Identifier: MIT
// The words of every refusal, in one place for every face: of a reference or a position
// refused, of a datum transformation without a result, of a position off the grid. A single
// run prints them after kRefusalLead (see referenceLead), and batch mode gives them as the
// reason of an error line, whose first field says "error" already.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "conversion.h"
#include "isles-grid/forms/text_forms.h"

namespace isles {

// The lead of a single run's refusal line.
inline constexpr std::string_view kRefusalLead = "Error: ";

// Room for the words of any refusal of a reference.
inline constexpr std::size_t kReasonRoom = 96;

// The words of a refused reference, without a lead, e.g. "grid reference has an odd number
// of digits" or "Grid square 'QQ' unknown"; written into `room` when they show what was
// typed, so valid while `room` is. Empty for ok.
std::string_view referenceReason(const ReferenceParse& parse, std::span<char, kReasonRoom> room);

// The words of a reference of the other island's grid, given to `own`'s programs, e.g.
// "a reference on Great Britain's grid, not Ireland's: albiongeo converts it", written into
// `room`.
std::string_view otherIslandReason(const GridFamily& other, const GridFamily& own,
                                   std::span<char, kReasonRoom> room);

// The words of two references given where one is read.
inline constexpr const char* kTwoReferences = "two references: give one at a time";
// What the square of side `size` metres that a reference names is called: "100 km square"
// down to "1 m square", "5 km quadrant", "2 km tetrad"; nullptr for a size no reference
// names (0, a plain easting and northing's point).
const char* squareWords(double size);

// The lead a single run prints before a refused reference's words: kRefusalLead, but none
// before an unknown square's, whose line is the words alone ("Grid square 'QQ' unknown").
std::string_view referenceLead(ReferenceStatus status);

// The words of a refused position, without a lead (static text, terminated), e.g.
// "latitude beyond 90 degrees". Empty for ok.
const char* positionReason(PositionStatus status);

// Room for the words of a six-number command line refused: a word shown and the words of a
// position refused.
inline constexpr std::size_t kArgumentReasonRoom = 200;

// The words of a six-number command line whose argument `index` (from 0), `word`, is no
// number, and whose arguments read as one position gave `joined`, e.g. "'W3' is not a
// number; read as one position: more than a latitude and a longitude". The word is shown
// when it is short and holds no control character, otherwise its place; written into
// `room`, so valid while `room` is.
std::string_view notNumberReason(std::size_t index, std::string_view word, PositionStatus joined,
                                 std::span<char, kArgumentReasonRoom> room);

// The words that say why a datum transformation gave no result (static text), e.g.
// "position is beyond the Irish grid". Empty for ok.
const char* datumReason(const Conversion& conversion, DatumStatus status);

// The words of a reference whose figure carries past the grid's edge: its square would lie
// beyond the table.
inline constexpr const char* kReferenceOffGrid = "reference falls off the grid";

// The words of a position or an easting and northing given as numbers (the module's) of
// which one is not a number: a missing value, or NaN.
inline constexpr const char* kLatitudeNotANumber = "latitude is not a number";
inline constexpr const char* kLongitudeNotANumber = "longitude is not a number";
inline constexpr const char* kEastingNotANumber = "easting is not a number";
inline constexpr const char* kNorthingNotANumber = "northing is not a number";

// The words of a reference that is blank: batch mode passes a blank line through, the
// module has a result to give for it.
inline constexpr const char* kNoReference = "no reference given";

// The words of a line that batch mode refuses before any converter sees it, and of the same
// text given to the module.
inline constexpr const char* kLineTooLong = "line longer than 4096 bytes";
inline constexpr const char* kLineHoldsNul = "a NUL byte in the line";

// The words that say why a position failed the range test (static text), e.g. "northing is
// beyond range of grid". Empty on the grid.
const char* rangeReason(RangeStatus status);

}  // namespace isles
