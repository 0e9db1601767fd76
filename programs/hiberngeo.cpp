// hiberngeo: a lettered reference of the Irish National Grid to latitude and longitude.
#include "family/grid_to_geo.h"

namespace {

constexpr isles::GridToGeoProgram kHiberngeo{
    .name = "hiberngeo",
    .grid = &GRID_IE,
    .description = {"Program for conversion of co-ordinates of the Irish National Grid",
                    "to latitude and longitude values\n"},
    .help = "Usage: hiberngeo [REFERENCE]\n"
            "Convert one lettered reference of the Irish National Grid, such as O159345 or\n"
            "O15903450 (letter in either case, digits run together), to latitude and\n"
            "longitude on the Airy modified ellipsoid: the south-west corner of the 100 m\n"
            "or 10 m square it names. With no argument it asks for the reference.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "\n"
            "Exit status: 0.\n",
};

}  // namespace

int main(int argc, char** argv) { return isles::runGridToGeo(kHiberngeo, argc, argv); }
