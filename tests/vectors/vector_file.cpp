// SPDX-License-Identifier: MIT
#include "vector_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace isles::test {

Quantity accepts(const Operation& operation) {
  switch (operation.kind) {
    case Kind::tmfwd:
    case Kind::ostn15Forward:
    case Kind::polynomialInverse:
    case Kind::helmertInverse:
    case Kind::itmForward:
      return Quantity::angles;
    case Kind::polynomialForward:
      return operation.grid.empty() ? Quantity::angles : Quantity::lengths;
    case Kind::inverse:
    case Kind::seek:
    case Kind::ostn15Inverse:
    case Kind::helmertForward:
    case Kind::itmInverse:
      break;
  }
  return Quantity::lengths;
}

Quantity gives(const Operation& operation) {
  switch (operation.kind) {
    case Kind::inverse:
    case Kind::seek:
    case Kind::ostn15Inverse:
    case Kind::polynomialForward:
    case Kind::helmertForward:
    case Kind::itmInverse:
      return Quantity::angles;
    case Kind::polynomialInverse:
      return operation.grid.empty() ? Quantity::angles : Quantity::lengths;
    case Kind::tmfwd:
    case Kind::ostn15Forward:
    case Kind::helmertInverse:
    case Kind::itmForward:
      break;
  }
  return Quantity::lengths;
}

Operation reverseOf(const Operation& operation) {
  static constexpr std::pair<Kind, Kind> kReverses[] = {
      {Kind::tmfwd, Kind::inverse},
      {Kind::inverse, Kind::tmfwd},
      {Kind::seek, Kind::tmfwd},
      {Kind::ostn15Forward, Kind::ostn15Inverse},
      {Kind::ostn15Inverse, Kind::ostn15Forward},
      {Kind::polynomialForward, Kind::polynomialInverse},
      {Kind::polynomialInverse, Kind::polynomialForward},
      {Kind::helmertForward, Kind::helmertInverse},
      {Kind::helmertInverse, Kind::helmertForward},
      {Kind::itmForward, Kind::itmInverse},
      {Kind::itmInverse, Kind::itmForward},
  };
  const auto* const found =
      std::find_if(std::begin(kReverses), std::end(kReverses),
                   [&operation](const auto& pair) { return pair.first == operation.kind; });
  return {found->second, operation.grid};
}

