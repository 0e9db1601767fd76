// SPDX-License-Identifier: MIT
#include "text_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "isles-grid/func.h"

namespace {

using isles::ReferenceParse;
using isles::ReferenceStatus;

// ---- Characters and numbers -------------------------------------------------------------

// The characters of `text` from `from` on (at most its size), at most `count` of them: what
// string_view::substr gives, without its throw, which would bring the exception runtime's
// start-up work into every program.
constexpr std::string_view part(std::string_view text, std::size_t from,
                                std::size_t count = std::string_view::npos) {
  from = std::min(from, text.size());
  return {text.data() + from, std::min(count, text.size() - from)};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The white space that separates the parts of a reference or a position.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The white space trimmed from either end: a carriage return and a newline too.
bool isSpace(char c) { return isBlank(c) || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

constexpr int kMantissaDigits = 19;  // 10^19 < 2^64: so many digits add up without overflow
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;  // every integer to 2^53 is exact
constexpr int kExactPower = 22;     // 10^22 is the largest power of ten held exactly
constexpr int kExponentCap = 1000;  // an exponent beyond this is beyond every double anyway

// The exponent at `at`, if one is there (an e, an optional sign and digits), added to
// `power`, with `at` moved past it. An e with no digits after it is no exponent.
void readExponent(std::string_view text, std::size_t& at, int& power) {
  if (at == text.size() || (text[at] != 'e' && text[at] != 'E')) {
    return;
  }
  std::size_t e = at + 1;
  const bool negative = e < text.size() && text[e] == '-';
  if (e < text.size() && (text[e] == '-' || text[e] == '+')) {
    ++e;
  }
  const std::size_t first = e;
  int value = 0;
  for (; e < text.size() && isDigit(text[e]); ++e) {
    value = value < kExponentCap ? value * 10 + (text[e] - '0') : value;
  }
  if (e > first) {
    at = e;
    power += negative ? -value : value;
  }
}

// A decimal number at the start of a text, read in one pass.
struct Decimal {
  std::size_t length = 0;  // 0 when the text does not begin with one
  // Its value when Clinger's fast path holds: an integer of digits up to 2^53 and a power
  // of ten of at most 22 either way, both exact doubles, so that one multiplication or
  // division rounds it correctly. Beyond it readDecimal asks strtod.
  bool fast = false;
  double value = 0;
};

// The decimal number at the start of `text`: an optional sign, digits with an optional
// decimal point (at least one digit), and, when `exponent`, an optional exponent (an e
// with no digits after it is left out).
Decimal scanDecimal(std::string_view text, bool exponent) {
  static constexpr double kPowers[kExactPower + 1] = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // The digits add up as they are read. Past kMantissaDigits the sum wraps round (unsigned
  // arithmetic is modular) and is not used: the fast path is off for such a number.
  std::uint64_t digits = 0;
  const auto addDigits = [&text, &at, &digits] {
    const std::size_t first = at;
    for (; at < text.size(); ++at) {
      const auto digit = static_cast<unsigned char>(text[at] - '0');
      if (digit > 9) {
        break;
      }
      digits = digits * 10 + digit;
    }
    return at - first;
  };
  int power = 0;
  std::size_t digitCount = addDigits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t fraction = addDigits();
    digitCount += fraction;
    power -= static_cast<int>(fraction);
  }
  if (digitCount == 0) {
    return {};
  }
  if (exponent) {
    readExponent(text, at, power);
  }
  Decimal decimal{at, false, 0};
  if (digitCount <= kMantissaDigits && digits <= kExactMantissa && power >= -kExactPower &&
      power <= kExactPower) {
    const auto mantissa = static_cast<double>(digits);
    const double magnitude = power < 0 ? mantissa / kPowers[-power] : mantissa * kPowers[power];
    decimal.fast = true;
    decimal.value = text[0] == '-' ? -magnitude : magnitude;
  }
  return decimal;
}

// The value of `text`, a decimal number that the caller has checked: an optional sign,
// digits with an optional point, an optional exponent. The double nearest the decimal, as
// strtod gives it; false beyond a double's range, or past the longest number read. The
// fast path of scanDecimal takes what people type; strtod, on a terminated copy, the rest.
// (The standard library's std::from_chars would do both, but its version here brings
// start-up work into every program.)
bool readDecimal(std::string_view text, double& value) {
  constexpr std::size_t kLongest = 127;
  if (text.empty()) {
    return false;
  }
  const Decimal decimal = scanDecimal(text, true);
  if (decimal.fast && decimal.length == text.size()) {
    value = decimal.value;
    return true;
  }
  if (text.size() > kLongest) {
    return false;
  }
  char copy[kLongest + 1];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  errno = 0;
  char* end = nullptr;
  value = std::strtod(copy, &end);
  // An underflow gives the nearest double, zero or tiny; an overflow gives no number.
  return end == copy + text.size() && !(errno == ERANGE && std::isinf(value));
}

// ---- Writing a reference ----------------------------------------------------------------

// The square index of a co-ordinate on the grid: its edge at `count` squares belongs to
// the last square, since none lies beyond it.
int squareIndex(double coordinate, int count) {
  return std::min(isles::truncInt32(coordinate / isles::kSquareSize), count - 1);
}

// Offset within the square, rounded to `unit` metres with halves going up. Its callers
// give the offset of a position on the grid, 0 to 100000 m, whose quotient an int holds.
int figure(double offset, double unit) { return static_cast<int>((offset + unit / 2) / unit); }

// ---- Reading a reference ----------------------------------------------------------------

constexpr std::size_t kMostDigits = 10;  // 5 a half: 1 m in a 100 km square

ReferenceParse refused(ReferenceStatus status, const char* message) {
  ReferenceParse parse{status, 0, 0, {}};
  std::snprintf(parse.message, sizeof parse.message, "%s", message);
  return parse;
}

// The unknown-square message shows the leading letters as typed, only those there are.
ReferenceParse unknownSquare(std::string_view letters) {
  ReferenceParse parse{ReferenceStatus::unknownSquare, 0, 0, {}};
  std::snprintf(parse.message, sizeof parse.message, "Grid square '%.*s' unknown",
                static_cast<int>(letters.size()), letters.data());
  return parse;
}

ReferenceParse notDigit(char c) {
  ReferenceParse parse{ReferenceStatus::notDigit, 0, 0, {}};
  if (c > ' ' && c < 127) {
    std::snprintf(parse.message, sizeof parse.message,
                  "Error: grid reference holds '%c', which is not a digit", c);
  } else {
    std::snprintf(parse.message, sizeof parse.message,
                  "Error: grid reference holds a character that is not a digit");
  }
  return parse;
}

ReferenceParse located(double easting, double northing) {
  return {ReferenceStatus::ok, easting, northing, {}};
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

// The south-west corner of the square whose letters the reference begins with; the
// letters are compared upper-cased.
bool findSquare(const isles::SquareTable& table, std::string_view letters, Offset& offset) {
  char lead[2] = {};
  for (std::size_t i = 0; i < letters.size() && i < sizeof lead; ++i) {
    lead[i] = static_cast<char>(UCASE(static_cast<unsigned char>(letters[i])));
  }
  // The table row by row, as one run of names: square i is in row i / cols, column i % cols.
  const int squares = table.rows * table.cols;
  for (int i = 0; i < squares; ++i) {
    if (sameLetters(table.names + static_cast<std::ptrdiff_t>(i) * table.letterCount, lead,
                    table.letterCount)) {
      const int row = i / table.cols;
      const int col = i % table.cols;
      offset = {col * isles::kSquareSize, row * isles::kSquareSize};
      return true;
    }
  }
  for (int i = 0; i < table.extraCount; ++i) {
    const isles::ExtraSquare& extra = table.extra[i];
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
      refusal = refused(ReferenceStatus::tooManyGroups,
                        "Error: grid reference has more than two groups of digits");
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
    refusal = refused(ReferenceStatus::tooManyDigits,
                      "Error: grid reference has more than 10 digits");
    return false;
  }
  if (groups.count == 2) {
    if (groups.group[0].size() != groups.group[1].size()) {
      refusal = refused(ReferenceStatus::unequalHalves,
                        "Error: grid reference's easting and northing differ in length");
      return false;
    }
    easting = groups.group[0];
    northing = groups.group[1];
    return true;
  }
  if (total % 2 != 0) {
    refusal = refused(ReferenceStatus::oddDigits,
                      "Error: grid reference has an odd number of digits");
    return false;
  }
  easting = part(groups.group[0], 0, total / 2);
  northing = part(groups.group[0], total / 2);
  return true;
}

ReferenceParse lettered(const isles::SquareTable& table, std::string_view text) {
  const auto letterCount = static_cast<std::size_t>(table.letterCount);
  const std::string_view letters = part(text, 0, letterCount);
  Offset offset{};
  if (letters.size() < letterCount || !findSquare(table, letters, offset)) {
    return unknownSquare(letters);
  }
  DigitGroups groups;
  ReferenceParse refusal{};
  std::string_view easting;
  std::string_view northing;
  if (!splitGroups(part(text, letters.size()), groups, refusal) ||
      !halves(groups, easting, northing, refusal)) {
    return refusal;
  }
  // A figure of k digits counts in units of 10^(5-k) m: 1 m for 5, 100 km for none.
  constexpr double kUnit[kMostDigits / 2 + 1] = {isles::kSquareSize, 10000, 1000, 100, 10, 1};
  const double unit = kUnit[easting.size()];
  return located(digitsValue(easting) * unit + offset.easting,
                 digitsValue(northing) * unit + offset.northing);
}

// One number of metres at the start of `text`: an optional sign, digits, and an optional
// decimal point with its fraction. Gives its length, or 0 when there is none.
std::size_t metresLength(std::string_view text) {
  std::size_t at = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  const std::size_t digitsStart = at;
  while (at < text.size() && isDigit(text[at])) {
    ++at;
  }
  if (at == digitsStart) {
    return 0;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) {
      ++at;
    }
  }
  return at;
}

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
  const ReferenceParse refusal =
      refused(ReferenceStatus::notMetres,
              "Error: give an easting and northing as two numbers of metres, "
              "as 216600 771200 or 216600,771200");
  const std::size_t eastingLength = metresLength(text);
  const std::size_t gap = separatorLength(part(text, eastingLength));
  const std::string_view rest = part(text, eastingLength + gap);
  const std::size_t northingLength = metresLength(rest);
  if (eastingLength == 0 || gap == 0 || northingLength == 0 || northingLength != rest.size()) {
    return refusal;
  }
  double easting = 0;
  double northing = 0;
  if (!readDecimal(part(text, 0, eastingLength), easting) ||
      !readDecimal(rest, northing)) {
    return refusal;
  }
  return located(easting, northing);
}

bool startsNumeric(std::string_view text) {
  const std::size_t sign = text[0] == '-' || text[0] == '+' ? 1 : 0;
  return text.size() > sign && isDigit(text[sign]);
}


// ---- Reading a position -----------------------------------------------------------------

using isles::Position;
using isles::PositionForm;
using isles::PositionParse;
using isles::PositionStatus;

const char* positionMessage(PositionStatus status) {
  switch (status) {
    case PositionStatus::ok:
      return "";
    case PositionStatus::empty:
      return "Error: no position given";
    case PositionStatus::tooLong:
      return "Error: position longer than 256 characters";
    case PositionStatus::wrongCount:
      return "Error: give two numbers, latitude first, or six numbers";
    case PositionStatus::oneAngle:
      return "Error: a position needs a latitude and a longitude";
    case PositionStatus::tooManyAngles:
      return "Error: more than a latitude and a longitude";
    case PositionStatus::notAPosition:
      return "Error: not a position in any form taken (see --help)";
    case PositionStatus::notHemisphere:
      return "Error: a letter that is no hemisphere (N, S, E or W)";
    case PositionStatus::signAndLetter:
      return "Error: a minus sign and a hemisphere letter on one angle";
    case PositionStatus::partsOutOfOrder:
      return "Error: degrees, minutes and seconds go in that order, each with its symbol";
    case PositionStatus::fractionNotLast:
      return "Error: only the last of degrees, minutes and seconds may have a fraction";
    case PositionStatus::sixtyOrMore:
      return "Error: minutes and seconds must be less than 60";
    case PositionStatus::twoLatitudes:
      return "Error: two latitudes (N or S) and no longitude";
    case PositionStatus::twoLongitudes:
      return "Error: two longitudes (E or W) and no latitude";
    case PositionStatus::latitudeBeyond:
      return "Error: latitude beyond 90 degrees";
    case PositionStatus::longitudeBeyond:
      return "Error: longitude beyond 180 degrees";
    case PositionStatus::numberTooLarge:
      return "Error: a number too large, or too long, to read";
  }
  return "";
}

PositionParse positionRefused(PositionStatus status) {
  return {status, PositionForm::written, {}, positionMessage(status)};
}

// The length of the decimal number at the start of `text` (see scanDecimal); 0 when there
// is none.
std::size_t decimalLength(std::string_view text, bool exponent) {
  return scanDecimal(text, exponent).length;
}

// ---- The six numbers and the decimal pair: every white-space-separated word a number.

constexpr std::size_t kSixNumbers = 6;

// The plain numbers of `text`, up to one more than six; false when a word is no number.
struct PlainNumbers {
  std::string_view word[kSixNumbers + 1];
  Decimal number[kSixNumbers + 1];  // each word as it was read
  std::size_t count = 0;
};

// The value of plain number `i`: as it was read, or by strtod beyond the fast path.
bool plainValue(const PlainNumbers& numbers, std::size_t i, double& value) {
  if (numbers.number[i].fast) {
    value = numbers.number[i].value;
    return true;
  }
  return readDecimal(numbers.word[i], value);
}

bool plainNumbers(std::string_view text, PlainNumbers& numbers) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (isSpace(text[at])) {
      ++at;
      continue;
    }
    // A number never holds white space, so it ends its word or the word is no number.
    const Decimal number = scanDecimal(part(text, at), true);
    const std::size_t end = at + number.length;
    if (number.length == 0 || (end < text.size() && !isSpace(text[end]))) {
      return false;
    }
    if (numbers.count <= kSixNumbers) {
      numbers.word[numbers.count] = part(text, at, number.length);
      numbers.number[numbers.count] = number;
    }
    ++numbers.count;
    at = end;
  }
  return true;
}

