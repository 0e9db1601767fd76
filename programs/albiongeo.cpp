// SPDX-License-Identifier: MIT
// albiongeo: a reference of the National Grid of Great Britain to latitude and longitude.
#include "cli/grid_to_geo.h"

namespace {

// Binds the Great Britain grid family to the shared grid-to-geographic runner: a compile-time
// table holds what is particular to this program, and main passes it on with the arguments and
// returns the runner's result as the exit status. The name, grids and longitude sign come from
// kGreatBritainFamily, but the usage and help are literals that spell the program's name out, so a
// change of name touches both. The help's forms share one origin: NN starts at 200000 700000, so
// NN166712 adds 16600 and 71200, which is the plain form's 216600 771200.
constexpr isles::GridToGeoProgram kAlbiongeo{
    .name = isles::kGreatBritainFamily.gridToGeoProgram,
    .grids = isles::kGreatBritainFamily.grids,
    .longitudeSign = isles::kGreatBritainFamily.longitudeSign,
    .description = {"Program for conversion of co-ordinates of the National Grid of",
                    "Great Britain to latitude and longitude values\n"},
    .usage = "Usage: albiongeo [REFERENCE ...]",
    .help = "Usage: albiongeo [REFERENCE ...]\n"
            "  or:  albiongeo --batch [FILE...]\n"
            "  or:  albiongeo --csv [--columns NAMES] [--delimiter C] [--decimal-comma] [FILE]\n"
            "Convert one reference of the National Grid of Great Britain to latitude and\n"
            "longitude on the Airy 1830 ellipsoid: the south-west corner of the square it\n"
            "names. A reference is two letters (either case; XD or CI for the Channel\n"
            "Islands) and an even number of digits, 0 to 10, the easting half first:\n"
            "  NN (100 km)   NN17 (10 km)   NN1671 (1 km)   NN166712 (100 m)\n"
            "  NN16657125 (10 m)   NN1665771253 (1 m)\n"
            "or a recording square: a 10 km square and its quadrant, SW, SE, NW or NE\n"
            "(NN17SE, 5 km), or its DINTY tetrad letter, A to Z without O up each 2 km\n"
            "column from the south-west (NN17Q, 2 km).\n"
            "Spaces may separate the letters and the two halves (NN 166 712). A plain\n"
            "easting and northing in metres is taken too: 216600 771200, 216600,771200\n"
            "or 2.166e5 7.712e5.\n"
            "The arguments are read as one reference; with none it asks for the\n"
            "reference and reads the whole line.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "  --etrs89     give the result as ETRS89 (GPS), by the Ordnance Survey's\n"
            "               OSTN15; no search is made, so no search report is printed\n"
            "  --sheets     the OS Landranger (1:50 000) and Explorer (1:25 000) sheets\n"
            "               that show the point converted, every one where sheets\n"
            "               overlap: a line for each series after the position, or two\n"
            "               fields (CSV columns landranger and explorer), the sheets\n"
            "               separated by spaces and empty where there is none\n",
};

}  // namespace

// Arguments go through untouched, so options and input modes are the runner's concern; the table
// has static storage and outlives the call.
int main(int argc, char** argv) { return isles::runGridToGeo(kAlbiongeo, argc, argv); }
