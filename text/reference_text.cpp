// SPDX-License-Identifier: MIT
#include "isles-grid/forms/reference_text.h"

#include <algorithm>
#include <array>

#include "isles-grid/forms/arguments.h"
#include "isles-grid/forms/characters.h"
#include "isles-grid/forms/decimal_scan.h"
#include "isles-grid/forms/numbers.h"
#include "isles-grid/forms/recording_squares.h"

namespace {

using isles::ReferenceParse;
using isles::ReferenceStatus;
using isles::forms::isBlank;
using isles::forms::isDigit;
using isles::forms::part;

// ---- Reading a reference ----------------------------------------------------------------

constexpr std::size_t kMostDigits = 10;  // 5 a half: 1 m in a 100 km square

ReferenceParse refused(ReferenceStatus status) { return {status, 0, 0, {}, 0}; }

constexpr bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// The bytes of the UTF-8 sequence that `lead` begins: 1 for ASCII or a byte that begins none.
constexpr std::size_t sequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xF0U) {
    return 4;
  }
  if (byte >= 0xE0U) {
    return 3;
  }
  return byte >= 0xC0U ? 2 : 1;
}

// The first `count` bytes of `text`, lengthened to the end of a UTF-8 character that they
// cut, so that a refusal quotes whole characters; a malformed sequence ends where its
// continuation bytes do.
std::string_view wholeCharacters(std::string_view text, std::size_t count) {
  std::size_t end = std::min(count, text.size());
  std::size_t lead = end;
  while (lead > 0 && isContinuationByte(text[lead - 1])) {
    --lead;
  }
  if (lead == 0) {
    return part(text, 0, end);
  }
  const std::size_t sequenceEnd = lead - 1 + sequenceLength(text[lead - 1]);
  while (end < sequenceEnd && end < text.size() && isContinuationByte(text[end])) {
    ++end;
  }
  return part(text, 0, end);
}

ReferenceParse unknownSquare(std::string_view text, std::size_t letterCount) {
  const std::string_view letters = wholeCharacters(text, letterCount);
  ReferenceParse parse = refused(ReferenceStatus::unknownSquare);
  parse.letters.length = std::min(letters.size(), sizeof parse.letters.text);
  std::copy_n(letters.data(), parse.letters.length, parse.letters.text);
  return parse;
}

ReferenceParse notDigit(char c) {
  ReferenceParse parse = refused(ReferenceStatus::notDigit);
  parse.notDigit = c;
  return parse;
}

ReferenceParse located(double easting, double northing, int digits, double size) {
  return {ReferenceStatus::ok, easting, northing, {}, 0, digits, size};
}

struct Offset {
  double easting;
  double northing;
};

// Whether the `count` letters (one or two) of `name` are those of `lead`, compared in place
// (std::equal would call memcmp for each square of the table).
bool sameLetters(const char* name, const char (&lead)[2], int count) {
  return name[0] == lead[0] && (count == 1 || name[1] == lead[1]);
}

// The square of `table` whose letters are `lead`, by its index: its place, or -1.
int indexedSquare(const isles::SquareIndex& index, const char (&lead)[2], int count) {
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' : -1; };
  const int first = letter(lead[0]);
  const int second = count == 2 ? letter(lead[1]) : 0;
  if (first < 0 || second < 0) {
    return -1;
  }
  return index.square[first * isles::SquareIndex::kLetters + second];
}

// The square of `table` whose letters are `lead`, name by name: its place, or -1.
int scannedSquare(const isles::SquareTable& table, const char (&lead)[2]) {
  const int squares = table.rows * table.cols;
  for (int i = 0; i < squares; ++i) {
    if (sameLetters(table.names + static_cast<std::ptrdiff_t>(i) * table.letterCount, lead,
                    table.letterCount)) {
      return i;
    }
  }
  return -1;
}

