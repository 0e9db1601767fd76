// SPDX-License-Identifier: MIT
// The commands that the README and the manual pages show with their output, read as a
// reader of the text reads them, so that a test can run each and compare.
//
// A command block is a fenced block of the README (``` ... ```) or an .EX ... .EE block of a
// manual page that holds a line beginning "$ ": each such line is a command, continued on
// the next line when it ends in "|" or "\", and the lines after it, up to the next command
// or the block's end, are its output. A block is not run when the line just before it says
// so, with the reason:
//   <!-- not run: answers typed at the prompts -->     (README, before the fence)
//   .\" not run: answers typed at the prompts           (manual page, before .EX)
//
// Commands are read here, never handed to a shell: only the suite's programs run, with the
// words of the line as their arguments. A command is a pipeline of the four programs; it
// may begin with printf 'TEXT' (standard input) or take "<FILE", a file shown by an
// earlier "cat FILE" of the same text, and end with "| tail -n N". "echo $?" shows the
// status of the command before it, and "cat FILE" shows (and so defines) FILE. Anything
// else is refused, naming what is not taken, for the text to be mended or marked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace isles::test {

struct ShownCommand {
  std::string line;    // without "$ ", its continuations joined
  std::string output;  // the lines shown after it, each with its line feed
  int lineNumber;      // of its "$ " line in the text
};

struct ShownBlock {
  std::string file;
  int lineNumber;        // of the block's first line
  std::string notRun;    // why it is not run; empty for a block that runs
  std::vector<ShownCommand> commands;
};

// The command blocks of a README in Markdown, and of a manual page in roff (its text as
// man prints it). What is malformed (a mark before a block with no command, an escape not
// known) goes into `errors`, naming its line.
std::vector<ShownBlock> markdownBlocks(const std::string& file, std::string_view text,
                                       std::vector<std::string>& errors);
std::vector<ShownBlock> roffBlocks(const std::string& file, std::string_view text,
                                   std::vector<std::string>& errors);

// One command line read as a shell reads the little it takes.
struct ShownPipeline {
  enum class Kind { programs, status, showFile };
  Kind kind = Kind::programs;
  std::vector<std::vector<std::string>> stages;  // each program's name and arguments
  bool printfInput = false;                      // standard input is printf's
  std::string input;                             // printf's text, the words' escapes read
  std::string inputFile;                         // "<FILE", or the file that cat shows
  int tailLines = -1;                            // "| tail -n N"; -1 for none
  std::string refused;                           // what is not taken; empty when read
};

// Reads `line`: words split at blanks, 'single' and "double" quotes, backslash escapes,
// "|" between stages and "<FILE". Refused: any other shell syntax (";", "&", ">", "$" but
// in "echo $?", backquotes, globs, parentheses), printf with a format directive or more
// than its text, and a program not of the suite.
ShownPipeline readPipeline(std::string_view line, const std::vector<std::string>& programs);

// The last `lines` lines of `text`, as tail -n prints them.
std::string lastLines(std::string_view text, int lines);

}  // namespace isles::test