// ---- Angles as people write them.

// The pieces of a written position.
enum class Piece { number, degrees, minutes, seconds, hemisphere, comma };

struct Lexeme {
  Piece piece;
  std::string_view text;  // the number's text, or the hemisphere letter
};

constexpr std::size_t kMostLexemes = 24;  // two angles of a letter and three parts, and more

struct Lexemes {
  Lexeme item[kMostLexemes];
  std::size_t count = 0;
};

// A symbol of a unit, in ASCII or UTF-8, at the start of `text`: its length, or 0.
struct Symbol {
  std::string_view text;
  Piece piece;
};

constexpr Symbol kSymbols[] = {
    {"\xC2\xB0", Piece::degrees},      // ° degree sign
    {"\xC2\xBA", Piece::degrees},      // º masculine ordinal, typed for it on many keyboards
    {"d", Piece::degrees},             {"D", Piece::degrees},
    {"\xE2\x80\xB3", Piece::seconds},  // ″ double prime
    {"\xE2\x80\x9D", Piece::seconds},  // ” right double quotation mark, as word processors type "
    {"''", Piece::seconds},            {"\"", Piece::seconds},
    {"\xE2\x80\xB2", Piece::minutes},  // ′ prime
    {"\xE2\x80\x99", Piece::minutes},  // ’ right single quotation mark, as word processors type '
    {"'", Piece::minutes},
};