// The south-west corner of the square whose letters the reference begins with; the
// letters are compared upper-cased.
bool findSquare(const isles::SquareTable& table, std::string_view letters, Offset& offset) {
  char lead[2] = {};
  for (std::size_t i = 0; i < letters.size() && i < sizeof lead; ++i) {
    lead[i] = isles::forms::upperCase(letters[i]);
  }
  // The table row by row, as one run of names: square i is in row i / cols, column i % cols.
  const int i = table.byLetters != nullptr
                    ? indexedSquare(*table.byLetters, lead, table.letterCount)
                    : scannedSquare(table, lead);
  if (i >= 0) {
    const int row = i / table.cols;
    const int col = i % table.cols;
    offset = {col * isles::kSquareSize, row * isles::kSquareSize};
    return true;
  }
  for (int e = 0; e < table.extraCount; ++e) {
    const isles::ExtraSquare& extra = table.extra[e];
    if (sameLetters(extra.letters, lead, 2)) {
      offset = {extra.eastingOffset, extra.northingOffset};
      return true;
    }
  }
  return false;
}

// The groups of digits after a reference's letters, as spaces and tabs separate them.
struct DigitGroups {
  std::string_view group[2];
  int count = 0;
};

// Splits `digits` into its groups; a refusal when it holds anything else or too many.
bool splitGroups(std::string_view digits, DigitGroups& groups, ReferenceParse& refusal) {
  std::size_t at = 0;
  while (at < digits.size()) {
    if (isBlank(digits[at])) {
      ++at;
      continue;
    }
    if (!isDigit(digits[at])) {
      refusal = notDigit(digits[at]);
      return false;
    }
    const std::size_t start = at;
    while (at < digits.size() && isDigit(digits[at])) {
      ++at;
    }
    if (groups.count == 2) {
      refusal = refused(ReferenceStatus::tooManyGroups);
      return false;
    }
    groups.group[groups.count++] = part(digits, start, at - start);
  }
  return true;
}

double digitsValue(std::string_view digits) {
  double value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
  }
  return value;
}

// The easting and northing figures of the groups, each of `half` digits; a refusal when
// they make no two equal halves of at most 5 digits.
bool halves(const DigitGroups& groups, std::string_view& easting, std::string_view& northing,
            ReferenceParse& refusal) {
  const std::size_t total = groups.group[0].size() + groups.group[1].size();
  if (total > kMostDigits) {
    refusal = refused(ReferenceStatus::tooManyDigits);
    return false;
  }
  if (groups.count == 2) {
    if (groups.group[0].size() != groups.group[1].size()) {
      refusal = refused(ReferenceStatus::unequalHalves);
      return false;
    }
    easting = groups.group[0];
    northing = groups.group[1];
    return true;
  }
  if (total % 2 != 0) {
    refusal = refused(ReferenceStatus::oddDigits);
    return false;
  }
  easting = part(groups.group[0], 0, total / 2);
  northing = part(groups.group[0], total / 2);
  return true;
}

// A figure of k digits counts in units of 10^(5-k) m: 1 m for 5, 100 km for none.
constexpr double kUnit[kMostDigits / 2 + 1] = {isles::kSquareSize, 10000, 1000, 100, 10, 1};

// The square that the digits after the 100 km square's letters name, from that square's
// south-west corner `offset`.
ReferenceParse figures(Offset offset, std::string_view digits) {
  DigitGroups groups;
  ReferenceParse refusal{};
  std::string_view easting;
  std::string_view northing;
  if (!splitGroups(digits, groups, refusal) || !halves(groups, easting, northing, refusal)) {
    return refusal;
  }
  const double unit = kUnit[easting.size()];
  return located(digitsValue(easting) * unit + offset.easting,
                 digitsValue(northing) * unit + offset.northing,
                 static_cast<int>(2 * easting.size()), unit);
}

// The square named after the 100 km square's letters: a recording square when its letters
// follow the two figures of a 10 km square, else the figures alone (and a letter after
// other figures is refused as it always was, as no digit).
ReferenceParse namedSquare(Offset offset, std::string_view digits) {
  const isles::RecordingSuffix recording = isles::recordingSuffix(digits);
  if (recording.length > 0) {
    const ReferenceParse hectad = figures(offset, part(digits, 0, digits.size() - recording.length));
    if (hectad.status == ReferenceStatus::ok && hectad.digits == 2) {
      return located(hectad.easting + recording.eastingOffset,
                     hectad.northing + recording.northingOffset, hectad.digits, recording.size);
    }
  }
  return figures(offset, digits);
}

