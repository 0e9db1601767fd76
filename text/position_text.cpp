// SPDX-License-Identifier: MIT
#include "isles-grid/forms/position_text.h"

#include <cmath>
#include <cstring>

#include "isles-grid/forms/arguments.h"
#include "isles-grid/forms/characters.h"
#include "isles-grid/forms/decimal_scan.h"
#include "isles-grid/forms/numbers.h"

namespace {

using isles::Position;
using isles::PositionForm;
using isles::PositionParse;
using isles::PositionStatus;
using isles::forms::isSpace;
using isles::forms::part;

PositionParse positionRefused(PositionStatus status) {
  return {status, PositionForm::written, {}};
}

// ---- The six numbers and the decimal pair: every white-space-separated word a number.

constexpr std::size_t kSixNumbers = 6;

// The plain numbers of `text`, up to one more than six; false when a word is no number.
struct PlainNumbers {
  std::string_view word[kSixNumbers + 1];
  isles::LeadingDecimal number[kSixNumbers + 1];  // each word as it was read
  std::size_t count = 0;
};

// The value of plain number `i`, as it was read; false when no double holds it.
bool plainValue(const PlainNumbers& numbers, std::size_t i, double& value) {
  value = numbers.number[i].value;
  return numbers.number[i].held;
}

bool plainNumbers(std::string_view text, PlainNumbers& numbers) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (isSpace(text[at])) {
      ++at;
      continue;
    }
    // A number never holds white space, so it ends its word or the word is no number.
    const isles::LeadingDecimal number = isles::readLeadingDecimal(part(text, at), true);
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
  length = isles::decimalLength(text, false);
  if (length > 0) {
    lexeme = {Piece::number, part(text, 0, length)};
    return PositionStatus::ok;
  }
  for (const Symbol& symbol : kSymbols) {
    if (isles::forms::startsWith(text, symbol.text)) {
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
  // A letter that another follows is a word (hello, NaN, lat), no hemisphere: no form has
  // two letters together, but for the degrees' d before one, read as a symbol above.
  if (isLetter(text[0]) && text.size() > 1 && isLetter(text[1])) {
    return PositionStatus::notAPosition;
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

// Whether numbers without symbols may run together as the parts of one angle: when both
// angles carry a hemisphere letter on the same side, the letters mark where each angle
// begins ("N57 04.567 W003 38.123") or ends ("51 30 26 N 0 7 39 W"). Otherwise such a number
// is an angle of decimal degrees, alone, so that plain numbers keep their one reading.
bool lettersDelimitAngles(const Lexemes& lexemes) {
  if (lexemes.count == 0) {
    return false;
  }
  std::size_t letters = 0;
  for (std::size_t i = 0; i < lexemes.count; ++i) {
    letters += lexemes.item[i].piece == Piece::hemisphere ? 1 : 0;
  }
  const bool first = lexemes.item[0].piece == Piece::hemisphere;
  const bool last = lexemes.item[lexemes.count - 1].piece == Piece::hemisphere;
  return letters == 2 && first != last;
}

// Reads the angles of a written position from its pieces, one at a time.
class AngleReader {
 public:
  explicit AngleReader(const Lexemes& lexemes)
      : lexemes_(lexemes), runsOfParts_(lettersDelimitAngles(lexemes)) {}

  bool atEnd() const { return at_ == lexemes_.count; }
  bool takeComma() { return take(Piece::comma); }

  // An angle: an optional letter, a number with or without its symbol, or a run of parts
  // with their symbols in order, and an optional letter after it when none came before.
  PositionStatus read(Angle& angle) {
    if (is(at_, Piece::hemisphere)) {
      angle.hemisphere = isles::forms::upperCase(lexemes_.item[at_++].text[0]);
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
      angle.hemisphere = isles::forms::upperCase(lexemes_.item[at_++].text[0]);
    }
    return angle.negative && angle.hemisphere != 0 ? PositionStatus::signAndLetter
                                                    : PositionStatus::ok;
  }

 private:
  static constexpr int kSeconds = 2;  // the last of the three parts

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

  // Whether the number at `index` begins an angle with its degrees' symbol.
  bool beginsMarkedAngle(std::size_t index) const {
    return is(index, Piece::number) && unitAfter(index) == 0;
  }

  // The size of `number` into `part`; false beyond the range of a double.
  static bool size(std::string_view number, double& part) {
    double value = 0;
    if (!isles::readDecimal(number, value)) {
      return false;
    }
    part = std::fabs(value);  // a size: -0 too, so that the sign typed alone says west
    return true;
  }

  // Whether the number at at_ may follow the part `previous` of the same angle: only the
  // last part has a fraction, and only the first a sign.
  PositionStatus follows(std::string_view previous) const {
    if (previous.find('.') != std::string_view::npos) {
      return PositionStatus::fractionNotLast;
    }
    const char sign = lexemes_.item[at_].text[0];
    return sign == '-' || sign == '+' ? PositionStatus::notAPosition : PositionStatus::ok;
  }

  // The number at at_ and the parts after it. A number without a symbol is decimal
  // degrees, alone, or where letters delimit the angles the first of a run of parts
  // without symbols; one with its symbol begins a run of parts with theirs.
  PositionStatus readParts(Angle& angle) {
    const int unit = unitAfter(at_);
    if (unit < 0) {
      return runsOfParts_ ? readPlainParts(angle) : readPart(angle, 0);
    }
    return unit == 0 ? readMarkedParts(angle) : PositionStatus::partsOutOfOrder;
  }

  // The number at at_ as part `unit` of `angle`, with at_ moved past it.
  PositionStatus readPart(Angle& angle, int unit) {
    return size(lexemes_.item[at_++].text, angle.part[unit]) ? PositionStatus::ok
                                                              : PositionStatus::numberTooLarge;
  }

  // Degrees, minutes and seconds as GPS units print them, without symbols ("57 04.567",
  // "51 30 26"): every number up to the next piece that is no number, none with a symbol.
  PositionStatus readPlainParts(Angle& angle) {
    for (int unit = 0;; ++unit) {
      const std::string_view number = lexemes_.item[at_].text;
      const PositionStatus taken = readPart(angle, unit);
      if (taken != PositionStatus::ok || !is(at_, Piece::number)) {
        return taken;
      }
      if (unit == kSeconds || unitAfter(at_) >= 0) {
        return PositionStatus::partsOutOfOrder;
      }
      const PositionStatus next = follows(number);
      if (next != PositionStatus::ok) {
        return next;
      }
    }
  }

  // Parts with their symbols, from degrees on, in order; a number with the degree symbol
  // begins the next angle, and any other part out of its order is refused rather than
  // guessed at. The last part may go without its symbol, as GPS units print "57° 4.567",
  // when nothing but the next angle's marked degrees can follow it.
  PositionStatus readMarkedParts(Angle& angle) {
    for (int unit = 0;; ++unit) {
      const std::string_view number = lexemes_.item[at_].text;
      const PositionStatus taken = readPart(angle, unit);
      ++at_;  // its symbol
      if (taken != PositionStatus::ok || !is(at_, Piece::number) || beginsMarkedAngle(at_)) {
        return taken;
      }
      const bool unmarked = unitAfter(at_) < 0;
      const bool inOrder = unmarked ? unit < kSeconds && (!is(at_ + 1, Piece::number) ||
                                                          beginsMarkedAngle(at_ + 1))
                                    : unitAfter(at_) == unit + 1;
      if (!inOrder) {
        return PositionStatus::partsOutOfOrder;
      }
      const PositionStatus next = follows(number);
      if (next != PositionStatus::ok) {
        return next;
      }
      if (unmarked) {
        return readPart(angle, unit + 1);
      }
    }
  }

  const Lexemes& lexemes_;
  bool runsOfParts_;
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
  if (degreesOf(lat) > isles::kLatitudeLimit) {
    return positionRefused(PositionStatus::latitudeBeyond);
  }
  if (degreesOf(lon) > isles::kLongitudeLimit) {
    return positionRefused(PositionStatus::longitudeBeyond);
  }
  // West: negative degrees (-0 below one degree), the minutes and seconds added to their
  // size. South: every part negative, since the latitude's parts are simply summed.
  const bool west = lon.negative || lon.hemisphere == 'W';
  const double s = lat.negative || lat.hemisphere == 'S' ? -1.0 : 1.0;
  const Position values{west ? -lon.part[0] : lon.part[0], lon.part[1],      lon.part[2],
                        s * lat.part[0],                   s * lat.part[1], s * lat.part[2]};
  return {PositionStatus::ok, PositionForm::written, values};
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
  return {PositionStatus::ok, PositionForm::sixNumbers, {v[0], v[1], v[2], v[3], v[4], v[5]}};
}

}  // namespace

namespace isles {

PositionParse parsePosition(std::string_view text) {
  const std::string_view position = forms::trimmed(text);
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
  // parsePosition separates its numbers by any white space, a line end's among them.
  forms::DecimalPair pair;
  if (!forms::scanDecimalPair<forms::isSpace>(text, pair)) {
    return false;
  }
  lat = pair.first;
  lon = pair.second;
  return std::fabs(lat) <= kLatitudeLimit && std::fabs(lon) <= kLongitudeLimit;
}

std::size_t leadingNumberArguments(std::span<const char* const> args) {
  std::size_t count = 0;
  for (; count < args.size() && count < kSixNumbers; ++count) {
    const std::string_view word(args[count]);
    if (word.empty() || decimalLength(word, true) != word.size()) {
      break;
    }
  }
  return count;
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

