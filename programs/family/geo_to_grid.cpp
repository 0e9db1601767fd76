#include "geo_to_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli.h"
#include "isles-grid/func.h"

namespace {

// The six values of a position, in the order of the command line and the prompts.
struct Position {
  double lonDeg, lonMin, lonSec, latDeg, latMin, latSec;
};

void printStartUp(const isles::GeoToGridProgram& program) {
  std::printf("\n%s: latitude and longitude to grid (isles-grid %s)\n", program.name,
              ISLES_GRID_VERSION);
  std::puts("Program for conversion of latitude and longitude to co-ordinates of");
  std::puts(program.descriptionTail);
}

Position positionFromArguments(const char* const* argv) {
  return {isles::decimalPrefixToDouble(argv[1]), isles::decimalPrefixToDouble(argv[2]),
          isles::decimalPrefixToDouble(argv[3]), isles::decimalPrefixToDouble(argv[4]),
          isles::decimalPrefixToDouble(argv[5]), isles::decimalPrefixToDouble(argv[6])};
}

double ask(const char* prompt, isles::Range range) {
  std::fputs(prompt, stdout);
  return GETSING(range.low, range.high);
}

Position positionFromPrompts(const isles::GeoToGridProgram& program) {
  const GridDef& grid = *program.grid;
  Position p{};
  p.lonDeg = ask(program.degreesPrompt, grid.lonDegRange);
  p.lonMin = ask("Enter longitude minutes > ", MINSEC_RANGE);
  p.lonSec = ask("Enter longitude seconds > ", MINSEC_RANGE);
  p.latDeg = ask("\nEnter latitude degrees > ", grid.latDegRange);
  p.latMin = ask("Enter latitude minutes > ", MINSEC_RANGE);
  p.latSec = ask("Enter latitude seconds > ", MINSEC_RANGE);
  return p;
}

// Seconds fold into the minutes first, then the minutes into the degrees: the echo shows
// the last bits of exactly this sum.
double decimalDegrees(double degrees, double& minutes, double seconds) {
  minutes = minutes + seconds / 60;
  return degrees + minutes / 60;
}

// Normalises the longitude, echoes it and gives it east-positive for the projection.
double echoLongitude(const isles::GeoToGridProgram& program, Position& p) {
  // On a grid wholly west of Greenwich the degrees are always negated, so west degrees
  // typed negative become positive west degrees, and the echo is always W; elsewhere the
  // sign of the typed degrees decides E or W.
  const bool west = program.grid->whollyWest || p.lonDeg < 0;
  if (west) {
    p.lonDeg = -p.lonDeg;
  }
  const double lon = decimalDegrees(p.lonDeg, p.lonMin, p.lonSec);
  GETSEC(lon, &p.lonDeg, &p.lonMin, &p.lonSec);
  std::printf("%sLongitude %3.0f degrees %3.0f minutes %6.3f seconds %c\n", program.echoLead,
              p.lonDeg, p.lonMin, p.lonSec, west ? 'W' : 'E');
  return west ? -lon : lon;
}

double echoLatitude(Position& p) {
  const double lat = decimalDegrees(p.latDeg, p.latMin, p.latSec);
  GETSEC(lat, &p.latDeg, &p.latMin, &p.latSec);
  std::printf("Latitude %4.0f degrees %3.0f minutes %6.3f seconds N\n\n", p.latDeg, p.latMin,
              p.latSec);
  return lat;
}

// The range test, northing first; both ends are on the grid. Prints the one message of a
// position off the grid.
bool passesRangeTest(const GridDef& grid, double easting, double northing) {
  if (northing > grid.maxNorthing || northing < 0) {
    std::puts("Error: northing is beyond range of grid");
    return false;
  }
  if (easting > grid.maxEasting || easting < 0) {
    std::puts("Error: easting is beyond range of grid");
    return false;
  }
  return true;
}

}  // namespace

namespace isles {

int runGeoToGrid(const GeoToGridProgram& program, int argc, const char* const* argv) {
  if (handleInfoOption(argc, argv, program.name, program.help)) {
    return 0;
  }
  printStartUp(program);
  if (argc > 1 && argc < 7) {
    std::printf("Usage: %s longitude-degrees longitude-minutes longitude-seconds"
                " latitude-degrees latitude-minutes latitude-seconds\n",
                program.name);
    return 0;
  }
  Position p = argc > 1 ? positionFromArguments(argv) : positionFromPrompts(program);
  const double lon = echoLongitude(program, p);
  const double lat = echoLatitude(p);

  double easting = 0;
  double northing = 0;
  TMFWD(*program.grid, lat, lon, &easting, &northing);
  std::printf("Easting is %.3f metres\nNorthing is %.3f metres\n\n", easting, northing);
  if (!passesRangeTest(*program.grid, easting, northing)) {
    return 0;
  }
  // Not-a-number passes every comparison of the range test; it names no square.
  if (std::isnan(easting) || std::isnan(northing)) {
    std::puts("Error: easting or northing is not a number");
    return 0;
  }
  PUTREF(*program.grid, easting, northing);
  return 0;
}

}  // namespace isles

void PUTREF(const GridDef& grid, double easting, double northing) {
  const isles::GridReference ref = isles::locateGridReference(grid, easting, northing);
  std::printf("6-figure grid reference is: %.*s %03d%03d\n", ref.letterCount, ref.square,
              ref.easting100, ref.northing100);
  std::printf("8-figure grid reference is: %.*s %04d%04d\n", ref.letterCount, ref.square,
              ref.easting10, ref.northing10);
}
