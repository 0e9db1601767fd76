// SPDX-License-Identifier: MIT
// The geodesy's test vectors as data: the reader of tests/data/geodesy/*.vectors, whose
// format tests/data/README.md describes. It turns their text into vectors (an operation, the
// point it accepts, what it must give and how closely) and runs nothing itself.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace isles::test {

// What a pair of co-ordinates is: latitude and longitude in degrees, or easting and
// northing in metres.
enum class Quantity { angles, lengths };

enum class Kind {
  tmfwd,              // latitude, longitude to the grid: TMFWD
  inverse,            // the grid to latitude, longitude: inverseProjection
  seek,               // the same by the bracketing search: seekGridPoint
  ostn15Forward,      // ETRS89 to the National Grid
  ostn15Inverse,      // and back
  polynomialForward,  // the Irish datum (or its grid) to ETRS89, as the polynomial is published
  polynomialInverse,  // and back
  helmertForward,     // an Irish grid to ETRS89, as the transformation is published
  helmertInverse,     // and back
  itmForward,         // ETRS89 to ITM
  itmInverse,         // and back
};

struct Operation {
  Kind kind = Kind::tmfwd;
  std::string grid;  // gb, gb-grs80, ie, tm75 or itm; empty for an operation that takes none
};

// What an operation accepts and what it gives.
Quantity accepts(const Operation& operation);
Quantity gives(const Operation& operation);

// The operation that takes an operation's result back to its input: a round trip's way back.
Operation reverseOf(const Operation& operation);

// How close a value must be to what is expected.
struct Tolerance {
  enum class Kind {
    exact,    // the same double (==)
    printed,  // printed with as many decimals as the expected value is written with, the same
    ulp,      // at most `amount` doubles apart
    length,   // at most `amount` metres; on a latitude or longitude, along the ground
    angle,    // at most `amount` degrees; only a latitude or longitude
  };
  Kind kind = Kind::exact;
  double amount = 0;    // ulps, metres or degrees
  bool strict = false;  // written with `<`: strictly less than `amount`
  std::string written;  // as written, for the messages
};

// One expected value: not looked at (`*`), bit for bit (`=` and a number), or within the
// tolerance in force.
struct Expected {
  enum class Kind { any, exact, near };
  Kind kind = Kind::any;
  double value = 0;
  std::string written;  // the number as written: the digits a printed tolerance compares
};

using ExpectedPair = std::array<Expected, 2>;

// How many evaluations of the series an inverse or a search may make.
struct Evaluations {
  int count = 0;
  bool atMost = false;  // written `<= N`: from 0 to N; else exactly N
};

struct Vector {
  std::string name;     // as written; `variant` tells apart its copies over several grids
  std::string variant;  // the grid, when the operation names more than one; else empty
  std::string why;
  std::string file;  // where the case is written, for the trace of a failure
  int line = 0;
  std::string operationText;  // as written after `operation:`
  Operation operation;
  std::optional<Tolerance> tolerance;  // for `expect:` and `last:`
  std::array<double, 2> accept{};
  std::optional<ExpectedPair> expect;
  std::optional<ExpectedPair> last;   // the search's last computed easting and northing
  std::string fails;                  // the status expected instead of a result; empty: ok
  std::optional<Tolerance> roundtrip;  // forward, then back to within this of `accept`
  std::optional<Evaluations> evaluations;
};

struct VectorFile {
  std::string name;  // as messages and the vectors name it
  std::string text;
};

struct ParsedVectors {
  std::vector<Vector> vectors;
  std::vector<std::string> errors;  // each as "file:line: what is wrong"
};

// Reads each file on its own: an operation or a tolerance holds to the end of its file.
// A case with an error is left out and the error reported; the others are read.
ParsedVectors parseVectorFiles(const std::vector<VectorFile>& files);

}  // namespace isles::test
