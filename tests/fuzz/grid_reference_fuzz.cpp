// GETREF's reading of a typed reference, on arbitrary text, for both grids.
//
// Properties: a reference longer than the buffer is refused and writes nothing; a square
// is found exactly when the leading letters, in either case, name a square that the
// geographic-to-grid programs print (or an extra square of the grid); a found reference
// gives finite metres, the same for any case of its letters; and a well-formed reference
// on the grid comes back, through the references the other programs print, as the same
// square and the same figures.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "family/geo_to_grid.h"
#include "family/grid_to_geo.h"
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
  for (int row = 0; row < grid.squareRows; ++row) {
    for (int col = 0; col < grid.squareCols; ++col) {
      const double middle = isles::kSquareSize / 2;
      const double easting = std::fmin(col * isles::kSquareSize + middle, grid.maxEasting);
      const isles::GridReference ref =
          isles::locateGridReference(grid, easting, row * isles::kSquareSize + middle);
      names.emplace(ref.square, static_cast<std::size_t>(ref.letterCount));
    }
  }
  for (int i = 0; i < grid.extraSquareCount; ++i) {
    names.emplace(grid.extraSquares[i].letters);
  }
  return names;
}

bool isExtraSquare(const GridDef& grid, const std::string& letters) {
  for (int i = 0; i < grid.extraSquareCount; ++i) {
    if (letters == grid.extraSquares[i].letters) {
      return true;
    }
  }
  return false;
}

bool allDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A well-formed reference names a table square (not an extra one) and then has two groups of 3
// digits, or of 4 when it is letterCount + 8 long: through locateGridReference it gives back its
// own square and figures, unless it lies off the grid (the Irish column beyond maxEasting).
void checkRoundTrip(const GridDef& grid, const std::string& upper, double easting,
                    double northing) {
  const auto letters = static_cast<std::size_t>(grid.letterCount);
  const std::size_t digits = upper.size() - letters;
  const std::size_t group = digits / 2;
  if ((group != 3 && group != 4) || digits % 2 != 0 || !allDigits(upper.substr(letters)) ||
      isExtraSquare(grid, upper.substr(0, letters))) {
    return;
  }
  if (!isles::onGrid(grid, easting, northing)) {
    require(grid.letterCount == 1 && easting > grid.maxEasting,
            "only the Irish column beyond maxEasting lies off the grid");
    return;
  }
  const isles::GridReference ref = isles::locateGridReference(grid, easting, northing);
  require(std::string(ref.square, letters) == upper.substr(0, letters),
          "a reference comes back in its own square");
  const int typedEasting = std::stoi(upper.substr(letters, group));
  const int typedNorthing = std::stoi(upper.substr(letters + group, group));
  const bool tenMetre = group == 4;
  require((tenMetre ? ref.easting10 : ref.easting100) == typedEasting,
          "a reference comes back with its own easting figure");
  require((tenMetre ? ref.northing10 : ref.northing100) == typedNorthing,
          "a reference comes back with its own northing figure");
}

void checkReference(const GridDef& grid, const std::set<std::string>& squares,
                    const char* reference) {
  double easting = NAN;
  double northing = NAN;
  const isles::ReferenceStatus status =
      isles::parseGridReference(grid, reference, &easting, &northing);
  if (std::strlen(reference) > static_cast<std::size_t>(isles::kReferenceCapacity)) {
    require(status == isles::ReferenceStatus::tooLong, "a reference too long is refused");
    require(std::isnan(easting) && std::isnan(northing), "a refused reference writes nothing");
    return;
  }
  const std::string upper = upperCased(reference);
  const bool named = squares.contains(upper.substr(0, static_cast<std::size_t>(grid.letterCount)));
  require((status == isles::ReferenceStatus::ok) == named,
          "a square is found exactly when the leading letters name one");
  if (status != isles::ReferenceStatus::ok) {
    require(status == isles::ReferenceStatus::unknownSquare, "an unnamed square is unknown");
    return;
  }
  require(std::isfinite(easting) && std::isfinite(northing), "a found reference gives metres");

  double upperEasting = NAN;
  double upperNorthing = NAN;
  require(isles::parseGridReference(grid, upper.c_str(), &upperEasting, &upperNorthing) ==
                  isles::ReferenceStatus::ok &&
              upperEasting == easting && upperNorthing == northing,
          "the case of the letters makes no difference");
  checkRoundTrip(grid, upper, easting, northing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<std::string> gbSquares = acceptedSquares(GRID_GB);
  static const std::set<std::string> ieSquares = acceptedSquares(GRID_IE);
  // An exactly sized block, so that a read past the terminator is caught.
  const auto reference = std::make_unique<char[]>(size + 1);
  if (size > 0) {
    std::memcpy(reference.get(), data, size);
  }
  checkReference(GRID_GB, gbSquares, reference.get());
  checkReference(GRID_IE, ieSquares, reference.get());
  return 0;
}
