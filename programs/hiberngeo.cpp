// SPDX-License-Identifier: MIT
// hiberngeo: a reference of the Irish National Grid to latitude and longitude.
#include "cli/grid_to_geo.h"

namespace {

// Sets up the opposite conversion, from a grid reference to latitude and longitude, as a constant
// record that main gives to the grid-to-geo runner. It takes its grids and longitude rule from the
// same kIrishFamily as the program for the other direction, so the two agree on both. The help's
// examples describe one place at several precisions: O has its corner at 300000, 200000, so
// O159345 adds 15900 and 34500 and gives the 315900 234500 shown as plain metres. The first line
// of the help repeats the usage text, so an edit to one needs the same edit in the other.
constexpr isles::GridToGeoProgram kHiberngeo{
    .name = isles::kIrishFamily.gridToGeoProgram,
    .grids = isles::kIrishFamily.grids,
    .longitudeSign = isles::kIrishFamily.longitudeSign,
    .description = {"Program for conversion of co-ordinates of the Irish National Grid",
                    "to latitude and longitude values\n"},
    .usage = "Usage: hiberngeo [REFERENCE ...]",
    .help = "Usage: hiberngeo [REFERENCE ...]\n"
            "  or:  hiberngeo --batch [FILE...]\n"
            "  or:  hiberngeo --csv [--columns NAMES] [--delimiter C] [--decimal-comma] [FILE]\n"
            "Convert one reference of the Irish National Grid to latitude and longitude on\n"
            "the Airy modified ellipsoid: the south-west corner of the square it names.\n"
            "A reference is one letter (either case) and an even number of digits, 0 to\n"
            "10, the easting half first:\n"
            "  O (100 km)   O13 (10 km)   O1534 (1 km)   O159345 (100 m)\n"
            "  O15903450 (10 m)   O1590034500 (1 m)\n"
            "or a recording square: a 10 km square and its quadrant, SW, SE, NW or NE\n"
            "(O13SW, 5 km), or its DINTY tetrad letter, A to Z without O up each 2 km\n"
            "column from the south-west (O13Z, 2 km).\n"
            "Spaces may separate the letter and the two halves (O 159 345). A plain\n"
            "easting and northing in metres is taken too: 315900 234500, 315900,234500\n"
            "or 3.159e5 2.345e5.\n"
            "The arguments are read as one reference; with none it asks for the\n"
            "reference and reads the whole line.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "  --etrs89     give the result as ETRS89 (GPS), by the OSi/OSNI polynomial,\n"
            "               about 0.4 m, within 51.39-55.43 N, 10.56-5.34 W (© Ordnance\n"
            "               Survey Ireland, © Crown copyright); no search is made, so no\n"
            "               search report is printed\n"
            "  --tm75       the reference is on the Irish Grid as OSi and OSNI maps print\n"
            "               it (TM75, scale 1.000035)\n"
            "  --itm        the reference is an Irish Transverse Mercator (ITM) easting\n"
            "               and northing (715830 734697, 715830,734697, ITM 715830\n"
            "               734697) and the result ETRS89 (GPS) with or without --etrs89;\n"
            "               no search is made; status 3 outside ITM's extent (410-800 km\n"
            "               E, 500-980 km N); batch and CSV mode print no datum notice.\n"
            "               Without it, an easting and northing beyond the Irish grid\n"
            "               and in ITM's extent is refused as looking like ITM\n",
};

}  // namespace

// The arguments go on unjoined, since one reference may be spread over several of them, as in O
// 159 345. The runner's result is the exit status, which the help documents as 3 for a position
// outside ITM's extent.
int main(int argc, char** argv) { return isles::runGridToGeo(kHiberngeo, argc, argv); }
