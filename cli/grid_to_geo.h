// SPDX-License-Identifier: MIT
// The grid-to-geographic programs (albiongeo, hiberngeo): one reference, lettered or an
// easting and northing, from the command line or a prompt, to latitude and longitude.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "core/conversion.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/geodesy.h"

namespace isles {

// What sets one program of the family apart from the other.
struct GridToGeoProgram {
  const char* name;                   // named by the banner, the usage and --version
  std::span<const GridVariant> grids;  // its own grid first, then those options choose
  LongitudeSign longitudeSign;         // how it prints a longitude
  const char* description[2];  // the two description lines, as written (a line is added)
  const char* usage;           // the usage line, as written (a newline is added)
  const char* help;  // --help up to the program's own options; the family's tail follows
};

enum class LineRead { line, tooLong, endOfInput };

// Reads the reference typed at the prompt from `in`: lines that hold only white space are
// passed over, and the next line, less its white space at either end (a carriage return
// included), is the reference, put in `buffer` and viewed by `*line`. The whole line is
// read whatever its length; tooLong when what it holds does not fit in `buffer`, and
// endOfInput when input ends before any line with text.
LineRead readReferenceLine(std::FILE* in, std::span<char> buffer, std::string_view* line);

// The end of every --help text of the family, after the program's own options: the batch
// options and the exit statuses, the same for both programs.
inline constexpr const char* kGridToGeoHelpTail =
    "  --grid-datum the result is on the grid's own datum, as without --etrs89;\n"
    "               batch and CSV mode then print no datum notice\n"
    "  --centre     convert the centre of the square the reference names, not its\n"
    "               south-west corner (NN 166 712: 216650 771250, SU14Z: 419000\n"
    "               149000); a single run says which square's centre it takes\n"
    "  --batch      read the FILEs in turn (- standard input), or standard input,\n"
    "               one reference a line, and write one line for each: latitude\n"
    "               and longitude in decimal degrees, east positive, nine decimals,\n"
    "               tab-separated\n"
    "  --csv        batch mode over the CSV rows of FILE or standard input, under a\n"
    "               header row: each row written back with the columns latitude,\n"
    "               longitude and error appended (the results empty on a failed row,\n"
    "               the error empty on a good one); a header without the columns ends\n"
    "               the run, status 2\n"
    "  --columns NAMES  the one or two CSV columns of the reference, by name or by\n"
    "               number from 1 (by default easting and northing, else ref,\n"
    "               gridref or grid_reference)\n"
    "  --delimiter C  the CSV files' delimiter, in and out: one character, or tab;\n"
    "               a first line sep=C (Excel's) names a file's own\n"
    "  --decimal-comma  write the results' numbers with a decimal comma; needs a\n"
    "               delimiter other than the comma (in such a file a decimal\n"
    "               comma is read in a column of one number either way)\n"
    "  --           end the options: what follows is input, a FILE named -x too\n"
    "\n"
    "Exit status: 0 a result; 1 input ended at the prompt; 2 reference or command\n"
    "line refused; 3 no result (the search did not meet the point); 4 output\n"
    "could not be written.\n"
    "In batch mode a line that fails gives \"error<TAB>STATUS<TAB>reason\" in its\n"
    "place, and the run ends with the highest status of its lines; an easting or\n"
    "northing beyond the grid's lettered squares is refused there with status 3.\n"
    "Without --etrs89 or --grid-datum, batch and CSV mode first name on standard\n"
    "error the datum they take.\n";

// Runs the program to its end and returns the exit status: 0 with a result, 1 when input
// ends at the prompt, 2 when the reference or the command line is refused, 3 when the
// search does not meet the point, and 4 when standard output could not be written.
int runGridToGeo(const GridToGeoProgram& program, int argc, const char* const* argv);

}  // namespace isles
