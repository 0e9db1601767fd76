/*
 * Turns one lettered grid reference into latitude and longitude, printed in degrees, minutes and
 * seconds and again as decimal degrees. runGridToGeo takes the reference from the first argument
 * or standard input into a fixed buffer, then passes it through GETREF to easting and northing and
 * through TMSEEK to the angles. A refused reference prints one line and ends with status 0, either
 * by a return from runGridToGeo or by the exit inside GETREF.
 */
#include "grid_to_geo.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cli.h"
#include "isles-grid/func.h"

namespace {

void printStartUp(const isles::GridToGeoProgram& program) {
  std::printf("%s: grid reference to latitude and longitude (isles-grid %s)\n", program.name,
              ISLES_GRID_VERSION);
  std::puts(program.description[0]);
  std::puts(program.description[1]);
}

// Puts the reference in its buffer, from the first argument or else the prompt; false
// when it is too long for the buffer.
bool takeReference(int argc, const char* const* argv,
                   char (&reference)[isles::kReferenceCapacity + 1]) {
  if (argc > 1) {
    const std::size_t length = std::strlen(argv[1]);
    if (length > static_cast<std::size_t>(isles::kReferenceCapacity)) {
      return false;
    }
    // The extra byte is the terminator: 19 characters fill the 20-byte buffer exactly.
    std::memcpy(reference, argv[1], length + 1);
    return true;
  }
  std::puts("Enter grid reference");
  // The prompt must be flushed in case standard output is buffered, or the program could wait for
  // input with nothing shown.
  std::fflush(stdout);
  return isles::readReferenceToken(stdin, reference);
}

void printTooLong() {
  std::printf("Error: grid reference is longer than %d characters\n", isles::kReferenceCapacity);
}

void printPosition(const isles::GridToGeoProgram& program, double lat, double lon) {
  // The GB sign test leaves a negative zero to print as it is; the Irish longitude is
  // west by construction and printed from its magnitude.
  const bool whollyWest = program.grid->whollyWest;
  const bool west = whollyWest || lon < 0;
  const double magnitude = west ? std::fabs(lon) : lon;
  double degrees = 0;
  double minutes = 0;
  double seconds = 0;
  GETSEC(magnitude, &degrees, &minutes, &seconds);
  std::printf("Longitude %3.0f degrees %3.0f minutes %6.3f seconds %c\n", degrees, minutes,
              seconds, west ? 'W' : 'E');
  GETSEC(lat, &degrees, &minutes, &seconds);
  std::printf("Latitude %4.0f degrees %3.0f minutes %6.3f seconds N\n\n", degrees, minutes, seconds);
  // West is negative here, with no letter: on a wholly west grid a lon of 6.25 or -6.25 prints as
  // -6.250000.
  std::printf("%lf\t%lf\n", lat, whollyWest ? -magnitude : lon);
}

}  // namespace

namespace isles {

bool readReferenceToken(std::FILE* in, char (&reference)[kReferenceCapacity + 1]) {
  static_assert(kReferenceCapacity == 19, "the width of the token read below");
  std::memset(reference, 0, sizeof reference);
  if (std::fscanf(in, "%19s", reference) != 1) {
    return true;  // end of input before a token: the reference stays empty
  }
  // The scan stops at white space or at its width, and the next character tells which: 19
  // characters and a newline pass, a 20th character gives false.
  const int next = std::getc(in);
  return next == EOF || std::isspace(next) != 0;
}

int runGridToGeo(const GridToGeoProgram& program, int argc, const char* const* argv) {
  if (handleInfoOption(argc, argv, program.name, program.help)) {
    return 0;
  }
  printStartUp(program);
  char reference[kReferenceCapacity + 1] = {};
  if (!takeReference(argc, argv, reference)) {
    printTooLong();
    return 0;
  }
  double easting = 0;
  double northing = 0;
  // Does not return on a refusal, so TMSEEK only sees the co-ordinates of an accepted reference.
  GETREF(*program.grid, reference, &easting, &northing);
  double lat = 0;
  double lon = 0;
  TMSEEK(*program.grid, easting, northing, &lat, &lon);
  printPosition(program, lat, lon);
  return 0;
}

}  // namespace isles

void GETREF(const GridDef& grid, const char* reference, double* easting, double* northing) {
  switch (isles::parseGridReference(grid, reference, easting, northing)) {
    case isles::ReferenceStatus::ok:
      return;
    case isles::ReferenceStatus::unknownSquare:
      // The precision caps the output at the square's letters, and a shorter reference stops at
      // its terminator.
      std::printf("Grid square '%.*s' unknown\n", grid.letterCount, reference);
      break;
    case isles::ReferenceStatus::tooLong:
      printTooLong();
      break;
  }
  std::exit(0);
}