bool isHemisphere(char c) {
  return std::strchr("NSEWnsew", c) != nullptr && c != '\0';
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The piece at the start of `text` (no white space there) and its length; a refusal
// status when none begins there.
PositionStatus nextPiece(std::string_view text, Lexeme& lexeme, std::size_t& length) {
  length = decimalLength(text, false);
  if (length > 0) {
    lexeme = {Piece::number, part(text, 0, length)};
    return PositionStatus::ok;
  }
  for (const Symbol& symbol : kSymbols) {
    if (text.starts_with(symbol.text)) {
      length = symbol.text.size();
      lexeme = {symbol.piece, part(text, 0, length)};
      return PositionStatus::ok;
    }
  }
  length = 1;
  if (text[0] == ',') {
    lexeme = {Piece::comma, part(text, 0, 1)};
    return PositionStatus::ok;
  }
  if (isHemisphere(text[0])) {
    lexeme = {Piece::hemisphere, part(text, 0, 1)};
    return PositionStatus::ok;
  }
  return isLetter(text[0]) ? PositionStatus::notHemisphere : PositionStatus::notAPosition;
}

PositionStatus lex(std::string_view text, Lexemes& lexemes) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (isSpace(text[at])) {
      ++at;
      continue;
    }
    if (lexemes.count == kMostLexemes) {
      return PositionStatus::notAPosition;
    }
    std::size_t length = 0;
    const PositionStatus status = nextPiece(part(text, at), lexemes.item[lexemes.count], length);
    if (status != PositionStatus::ok) {
      return status;
    }
    ++lexemes.count;
    at += length;
  }
  return PositionStatus::ok;
}

