// SPDX-License-Identifier: MIT
// The end-to-end cases as data: the reader of the case files that tests/data/README.md
// describes. It turns their text into runs and expectations, byte for byte, and runs
// nothing itself.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace isles::test {

// How much of the standard output a case pins.
enum class Match { whole, start, contains };

// One run: a program by name, its arguments and all of its standard input.
struct Invocation {
  std::string program;
  std::vector<std::string> args;
  std::string input;
};

// What a run must give on standard output (or its start, or a part of it), on standard
// error (exactly) and its status.
struct Expectation {
  std::string output;
  int status = 0;
  Match match = Match::whole;
  std::string error;
};

struct Case {
  std::string name;
  std::string why;
  std::string file;  // where the case is written, for the trace of a failure
  int line = 0;
  Invocation run;
  // What the run must give, or another run whose output and status it must equal.
  std::variant<Expectation, Invocation> expected;
};

struct CaseFile {
  std::string name;  // as messages and the cases name it
  std::string text;
};

struct CaseFileContext {
  std::vector<std::string> programs;  // the program names a case may run
  // Snippets the reader supplies (such as VERSION), taken byte for byte as given.
  std::map<std::string, std::string, std::less<>> predefined;
};

struct ParsedCases {
  std::vector<Case> cases;
  std::vector<std::string> errors;  // each as "file:line: what is wrong"
};

// Reads the files together, so that a snippet written in one serves the cases of all.
// A case with an error is left out and the error reported; the others are read.
ParsedCases parseCaseFiles(const std::vector<CaseFile>& files, const CaseFileContext& context);

}  // namespace isles::test
