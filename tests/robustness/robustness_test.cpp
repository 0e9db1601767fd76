// SPDX-License-Identifier: MIT
// Every program on a few thousand generated command lines and standard inputs: random and
// NUL bytes, very long lines, tokens and arguments, numbers of every form, and input that
// ends at every point of a dialogue. Every run ends within a second, writes nothing on
// standard error (so draws no sanitizer report), and ends its output as a finished run, a
// message or a prompt does, with the exit status that ending defines: 0 a result, 1 input
// ended at a prompt, 2 input refused, 3 no result.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "hostile_input.h"
#include "programs.h"
#include "run_program.h"

namespace isles::test {
namespace {

// A run that outlasts this has hung: every run here ends in milliseconds on its own. The
// limit is far above that so that a loaded machine (a sanitizer build, parallel tests)
// never passes it by slowness alone; a program that waits for ever still fails.
constexpr std::chrono::milliseconds kRunLimit{10000};

RunOptions withinRunLimit() {
  RunOptions options;
  options.timeout = kRunLimit;
  return options;
}

constexpr int kArgumentListsPerProgram = 500;
constexpr int kDialoguesPerProgram = 400;

std::string printable(std::string_view text) {
  constexpr std::size_t kShown = 160;
  std::string shown;
  for (const char c : text.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      shown += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    }
  }
  if (text.size() > kShown) {
    shown += "... (" + std::to_string(text.size()) + " bytes)";
  }
  return shown;
}

std::string describe(const std::vector<std::string>& args, std::string_view input) {
  std::string text = "arguments:";
  for (const std::string& arg : args) {
    text += " [" + printable(arg) + "]";
  }
  return text + "\ninput: [" + printable(input) + "]";
}

std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

// Whether the last lines of `out` match `pattern`; the output of a long dialogue runs to
// megabytes, which the pattern need not scan.
bool matchesTail(const std::string& out, const char* pattern) {
  constexpr std::size_t kTail = 400;
  const std::string tail = out.substr(out.size() - std::min(out.size(), kTail));
  return std::regex_search(tail, std::regex(pattern));
}

enum class Ending {
  references,
  referenceOffGrid,  // a reference carried past the north or east edge, where no square lies
  northingOff,
  eastingOff,
  notANumber,
  usage,
  unknown
};

Ending printedEnding(const std::string& out) {
  if (matchesTail(out,
                  "\n6-figure grid reference is: [A-Z]{1,2} [0-9]{6,8}\n"
                  "8-figure grid reference is: [A-Z]{1,2} [0-9]{8,10}\n$")) {
    return Ending::references;
  }
  if (matchesTail(out, "\nError: [68]-figure reference falls off the grid\n$")) {
    return Ending::referenceOffGrid;
  }
  if (out.ends_with("\nError: northing is beyond range of grid\n")) {
    return Ending::northingOff;
  }
  if (out.ends_with("\nError: easting is beyond range of grid\n")) {
    return Ending::eastingOff;
  }
  if (out.ends_with("\nError: easting or northing is not a number\n")) {
    return Ending::notANumber;
  }
  return matchesTail(out, "\nUsage: [^\n]*\n$") ? Ending::usage : Ending::unknown;
}

// The metres printed after `label`, as printed (to three decimals).
std::optional<double> printedMetres(const std::string& out, std::string_view label) {
  const std::size_t at = out.find(label);
  if (at == std::string::npos) {
    return std::nullopt;
  }
  return std::strtod(out.c_str() + at + label.size(), nullptr);
}

// The exit status of a run that ended so.
int statusOf(Ending ending) {
  switch (ending) {
    case Ending::references:
      return 0;
    case Ending::usage:
      return 2;
    case Ending::referenceOffGrid:
    case Ending::northingOff:
    case Ending::eastingOff:
    case Ending::notANumber:
      return 3;
    case Ending::unknown:
      break;
  }
  return -1;
}

// Whether a position on the grid lies within the 50 m of its north or east edge that a
// 6-figure reference (100 m) rounds to that edge, where a reference may fall off the grid.
bool carriesPastAnEdge(const GridDef& grid, double easting, double northing) {
  constexpr double kHalfOf100m = 50;
  return isles::onGrid(grid, easting, northing) &&
         (northing >= grid.extent.maxNorthing - kHalfOf100m ||
          easting >= grid.extent.maxEasting - kHalfOf100m);
}

// A geographic-to-grid run that got its position ends with the references when the
// easting and northing it printed lie on the grid, and otherwise with a message that the
// position is off it or not a number (either way within the half millimetre that printing
// hides), with the status of that ending; one whose command line is refused ends with the
// usage line and status 2.
bool geoToGridEnding(const RunResult& run, const GridDef& grid) {
  const std::string& out = run.out;
  const Ending ending = printedEnding(out);
  if (run.exitStatus != statusOf(ending)) {
    return false;
  }
  const std::optional<double> easting = printedMetres(out, "\nEasting is ");
  const std::optional<double> northing = printedMetres(out, "\nNorthing is ");
  if (!easting || !northing) {
    return ending == Ending::usage;
  }
  if (ending == Ending::usage || ending == Ending::unknown) {
    return false;
  }
  if (ending == Ending::referenceOffGrid) {
    return carriesPastAnEdge(grid, *easting, *northing);
  }
  for (const double e : {*easting - 0.0005, *easting, *easting + 0.0005}) {
    for (const double n : {*northing - 0.0005, *northing, *northing + 0.0005}) {
      if (isles::onGrid(grid, e, n) == (ending == Ending::references)) {
        return true;
      }
    }
  }
  return false;
}

// A grid-to-geographic run ends with the decimal line after the search's report (status 0
// when the search completed, 3 when not), or one refusal: an unknown square (whose letters
// are whatever was typed, two letters' bytes or the whole UTF-8 characters they begin, at
// most 8 bytes), a malformed reference, or a refused command line (status 2).
// Input that ends at the prompt before any reference ends as an empty one, with status 1.
bool gridToGeoEnding(const RunResult& run) {
  const std::string& out = run.out;
  if (matchesTail(out, "\n-?[0-9]+\\.[0-9]{6}\t-?[0-9]+\\.[0-9]{6}\n$")) {
    const bool completed = out.find("\nCompleted after ") != std::string::npos;
    const bool incomplete = out.find("\nIteration incomplete\n") != std::string::npos;
    return (completed && run.exitStatus == 0) || (incomplete && run.exitStatus == 3);
  }
  if (out.ends_with("\nEnter grid reference\nGrid square '' unknown\n") && run.exitStatus == 1) {
    return true;
  }
  const std::size_t unknown = out.rfind("\nGrid square '");
  const bool refused = (unknown != std::string::npos && out.size() - unknown <= 32 &&
                        out.ends_with("' unknown\n")) ||
                       matchesTail(out, "\nError: (grid reference|give an easting)[^\n]*\n$") ||
                       matchesTail(out, "\nUsage: [^\n]*\n$");
  return refused && run.exitStatus == 2;
}

constexpr std::string_view kPromptStart = "Enter l";  // "Enter longitude ...", "Enter latitude ..."

testing::AssertionResult wellBehaved(const Program& program, const RunResult& run,
                                     bool fromPrompts) {
  if (run.timedOut) {
    return testing::AssertionFailure() << "did not end within " << kRunLimit.count() << " ms";
  }
  if (run.signal != 0) {
    return testing::AssertionFailure() << "ended by signal " << run.signal;
  }
  if (!run.err.empty()) {
    return testing::AssertionFailure() << "wrote on standard error: " << printable(run.err);
  }
  const std::string tail =
      printable(run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 200)));
  if (program.family == Family::gridToGeo) {
    if (!gridToGeoEnding(run)) {
      return testing::AssertionFailure()
             << "exit status " << run.exitStatus << ", output ends: " << tail;
    }
    return testing::AssertionSuccess();
  }
  const std::size_t prompts = count(run.out, kPromptStart);
  const bool finished = geoToGridEnding(run, *program.grid) && (!fromPrompts || prompts == 6);
  // Status 1 only where input ended at a prompt: nothing follows the prompt's marker.
  const bool endedAtPrompt =
      fromPrompts && run.exitStatus == 1 && run.out.ends_with("> ") && prompts >= 1 && prompts <= 6;
  if (!finished && !endedAtPrompt) {
    return testing::AssertionFailure() << "exit status " << run.exitStatus << " after " << prompts
                                       << " prompts, output ends: " << tail;
  }
  return testing::AssertionSuccess();
}

