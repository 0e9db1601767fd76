// The geographic-to-grid programs (geoalbion, geohibern): one latitude and longitude in
// degrees, minutes and seconds, from the command line or the prompts, to easting,
// northing and the 6- and 8-figure lettered references of one national grid.
#pragma once

#include "isles-grid/geodesy.h"

namespace isles {

// What sets one program of the family apart from the other.
struct GeoToGridProgram {
  const char* name;             // named by the banner, the usage and --version
  const GridDef* grid;          // GRID_GB or GRID_IE
  const char* descriptionTail;  // second description line, as written (a line is added)
  const char* degreesPrompt;    // the longitude-degrees prompt
  const char* help;             // text of --help
  // false (GB): the sign of the typed degrees decides E or W. true (IE): the degrees are
  // always negated, so west degrees typed negative become positive west degrees, and the
  // echo is always W.
  bool alwaysWest;
  const char* echoLead;  // what precedes the longitude echo line
};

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

// Runs the program to its end and returns the exit status.
int runGeoToGrid(const GeoToGridProgram& program, int argc, const char* const* argv);

}  // namespace isles

// Prints "6-figure grid reference is: %s %03d%03d\n" and "8-figure grid reference is: %s
// %04d%04d\n" for a position on the grid (as locateGridReference requires).
void PUTREF(const GridDef& grid, double easting, double northing);