// One latitude or longitude as written: its hemisphere letter (upper case, or 0), its sign
// and the size of its degrees, minutes and seconds.
struct Angle {
  char hemisphere = 0;
  bool negative = false;
  double part[3] = {};
};

int unitOf(Piece piece) {
  switch (piece) {
    case Piece::degrees:
      return 0;
    case Piece::minutes:
      return 1;
    case Piece::seconds:
      return 2;
    default:
      return -1;
  }
}

// Reads the angles of a written position from its pieces, one at a time.
class AngleReader {
 public:
  explicit AngleReader(const Lexemes& lexemes) : lexemes_(lexemes) {}

  bool atEnd() const { return at_ == lexemes_.count; }
  bool takeComma() { return take(Piece::comma); }

  // An angle: an optional letter, a number with or without its symbol, or a run of parts
  // with their symbols in order, and an optional letter after it when none came before.
  PositionStatus read(Angle& angle) {
    if (is(at_, Piece::hemisphere)) {
      angle.hemisphere = upper(lexemes_.item[at_++].text[0]);
    }
    if (!is(at_, Piece::number)) {
      return atEnd() ? PositionStatus::oneAngle : PositionStatus::notAPosition;
    }
    const std::string_view first = lexemes_.item[at_].text;
    angle.negative = first[0] == '-';
    const PositionStatus parts = readParts(angle);
    if (parts != PositionStatus::ok) {
      return parts;
    }
    if (angle.hemisphere == 0 && is(at_, Piece::hemisphere)) {
      angle.hemisphere = upper(lexemes_.item[at_++].text[0]);
    }
    return angle.negative && angle.hemisphere != 0 ? PositionStatus::signAndLetter
                                                    : PositionStatus::ok;
  }