class Robustness : public testing::TestWithParam<Program> {
 protected:
  // Each test has its own cases, the same on every run.
  // (GetParam() is GoogleTest's copy of the program, so the index is found by name: the
  // copy's address would give another seed on every run.)
  static HostileInput generator(std::uint64_t test) {
    const auto* const program = std::ranges::find_if(
        kPrograms, [](const Program& p) { return std::string_view(p.name) == GetParam().name; });
    const auto index = static_cast<std::uint64_t>(program - std::begin(kPrograms));
    return HostileInput(0x15e5'9e1d'0000'0000ULL + test * 16 + index);
  }
  static bool forReference() { return GetParam().family == Family::gridToGeo; }

  static void expectRun(const std::vector<std::string>& args, const std::string& input) {
    const RunResult run = runProgram(GetParam().path, args, input, withinRunLimit());
    ASSERT_TRUE(wellBehaved(GetParam(), run, args.empty())) << describe(args, input);
  }
};

// The ranges of the six values of a position, in the order of the command line and the
// prompts.
std::vector<isles::Range> positionRanges(const isles::PromptRanges& prompts) {
  return {prompts.longitude, MINSEC_RANGE, MINSEC_RANGE,
          prompts.latitude,  MINSEC_RANGE, MINSEC_RANGE};
}

// For the geographic-to-grid programs, half the command lines are positions on the grid
// with a few values replaced by hostile ones; the rest are hostile throughout.
std::vector<std::string> commandLine(HostileInput& hostile, const Program& program) {
  const bool reference = program.family == Family::gridToGeo;
  std::vector<std::string> args;
  if (!reference && hostile.oneIn(2)) {
    for (const isles::Range range : positionRanges(*program.prompts)) {
      args.push_back(hostile.oneIn(4) ? hostile.token(false, false)
                                      : hostile.numberWithin(range.low, range.high));
    }
    return args;
  }
  for (std::size_t argc = hostile.oneIn(2) ? 6 : 1 + hostile.below(8); argc > 0; --argc) {
    args.push_back(hostile.token(reference, false));
  }
  return args;
}

// Half the dialogues answer each prompt in the end, after hostile lines and sometimes
// with hostile text after the answer; the rest are hostile lines and bytes throughout.
// A third of them are cut short anywhere.
std::string dialogueInput(HostileInput& hostile, const Program& program) {
  const bool reference = program.family == Family::gridToGeo;
  std::string input;
  if (!reference && hostile.oneIn(2)) {
    for (const isles::Range range : positionRanges(*program.prompts)) {
      for (std::size_t refused = hostile.oneIn(2) ? hostile.below(3) : 0; refused > 0; --refused) {
        input += hostile.line(false);
      }
      input += hostile.numberWithin(range.low, range.high);
      if (hostile.oneIn(4)) {
        input += ' ';
        input += hostile.token(false, true);
      }
      input += '\n';
    }
  } else {
    for (std::size_t lines = hostile.below(12); lines > 0; --lines) {
      input += hostile.oneIn(10) ? hostile.bytes(200, true) : hostile.line(reference);
    }
  }
  if (hostile.oneIn(3)) {
    input.resize(hostile.below(input.size() + 1));
  }
  return input;
}

TEST_P(Robustness, HostileCommandLines) {
  HostileInput hostile = generator(1);
  for (int i = 0; i < kArgumentListsPerProgram && !HasFatalFailure(); ++i) {
    const std::vector<std::string> args = commandLine(hostile, GetParam());
    expectRun(args, hostile.oneIn(4) ? hostile.line(forReference()) : "");
  }
}

TEST_P(Robustness, HostileDialogues) {
  HostileInput hostile = generator(2);
  for (int i = 0; i < kDialoguesPerProgram && !HasFatalFailure(); ++i) {
    expectRun({}, dialogueInput(hostile, GetParam()));
  }
}

// Dialogues that would complete, cut at every byte: the geographic-to-grid programs end
// with status 0 exactly when the input reaches the last answer, 1 at the prompt otherwise;
// the grid-to-geographic programs with 1 exactly when the input holds no reference.
struct Transcript {
  const char* program;
  std::string_view text;
};

constexpr Transcript kTranscripts[] = {
    {"geoalbion", "1\n43\n4.5177\n52\n39\n27.2531\n"},
    {"geoalbion", "\n65\n-1 extra\nabc\n30\n\n0\n51 30\n30\n1e1\n"},
    {"geohibern", "-7\n30\n0\n53\n20\n0\n"},
    {"geohibern", "-4\n-7\nx\n30\n0\n53\n20\n0\n"},
    {"albiongeo", "  TG51401317\n"},
    {"albiongeo", "\n\nxd923214 TG\n"},
    {"hiberngeo", "O15903450\n"},
    {"hiberngeo", "\t o159345\n"},
};

TEST_P(Robustness, EndOfInputAtEveryPoint) {
  for (const Transcript& transcript : kTranscripts) {
    if (std::string_view(transcript.program) != GetParam().name) {
      continue;
    }
    const std::size_t lastAnswer = transcript.text.rfind('\n', transcript.text.size() - 2) + 1;
    for (std::size_t cut = 0; cut <= transcript.text.size(); ++cut) {
      const std::string input(transcript.text.substr(0, cut));
      const RunResult run = runProgram(GetParam().path, {}, input, withinRunLimit());
      ASSERT_TRUE(wellBehaved(GetParam(), run, true)) << describe({}, input);
      if (GetParam().family == Family::geoToGrid) {
        EXPECT_EQ(run.exitStatus, cut > lastAnswer ? 0 : 1) << describe({}, input);
      } else {
        const bool blank = input.find_first_not_of(" \t\r\n") == std::string::npos;
        EXPECT_EQ(run.exitStatus == 1, blank) << describe({}, input);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Robustness, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& test) {
                           return programName(test.param);
                         });

}  // namespace
}  // namespace isles::test
