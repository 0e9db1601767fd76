// SPDX-License-Identifier: MIT
#include "grid_to_geo.h"

#include <cmath>
#include <cstdlib>

#include "batch_programs.h"
#include "cli.h"
#include "core/conversion.h"
#include "core/point_conversion.h"
#include "core/reasons.h"
#include "grid_choice.h"
#include "isles-grid/func.h"
#include "isles-grid/tmseek.h"
#include "isles-grid/forms/characters.h"

namespace {

void printStartUp(const isles::GridToGeoProgram& program, const isles::Conversion& conversion) {
  std::printf("%s: grid reference to latitude and longitude (isles-grid %s)\n", program.name,
              ISLES_GRID_VERSION);
  std::puts(program.description[0]);
  std::puts(program.description[1]);
  if (const char* line = isles::conversionLine(conversion)) {
    std::puts(line);
  }
}

bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

struct TakenReference {
  isles::ReferenceParse parse;
  bool endOfInput;
  // Another of the program's grids whose co-ordinates the text looks like, or nullptr.
  const isles::GridVariant* lookalike;
  // Words that say more of a refusal than the parse (referenceHint), held by value as the
  // text read is not; empty for none.
  char hint[isles::kReasonRoom];
  std::size_t hintLength;
};

// The reference read from `text`, and the grid it may look like instead.
TakenReference readReference(const isles::GridToGeoProgram& program,
                             const isles::Conversion& conversion, std::string_view text) {
  const isles::ReferenceParse parse = isles::parseReference(conversion.grid(), text);
  TakenReference taken{parse, false, isles::lookalikeGrid(program.grids, conversion, parse, text),
                       {}, 0};
  char room[isles::kReasonRoom];
  const std::string_view hint = isles::referenceHint(conversion, parse, text, room);
  taken.hintLength = isles::forms::copyPart(hint, taken.hint, sizeof taken.hint);
  return taken;
}

// The reference from the arguments, joined, or else from the prompt.
TakenReference takeReference(const isles::GridToGeoProgram& program,
                             const isles::Conversion& conversion,
                             std::span<const char* const> args) {
  char buffer[isles::kReferenceLimit];
  std::string_view text;
  if (!args.empty()) {
    if (!isles::joinArguments(args, buffer, &text)) {
      return {isles::referenceTooLong(), false, nullptr, {}, 0};
    }
    return readReference(program, conversion, text);
  }
  std::puts("Enter grid reference");
  std::fflush(stdout);
  switch (isles::readReferenceLine(stdin, buffer, &text)) {
    case isles::LineRead::line:
      break;
    case isles::LineRead::tooLong:
      return {isles::referenceTooLong(), false, nullptr, {}, 0};
    case isles::LineRead::endOfInput:
      // As an empty reference: no square matches, and the message shows no letters.
      return {isles::parseReference(conversion.grid(), {}), true, nullptr, {}, 0};
  }
  return readReference(program, conversion, text);
}

void printPosition(const isles::GridToGeoProgram& program, double lat, double lon) {
  // The typed sign's test leaves a negative zero to print as it is; a longitude always
  // west is printed from its magnitude.
  const bool alwaysWest = program.longitudeSign == isles::LongitudeSign::alwaysWest;
  const bool west = alwaysWest || lon < 0;
  const double magnitude = west ? std::fabs(lon) : lon;
  double degrees = 0;
  double minutes = 0;
  double seconds = 0;
  GETSEC(magnitude, &degrees, &minutes, &seconds);
  std::printf("Longitude %3.0f degrees %3.0f minutes %6.3f seconds %c\n", degrees, minutes,
              seconds, west ? 'W' : 'E');
  GETSEC(lat, &degrees, &minutes, &seconds);
  std::printf("Latitude %4.0f degrees %3.0f minutes %6.3f seconds N\n\n", degrees, minutes, seconds);
  std::printf("%lf\t%lf\n", lat, alwaysWest ? -magnitude : lon);
}

// The position on the grid's own datum, by the search and its report.
int convertBySearch(const isles::GridToGeoProgram& program, const GridDef& grid, double easting,
                    double northing) {
  double lat = 0;
  double lon = 0;
  const bool met = TMSEEK(grid, easting, northing, &lat, &lon);
  printPosition(program, lat, lon);
  return met ? isles::kStatusResult : isles::kStatusNoResult;
}

// The ETRS89 position, by the grid's transformation back from the grid. It makes no search
// and so prints no search report; a position it cannot reach is refused in one line.
int convertToEtrs89(const isles::GridToGeoProgram& program, const isles::Conversion& conversion,
                    double easting, double northing) {
  const isles::Etrs89Result result = isles::fromGrid(conversion, easting, northing);
  if (result.status != isles::DatumStatus::ok) {
    isles::printRefusal(isles::kRefusalLead, isles::datumReason(conversion, result.status));
    return isles::kStatusNoResult;
  }
  printPosition(program, result.lat, result.lon);
  return isles::kStatusResult;
}

// Says which point --centre gives for the reference read: the centre of the square it
// names, or the point itself for a plain easting and northing.
void printCentre(const isles::ReferenceParse& parse) {
  if (parse.size == 0) {
    std::puts("An easting and northing name a point, not a square: taken as given");
    return;
  }
  // A centre lies on a whole metre, or half-way between two for a 1 m square.
  const int decimals = parse.size < 2 ? 1 : 0;
  std::printf("Centre of the %s: easting %.*f, northing %.*f\n", isles::squareWords(parse.size),
              decimals,
              isles::squarePoint(parse.easting, parse, isles::SquarePoint::centre), decimals,
              isles::squarePoint(parse.northing, parse, isles::SquarePoint::centre));
}

// Converts what the command line gives, of the square's corner or `point`, and prints the
// map sheets that show that point with `sheets`; the run's status.
int convert(const isles::GridToGeoProgram& program, const isles::Conversion& conversion,
            std::span<const char* const> input, isles::SquarePoint point, bool sheets) {
  const TakenReference taken = takeReference(program, conversion, input);
  if (taken.lookalike != nullptr) {
    // Refused as it would be without the hint: beyond the grid, or not read at all.
    isles::printRefusal(isles::kRefusalLead, taken.lookalike->lookalikeWords);
    const bool read = taken.parse.status == isles::ReferenceStatus::ok;
    return read ? isles::kStatusNoResult : isles::kStatusRefused;
  }
  if (taken.hintLength > 0) {
    isles::printRefusal(isles::kRefusalLead, {taken.hint, taken.hintLength});
    return isles::kStatusRefused;
  }
  if (taken.parse.status != isles::ReferenceStatus::ok) {
    char room[isles::kReasonRoom];
    isles::printRefusal(isles::referenceLead(taken.parse.status),
                        isles::referenceReason(taken.parse, room));
    return taken.endOfInput ? isles::kStatusEndOfInput : isles::kStatusRefused;
  }
  if (point == isles::SquarePoint::centre) {
    printCentre(taken.parse);
  }
  const double easting = isles::squarePoint(taken.parse.easting, taken.parse, point);
  const double northing = isles::squarePoint(taken.parse.northing, taken.parse, point);
  const int status = conversion.etrs89
                         ? convertToEtrs89(program, conversion, easting, northing)
                         : convertBySearch(program, conversion.grid(), easting, northing);
  if (sheets && status == isles::kStatusResult) {
    isles::printMapSheets(easting, northing);
  }
  return status;
}

}  // namespace

