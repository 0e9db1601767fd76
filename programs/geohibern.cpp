// SPDX-License-Identifier: MIT
// geohibern: latitude and longitude to the Irish National Grid.
#include "cli/geo_to_grid.h"

namespace {

constexpr isles::GeoToGridProgram kGeohibern{
    .name = isles::kIrishFamily.geoToGridProgram,
    .grids = isles::kIrishFamily.grids,
    .longitudeSign = isles::kIrishFamily.longitudeSign,
    .prompts = isles::kIrelandPrompts,
    .descriptionTail = "the National Grid of Ireland\n",
    .degreesPrompt = "\nEnter longitude degrees > ",
    .help = "Usage: geohibern [LON-DEG LON-MIN LON-SEC LAT-DEG LAT-MIN LAT-SEC]\n"
            "  or:  geohibern LATITUDE LONGITUDE\n"
            "  or:  geohibern --batch [--figures N] [FILE...]\n"
            "  or:  geohibern --csv [--columns NAMES] [--delimiter C] [--decimal-comma] [--figures N] [FILE]\n"
            "Convert one latitude and longitude on the Airy modified ellipsoid to easting,\n"
            "northing and the 6- and 8-figure references of the Irish National Grid.\n"
            "Give the six numbers, each the whole of a decimal number, or a position in\n"
            "one argument or several, latitude first, in any of these forms:\n"
            "  53.3480 -6.2594           \"53.3480, -6.2594\"      53.3480N 6.2594W\n"
            "  53°20′52.9″N 6°15′33.7″W  53d20'52.9\\\"N 6d15'33.7\\\"W   53°20.88′N 6°15.56′W\n"
            "  N53 20.88 W006 15.56      53 20 52.9 N 6 15 33.7 W  N 53° 20.88 W 6° 15.56\n"
            "or nothing, to be asked for the six numbers in turn. In these forms west\n"
            "and south are negative. In the six numbers longitudes are west: give the\n"
            "degrees negative (-7 30 0 is 7 30 W); positive degrees name a point east of\n"
            "Greenwich. Minutes and seconds are unsigned. The grid's central scale factor\n"
            "is 1; --tm75 gives the Irish Grid of today's maps. Without --etrs89 the\n"
            "position is on the Irish datum; a GPS or phone position needs --etrs89.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "  --etrs89     the position is ETRS89 (GPS, WGS84 to about 1 m): moved onto\n"
            "               the Irish datum by the OSi/OSNI polynomial, about 0.4 m, within\n"
            "               51.39-55.43 N, 10.56-5.34 W (© Ordnance Survey Ireland,\n"
            "               © Crown copyright)\n"
            "  --tm75       the Irish Grid as OSi and OSNI maps print it (TM75, scale\n"
            "               1.000035); up to about 10 m from the grid of scale 1\n"
            "  --itm        Irish Transverse Mercator (ITM, the grid since 2001, of Irish\n"
            "               datasets and web maps): the position is ETRS89 (GPS) with or\n"
            "               without --etrs89, and the result its easting and northing,\n"
            "               with no reference; status 3 outside ITM's extent (410-800 km\n"
            "               E, 500-980 km N); batch and CSV mode print no datum notice\n",
    .echoLead = "\n\n",
};

}  // namespace

// All reading, converting and printing happens in the runner, whose return value is the exit
// status. The help promises status 3 outside ITM's extent, so that value must reach the shell
// unchanged.
int main(int argc, char** argv) { return isles::runGeoToGrid(kGeohibern, argc, argv); }
