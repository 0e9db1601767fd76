// geohibern: latitude and longitude to the Irish National Grid.
#include "family/geo_to_grid.h"

namespace {

constexpr isles::GeoToGridProgram kGeohibern{
    .name = "geohibern",
    .grid = &GRID_IE,
    .descriptionTail = "the National Grid of Ireland\n",
    .degreesPrompt = "\nEnter longitude degrees > ",
    .help = "Usage: geohibern [LON-DEG LON-MIN LON-SEC LAT-DEG LAT-MIN LAT-SEC]\n"
            "Convert one latitude and longitude on the Airy modified ellipsoid to easting,\n"
            "northing and the 6- and 8-figure references of the Irish National Grid.\n"
            "Give all six values, or none to be asked for each in turn.\n"
            "Longitudes are west: give the degrees negative (-7 30 0 is 7 30 W); positive\n"
            "degrees name a point east of Greenwich. Minutes and seconds are unsigned.\n"
            "The central scale factor is 1; no datum transformation is made.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "\n"
            "Exit status: 0 after a conversion or a message; 1 when input ends at a prompt.\n",
    .echoLead = "\n\n",
};

}  // namespace

int main(int argc, char** argv) { return isles::runGeoToGrid(kGeohibern, argc, argv); }