namespace {

// A mistake at a line of a vector file.
struct FormatError {
  int line;
  std::string message;
};

std::string located(std::string_view file, int line, std::string_view message) {
  return std::string(file) + ":" + std::to_string(line) + ": " + std::string(message);
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) {
      break;
    }
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

bool isName(std::string_view text) {
  return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0 &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Why a line cannot be read as it looks, or "" when it can: a control byte or a space at
// the end would be changed by an editor or a checkout unseen.
std::string_view lineFault(std::string_view line) {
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
  if (word.empty() || word.front() == ' ') {
    return std::nullopt;
  }
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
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
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view("0") : word.substr(point + 1);
  const auto allDigits = [](std::string_view digits) {
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
  };
  return allDigits(whole) && allDigits(decimals);
}

std::optional<int> countOf(std::string_view word) {
  int count = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
  if (error != std::errc{} || end != word.data() + word.size() || count < 0) {
    return std::nullopt;
  }
  return count;
}

// ---- Operations -----------------------------------------------------------------------

enum class Grids { none, optionalIrish, irish, any };

struct Family {
  const char* name;
  bool directed;  // forward or inverse follows the name
  Kind forward;
  Kind inverse;
  Grids grids;
};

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

template <std::size_t N>
bool isOneOf(std::string_view word, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

// An operation as written, and the grids it names: each case runs on each of them.
struct NamedOperation {
  Kind kind;
  std::vector<std::string> grids;  // none for an operation that takes no grid
};

NamedOperation operationOf(std::string_view value, int line) {
  const std::vector<std::string> words = wordsOf(value);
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
    if (family->grids == Grids::none) {
      throw FormatError{line, std::string(family->name) + " takes no grid"};
    }
    if (!known) {
      throw FormatError{line, "no grid named `" + grid + "` for " + family->name + " (" +
                                  (family->grids == Grids::any ? "gb, gb-grs80, ie, tm75, itm"
                                                               : "ie, tm75") +
                                  ")"};
    }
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
  const std::optional<double> value =
      numberOf(amount.substr(0, e) + "e" + std::to_string(written + exponent));
  if (!value || !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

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
  if (unit->kind == Tolerance::Kind::ulp && *amount != std::floor(*amount)) {
    throw FormatError{line, "a count of ulps is a whole number"};
  }
  if (tolerance.strict && *amount == 0) {
    throw FormatError{line, "nothing is strictly less than 0: write `exact`"};
  }
  tolerance.amount = *amount;
  return tolerance;
}

// ---- A file into vectors --------------------------------------------------------------

constexpr std::string_view kStatuses[] = {"outsideOstn15", "offGrid", "notConverged",
                                          "outsidePolynomial"};

constexpr std::string_view kCaseKeys[] = {"why",   "accept",    "expect",     "last",
                                          "fails", "roundtrip", "evaluations"};

const char* nameOf(Quantity quantity) {
  return quantity == Quantity::angles ? "latitudes and longitudes" : "eastings and northings";
}

// A case being read: its vector so far.
struct Pending {
  Vector vector;
  bool faulty = false;  // a mistake is reported in it: left out, not run as some other case
  bool unread = false;  // no operation or tolerance to read its values by
};

class FileReader {
 public:
  FileReader(const VectorFile& file, ParsedVectors& parsed) : file_(file), parsed_(parsed) {}

  void read() {
    std::string_view text = file_.text;
    int number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++number;
      try {
        if (const std::string_view fault = lineFault(line); !fault.empty()) {
          throw FormatError{number, std::string(fault)};
        }
        readLine(line, number);
      } catch (const FormatError& error) {
        report(error);
      }
    }
    closeCase();
  }

 private:
  void report(const FormatError& error) {
    parsed_.errors.push_back(located(file_.name, error.line, error.message));
    if (pending_) {
      pending_->faulty = true;
    }
  }

  void readLine(std::string_view line, int number) {
    if (line.empty() || line.front() == '#') {
      return;
    }
    const std::size_t colon = line.find(':');
    const std::string_view key = line.substr(0, colon);
    if (colon == std::string_view::npos || key.empty() ||
        !std::all_of(key.begin(), key.end(),
                     [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; })) {
      throw FormatError{number, "not a `key: value` line"};
    }
    std::string_view value = line.substr(colon + 1);
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    if (value.empty()) {
      throw FormatError{number, "`" + std::string(key) + ":` with no value"};
    }
    if (key == "operation" || key == "tolerance") {
      closeCase();
      setting(key, value, number);
    } else if (key == "name") {
      closeCase();
      openCase(value, number);
    } else if (std::find(std::begin(kCaseKeys), std::end(kCaseKeys), key) ==
               std::end(kCaseKeys)) {
      throw FormatError{number, "no such key: `" + std::string(key) + ":`"};
    } else if (!pending_) {
      throw FormatError{number, "`" + std::string(key) +
                                    ":` outside a case: a case begins at its name:, and an "
                                    "operation: or tolerance: line ends it"};
    } else {
      caseKey(key, value, number);
    }
  }

  void setting(std::string_view key, std::string_view value, int number) {
    if (key == "operation") {
      // A new operation starts with no tolerance, so that none is carried over unseen.
      operation_.reset();
      tolerance_.reset();
      toleranceFaulty_ = false;
      operationFaulty_ = true;
      operation_ = operationOf(value, number);
      operationText_ = std::string(value);
      operationFaulty_ = false;
    } else {
      tolerance_.reset();
      toleranceFaulty_ = true;
      tolerance_ = toleranceOf(value, number);
      toleranceFaulty_ = false;
    }
  }

  void openCase(std::string_view value, int number) {
    pending_.emplace();
    keyLines_.clear();
    Vector& v = pending_->vector;
    v.name = std::string(value);
    v.file = file_.name;
    v.line = number;
    if (operationFaulty_ || toleranceFaulty_) {
      pending_->faulty = true;  // left out: the mistake is reported at its own line
      pending_->unread = true;
      return;
    }
    if (!operation_) {
      pending_->unread = true;
      throw FormatError{number, "no operation: before the case"};
    }
    v.operationText = operationText_;
    v.operation = {operation_->kind, operation_->grids.empty() ? "" : operation_->grids.front()};
    v.tolerance = tolerance_;
    if (!isName(value)) {
      throw FormatError{number, "a case's name is letters and digits, a letter first"};
    }
    if (!names_.insert(v.name).second) {
      throw FormatError{number, "a second case named " + v.name + " in this file"};
    }
  }

  void caseKey(std::string_view key, std::string_view value, int number) {
    if (!keyLines_.try_emplace(std::string(key), number).second) {
      throw FormatError{number, "`" + std::string(key) + ":` given twice"};
    }
    if (pending_->unread) {
      return;
    }
    Vector& v = pending_->vector;
    if (key == "why") {
      v.why = std::string(value);
    } else if (key == "accept") {
      v.accept = acceptOf(value, number);
    } else if (key == "expect") {
      v.expect = expectedOf(value, number, gives(v.operation), "expect:");
    } else if (key == "last") {
      if (v.operation.kind != Kind::seek) {
        throw FormatError{number, "only seek reports the last position it computed"};
      }
      v.last = expectedOf(value, number, Quantity::lengths, "last:");
    } else if (key == "fails") {
      v.fails = failureOf(value, number, v.operation.kind);
    } else if (key == "roundtrip") {
      v.roundtrip = roundtripOf(value, number, accepts(v.operation));
    } else {
      v.evaluations = evaluationsOf(value, number, v.operation.kind);
    }
  }

  static std::array<double, 2> acceptOf(std::string_view value, int line) {
    const std::vector<std::string> words = wordsOf(value);
    std::array<double, 2> numbers{};
    for (std::size_t i = 0; i < words.size() && i < 2; ++i) {
      const std::optional<double> number = numberOf(words[i]);
      if (!number) {
        throw FormatError{line, "`" + words[i] + "` is not a number"};
      }
      numbers.at(i) = *number;
    }
    if (words.size() != 2) {
      throw FormatError{line, "accept: takes two numbers"};
    }
    return numbers;
  }

  ExpectedPair expectedOf(std::string_view value, int line, Quantity quantity,
                          const char* key) const {
    const std::vector<std::string> words = wordsOf(value);
    if (words.size() != 2) {
      throw FormatError{line, std::string(key) + " takes two values"};
    }
    ExpectedPair pair;
    for (std::size_t i = 0; i < 2; ++i) {
      Expected& e = pair.at(i);
      const std::string& word = words[i];
      if (word == "*") {
        continue;
      }
      e.kind = word.starts_with('=') ? Expected::Kind::exact : Expected::Kind::near;
      e.written = e.kind == Expected::Kind::exact ? word.substr(1) : word;
      const std::optional<double> number = numberOf(e.written);
      if (!number || !std::isfinite(*number)) {
        throw FormatError{line, "`" + word + "` is no expected value: a finite number, " +
                                    "`=` and one for that double exactly, or `*` for any"};
      }
      e.value = *number;
      if (e.kind == Expected::Kind::exact) {
        continue;
      }
      const std::optional<Tolerance>& tolerance = pending_->vector.tolerance;
      if (!tolerance) {
        throw FormatError{line, "no tolerance: in force for " + word};
      }
      if (tolerance->kind == Tolerance::Kind::printed && !isPrintedDecimal(e.written)) {
        throw FormatError{line, "`" + word + "` under a printed tolerance: write the digits "
                                             "printed, as 12.345 or -6"};
      }
      if (tolerance->kind == Tolerance::Kind::angle && quantity == Quantity::lengths) {
        throw FormatError{line, "a tolerance in degrees for " + std::string(nameOf(quantity))};
      }
    }
    return pair;
  }

  static std::string failureOf(std::string_view value, int line, Kind kind) {
    if (!isOneOf(value, kStatuses)) {
      throw FormatError{line, "fails: is outsideOstn15, offGrid, notConverged or "
                              "outsidePolynomial"};
    }
    if (kind == Kind::tmfwd) {
      throw FormatError{line, "tmfwd checks nothing and refuses nothing"};
    }
    if ((kind == Kind::inverse || kind == Kind::seek) && value != "notConverged") {
      throw FormatError{line, "the inverse and the search fail only as notConverged"};
    }
    return std::string(value);
  }

  static Tolerance roundtripOf(std::string_view value, int line, Quantity quantity) {
    Tolerance tolerance = toleranceOf(value, line);
    if (tolerance.kind == Tolerance::Kind::printed) {
      throw FormatError{line, "a round trip is held to an amount or to exact, not to the printed"};
    }
    if (tolerance.kind == Tolerance::Kind::angle && quantity == Quantity::lengths) {
      throw FormatError{line, "a round trip back to " + std::string(nameOf(quantity)) +
                                  " in degrees"};
    }
    return tolerance;
  }

  static Evaluations evaluationsOf(std::string_view value, int line, Kind kind) {
    if (kind != Kind::inverse && kind != Kind::seek) {
      throw FormatError{line, "only inverse and seek count their evaluations"};
    }
    Evaluations evaluations;
    if (value.starts_with("<=")) {
      evaluations.atMost = true;
      value.remove_prefix(2);
      value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    }
    const std::optional<int> count = countOf(value);
    if (!count) {
      throw FormatError{line, "evaluations: is a count, or `<=` and a count"};
    }
    evaluations.count = *count;
    return evaluations;
  }

  int lineOf(std::string_view key) const {
    const auto found = keyLines_.find(key);
    return found == keyLines_.end() ? pending_->vector.line : found->second;
  }

  bool has(std::string_view key) const { return keyLines_.contains(key); }

  // The checks of a case as a whole, at the line of the key they concern.
  void checkWhole() const {
    const Vector& v = pending_->vector;
    for (const std::string_view key : {"why", "accept"}) {
      if (!has(key)) {
        throw FormatError{v.line, "the case has no `" + std::string(key) + ":`"};
      }
    }
    if (!has("expect") && !has("fails") && !has("roundtrip")) {
      throw FormatError{v.line, "the case checks nothing: give expect:, fails: or roundtrip:"};
    }
    const bool datum = v.operation.kind != Kind::inverse && v.operation.kind != Kind::seek;
    if (has("fails") && has("roundtrip")) {
      throw FormatError{lineOf("roundtrip"), "a refused input has no round trip"};
    }
    if (has("fails") && has("expect") && datum) {
      throw FormatError{lineOf("expect"),
                        "a refused conversion gives not-a-number, which is checked: no expect:"};
    }
  }

  void closeCase() {
    if (!pending_) {
      return;
    }
    try {
      if (!pending_->faulty) {
        checkWhole();
      }
    } catch (const FormatError& error) {
      report(error);
    }
    if (!pending_->faulty) {
      const std::vector<std::string>& grids = operation_->grids;
      if (grids.size() <= 1) {
        parsed_.vectors.push_back(pending_->vector);
      }
      for (std::size_t i = 0; grids.size() > 1 && i < grids.size(); ++i) {
        Vector v = pending_->vector;
        v.operation.grid = grids[i];
        v.variant = grids[i];
        parsed_.vectors.push_back(std::move(v));
      }
    }
    pending_.reset();
  }

  const VectorFile& file_;
  ParsedVectors& parsed_;
  std::optional<Pending> pending_;
  std::map<std::string, int, std::less<>> keyLines_;  // the line of each key of the case read
  std::optional<NamedOperation> operation_;  // the operation in force
  std::string operationText_;
  bool operationFaulty_ = false;  // its line holds a mistake: its cases are left out
  std::optional<Tolerance> tolerance_;
  bool toleranceFaulty_ = false;
  std::set<std::string, std::less<>> names_;
};

}  // namespace

ParsedVectors parseVectorFiles(const std::vector<VectorFile>& files) {
  ParsedVectors parsed;
  for (const VectorFile& file : files) {
    FileReader(file, parsed).read();
  }
  return parsed;
}

}  // namespace isles::test
