// SPDX-License-Identifier: MIT
#include "vector_fields.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace isles::test {

// Reads the single fields of a vector file from their text. The small readers return an empty
// optional or false for text they refuse, while operationOf and toleranceOf throw a FormatError
// that carries the line. Both of these split their value with wordsOf and look the words up in
// constant tables. An amount passes through scaled, which rebuilds it as decimal text for
// numberOf, so that it is rounded only once. No state is kept between calls.
std::string located(std::string_view file, int line, std::string_view message) {
  return std::string(file) + ":" + std::to_string(line) + ": " + std::string(message);
}

// Only the space separates words, and a run of spaces counts as one. Empty text, or text of spaces
// alone, gives no words.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) {
      break;
    }
    // The last word has no space after it: find gives npos, which the minimum brings back to the
    // end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// "a1" is a name, "1a" and "" are not. The casts matter because the character functions are
// undefined for a negative char.
bool isName(std::string_view text) {
  return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0 &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Why a line cannot be read as it looks, or "" when it can: a control byte or a space at
// the end would be changed by an editor or a checkout unseen.
std::string_view lineFault(std::string_view line) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
  // control bytes, so UTF-8 text would be refused.
  if (std::any_of(line.begin(), line.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return "a control byte (a tab, a carriage return)";
  }
  if (!line.empty() && line.back() == ' ') {
    return "a space at the end of the line";
  }
  return {};
}

// A number as strtod reads it, the whole word: decimal, hexadecimal (0x1.8p+3), nan, inf.
// Decimal digits give the double nearest them, as a literal in C++ does.
std::optional<double> numberOf(const std::string& word) {
  // strtod skips leading white space, so a leading space has to be refused here.
  if (word.empty() || word.front() == ' ') {
    return std::nullopt;
  }
  // strtod sets errno on a range error but never clears it, so an older error would be taken for
  // this one.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // Overflow is refused, as for 1e999. A written inf passes because it sets no range error, and a
  // number too small for a double, such as 1e-400, keeps the value strtod gives it.
  if (end != word.c_str() + word.size() || (errno == ERANGE && std::isinf(value))) {
    return std::nullopt;
  }
  return value;
}

// Plain decimal digits, a sign and a point allowed: what printf's %f writes.
bool isPrintedDecimal(std::string_view word) {
  if (word.starts_with('-')) {
    word.remove_prefix(1);
  }
  const std::size_t point = word.find('.');
  const std::string_view whole = word.substr(0, point);
  // Without a point the decimals count as "0", so "6" passes, while "6." and ".5" fail for want of
  // digits on one side. A second point fails as a character that is no digit.
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view("0") : word.substr(point + 1);
  const auto allDigits = [](std::string_view digits) {
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
  };
  return allDigits(whole) && allDigits(decimals);
}

// from_chars takes no leading space and no plus sign, and reports a number too large for an int.
// Comparing the end refuses a word such as "12x".
std::optional<int> countOf(std::string_view word) {
  int count = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
  if (error != std::errc{} || end != word.data() + word.size() || count < 0) {
    return std::nullopt;
  }
  return count;
}

// ---- Operations -----------------------------------------------------------------------

namespace {

// How many grids may follow: any and irish need at least one, optionalIrish may go without, none
// refuses them.
enum class Grids { none, optionalIrish, irish, any };

struct Family {
  const char* name;
  bool directed;  // forward or inverse follows the name
  Kind forward;
  Kind inverse;
  Grids grids;
};

// A family without a direction holds its kind twice, and only the forward one is read.
constexpr Family kFamilies[] = {
    {"tmfwd", false, Kind::tmfwd, Kind::tmfwd, Grids::any},
    {"inverse", false, Kind::inverse, Kind::inverse, Grids::any},
    {"seek", false, Kind::seek, Kind::seek, Grids::any},
    {"ostn15", true, Kind::ostn15Forward, Kind::ostn15Inverse, Grids::none},
    {"polynomial", true, Kind::polynomialForward, Kind::polynomialInverse, Grids::optionalIrish},
    {"helmert", true, Kind::helmertForward, Kind::helmertInverse, Grids::irish},
    {"itm", true, Kind::itmForward, Kind::itmInverse, Grids::none},
};

constexpr std::string_view kAllGrids[] = {"gb", "gb-grs80", "ie", "tm75", "itm"};
constexpr std::string_view kIrishGrids[] = {"ie", "tm75"};



}  // namespace

// "polynomial forward ie tm75" gives polynomialForward with the grids ie and tm75, in the order
// written.
NamedOperation operationOf(std::string_view value, int line) {
  const std::vector<std::string> words = wordsOf(value);
  // An empty value gives the same end pointer as an unknown name, so one test covers both.
  const Family* const family =
      words.empty() ? std::end(kFamilies)
                    : std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                   [&words](const Family& f) { return words.front() == f.name; });
  if (family == std::end(kFamilies)) {
    throw FormatError{line,
                      "an operation is tmfwd, inverse, seek, ostn15, polynomial, helmert or itm"};
  }
  std::size_t next = 1;
  NamedOperation named{family->forward, {}};
  if (family->directed) {
    if (words.size() < 2 || (words[1] != "forward" && words[1] != "inverse")) {
      throw FormatError{line, std::string(family->name) + " is followed by forward or inverse"};
    }
    named.kind = words[1] == "forward" ? family->forward : family->inverse;
    next = 2;
  }
  for (std::size_t i = next; i < words.size(); ++i) {
    const std::string& grid = words[i];
    const bool known = family->grids == Grids::any ? isOneOf(grid, kAllGrids)
                                                   : isOneOf(grid, kIrishGrids);
    // Tested before `known`, which for such a family is worked out from the Irish grids and means
    // nothing.
    if (family->grids == Grids::none) {
      throw FormatError{line, std::string(family->name) + " takes no grid"};
    }
    if (!known) {
      // The names in this message are written by hand and have to follow kAllGrids and
      // kIrishGrids.
      throw FormatError{line, "no grid named `" + grid + "` for " + family->name + " (" +
                                  (family->grids == Grids::any ? "gb, gb-grs80, ie, tm75, itm"
                                                               : "ie, tm75") +
                                  ")"};
    }
    // A grid named twice would make the same case run twice.
    if (std::find(named.grids.begin(), named.grids.end(), grid) != named.grids.end()) {
      throw FormatError{line, "the grid " + grid + " named twice"};
    }
    named.grids.push_back(grid);
  }
  if (named.grids.empty() && (family->grids == Grids::any || family->grids == Grids::irish)) {
    throw FormatError{line, std::string(family->name) + " needs the grid it runs on"};
  }
  return named;
}

