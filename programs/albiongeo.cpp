// albiongeo: a lettered reference of the National Grid of Great Britain to latitude and
// longitude.
#include "family/grid_to_geo.h"

namespace {

constexpr isles::GridToGeoProgram kAlbiongeo{
    .name = "albiongeo",
    .grid = &GRID_GB,
    .description = {"Program for conversion of co-ordinates of the National Grid of",
                    "Great Britain to latitude and longitude values\n"},
    .help = "Usage: albiongeo [REFERENCE]\n"
            "Convert one lettered reference of the National Grid of Great Britain, such as\n"
            "TG514131 or TG51401317 (letters in either case, digits run together; XD and CI\n"
            "for the Channel Islands), to latitude and longitude on the Airy 1830\n"
            "ellipsoid: the south-west corner of the 100 m or 10 m square it names.\n"
            "With no argument it asks for the reference.\n"
            "\n"
            "  -h, --help   show this text\n"
            "  --version    show the version\n"
            "\n"
            "Exit status: 0.\n",
};

}  // namespace

int main(int argc, char** argv) { return isles::runGridToGeo(kAlbiongeo, argc, argv); }
