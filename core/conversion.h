// SPDX-License-Identifier: MIT
// What a run converts between: one of the grids (grids.h) and the datum of its latitudes and
// longitudes (the grid's own, or ETRS89; ITM's own is ETRS89), and the conversion through
// it. The single run, batch mode, the module and the page all convert through here.
#pragma once

#include <span>
#include <string_view>

#include "grids.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/geodesy.h"

namespace isles {

struct Conversion {
  const GridVariant* variant;  // the grid converted on, as the options chose it
  // Latitudes and longitudes are ETRS89 (--etrs89, or a grid on ETRS89), not the grid's own.
  bool etrs89;

  const GridDef& grid() const { return *variant->grid; }
};

// Latitude and longitude (degrees, east positive) to easting and northing (metres). On the
// grid's own datum this is TMFWD, always ok (the caller tests the range); with ETRS89 it is
// the grid's transformation, which refuses a position outside OSTN15's extent, off the
// Irish grid or outside ITM's extent.
GridResult toGrid(const Conversion& conversion, double lat, double lon);

// Easting and northing (metres) to latitude and longitude (degrees, east positive), by the
// inverse projection (to 0.01 mm of TMFWD) or, with ETRS89, the grid's transformation.
Etrs89Result fromGrid(const Conversion& conversion, double easting, double northing);

// Where a position lies against the grid's extent, as the range test reads it.
enum class RangeStatus {
  onGrid,
  northingBeyond,  // tested first
  eastingBeyond,
  notANumber,      // passes every comparison and names no square
};

// The range test of a position against `extent`, northing first, both ends of each
// co-ordinate on it; then not-a-number.
RangeStatus rangeTest(const GridExtent& extent, double easting, double northing);

// The range test against the grid's own extent, where a position projected onto it must lie.
RangeStatus rangeTest(const GridDef& grid, double easting, double northing);

// The grid among `grids`, other than the conversion's, whose reading of `text` names a
// position on it and has words for a refusal to say so (ITM for the Irish grid's
// programs), where the conversion's grid reads `text` as `own` and that is refused or lies
// beyond its references (referenceExtent); nullptr when there is none.
const GridVariant* lookalikeGrid(std::span<const GridVariant> grids, const Conversion& conversion,
                                 const ReferenceParse& own, std::string_view text);

// The family of another island whose own grid reads `text` as a lettered reference with
// figures (not a square's letters alone), where a grid of `own` refused it as `parsed`:
// NN 166 712 given to the Irish grid, or O 159 345 to Great Britain's. nullptr when there
// is none.
const GridFamily* otherIslandReference(const GridFamily& own, const ReferenceParse& parsed,
                                       std::string_view text);

// Whether `text`, which `grid` refuses as one reference, is two of its references split at
// a blank: both lettered (NN166712 NN167713), or both a plain easting and northing.
bool twoReferences(const GridDef& grid, std::string_view text);

// The eastings and northings that a reference read on `grid` may name: the span of its
// lettered squares, or its extent when it has none. On Great Britain's grid the squares
// span the extent, 700 by 1300 km. The Irish table's fifth column (E, K, P, U, Z) lies east
// of the 400 km extent, and its references are read and converted, so Ireland's span is
// 500 by 500 km.
GridExtent referenceExtent(const GridDef& grid);

}  // namespace isles
