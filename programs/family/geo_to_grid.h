// SPDX-License-Identifier: MIT
// The geographic-to-grid programs (geoalbion, geohibern): one latitude and longitude, from
// the command line (six numbers, or a position as people write it) or the prompts, to
// easting, northing and the 6- and 8-figure lettered references of one national grid.
#pragma once

#include "conversion.h"
#include "forms/text_forms.h"
#include "isles-grid/geodesy.h"

namespace isles {

// What sets one program of the family apart from the other.
struct GeoToGridProgram {
  const char* name;             // named by the banner, the usage and --version
  const GridDef* grid;
  const Etrs89Datum* etrs89;  // how the grid's positions go to and from ETRS89          // GRID_GB or GRID_IE
  const char* descriptionTail;  // second description line, as written (a line is added)
  const char* degreesPrompt;    // the longitude-degrees prompt
  const char* help;             // text of --help
  const char* echoLead;  // what precedes the longitude echo line
};

// Runs the program to its end and returns the exit status: 0 with references, 1 when
// input ends at a prompt, 2 when the command line is refused, 3 off the grid, and 4 when
// standard output could not be written.
int runGeoToGrid(const GeoToGridProgram& program, int argc, const char* const* argv);

}  // namespace isles

// Prints "6-figure grid reference is: %s %03d%03d\n" and "8-figure grid reference is: %s
// %04d%04d\n" for a position on the grid (as locateGridReference requires).
void PUTREF(const GridDef& grid, double easting, double northing);