ReferenceParse lettered(const isles::SquareTable& table, std::string_view text) {
  const auto letterCount = static_cast<std::size_t>(table.letterCount);
  const std::string_view letters = part(text, 0, letterCount);
  Offset offset{};
  if (letters.size() < letterCount || !findSquare(table, letters, offset)) {
    return unknownSquare(text, letterCount);
  }
  return namedSquare(offset, part(text, letters.size()));
}

// One number of metres at the start of `text`: an optional sign, digits, an optional
// decimal point with its fraction, and an optional exponent ("5.1e5"), as a spreadsheet
// writes large numbers. Gives its length, or 0 when there is none.
std::size_t metresLength(std::string_view text) { return isles::decimalLength(text, true); }

// The separator of a numeric easting and northing: spaces or tabs, or a comma with
// optional spaces or tabs around it. Gives its length, or 0 when there is none.
std::size_t separatorLength(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) {
    ++at;
  }
  if (at < text.size() && text[at] == ',') {
    ++at;
    while (at < text.size() && isBlank(text[at])) {
      ++at;
    }
  }
  return at;
}

ReferenceParse numeric(std::string_view text) {
  const ReferenceParse refusal = refused(ReferenceStatus::notMetres);
  const std::size_t eastingLength = metresLength(text);
  const std::size_t gap = separatorLength(part(text, eastingLength));
  const std::string_view rest = part(text, eastingLength + gap);
  const std::size_t northingLength = metresLength(rest);
  if (eastingLength == 0 || gap == 0 || northingLength == 0 || northingLength != rest.size()) {
    return refusal;
  }
  double easting = 0;
  double northing = 0;
  if (!isles::readDecimal(part(text, 0, eastingLength), easting) ||
      !isles::readDecimal(rest, northing)) {
    return refusal;
  }
  return located(easting, northing, ReferenceParse::kPlainMetres, 0);
}

// `text` after the grid's prefix ("ITM", either case) and the blanks that must follow it;
// `text` itself when it does not begin so.
std::string_view afterPrefix(const char* prefix, std::string_view text) {
  if (prefix == nullptr) {
    return text;
  }
  const std::string_view name = prefix;
  const bool named = text.size() > name.size() && isBlank(text[name.size()]) &&
                     std::equal(name.begin(), name.end(), text.begin(), [](char want, char typed) {
                       return isles::forms::upperCase(typed) == want;
                     });
  if (!named) {
    return text;
  }
  std::size_t at = name.size();
  while (at < text.size() && isBlank(text[at])) {
    ++at;
  }
  return part(text, at);
}

bool startsNumeric(std::string_view text) {
  const std::size_t sign = text[0] == '-' || text[0] == '+' ? 1 : 0;
  return text.size() > sign && isDigit(text[sign]);
}

// ---- Writing a reference ----------------------------------------------------------------

// A unit of a reference's figures and how many of it make a metre: 1 / metres correctly
// rounded, for a multiplication that stands in for the division where it is sure to give
// the same.
struct Unit {
  double metres;
  double perMetre;
};

// The units of 100 km down to 1 m, by the digits of each figure: 100000 m divided by 1,
// 10, 100, ... 100000.
constexpr Unit kUnits[] = {{1e5, 1e-5}, {1e4, 1e-4}, {1e3, 1e-3}, {1e2, 1e-2}, {1e1, 1e-1}, {1, 1}};

// static_cast<int>(value / unit.metres), for 0 <= value below 2^20 units: the values of
// a position on the grid. Both the product and the rounded quotient lie within a few
// units in the last place of the exact quotient, under 1e-9 there, and an integer is a
// double, so where the product lies further than 1e-6 from every integer both truncate to
// the same. Nearer, the division itself decides, some millionth of the time.
int truncatedQuotient(double value, Unit unit) {
  constexpr double kMargin = 1e-6;
  const double product = value * unit.perMetre;
  const int whole = static_cast<int>(product);
  const double fraction = product - whole;  // exact: the two are within 1 of each other
  if (fraction > kMargin && fraction < 1 - kMargin) {
    return whole;
  }
  return static_cast<int>(value / unit.metres);
}