// ---- Tolerances -----------------------------------------------------------------------

namespace {

struct Unit {
  const char* name;
  Tolerance::Kind kind;
  int exponent;  // the unit in metres or degrees, as a power of ten
};

constexpr Unit kUnits[] = {
    {"m", Tolerance::Kind::length, 0},        {"cm", Tolerance::Kind::length, -2},
    {"mm", Tolerance::Kind::length, -3},      {"um", Tolerance::Kind::length, -6},
    {"nm", Tolerance::Kind::length, -9},      {"degrees", Tolerance::Kind::angle, 0},
    {"degree", Tolerance::Kind::angle, 0},    {"ulp", Tolerance::Kind::ulp, 0},
    {"ulps", Tolerance::Kind::ulp, 0},
};

// `amount` decimal digits times ten to `exponent`, the double nearest the product: the
// exponent is added to the written one, so that 0.01 mm is the double 1e-5 is.
std::optional<double> scaled(const std::string& amount, int exponent) {
  if (amount.empty() || !(std::isdigit(static_cast<unsigned char>(amount.front())) != 0 ||
                          amount.front() == '.') ||
      amount.find_first_of("xXnN") != std::string::npos) {
    return std::nullopt;  // no sign, no hexadecimal, no nan or inf
  }
  // Without an exponent e is npos, and the substr below then takes the whole amount.
  const std::size_t e = amount.find_first_of("eE");
  int written = 0;
  if (e != std::string::npos) {
    std::string_view power = std::string_view(amount).substr(e + 1);
    const bool negative = power.starts_with('-');
    if (negative || power.starts_with('+')) {
      power.remove_prefix(1);
    }
    const std::optional<int> count = countOf(power);
    if (!count) {
      return std::nullopt;
    }
    written = negative ? -*count : *count;
  }
  // 0.01 mm is read as "0.01e-3", and 2.5e-1 cm as "2.5e-3". Multiplying 0.01 by 0.001 instead
  // would round more than once and could miss the nearest double.
  const std::optional<double> value =
      numberOf(amount.substr(0, e) + "e" + std::to_string(written + exponent));
  if (!value || !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// The amount is kept in metres, degrees or ulps whatever unit was written, and `written` keeps the
// text as it stood.
Tolerance toleranceOf(std::string_view value, int line) {
  const std::string kinds =
      "a tolerance is `exact`, `printed`, or an amount and its unit (m, cm, mm, um, nm, "
      "degrees, ulp), with `<` before it for strictly less";
  Tolerance tolerance;
  tolerance.written = std::string(value);
  std::vector<std::string> words = wordsOf(value);
  if (words.size() == 1 && (words[0] == "exact" || words[0] == "printed")) {
    tolerance.kind = words[0] == "exact" ? Tolerance::Kind::exact : Tolerance::Kind::printed;
    return tolerance;
  }
  // The sign must stand as a word of its own: "< 1 mm" is read, but "<1 mm" leaves "<1" as the
  // amount, which scaled refuses. "< exact" fails too, as one word remains where two are needed.
  if (!words.empty() && words[0] == "<") {
    tolerance.strict = true;
    words.erase(words.begin());
  }
  if (words.size() != 2) {
    throw FormatError{line, kinds};
  }
  const Unit* const unit = std::find_if(std::begin(kUnits), std::end(kUnits),
                                        [&words](const Unit& u) { return words[1] == u.name; });
  if (unit == std::end(kUnits)) {
    throw FormatError{line, kinds};
  }
  tolerance.kind = unit->kind;
  const std::optional<double> amount = scaled(words[0], unit->exponent);
  if (!amount) {
    throw FormatError{line, "`" + words[0] + "` is no amount: decimal digits, at least 0"};
  }
  // Tested on the value and not on the text, so 2.0 ulp passes and 0.5 ulp does not.
  if (unit->kind == Tolerance::Kind::ulp && *amount != std::floor(*amount)) {
    throw FormatError{line, "a count of ulps is a whole number"};
  }
  if (tolerance.strict && *amount == 0) {
    throw FormatError{line, "nothing is strictly less than 0: write `exact`"};
  }
  tolerance.amount = *amount;
  return tolerance;
}

}  // namespace isles::test
