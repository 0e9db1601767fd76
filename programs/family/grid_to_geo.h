// The grid-to-geographic programs (albiongeo, hiberngeo): one typed lettered reference,
// from the command line or a prompt, to latitude and longitude.
#pragma once

#include <cstdio>

#include "forms/text_forms.h"
#include "isles-grid/geodesy.h"

namespace isles {

// What sets one program of the family apart from the other.
struct GridToGeoProgram {
  const char* name;          // named by the banner and --version
  const GridDef* grid;       // GRID_GB or GRID_IE
  const char* description[2];  // the two description lines, as written (a line is added)
  const char* help;          // text of --help
};

// Reads one white-space-delimited token of standard-input style stream `in` into
// `reference`, which holds kReferenceCapacity + 1 characters. Leading white space and
// newlines are skipped; at end of input the reference stays empty. Reads at most one
// character past the capacity, and returns false when the token is longer than that.
bool readReferenceToken(std::FILE* in, char (&reference)[kReferenceCapacity + 1]);

// Runs the program to its end and returns the exit status.
int runGridToGeo(const GridToGeoProgram& program, int argc, const char* const* argv);

}  // namespace isles

// parseGridReference for the programs: on an unknown square prints "Grid square '%s'
// unknown\n" with the reference's leading letters as typed (only those there are), on a
// reference too long a one-line message, and ends the process with status 0.
void GETREF(const GridDef& grid, const char* reference, double* easting, double* northing);