 private:
  static char upper(char c) { return static_cast<char>(UCASE(static_cast<unsigned char>(c))); }

  bool is(std::size_t index, Piece piece) const {
    return index < lexemes_.count && lexemes_.item[index].piece == piece;
  }

  bool take(Piece piece) {
    if (!is(at_, piece)) {
      return false;
    }
    ++at_;
    return true;
  }

  // The unit of the symbol after the number at `index`, or -1 when none follows it.
  int unitAfter(std::size_t index) const {
    return index + 1 < lexemes_.count ? unitOf(lexemes_.item[index + 1].piece) : -1;
  }

  // The size of `number` into `part`; false beyond the range of a double.
  static bool size(std::string_view number, double& part) {
    double value = 0;
    if (!readDecimal(number, value)) {
      return false;
    }
    part = std::fabs(value);  // a size: -0 too, so that the sign typed alone says west
    return true;
  }

  // The number at at_ and, when its symbol follows, the parts after it. A number without
  // a symbol is decimal degrees, alone. Otherwise the parts run from degrees on, each with
  // its symbol; a number with the degree symbol begins the next angle, and any other part
  // out of its order, or a number without its symbol, is refused rather than guessed at.
  PositionStatus readParts(Angle& angle) {
    int unit = unitAfter(at_);
    if (unit < 0) {
      return size(lexemes_.item[at_++].text, angle.part[0]) ? PositionStatus::ok
                                                             : PositionStatus::numberTooLarge;
    }
    if (unit != 0) {
      return PositionStatus::partsOutOfOrder;
    }
    for (;;) {
      const std::string_view number = lexemes_.item[at_].text;
      if (!size(number, angle.part[unit])) {
        return PositionStatus::numberTooLarge;
      }
      at_ += 2;
      if (!is(at_, Piece::number)) {
        return PositionStatus::ok;
      }
      const int next = unitAfter(at_);
      if (next == 0) {
        return PositionStatus::ok;
      }
      if (next != unit + 1) {
        return PositionStatus::partsOutOfOrder;
      }
      if (number.find('.') != std::string_view::npos) {
        return PositionStatus::fractionNotLast;
      }
      const char sign = lexemes_.item[at_].text[0];
      if (sign == '-' || sign == '+') {
        return PositionStatus::notAPosition;
      }
      unit = next;
    }
  }

