// SPDX-License-Identifier: MIT
// The fields of a vector file, each read from its text: words, names, numbers, counts, an
// operation and the grids it names, a tolerance. A field that cannot be read throws a
// FormatError at its line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vector_file.h"

namespace isles::test {

// A mistake at a line of a vector file.
struct FormatError {
  int line;
  std::string message;
};

// An operation as written, and the grids it names: each case runs on each of them.
struct NamedOperation {
  Kind kind;
  std::vector<std::string> grids;  // none for an operation that takes no grid
};

template <std::size_t N>
bool isOneOf(std::string_view word, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

std::string located(std::string_view file, int line, std::string_view message);

std::vector<std::string> wordsOf(std::string_view text);

bool isName(std::string_view text);

// Why a line cannot be read as it looks, or "" when it can: a control byte or a space at
// the end would be changed by an editor or a checkout unseen.
std::string_view lineFault(std::string_view line);

// A number as strtod reads it, the whole word: decimal, hexadecimal (0x1.8p+3), nan, inf.
// Decimal digits give the double nearest them, as a literal in C++ does.
std::optional<double> numberOf(const std::string& word);

// Plain decimal digits, a sign and a point allowed: what printf's %f writes.
bool isPrintedDecimal(std::string_view word);

std::optional<int> countOf(std::string_view word);

NamedOperation operationOf(std::string_view value, int line);

Tolerance toleranceOf(std::string_view value, int line);
}  // namespace isles::test
