// geoalbion: latitude and longitude to the National Grid of Great Britain.
#include "family/geo_to_grid.h"

namespace {

constexpr isles::GeoToGridProgram kGeoalbion{
    .name = "geoalbion",
    .grid = &GRID_GB,
    .descriptionTail = "the National Grid of Great Britain",
    .degreesPrompt = "\nEnter longitude degrees (-ve for W) > ",
    .help = "Usage: geoalbion [LON-DEG LON-MIN LON-SEC LAT-DEG LAT-MIN LAT-SEC]\n"
            "Convert one latitude and longitude on the Airy 1830 ellipsoid to easting,\n"
            "northing and the 6- and 8-figure references of the National Grid of Great\n"
            "Britain. Give all six values, or none to be asked for each in turn.\n"
            "West longitudes take negative degrees; minutes and seconds are unsigned.\n"
            "No datum transformation is made: a GPS position needs OSTN15 first.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "\n"
            "Exit status: 0 after a conversion or a message; 1 when input ends at a prompt.\n",
    .echoLead = "\n",
};

}  // namespace

int main(int argc, char** argv) { return isles::runGeoToGrid(kGeoalbion, argc, argv); }
