// SPDX-License-Identifier: MIT
// The lines of a program's output or of a file, and the fields of a line, as the tests that
// compare them read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace isles::test {

// Calls `visit(line, number)` for each line of `text` in turn, without its line feed and
// numbered from 1; a last line without one counts too.
template <typename Visit>
void forEachLine(std::string_view text, const Visit& visit) {
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    visit(text.substr(0, end), number);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// The lines of `text`, each without its line feed; a last line without one counts too.
inline std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  forEachLine(text, [&lines](std::string_view line, int) { lines.emplace_back(line); });
  return lines;
}

// The fields of `line` between `separator`s; a line without one is one field.
inline std::vector<std::string> fieldsOf(std::string_view line, char separator = '\t') {
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t end = line.find(separator);
    fields.emplace_back(line.substr(0, end));
    if (end == std::string_view::npos) {
      return fields;
    }
    line.remove_prefix(end + 1);
  }
}

}  // namespace isles::test