// Offset within the square, rounded to `unit` metres with halves going up. Its callers
// give the offset of a position on the grid, 0 to 100000 m, whose quotient an int holds.
int figure(double offset, Unit unit) { return truncatedQuotient(offset + unit.metres / 2, unit); }

// The whole `unit`s in `value` (0 <= value), truncated. The quotient's rounding may reach
// the next whole number just below it; the products of whole numbers checked here are
// exact, so the count is too, and a value 0.0004 m short of an edge stays below it.
int wholeUnits(double value, Unit unit) {
  int units = truncatedQuotient(value, unit);
  if (units * unit.metres > value) {
    --units;
  }
  return units;
}

// A co-ordinate's square and its figure in that square, at `perSquare` units to a square.
struct Placed {
  int square;
  int figure;
};

// The square holding the co-ordinate (0 <= coordinate, on the grid, so that an int holds its
// metres) and its offset in it, [0, 100000) m. A square's side is a whole number of metres,
// so the squares below the co-ordinate are those below its whole metres, which an integer
// division counts exactly; the offset is exact, as the difference of two doubles with the
// same last place.
struct InSquare {
  int square;
  double offset;
};

InSquare inSquare(double coordinate) {
  constexpr int kSide = static_cast<int>(isles::kSquareSize);
  const int square = static_cast<int>(coordinate) / kSide;
  return {square, coordinate - square * isles::kSquareSize};
}

// The co-ordinate's square and figure by `rule`: the offset rounded, where a figure that
// reaches `perSquare` is the next square's edge and carries into it; or truncated, in the
// square that holds it.
Placed place(double coordinate, Unit unit, int perSquare, isles::ReferenceRule rule) {
  const InSquare at = inSquare(coordinate);
  if (rule == isles::ReferenceRule::holding || perSquare == 1) {
    return {at.square, wholeUnits(at.offset, unit)};
  }
  const int rounded = figure(at.offset, unit);
  return rounded < perSquare ? Placed{at.square, rounded} : Placed{at.square + 1, rounded - perSquare};
}

// A position's square and figures: the rule above, worked once for each co-ordinate, from
// the easting and northing as projected. (Rounded first to the printed millimetre, a
// figure would come out otherwise where the millimetre's rounding crosses a figure's half
// or a square's edge: an easting offset of 349.9996 m prints as 350.000 m, and is 100 m
// figure 3, not 4.)
struct Placement {
  isles::PlacementStatus status;
  int digits;  // of each figure
  Placed east;
  Placed north;
};

Placement placement(const GridDef& grid, double easting, double northing, int figures,
                    isles::ReferenceRule rule) {
  constexpr int kPerSquare[] = {1, 10, 100, 1000, 10000, 100000};  // the units of kUnits
  Placement at{isles::PlacementStatus::badFigures, figures / 2, {}, {}};
  if (figures < 0 || figures > 10 || figures % 2 != 0) {
    return at;
  }
  at.status = isles::PlacementStatus::offTable;
  if (!isles::onGrid(grid, easting, northing)) {
    return at;
  }
  const int perSquare = kPerSquare[at.digits];
  const Unit unit = kUnits[at.digits];
  at.east = place(easting, unit, perSquare, rule);
  at.north = place(northing, unit, perSquare, rule);
  const isles::SquareTable& table = *grid.squares;
  if (at.east.square < table.cols && at.north.square < table.rows) {
    at.status = isles::PlacementStatus::ok;
  }
  return at;
}