  const Lexemes& lexemes_;
  std::size_t at_ = 0;
};

bool isLatitudeLetter(char hemisphere) { return hemisphere == 'N' || hemisphere == 'S'; }
bool isLongitudeLetter(char hemisphere) { return hemisphere == 'E' || hemisphere == 'W'; }

double degreesOf(const Angle& angle) {
  return angle.part[0] + angle.part[1] / 60 + angle.part[2] / 3600;
}

// The six values of a latitude and a longitude read from their angles, in the form the
// six-number command line writes them.
PositionParse fromAngles(const Angle& a, const Angle& b) {
  if (isLatitudeLetter(a.hemisphere) && isLatitudeLetter(b.hemisphere)) {
    return positionRefused(PositionStatus::twoLatitudes);
  }
  if (isLongitudeLetter(a.hemisphere) && isLongitudeLetter(b.hemisphere)) {
    return positionRefused(PositionStatus::twoLongitudes);
  }
  const bool swapped = isLongitudeLetter(a.hemisphere) || isLatitudeLetter(b.hemisphere);
  const Angle& lat = swapped ? b : a;
  const Angle& lon = swapped ? a : b;
  for (const Angle* angle : {&lat, &lon}) {
    if (angle->part[1] >= 60 || angle->part[2] >= 60) {
      return positionRefused(PositionStatus::sixtyOrMore);
    }
  }
  if (degreesOf(lat) > 90) {
    return positionRefused(PositionStatus::latitudeBeyond);
  }
  if (degreesOf(lon) > 180) {
    return positionRefused(PositionStatus::longitudeBeyond);
  }
  // West: negative degrees (-0 below one degree), the minutes and seconds added to their
  // size. South: every part negative, since the latitude's parts are simply summed.
  const bool west = lon.negative || lon.hemisphere == 'W';
  const double s = lat.negative || lat.hemisphere == 'S' ? -1.0 : 1.0;
  const Position values{west ? -lon.part[0] : lon.part[0], lon.part[1],      lon.part[2],
                        s * lat.part[0],                   s * lat.part[1], s * lat.part[2]};
  return {PositionStatus::ok, PositionForm::written, values, ""};
}

