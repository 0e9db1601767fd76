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

#include "text_lines.h"
#include "vector_fields.h"

namespace isles::test {

// Turns the text of vector files into test cases and a list of mistakes. parseVectorFiles gives
// each file to its own FileReader, which keeps the operation and tolerance in force and gathers a
// case key by key. A case ends at the next name:, operation: or tolerance: line or at the end of
// the file; it is then checked as a whole and stored once for each grid. A mistake is thrown as a
// FormatError and caught at its line, so reading goes on. accepts and gives tell angles from
// lengths, which decides where a tolerance in degrees is allowed.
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

// The counterpart of accepts. Here it is polynomialInverse that depends on the grid: angles
// without one, eastings and northings with one.
Quantity gives(const Operation& operation) {
  // With no default, a compiler can warn of a Kind that is not listed; such a Kind would otherwise
  // be taken as giving lengths.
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

// The pairs are not symmetric: seek and inverse both go back through tmfwd, whose own reverse is
// inverse. A new Kind needs a row here, since the result is taken straight from the row found.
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

// ---- A file into vectors --------------------------------------------------------------

constexpr std::string_view kStatuses[] = {"outsideOstn15", "offGrid", "notConverged",
                                          "outsidePolynomial"};

// A key added here needs its own branch in caseKey too, where the last else takes whatever remains
// as evaluations:.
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

// Reads one file, once. It holds references to the file and to the result, so both must outlive
// it, and the settings and names it keeps belong to that file alone.
class FileReader {
 public:
  FileReader(const VectorFile& file, ParsedVectors& parsed) : file_(file), parsed_(parsed) {}

  void read() {
    forEachLine(file_.text, [this](std::string_view line, int number) {
      try {
        // Tested before the line is looked at, so comments are held to it as well.
        if (const std::string_view fault = lineFault(line); !fault.empty()) {
          throw FormatError{number, std::string(fault)};
        }
        readLine(line, number);
      } catch (const FormatError& error) {
        report(error);
      }
    });
    // No line follows the last case to end it.
    closeCase();
  }

 private:
  void report(const FormatError& error) {
    parsed_.errors.push_back(located(file_.name, error.line, error.message));
    // Without an open case only the message is kept. A faulty operation: or tolerance: line does
    // not spoil the case above it, which is closed before the setting is read.
    if (pending_) {
      pending_->faulty = true;
    }
  }

  void readLine(std::string_view line, int number) {
    if (line.empty() || line.front() == '#') {
      return;
    }
    // The first colon ends the key, so a value may hold others. A key must start the line and be
    // all lower case: " name: x" and "Name: x" are both refused.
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
      // The case must be closed first: closeCase takes the grids from operation_, which setting is
      // about to replace.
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
      // Set before the value is read and cleared only after it was: if operationOf throws, the
      // mark stays and the cases below are left out.
      operationFaulty_ = true;
      operation_ = operationOf(value, number);
      operationText_ = std::string(value);
      operationFaulty_ = false;
    } else {
      tolerance_.reset();
      // Marked first, as for the operation, so that a tolerance that throws leaves neither the
      // older one in force nor its cases running.
      toleranceFaulty_ = true;
      tolerance_ = toleranceOf(value, number);
      toleranceFaulty_ = false;
    }
  }

  void openCase(std::string_view value, int number) {
    // The case exists before anything here can throw, so report can mark it faulty, and its later
    // keys are not each reported as standing outside a case.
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
      // Set before the throw, so that the keys of this case are skipped and the missing operation
      // is reported only once.
      pending_->unread = true;
      throw FormatError{number, "no operation: before the case"};
    }
    v.operationText = operationText_;
    // The first grid stands for all while the case is read, because accepts and gives ask only
    // whether there is one. closeCase puts in the others.
    v.operation = {operation_->kind, operation_->grids.empty() ? "" : operation_->grids.front()};
    v.tolerance = tolerance_;
    // The operation and tolerance are already in place, so the keys under a bad name are still
    // read and their own mistakes reported.
    if (!isName(value)) {
      throw FormatError{number, "a case's name is letters and digits, a letter first"};
    }
    // The first case of the name stays and the later one is left out.
    if (!names_.insert(v.name).second) {
      throw FormatError{number, "a second case named " + v.name + " in this file"};
    }
  }