// "00", "01", ... "99": a figure's digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes `value` (0 to 10^Digits - 1) with Digits digits, zeros first, and returns the end.
template <int Digits>
char* writeFigure(char* out, unsigned value) {
  static_assert(Digits >= 1 && Digits <= 5);
  char* const end = out + Digits;
  char* d = end;
  for (int i = 0; i + 2 <= Digits; i += 2, value /= 100) {
    d -= 2;
    std::copy_n(&kDigitPairs[std::size_t{2} * (value % 100)], 2, d);
  }
  if (Digits % 2 != 0) {
    *--d = static_cast<char>('0' + value);
  }
  return end;
}

// The easting's and then the northing's figure, `digits` (1 to 5) digits each.
template <int Digits>
char* writeFigures(char* out, const Placement& at) {
  out = writeFigure<Digits>(out, static_cast<unsigned>(at.east.figure));
  return writeFigure<Digits>(out, static_cast<unsigned>(at.north.figure));
}

char* writeFigures(char* out, const Placement& at) {
  switch (at.digits) {
    case 0:
      return out;
    case 1:
      return writeFigures<1>(out, at);
    case 2:
      return writeFigures<2>(out, at);
    case 3:
      return writeFigures<3>(out, at);
    case 4:
      return writeFigures<4>(out, at);
    default:
      return writeFigures<5>(out, at);
  }
}

}  // namespace

namespace isles {

ReferenceParse referenceTooLong() { return refused(ReferenceStatus::tooLong); }

ReferenceParse parseReference(const GridDef& grid, std::string_view text) {
  const std::string_view reference = forms::trimmed(text);
  if (reference.size() > kReferenceLimit) {
    return referenceTooLong();
  }
  if (reference.find('\0') != std::string_view::npos) {
    return refused(ReferenceStatus::nulByte);
  }
  if (grid.squares == nullptr) {
    return numeric(afterPrefix(grid.prefix, reference));
  }
  if (!reference.empty() && startsNumeric(reference)) {
    return numeric(reference);
  }
  return lettered(*grid.squares, reference);
}

bool readPlainMetres(std::string_view text, ReferenceParse& parse) {
  // parseReference separates the two numbers by blanks alone, reads them wherever the
  // trimmed text begins with a digit after its sign (a lettered grid's test, which no
  // grid's prefix passes), and refuses a trimmed text beyond kReferenceLimit.
  forms::DecimalPair pair;
  if (!forms::scanDecimalPair<isBlank>(text, pair) ||
      pair.end - pair.begin > kReferenceLimit || !startsNumeric(part(text, pair.begin))) {
    return false;
  }
  parse = located(pair.first, pair.second, ReferenceParse::kPlainMetres, 0);
  return true;
}

ReferenceParse parseReferenceArguments(const GridDef& grid, std::span<const char* const> args) {
  char buffer[kReferenceLimit];
  std::string_view joined;
  if (!joinArguments(args, buffer, &joined)) {
    return referenceTooLong();
  }
  return parseReference(grid, joined);
}

GridReference locateGridReference(const GridDef& grid, double easting, double northing,
                                  int figures, ReferenceRule rule) {
  const SquareTable& table = *grid.squares;
  const Placement at = placement(grid, easting, northing, figures, rule);
  if (at.status != PlacementStatus::ok) {
    return {at.status, nullptr, table.letterCount, at.digits, 0, 0};
  }
  return {PlacementStatus::ok, squareName(table, at.north.square, at.east.square),
          table.letterCount, at.digits, at.east.figure, at.north.figure};
}

BatchReference formatBatchReference(const GridDef& grid, double easting, double northing,
                                    int figures, std::span<char, kBatchReferenceCapacity> text,
                                    ReferenceRule rule) {
  const Placement at = placement(grid, easting, northing, figures, rule);
  if (at.status != PlacementStatus::ok) {
    return {at.status, 0};
  }
  const SquareTable& table = *grid.squares;
  const char* const letters = squareName(table, at.north.square, at.east.square);
  char* out = text.data();
  for (int i = 0; i < table.letterCount; ++i) {  // one or two: no call to copy them
    *out++ = letters[i];
  }
  out = writeFigures(out, at);
  *out = '\0';
  return {PlacementStatus::ok, static_cast<std::size_t>(out - text.data())};
}

}  // namespace isles
