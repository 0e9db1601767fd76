// The text forms of references and positions: how the programs read what people type and
// how they write references. Pure: no console, no allocation. The single runs of the
// programs and their batch mode read and write through these alone.
#pragma once

#include "isles-grid/geodesy.h"

namespace isles {

// The lettered references of a position on the grid.
struct GridReference {
  const char* square;  // the square's letters (grid.letterCount of them, not terminated)
  int letterCount;
  int easting100;  // offsets in the square to the nearest 100 m and 10 m, halves up,
  int northing100;  // never carried into the next square (100000 m gives 1000 and 10000)
  int easting10;
  int northing10;
};

// The square and figures of a position that passed the range test, 0 <= easting <=
// grid.maxEasting and 0 <= northing <= grid.maxNorthing. A position on the grid's north
// edge (or the GB east edge) lies in the last row (column): no square lies beyond it.
GridReference locateGridReference(const GridDef& grid, double easting, double northing);

// The longest typed reference taken: the reference buffer holds 19 characters and a
// terminator.
inline constexpr int kReferenceCapacity = 19;

enum class ReferenceStatus { ok, unknownSquare, tooLong };

// The easting and northing, in metres, of the south-west corner of the square that a
// typed reference names. The reference is the square's letters (either case, or on GRID_GB
// also XD or CI) followed at once by two groups of digits: 4 each when the reference is
// letterCount + 8 characters long (10 m units), otherwise 3 each (100 m units). The groups
// are cut from fixed positions and each converted as its leading decimal number goes, so
// short, missing or stray characters give what they give: no range check follows. A
// reference longer than kReferenceCapacity is refused as too long.
ReferenceStatus parseGridReference(const GridDef& grid, const char* reference, double* easting,
                                   double* northing);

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
BatchReference formatBatchReference(const GridDef& grid, double easting, double northing,
                                    int figures, char (&text)[kBatchReferenceCapacity]);

}  // namespace isles