PositionParse writtenPosition(std::string_view text) {
  Lexemes lexemes;
  const PositionStatus lexed = lex(text, lexemes);
  if (lexed != PositionStatus::ok) {
    return positionRefused(lexed);
  }
  AngleReader reader(lexemes);
  Angle a;
  Angle b;
  PositionStatus status = reader.read(a);
  if (status == PositionStatus::ok) {
    reader.takeComma();
    status = reader.atEnd() ? PositionStatus::oneAngle : reader.read(b);
  }
  if (status == PositionStatus::ok && !reader.atEnd()) {
    status = PositionStatus::tooManyAngles;
  }
  return status == PositionStatus::ok ? fromAngles(a, b) : positionRefused(status);
}

// An angle from plain number `i`, its sign kept apart.
bool plainAngle(const PlainNumbers& numbers, std::size_t i, Angle& angle) {
  double value = 0;
  if (!plainValue(numbers, i, value)) {
    return false;
  }
  angle.negative = numbers.word[i][0] == '-';
  angle.part[0] = std::fabs(value);  // of -0 too: the sign is kept apart
  return true;
}

PositionParse numbersPosition(const PlainNumbers& numbers) {
  if (numbers.count == 2) {
    Angle lat;
    Angle lon;
    if (!plainAngle(numbers, 0, lat) || !plainAngle(numbers, 1, lon)) {
      return positionRefused(PositionStatus::numberTooLarge);
    }
    return fromAngles(lat, lon);
  }
  if (numbers.count == 1) {
    return positionRefused(PositionStatus::oneAngle);
  }
  if (numbers.count != kSixNumbers) {
    return positionRefused(PositionStatus::wrongCount);
  }
  double v[kSixNumbers] = {};
  for (std::size_t i = 0; i < kSixNumbers; ++i) {
    if (!plainValue(numbers, i, v[i])) {
      return positionRefused(PositionStatus::numberTooLarge);
    }
  }
  return {PositionStatus::ok, PositionForm::sixNumbers, {v[0], v[1], v[2], v[3], v[4], v[5]}, ""};
}

}  // namespace

namespace isles {

GridReference locateGridReference(const GridDef& grid, double easting, double northing) {
  const SquareTable& table = *grid.squares;
  const int row = squareIndex(northing, table.rows);
  const int col = squareIndex(easting, table.cols);
  const double northingOffset = northing - row * kSquareSize;
  const double eastingOffset = easting - col * kSquareSize;
  return {squareName(table, row, col),
          table.letterCount,
          figure(eastingOffset, 100),
          figure(northingOffset, 100),
          figure(eastingOffset, 10),
          figure(northingOffset, 10)};
}

ReferenceParse referenceTooLong() {
  ReferenceParse parse{ReferenceStatus::tooLong, 0, 0, {}};
  std::snprintf(parse.message, sizeof parse.message,
                "Error: grid reference is longer than %zu characters", kReferenceLimit);
  return parse;
}

ReferenceParse parseReference(const GridDef& grid, std::string_view text) {
  const std::string_view reference = trimmed(text);
  if (reference.size() > kReferenceLimit) {
    return referenceTooLong();
  }
  if (reference.find('\0') != std::string_view::npos) {
    return refused(ReferenceStatus::nulByte, "Error: grid reference holds a NUL byte");
  }
  if (grid.squares == nullptr || (!reference.empty() && startsNumeric(reference))) {
    return numeric(reference);
  }
  return lettered(*grid.squares, reference);
}

bool joinArguments(std::span<const char* const> args, std::span<char> buffer,
                   std::string_view* joined) {
  // The join is walked twice: once for the extent of its text between the white space at
  // either end, once to copy that extent.
  std::size_t length = 0;
  std::size_t first = std::string_view::npos;
  std::size_t last = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg(args[i]);
    const std::size_t start = length + (i == 0 ? 0 : 1);
    for (std::size_t j = 0; j < arg.size(); ++j) {
      if (!isSpace(arg[j])) {
        first = std::min(first, start + j);
        last = start + j + 1;
      }
    }
    length = start + arg.size();
  }
  if (first == std::string_view::npos) {
    *joined = {};
    return true;
  }
  if (last - first > buffer.size()) {
    return false;
  }
  std::size_t at = 0;  // position in the join
  std::size_t out = 0;
  for (std::size_t i = 0; i < args.size() && at < last; ++i) {
    if (i > 0) {
      if (at >= first) {
        buffer[out++] = ' ';
      }
      ++at;
    }
    for (const char* c = args[i]; *c != '\0' && at < last; ++c, ++at) {
      if (at >= first) {
        buffer[out++] = *c;
      }
    }
  }
  *joined = std::string_view(buffer.data(), out);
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

}  // namespace isles