namespace isles {

LineRead readReferenceLine(std::FILE* in, std::span<char> buffer, std::string_view* line) {
  int c = std::getc(in);
  while (c != EOF && isSpace(c)) {
    c = std::getc(in);
  }
  if (c == EOF) {
    return LineRead::endOfInput;
  }
  // The line is read to its end; only what fits is kept, and the length up to its last
  // character that is not white space tells whether all of the reference was.
  std::size_t length = 0;
  std::size_t text = 0;
  for (; c != EOF && c != '\n'; c = std::getc(in)) {
    if (length < buffer.size()) {
      buffer[length] = static_cast<char>(c);
    }
    ++length;
    if (!isSpace(c)) {
      text = length;
    }
  }
  if (text > buffer.size()) {
    return LineRead::tooLong;
  }
  *line = std::string_view(buffer.data(), text);
  return LineRead::line;
}

int runGridToGeo(const GridToGeoProgram& program, int argc, const char* const* argv) {
  const CommandLine commandLine = parseCommandLine(argc, argv, gridOptions(program.grids));
  if (commandLine.error != CommandLineError::none) {
    printCommandLineRefusal(commandLine, program.help, [&] { std::puts(program.usage); });
    return finalStatus(kStatusRefused);
  }
  if (handleInfoOption(commandLine, program.name, program.help, kGridToGeoHelpTail)) {
    return finalStatus(kStatusResult);
  }
  // Batch mode's option rules refuse --figures and the other options of a program that
  // prints references, in a single run as in batch mode.
  if (wantsBatch(commandLine) || givesOptionNotTaken(ProgramFamily::gridToGeo, program.grids, commandLine)) {
    return finalStatus(runGridToGeoBatch(program, commandLine));
  }
  const Conversion conversion = chooseConversion(program.grids, commandLine);
  printStartUp(program, conversion);
  const SquarePoint point =
      commandLine.has(Option::centre) ? SquarePoint::centre : SquarePoint::southWestCorner;
  return finalStatus(
      convert(program, conversion, commandLine.input, point, commandLine.has(Option::sheets)));
}

}  // namespace isles
