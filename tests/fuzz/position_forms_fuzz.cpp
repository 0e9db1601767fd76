// SPDX-License-Identifier: MIT
// The reading of a position in every form (parsePosition), batch mode's one-pass reader of
// a decimal pair (readDecimalPair), the command line's joined arguments
// (parsePositionArguments) and the inverse's one-pass reader of a plain easting and
// northing (readPlainMetres), on arbitrary bytes.
//
// Properties: nothing is read past the text; a position read has finite values, and
// under either longitude sign rule a latitude within 90 degrees and a longitude within 180;
// white space around the text changes nothing; a decimal pair that the one-pass reader
// takes is read by parsePosition too, to the same bits under either rule; the text cut at
// its spaces into arguments reads as the text does, or is too long; and an easting and
// northing that the one-pass reader takes is parseReference's on every grid, bit for bit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "isles-grid/forms/position_text.h"
#include "isles-grid/forms/reference_text.h"

namespace {

using isles::fuzz::require;

// The same double, -0 told from 0 (a position read gives none of the not-a-numbers).
bool sameBits(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

bool sameValues(const isles::Position& a, const isles::Position& b) {
  return sameBits(a.lonDeg, b.lonDeg) && sameBits(a.lonMin, b.lonMin) &&
         sameBits(a.lonSec, b.lonSec) && sameBits(a.latDeg, b.latDeg) &&
         sameBits(a.latMin, b.latMin) && sameBits(a.latSec, b.latSec);
}

bool sameParse(const isles::PositionParse& a, const isles::PositionParse& b) {
  if (a.status != b.status) {
    return false;
  }
  return a.status != isles::PositionStatus::ok ||
         (a.form == b.form && sameValues(a.values, b.values));
}

constexpr isles::LongitudeSign kSignRules[] = {isles::LongitudeSign::typed,
                                               isles::LongitudeSign::alwaysWest};

void checkPositionRead(const isles::PositionParse& parse) {
  const isles::Position& p = parse.values;
  for (const double value : {p.lonDeg, p.lonMin, p.lonSec, p.latDeg, p.latMin, p.latSec}) {
    require(std::isfinite(value), "a position read has finite values");
  }
  for (const isles::LongitudeSign sign : kSignRules) {
    const isles::DecimalPosition decimal =
        isles::decimalPosition(sign, isles::sixNumbersFor(sign, parse));
    if (parse.form == isles::PositionForm::written) {
      require(std::fabs(decimal.lat) <= 90 && std::fabs(decimal.lon) <= 180,
              "a written position is a latitude and a longitude");
    }
  }
}

void checkDecimalPair(std::string_view text, const isles::PositionParse& parse) {
  double lat = 0;
  double lon = 0;
  if (!isles::readDecimalPair(text, lat, lon)) {
    return;
  }
  require(parse.status == isles::PositionStatus::ok, "a decimal pair is a position");
  for (const isles::LongitudeSign sign : kSignRules) {
    const isles::DecimalPosition decimal =
        isles::decimalPosition(sign, isles::sixNumbersFor(sign, parse));
    require(sameBits(decimal.lat, lat) && sameBits(decimal.lon, lon),
            "the one-pass reader gives the general reader's bits");
  }
}

// The text cut at each space into arguments, as a shell would pass "56.7969 -5.0036".
void checkArguments(const std::string& text, const isles::PositionParse& parse) {
  if (text.find('\0') != std::string::npos) {
    return;  // no argument holds a NUL
  }
  std::vector<std::string> pieces{""};
  for (const char c : text) {
    if (c == ' ') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  std::vector<const char*> args;
  args.reserve(pieces.size());
  for (const std::string& piece : pieces) {
    args.push_back(piece.c_str());
  }
  const isles::PositionParse joined = isles::parsePositionArguments(args);
  if (text.size() <= isles::kPositionLimit) {
    require(sameParse(joined, parse), "arguments read as their joined text");
  } else {
    require(joined.status == isles::PositionStatus::tooLong || sameParse(joined, parse),
            "arguments too long are refused, or read as their text");
  }
}

constexpr const GridDef* kGrids[] = {&GRID_GB, &GRID_IE, &GRID_IE_TM75, &GRID_GB_GRS80, &GRID_ITM};

void checkPlainMetres(std::string_view text) {
  isles::ReferenceParse fast{};
  if (!isles::readPlainMetres(text, fast)) {
    return;
  }
  for (const GridDef* grid : kGrids) {
    const isles::ReferenceParse general = isles::parseReference(*grid, text);
    require(general.status == isles::ReferenceStatus::ok && fast.status == general.status &&
                sameBits(fast.easting, general.easting) &&
                sameBits(fast.northing, general.northing) && fast.digits == general.digits &&
                sameBits(fast.size, general.size),
            "the one-pass easting and northing are parseReference's bits");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exactly sized block, so that a read past the text is caught.
  const auto block = std::make_unique<char[]>(size);
  if (size > 0) {
    std::memcpy(block.get(), data, size);
  }
  const std::string_view text(block.get(), size);
  const isles::PositionParse parse = isles::parsePosition(text);
  if (parse.status == isles::PositionStatus::ok) {
    checkPositionRead(parse);
  }
  require(sameParse(isles::parsePosition(" \t" + std::string(text) + " \r\n"), parse),
          "white space around a position changes nothing");
  checkDecimalPair(text, parse);
  checkArguments(std::string(text), parse);
  checkPlainMetres(text);
  return 0;
}