  void caseKey(std::string_view key, std::string_view value, int number) {
    // The key is recorded before its value is read, and before an unread case is passed over, so a
    // repeated key is reported in either event.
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
      // The last position is in eastings and northings whatever the operation gives, so a
      // tolerance in degrees is refused for it.
      v.last = expectedOf(value, number, Quantity::lengths, "last:");
    } else if (key == "fails") {
      v.fails = failureOf(value, number, v.operation.kind);
    } else if (key == "roundtrip") {
      // A round trip ends where it began, so its tolerance is in what the operation accepts, not
      // in what it gives.
      v.roundtrip = roundtripOf(value, number, accepts(v.operation));
    } else {
      v.evaluations = evaluationsOf(value, number, v.operation.kind);
    }
  }

  static std::array<double, 2> acceptOf(std::string_view value, int line) {
    const std::vector<std::string> words = wordsOf(value);
    std::array<double, 2> numbers{};
    // The words are read before they are counted, so a word that is no number is named in the
    // message. Stopping at two keeps the index within the array. Unlike an expected value, an
    // input may be nan or inf.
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

  // Each value is `*`, an exact double after `=`, or a number held to the tolerance: "=0x1.8p+3"
  // asks for exactly 12, while "12.345" needs a tolerance in force.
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
      // The entry keeps its default state, and no tolerance is asked for.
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
      // An exact value needs no tolerance, so it skips the checks below.
      if (e.kind == Expected::Kind::exact) {
        continue;
      }
      const std::optional<Tolerance>& tolerance = pending_->vector.tolerance;
      if (!tolerance) {
        throw FormatError{line, "no tolerance: in force for " + word};
      }
      // A hexadecimal number or an exponent, such as 1e3, shows no printed digits to compare with.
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
    // The remaining kinds, the datum conversions, may name any status in the list.
    if ((kind == Kind::inverse || kind == Kind::seek) && value != "notConverged") {
      throw FormatError{line, "the inverse and the search fail only as notConverged"};
    }
    return std::string(value);
  }

  // The tolerance is written on the line itself, so the one in force plays no part, and none need
  // be in force.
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
      // Spaces after the sign are dropped too: "<=5" and "<= 5" both give at most 5, while a plain
      // "5" leaves atMost as it was made.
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

  // A key that was not given is reported at the line of the case's name.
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
    // last: and evaluations: do not count as checks on their own.
    if (!has("expect") && !has("fails") && !has("roundtrip")) {
      throw FormatError{v.line, "the case checks nothing: give expect:, fails: or roundtrip:"};
    }
    // True for the conversions, whose refusal leaves no numbers to expect. The inverse and the
    // search may have expect: beside fails:.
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
    // This runs at every setting and name and at the end of the file, often with no case open.
    if (!pending_) {
      return;
    }
    try {
      // A case with a mistake already reported is not checked as a whole, which would add messages
      // that only follow from the first.
      if (!pending_->faulty) {
        checkWhole();
      }
    } catch (const FormatError& error) {
      report(error);
    }
    // Tested again because report has just marked the case if checkWhole threw.
    if (!pending_->faulty) {
      // There is an operation here: a case opened without one, or under a faulty one, is marked
      // faulty and does not get this far.
      const std::vector<std::string>& grids = operation_->grids;
      if (grids.size() <= 1) {
        parsed_.vectors.push_back(pending_->vector);
      }
      // "inverse gb tm75" gives two vectors with the same name and values, told apart by their
      // variant. With one grid or none the case is stored above as it is, and its variant is not
      // set.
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
  // Empty between cases. lineOf and checkWhole read it without asking, so they are called only
  // while a case is open.
  std::optional<Pending> pending_;
  std::map<std::string, int, std::less<>> keyLines_;  // the line of each key of the case read
  std::optional<NamedOperation> operation_;  // the operation in force
  std::string operationText_;
  bool operationFaulty_ = false;  // its line holds a mistake: its cases are left out
  std::optional<Tolerance> tolerance_;
  // A new operation: line clears this as well, since it starts without a tolerance.
  bool toleranceFaulty_ = false;
  // Kept for the whole file and not per operation, so a name cannot come back under another one.
  std::set<std::string, std::less<>> names_;
};

}  // namespace

ParsedVectors parseVectorFiles(const std::vector<VectorFile>& files) {
  ParsedVectors parsed;
  for (const VectorFile& file : files) {
    // A new reader for each file, so no setting or name passes from one file to the next. The
    // vectors and errors of all files gather in one result, in the order of the files.
    FileReader(file, parsed).read();
  }
  return parsed;
}

}  // namespace isles::test
