#include "text_forms.h"

#include <algorithm>
#include <cstring>

#include "isles-grid/func.h"

namespace {

constexpr int kGroupCapacity = 4;

// The square index of a co-ordinate on the grid: its edge at `count` squares belongs to
// the last square, since none lies beyond it.
int squareIndex(double coordinate, int count) {
  return std::min(isles::truncInt32(coordinate / isles::kSquareSize), count - 1);
}

// Offset within the square, rounded to `unit` metres with halves going up.
int figure(double offset, double unit) { return isles::truncInt32((offset + unit / 2) / unit); }

// Whether the first `count` letters of `name` and `lead` agree.
bool sameLetters(const char* name, const char* lead, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (name[i] != lead[i]) {
      return false;
    }
  }
  return true;
}

// The offset of the south-west corner of the square the reference begins with. The
// reference's first two characters are upper-cased once, and every square name is
// compared with as many of them as it has letters.
bool findSquare(const GridDef& grid, const char* reference, double& eastingOffset,
                double& northingOffset) {
  const char lead[2] = {static_cast<char>(UCASE(static_cast<unsigned char>(reference[0]))),
                        static_cast<char>(UCASE(static_cast<unsigned char>(reference[1])))};
  // No square name has more letters than the two taken here.
  const std::size_t letterCount = std::min(static_cast<std::size_t>(grid.letterCount), sizeof lead);
  bool found = false;
  for (int row = 0; row < grid.squareRows; ++row) {
    for (int col = 0; col < grid.squareCols; ++col) {
      if (sameLetters(isles::squareName(grid, row, col), lead, letterCount)) {
        eastingOffset = col * isles::kSquareSize;
        northingOffset = row * isles::kSquareSize;
        found = true;
      }
    }
  }
  for (int i = 0; i < grid.extraSquareCount; ++i) {
    const isles::ExtraSquare& extra = grid.extraSquares[i];
    if (sameLetters(extra.letters, lead, sizeof lead)) {
      eastingOffset = extra.eastingOffset;
      northingOffset = extra.northingOffset;
      found = true;
    }
  }
  return found;
}

// The value of the `length` buffer positions from `first`, cut short by a terminator.
double groupValue(const char* buffer, int first, int length) {
  char group[kGroupCapacity + 1] = {};
  for (int i = 0; i < length && buffer[first + i] != '\0'; ++i) {
    group[i] = buffer[first + i];
  }
  return isles::decimalPrefixToDouble(group);
}

}  // namespace

namespace isles {

GridReference locateGridReference(const GridDef& grid, double easting, double northing) {
  const int row = squareIndex(northing, grid.squareRows);
  const int col = squareIndex(easting, grid.squareCols);
  const double northingOffset = northing - row * kSquareSize;
  const double eastingOffset = easting - col * kSquareSize;
  return {squareName(grid, row, col),
          grid.letterCount,
          figure(eastingOffset, 100),
          figure(northingOffset, 100),
          figure(eastingOffset, 10),
          figure(northingOffset, 10)};
}

ReferenceStatus parseGridReference(const GridDef& grid, const char* reference, double* easting,
                                   double* northing) {
  const std::size_t length = std::strlen(reference);
  if (length > static_cast<std::size_t>(kReferenceCapacity)) {
    return ReferenceStatus::tooLong;
  }
  // The groups are cut from fixed positions of a buffer cleared to terminators.
  char buffer[kReferenceCapacity + 1] = {};
  std::memcpy(buffer, reference, length + 1);

  double eastingOffset = 0;
  double northingOffset = 0;
  if (!findSquare(grid, buffer, eastingOffset, northingOffset)) {
    return ReferenceStatus::unknownSquare;
  }
  const bool tenMetre = length == static_cast<std::size_t>(grid.letterCount) + 8;
  const int groupLength = tenMetre ? 4 : 3;
  const double unit = tenMetre ? 10 : 100;
  const int eastingFirst = grid.letterCount;
  *easting = groupValue(buffer, eastingFirst, groupLength) * unit + eastingOffset;
  *northing = groupValue(buffer, eastingFirst + groupLength, groupLength) * unit + northingOffset;
  return ReferenceStatus::ok;
}

}  // namespace isles

// ---- References for batch mode ----------------------------------------------------------

namespace {

// A co-ordinate's square and its figure in that square, at `perSquare` units to a square.
struct Placed {
  int square;
  int figure;
};

// The square holding the co-ordinate (0 <= coordinate, so truncation is the floor: its
// offset lies in [0, 100000)) and the offset rounded as the single run does; a figure that
// reaches `perSquare` is the next square's edge.
Placed place(double coordinate, double unit, int perSquare) {
  const int square = isles::truncInt32(coordinate / isles::kSquareSize);
  const int rounded = figure(coordinate - square * isles::kSquareSize, unit);
  return rounded < perSquare ? Placed{square, rounded} : Placed{square + 1, rounded - perSquare};
}

// Writes `value` with `digits` digits, zeros first, and returns the end.
char* writeDigits(char* out, int value, int digits) {
  for (int i = digits - 1; i >= 0; --i, value /= 10) {
    out[i] = static_cast<char>('0' + value % 10);
  }
  return out + digits;
}

}  // namespace

namespace isles {

BatchReference formatBatchReference(const GridDef& grid, double easting, double northing,
                                    int figures, char (&text)[kBatchReferenceCapacity]) {
  // Units of 10 km down to 1 m: 100000 m split into 10, 100, ... 100000 parts.
  constexpr int kPerSquare[] = {10, 100, 1000, 10000, 100000};
  if (figures < 2 || figures > 10 || figures % 2 != 0) {
    return {BatchReferenceStatus::badFigures, 0};
  }
  if (!onGrid(grid, easting, northing)) {
    return {BatchReferenceStatus::offTable, 0};
  }
  const int digits = figures / 2;
  const int perSquare = kPerSquare[digits - 1];
  const double unit = kSquareSize / perSquare;
  const Placed east = place(easting, unit, perSquare);
  const Placed north = place(northing, unit, perSquare);
  if (east.square >= grid.squareCols || north.square >= grid.squareRows) {
    return {BatchReferenceStatus::offTable, 0};
  }
  char* out = std::copy_n(squareName(grid, north.square, east.square), grid.letterCount, text);
  out = writeDigits(out, east.figure, digits);
  out = writeDigits(out, north.figure, digits);
  *out = '\0';
  return {BatchReferenceStatus::ok, static_cast<std::size_t>(out - text)};
}

}  // namespace isles
