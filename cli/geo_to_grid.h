// SPDX-License-Identifier: MIT
// The geographic-to-grid programs (geoalbion, geohibern): one latitude and longitude, from
// the command line (six numbers, or a position as people write it) or the prompts, to
// easting, northing and the 6- and 8-figure lettered references of one national grid.
#pragma once

#include <span>

#include "core/conversion.h"
#include "core/options.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/geodesy.h"
#include "prompts.h"

namespace isles {

// What sets one program of the family apart from the other.
struct GeoToGridProgram {
  const char* name;                   // named by the banner, the usage and --version
  std::span<const GridVariant> grids;  // its own grid first, then those options choose
  LongitudeSign longitudeSign;         // how its six numbers and its echo sign a longitude
  PromptRanges prompts;                // the degrees its prompts accept
  const char* descriptionTail;  // second description line, as written (a line is added)
  const char* degreesPrompt;    // the longitude-degrees prompt
  const char* help;  // --help up to the program's own options; the family's tail follows
  const char* echoLead;  // what precedes the longitude echo line
};

// The end of every --help text of the family, after the program's own options: the batch
// options and the exit statuses, the same for both programs.
inline constexpr const char* kGeoToGridHelpTail =
    "  --grid-datum the position is on the grid's own datum, as without --etrs89;\n"
    "               batch and CSV mode then print no datum notice\n"
    "  --batch      read the FILEs in turn (- standard input), or standard input,\n"
    "               one position a line, and write one line for each: easting,\n"
    "               northing and reference, tab-separated\n"
    "  --figures N  the reference's figures: 0 (the square's letters alone), 2, 4,\n"
    "               6, 8 (batch mode's default) or 10; a single run adds that line\n"
    "               after its 6- and 8-figure ones\n"
    "  --truncate   every reference names the square that holds the position, as\n"
    "               maps, walkers and recorders read one: NN 166 712 for NN 16667\n"
    "               71283. Without it a reference gives the grid line nearest the\n"
    "               position, rounded and carried into the next square (NN 167 713):\n"
    "               give --truncate to match a map or to group points by square\n"
    "  --quadrant   the 5 km recording square that holds the position (NN17SE): a\n"
    "               line after the references, a field after the reference\n"
    "  --tetrad     the 2 km DINTY tetrad that holds the position (NN17Q): a line,\n"
    "               or a field, after the quadrant's\n"
    "  --csv        batch mode over the CSV rows of FILE or standard input, under a\n"
    "               header row: each row written back with the columns easting,\n"
    "               northing, gridref, one named for each field an option adds\n"
    "               (quadrant, tetrad) and error appended (the results empty on a\n"
    "               failed row, the error empty on a good one); a header without the\n"
    "               columns ends the run, status 2\n"
    "  --columns NAMES  the one or two CSV columns of the position, by name or by\n"
    "               number from 1 (by default lat or latitude, and lon, lng,\n"
    "               long or longitude)\n"
    "  --delimiter C  the CSV files' delimiter, in and out: one character, or tab;\n"
    "               a first line sep=C (Excel's) names a file's own\n"
    "  --decimal-comma  write the results' numbers with a decimal comma; needs a\n"
    "               delimiter other than the comma (in such a file a decimal\n"
    "               comma is read in a column of one number either way)\n"
    "  --           end the options: what follows is input, a FILE named -x too\n"
    "\n"
    "Exit status: 0 a result; 1 input ended at a prompt; 2 input refused; 3 off\n"
    "the grid, or a reference that falls off it; 4 output could not be written.\n"
    "In batch mode a line that fails gives \"error<TAB>STATUS<TAB>reason\" in its\n"
    "place, and the run ends with the highest status of its lines. Without\n"
    "--etrs89 or --grid-datum, batch and CSV mode first name on standard error the\n"
    "datum they take.\n";

// Prints the usage of the single run's form that `args` were given in: the six numbers (or
// the prompts, with none), a written position, or both for six words or more that are not
// six numbers, which may mean either.
void printGeoToGridUsage(const GeoToGridProgram& program, std::span<const char* const> args);

// Runs the program to its end and returns the exit status: 0 with references, 1 when
// input ends at a prompt, 2 when the command line is refused, 3 off the grid, and 4 when
// standard output could not be written.
int runGeoToGrid(const GeoToGridProgram& program, int argc, const char* const* argv);

}  // namespace isles

// Prints "6-figure grid reference is: NN 167713" and "8-figure grid reference is: NN
// 16707137" for a position on the grid, and after them the same line with
// `results.figures` digits when that is 0 (the square's letters alone), 2, 4 or 10
// (kNoFigures: none; 6 and 8 are printed already), each by `results.rule`: rounded and
// carried into the next square as locateGridReference does, or the square that holds the
// position. Then "5 km quadrant is: NN17NE" and "2 km tetrad is: NN17Q" when asked for, and
// the map sheets' lines (printMapSheets) with `results.sheets`. One
// whose carry passes the grid's edge is replaced by "Error: 6-figure reference falls off
// the grid", and the result is false. A grid without lettered squares has no reference to
// print: its easting and northing are the reference.
bool PUTREF(const GridDef& grid, double easting, double northing,
            const isles::GridResults& results);
