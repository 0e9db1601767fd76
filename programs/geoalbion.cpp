// SPDX-License-Identifier: MIT
// geoalbion: latitude and longitude to the National Grid of Great Britain.
#include "cli/geo_to_grid.h"

namespace {

// Describes one converter as constant data and hands it to a runner shared with other programs.
// The name, the grids and the rule for a longitude's sign come from kGreatBritainFamily, while the
// prompt and help wording is written here. Nothing here parses or computes, so a change to this
// record alters what the program says and which grids it offers, not how it converts. The
// initializers must stay in the order in which GeoToGridProgram declares its members. In the help,
// the degree forms name one point and should change together: 56°47′48.8″ is 56 + 47/60 +
// 48.8/3600, or 56.7969.
constexpr isles::GeoToGridProgram kGeoalbion{
    .name = isles::kGreatBritainFamily.geoToGridProgram,
    .grids = isles::kGreatBritainFamily.grids,
    .longitudeSign = isles::kGreatBritainFamily.longitudeSign,
    .prompts = isles::kGreatBritainPrompts,
    .descriptionTail = "the National Grid of Great Britain",
    .degreesPrompt = "\nEnter longitude degrees (-ve for W) > ",
    .help = "Usage: geoalbion [LON-DEG LON-MIN LON-SEC LAT-DEG LAT-MIN LAT-SEC]\n"
            "  or:  geoalbion LATITUDE LONGITUDE\n"
            "  or:  geoalbion --batch [--figures N] [FILE...]\n"
            "  or:  geoalbion --csv [--columns NAMES] [--delimiter C] [--decimal-comma] [--figures N] [FILE]\n"
            "Convert one latitude and longitude on the Airy 1830 ellipsoid to easting,\n"
            "northing and the 6- and 8-figure references of the National Grid of Great\n"
            "Britain. Give the six numbers, each the whole of a decimal number, or a\n"
            "position in one argument or several, latitude first, in any of these forms:\n"
            "  56.7969 -5.0036           \"56.7969, -5.0036\"      56.7969N 5.0036W\n"
            "  56°47′48.8″N 5°0′13″W     56d47'48.8\\\"N 5d0'13\\\"W   56°47.813′N 5°0.217′W\n"
            "  N56 47.813 W005 00.217    56 47 48.8 N 5 0 13 W   N 56° 47.813 W 5° 0.217\n"
            "or nothing, to be asked for the six numbers in turn. West and south are\n"
            "negative; in the six numbers minutes and seconds are unsigned, and degrees\n"
            "of -0 are west. Without --etrs89 the position is on the grid's own datum\n"
            "(OSGB36); a GPS, phone or web-map position needs --etrs89.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "  --etrs89     the position is ETRS89 (GPS, WGS84 to about 1 m): moved onto\n"
            "               the National Grid by the Ordnance Survey's OSTN15\n"
            "  --sheets     the OS Landranger (1:50 000) and Explorer (1:25 000) sheets\n"
            "               that show the position, every one where sheets overlap: a\n"
            "               line for each series after the references, or two fields\n"
            "               (CSV columns landranger and explorer), the sheets separated\n"
            "               by spaces and empty where there is none\n",
    .echoLead = "\n",
};

}  // namespace

// The runner gets the arguments untouched, and its result becomes the exit status. The record has
// static storage, so it lasts for the whole run.
int main(int argc, char** argv) { return isles::runGeoToGrid(kGeoalbion, argc, argv); }
