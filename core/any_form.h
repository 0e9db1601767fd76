// SPDX-License-Identifier: MIT
// One box that takes every form, as a web page or a notebook offers it: the text read as a
// position or as a reference of either island's grids, whichever it is, and the point then
// given on every grid. Built on the per-point steps of batch mode (point_conversion.h), so
// that each value is the one the programs' batch mode gives for the same input. Pure: no
// console, no allocation, no state.
#pragma once

#include <span>
#include <string_view>

#include "conversion.h"
#include "point_conversion.h"
#include "reasons.h"

namespace isles {

// What a text was read as.
enum class TextKind {
  position,   // a latitude and longitude, taken as ETRS89: a phone's, a GPS receiver's
  reference,  // a lettered reference of the National Grid or the Irish grid
  metres,     // an easting and northing, on the grid chosen for them or named before them
};

// How a position was written, as far as its values show: minutes and seconds of zero say
// decimal degrees, seconds of zero degrees and minutes.
enum class PositionShape { sixNumbers, decimalDegrees, degreesMinutes, degreesMinutesSeconds };

// The grids that text of no grid of its own is read on.
struct ReadingChoices {
  // The grid of a one-letter reference: the Irish grid at scale 1 or TM75 (a map's).
  const GridVariant* irishReferences;
  // The grid of a plain easting and northing, of the family `metresFamily` (for the
  // refusal that names ITM where the Irish grid is chosen): any of kGreatBritainGrids
  // and kIrishGrids. "ITM 715830 734697" is ITM's whatever this is.
  const GridVariant* metres;
  std::span<const GridVariant> metresFamily;
  // The datum of a latitude and longitude typed: nullptr for ETRS89 (a phone's, a GPS
  // receiver's), else the grid whose own datum it is (OSGB36's, the Irish datum's), as the
  // programs' --grid-datum takes it.
  const GridVariant* positionsOn = nullptr;
};

// How the grid of a plain easting and northing was found.
enum class MetresGrid {
  chosen,      // the grid chosen for them holds them (others may too: alsoHeldBy)
  onlyHolder,  // the grid chosen does not hold them and this one does
  noneHolds,   // no grid holds them: read on the grid chosen, for its refusal
};

// What a refused text looked meant for, whose words its refusal takes.
enum class RefusedAs { position, reference, word };

struct TextReading {
  PointOutcome point;  // lat and lon (degrees, ETRS89) of a position; easting and northing
                       // (m) otherwise; or the batch status and words of the refusal
  TextKind kind;
  const GridVariant* variant;  // the grid of a reference or metres; nullptr for a position
  int digits;                  // of a reference: 0 to 10
  PositionShape shape;         // of a position
  double size = 0;             // of a reference: the side of its square, m (ReferenceParse)

  // Of metres: how their grid was found, and the other grids that hold them too (a grid of
  // the same squares as the one read on, TM75 beside the Irish grid, is not another).
  MetresGrid metresGrid = MetresGrid::chosen;
  const GridVariant* alsoHeldBy[2] = {};
  int alsoHeld = 0;
  // Of a position in decimal degrees: it lies on no grid's area of use, and the two
  // numbers swapped (longitude typed first) would.
  bool swapLooksMeant = false;
  // Of a refusal: what the text looked meant for, the position's parse status, and the
  // reference's parse and grid (RefusedAs::reference).
  RefusedAs refusedAs = RefusedAs::position;
  PositionStatus positionStatus = PositionStatus::ok;
  ReferenceParse referenceParse{};
  const GridVariant* refusedOn = nullptr;
};

// Reads `text` as, in turn: a position in any form the programs take (two plain numbers
// within 90 and 180 degrees are a latitude and longitude, six numbers longitude first with
// the sign typed meaning east or west), on ETRS89 or `choices.positionsOn`'s datum; a
// reference or an easting and northing of the National Grid; a reference of
// `choices.irishReferences`; ITM's easting and northing after its name. A plain easting
// and northing is taken on the grid that holds it (its inverse lies in the grid's area of
// use): `choices.metres` where that one does or none does, else the one that does. Two
// plain numbers both within 180 whose latitude is beyond 90 are refused as a position:
// metres so near a grid's false origin name no place anyone asks about. Refused, with the
// words of the reading the text looks meant for (the reference's where its leading
// letters name a square of either grid, none where it begins with a word of three letters
// or more, else the position's), when it is none of these. Words that show the text are
// written into `room`.
TextReading readAnyForm(const ReadingChoices& choices, std::string_view text,
                        std::span<char, kReasonRoom> room);

// Whether the latitude and longitude (degrees) lie in the area of use of a grid of the table.
bool onIsles(double lat, double lon);

// The ETRS89 latitude and longitude (degrees) of what was read: a position on ETRS89 as it
// is, on a grid's own datum by that grid's way to ETRS89 from its easting and northing; a
// reference's south-west corner by its grid's way to ETRS89, as the grid-to-geo programs
// give it with --etrs89 (and ITM without).
PointOutcome etrs89Of(const TextReading& reading);

// One grid's view of the point.
struct GridSurvey {
  PointOutcome grid;  // easting and northing (m)
  // Latitude and longitude on the grid's own datum (degrees), by the inverse projection;
  // for a grid defined on ETRS89 (ITM), the ETRS89 position itself.
  PointOutcome ownDatum;
};

// The point on `variant`: on the grid the text was read on, its easting and northing as
// read; on any other, `etrs89` (etrs89Of) by that grid's way from ETRS89, as the
// geo-to-grid programs give it with --etrs89, nothing where `etrs89` is nothing.
GridSurvey surveyGrid(const GridVariant& variant, const TextReading& reading,
                      const PointOutcome& etrs89);

}  // namespace isles
