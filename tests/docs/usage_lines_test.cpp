// SPDX-License-Identifier: MIT
// One source for each usage line: every usage line that a program's --help prints
// appears in the SYNOPSIS of its manual page and, word for word, as a line of the README.
// The usage lines are the "Usage: " line and the "  or:  " lines after it, whatever forms
// they show. The manual page writes its synopsis in roff (.SY ... .YS, placeholders in
// italics where --help writes capitals), so its lines are read as man prints them and
// compared regardless of case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "programs.h"
#include "roff_text.h"
#include "run_program.h"
#include "text_lines.h"

namespace isles::test {
namespace {

std::string readFile(const std::string& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return text;
  }
  char buffer[4096];
  for (std::size_t n = std::fread(buffer, 1, sizeof buffer, file); n > 0;
       n = std::fread(buffer, 1, sizeof buffer, file)) {
    text.append(buffer, n);
  }
  std::fclose(file);
  return text;
}

using isles::test::linesOf;

// `text` with white space trimmed at both ends and runs of it inside made single spaces.
std::string squeezed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      if (!out.empty() && out.back() != ' ') {
        out += ' ';
      }
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
}

std::string lowerCased(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// The usage lines of a --help text, without their "Usage:" or "or:" lead.
std::vector<std::string> usageLines(const std::string& help) {
  std::vector<std::string> usage;
  for (const std::string& line : linesOf(help)) {
    const std::string plain = squeezed(line);
    const std::string_view lead = usage.empty() ? "Usage: " : "or: ";
    if (!plain.starts_with(lead)) {
      break;
    }
    usage.push_back(plain.substr(lead.size()));
  }
  return usage;
}

// Roff text as man prints it. An escape not known is kept as written, so that the
// comparison shows it.
std::string unescaped(std::string_view roff) { return unescapedRoff(roff).text; }

// The arguments of a macro line: separated by blanks, a double-quoted one may hold
// blanks, and "" inside quotes is a quote.
std::vector<std::string> macroArguments(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string arg;
    if (line[i] == '"') {
      for (++i; i < line.size(); ++i) {
        if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          arg += '"';
          ++i;
        } else if (line[i] == '"') {
          ++i;
          break;
        } else {
          arg += line[i];
        }
      }
    } else {
      for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i) {
        arg += line[i];
      }
    }
    args.push_back(unescaped(arg));
  }
  return args;
}

// What one input line inside .SY ... .YS prints: the font macros join their arguments
// with blanks (.B, .I, .R) or run them together in alternating fonts (.BR, .IR, ...);
// .OP prints its option and argument in brackets; text prints as it is.
std::string synopsisWords(const std::string& line) {
  if (!line.starts_with('.')) {
    return unescaped(line);
  }
  const std::size_t end = line.find_first_of(" \t");
  const std::string macro = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  const std::vector<std::string> args =
      macroArguments(end == std::string::npos ? std::string_view() : std::string_view(line).substr(end));
  std::string words;
  if (macro == "B" || macro == "I" || macro == "R" || macro == "SY") {
    for (const std::string& arg : args) {
      if (!words.empty()) {
        words += ' ';
      }
      words += arg;
    }
  } else if (macro == "BR" || macro == "RB" || macro == "IR" || macro == "RI" || macro == "BI" ||
             macro == "IB") {
    for (const std::string& arg : args) {
      words += arg;
    }
  } else if (macro == "OP" && !args.empty()) {
    words += '[';
    words += args[0];
    if (args.size() > 1) {
      words += ' ';
      words += args[1];
    }
    words += ']';
  } else {
    words += "(unknown request .";
    words += macro;
    words += ')';
  }
  return words;
}

// The lines of a manual page's SYNOPSIS: one for each .SY ... .YS block.
std::vector<std::string> synopsisLines(const std::string& page) {
  std::vector<std::string> synopsis;
  bool inSection = false;
  bool inBlock = false;
  std::string current;
  for (const std::string& line : linesOf(page)) {
    if (line.starts_with(".SH")) {
      inSection = squeezed(line) == ".SH SYNOPSIS";
      continue;
    }
    if (!inSection) {
      continue;
    }
    if (line.starts_with(".SY")) {
      inBlock = true;
      current = synopsisWords(line);
    } else if (line.starts_with(".YS")) {
      synopsis.push_back(squeezed(current));
      inBlock = false;
    } else if (inBlock) {
      current += ' ';
      current += synopsisWords(line);
    }
  }
  return synopsis;
}

bool holdsLine(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::ranges::find(lines, wanted) != lines.end();
}

class UsageLines : public testing::TestWithParam<Program> {};

TEST_P(UsageLines, AppearInTheManualPageAndTheReadme) {
  const Program& program = GetParam();
  const RunResult help = runProgram(program.path, {"--help"}, "");
  ASSERT_EQ(help.exitStatus, 0);
  const std::vector<std::string> usage = usageLines(help.out);
  ASSERT_FALSE(usage.empty()) << "no usage line in:\n" << help.out;

  const std::string page = std::string(ISLES_GRID_DOCS_DIR) + "/" + program.name + ".1";
  std::vector<std::string> synopsis = synopsisLines(readFile(page));
  for (std::string& line : synopsis) {
    line = lowerCased(line);
  }
  std::vector<std::string> readme;
  for (const std::string& line : linesOf(readFile(ISLES_GRID_README))) {
    readme.push_back(squeezed(line));
  }
  for (const std::string& line : usage) {
    EXPECT_TRUE(holdsLine(synopsis, lowerCased(line)))
        << "[" << line << "] is not in the SYNOPSIS of " << page << ", which reads:\n"
        << testing::PrintToString(synopsis);
    EXPECT_TRUE(holdsLine(readme, line)) << "[" << line << "] is not a line of the README";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, UsageLines, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& test) {
                           return programName(test.param);
                         });

}  // namespace
}  // namespace isles::test
