// SPDX-License-Identifier: MIT
// The reading of a reference (parseReference), on arbitrary bytes, for both grids.
//
// Properties: nothing is read past the text; text longer than the limit once trimmed is
// refused as too long; a refusal has a message; a lettered reference is taken only when
// its leading letters, in either case, name a square that the geographic-to-grid programs
// print (or an extra square of the grid); a reference taken gives finite metres, the same
// for any case of its letters; and a 6- or 8-digit reference on the grid comes back,
// through the references the other programs print, as the same square and figures.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "cli/geo_to_grid.h"
#include "cli/grid_to_geo.h"
#include "core/reasons.h"
#include "fuzz_support.h"

namespace {

using isles::fuzz::require;

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperCased(const char* text) {
  std::string upper(text);
  for (char& c : upper) {
    c = asciiUpper(c);
  }
  return upper;
}

// The square names as the geographic-to-grid programs print them, at each square's middle,
// and the extra squares accepted beside them.
std::set<std::string> acceptedSquares(const GridDef& grid) {
  std::set<std::string> names;
  for (int row = 0; row < grid.squares->rows; ++row) {
    for (int col = 0; col < grid.squares->cols; ++col) {
      const double middle = isles::kSquareSize / 2;
      const double easting = std::fmin(col * isles::kSquareSize + middle, grid.extent.maxEasting);
      const isles::GridReference ref =
          isles::locateGridReference(grid, easting, row * isles::kSquareSize + middle, 2);
      names.emplace(ref.square, static_cast<std::size_t>(ref.letterCount));
    }
  }
  for (int i = 0; i < grid.squares->extraCount; ++i) {
    names.emplace(grid.squares->extra[i].letters);
  }
  return names;
}

bool isExtraSquare(const GridDef& grid, const std::string& letters) {
  for (int i = 0; i < grid.squares->extraCount; ++i) {
    if (letters == grid.squares->extra[i].letters) {
      return true;
    }
  }
  return false;
}

bool allDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A reference of a table square (not an extra one) followed at once by 6 or 8 digits gives back,
// through locateGridReference, its own square and figures, unless it lies off the grid (the
// Irish column beyond maxEasting).
void checkRoundTrip(const GridDef& grid, const std::string& upper, double easting,
                    double northing) {
  const auto letters = static_cast<std::size_t>(grid.squares->letterCount);
  const std::size_t digits = upper.size() - letters;
  const std::size_t group = digits / 2;
  if ((group != 3 && group != 4) || digits % 2 != 0 || !allDigits(upper.substr(letters)) ||
      isExtraSquare(grid, upper.substr(0, letters))) {
    return;
  }
  if (!isles::onGrid(grid, easting, northing)) {
    require(grid.squares->letterCount == 1 && easting > grid.extent.maxEasting,
            "only the Irish column beyond maxEasting lies off the grid");
    return;
  }
  const isles::GridReference ref =
      isles::locateGridReference(grid, easting, northing, static_cast<int>(digits));
  require(std::string(ref.square, letters) == upper.substr(0, letters),
          "a reference comes back in its own square");
  const int typedEasting = std::stoi(upper.substr(letters, group));
  const int typedNorthing = std::stoi(upper.substr(letters + group, group));
  require(ref.easting == typedEasting, "a reference comes back with its own easting figure");
  require(ref.northing == typedNorthing,
          "a reference comes back with its own northing figure");
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trimmedText(std::string_view text) {
  while (!text.empty() && isWhiteSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isWhiteSpace(text.back())) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

bool startsNumeric(const std::string& text) {
  const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  return text.size() > sign && text[sign] >= '0' && text[sign] <= '9';
}

void checkReference(const GridDef& grid, const std::set<std::string>& squares,
                    std::string_view reference) {
  const isles::ReferenceParse parse = isles::parseReference(grid, reference);
  const std::string trimmed = trimmedText(reference);
  if (trimmed.size() > isles::kReferenceLimit) {
    require(parse.status == isles::ReferenceStatus::tooLong, "a reference too long is refused");
    return;
  }
  if (parse.status != isles::ReferenceStatus::ok) {
    char room[isles::kReasonRoom];
    require(!isles::referenceReason(parse, room).empty(), "a refusal says what is wrong");
    return;
  }
  require(std::isfinite(parse.easting) && std::isfinite(parse.northing),
          "a reference taken gives metres");
  const std::string upper = upperCased(trimmed.c_str());
  require(upper.find('\0') == std::string::npos, "a NUL byte is refused");
  const isles::ReferenceParse upperParse = isles::parseReference(grid, upper);
  require(upperParse.status == isles::ReferenceStatus::ok && upperParse.easting == parse.easting &&
              upperParse.northing == parse.northing,
          "the case of the letters makes no difference");
  if (startsNumeric(trimmed)) {
    return;
  }
  require(squares.contains(upper.substr(0, static_cast<std::size_t>(grid.squares->letterCount))),
          "a lettered reference is taken only in a square that is named");
  checkRoundTrip(grid, upper, parse.easting, parse.northing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<std::string> gbSquares = acceptedSquares(GRID_GB);
  static const std::set<std::string> ieSquares = acceptedSquares(GRID_IE);
  // An exactly sized block, so that a read past the text is caught.
  const auto reference = std::make_unique<char[]>(size);
  if (size > 0) {
    std::memcpy(reference.get(), data, size);
  }
  const std::string_view text(reference.get(), size);
  checkReference(GRID_GB, gbSquares, text);
  checkReference(GRID_IE, ieSquares, text);
  return 0;
}
