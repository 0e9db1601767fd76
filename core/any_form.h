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
};

struct TextReading {
  PointOutcome point;  // lat and lon (degrees, ETRS89) of a position; easting and northing
                       // (m) otherwise; or the batch status and words of the refusal
  TextKind kind;
  const GridVariant* variant;  // the grid of a reference or metres; nullptr for a position
  int digits;                  // of a reference: 0 to 10
  PositionShape shape;         // of a position
  double size = 0;             // of a reference: the side of its square, m (ReferenceParse)
};

// Reads `text` as, in turn: a position in any form the programs take (two plain numbers
// within 90 and 180 degrees are a latitude and longitude, six numbers longitude first with
// the sign typed meaning east or west); a reference or an easting and northing of the
// National Grid; a reference of `choices.irishReferences`; ITM's easting and northing
// after its name. A plain easting and northing is taken on `choices.metres`. Refused, with
// the words of the reading the text looks meant for (the reference's where its leading
// letters name a square of either grid, else the position's), when it is none of these.
// Words that show the text are written into `room`.
TextReading readAnyForm(const ReadingChoices& choices, std::string_view text,
                        std::span<char, kReasonRoom> room);

// The ETRS89 latitude and longitude (degrees) of what was read: a position as it is; a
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