namespace isles {

PositionParse parsePosition(std::string_view text) {
  const std::string_view position = trimmed(text);
  if (position.empty()) {
    return positionRefused(PositionStatus::empty);
  }
  PlainNumbers numbers;
  if (plainNumbers(position, numbers)) {
    return numbersPosition(numbers);
  }
  return writtenPosition(position);
}

DecimalPosition decimalPosition(LongitudeSign sign, const Position& p) {
  const bool west = sign == LongitudeSign::alwaysWest || std::signbit(p.lonDeg);
  const double lonDeg = west ? -p.lonDeg : p.lonDeg;
  const double lonEchoed = lonDeg + (p.lonMin + p.lonSec / 60) / 60;
  const double lat = p.latDeg + (p.latMin + p.latSec / 60) / 60;
  return {lat, west ? -lonEchoed : lonEchoed, lonEchoed, west};
}

Position sixNumbersFor(LongitudeSign sign, const PositionParse& parsed) {
  Position p = parsed.values;
  if (parsed.form == PositionForm::written && sign == LongitudeSign::alwaysWest &&
      !std::signbit(p.lonDeg)) {
    p.lonMin = -p.lonMin;
    p.lonSec = -p.lonSec;
  }
  return p;
}

bool readDecimalPair(std::string_view text, double& lat, double& lon) {
  std::size_t at = 0;
  const auto skipSpace = [&text, &at] {
    const std::size_t first = at;
    while (at < text.size() && isSpace(text[at])) {
      ++at;
    }
    return at > first;
  };
  // One number, which parsePosition would read as the same double: on the fast path, so
  // correctly rounded as strtod rounds it.
  const auto number = [&text, &at](double& value) {
    const Decimal decimal = scanDecimal(part(text, at), false);
    at += decimal.length;
    value = decimal.value;
    return decimal.fast;
  };
  skipSpace();
  if (!number(lat)) {
    return false;
  }
  const bool spaced = skipSpace();
  const bool comma = at < text.size() && text[at] == ',';
  if (comma) {
    ++at;
    skipSpace();
  }
  if ((!spaced && !comma) || !number(lon)) {
    return false;
  }
  skipSpace();
  return at == text.size() && std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

PositionParse parsePositionArguments(std::span<const char* const> args) {
  char buffer[kPositionLimit];
  std::string_view joined;
  if (!joinArguments(args, buffer, &joined)) {
    return positionRefused(PositionStatus::tooLong);
  }
  return parsePosition(joined);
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
  const int square = static_cast<int>(coordinate / isles::kSquareSize);  // on the grid
  const int rounded = figure(coordinate - square * isles::kSquareSize, unit);
  return rounded < perSquare ? Placed{square, rounded} : Placed{square + 1, rounded - perSquare};
}

// Writes `value` with `digits` digits, zeros first, and returns the end.
char* writeDigits(char* out, int value, int digits) {
  auto rest = static_cast<unsigned>(value);  // unsigned: a division by 10 is one multiplication
  for (int i = digits - 1; i >= 0; --i, rest /= 10) {
    out[i] = static_cast<char>('0' + rest % 10);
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
  const SquareTable& table = *grid.squares;
  if (east.square >= table.cols || north.square >= table.rows) {
    return {BatchReferenceStatus::offTable, 0};
  }
  char* out = std::copy_n(squareName(table, north.square, east.square), table.letterCount, text);
  out = writeDigits(out, east.figure, digits);
  out = writeDigits(out, north.figure, digits);
  *out = '\0';
  return {BatchReferenceStatus::ok, static_cast<std::size_t>(out - text)};
}

}  // namespace isles
