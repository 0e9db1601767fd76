// SPDX-License-Identifier: MIT
// The characters that the readers of the text forms share: digits, the white space that
// separates parts and the white space trimmed from either end, all in ASCII, whatever the
// locale; and string_view's parts without its throws. Not installed: the text forms and
// the libraries above them include it from the build.
//
// string_view::substr, copy and starts_with (which libstdc++ builds on substr) throw when
// their position lies beyond the text. Link-time optimisation links whatever a function
// may call before it proves the throw unreachable, and the exception runtime brings its
// start-up work (an emergency pool allocated before main) into every program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace isles::forms {

// The characters of `text` from `from` on (at most its size), at most `count` of them: what
// string_view::substr gives, without its throw.
constexpr std::string_view part(std::string_view text, std::size_t from,
                                std::size_t count = std::string_view::npos) {
  from = std::min(from, text.size());
  return {text.data() + from, std::min(count, text.size() - from)};
}

// Whether `text` begins with `prefix`: string_view::starts_with, without its throw.
constexpr bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::string_view(text.data(), prefix.size()) == prefix;
}

// Copies the first `count` characters of `text` (at most its size) to `out`; how many:
// string_view::copy, without its throw.
inline std::size_t copyPart(std::string_view text, char* out,
                            std::size_t count = std::string_view::npos) {
  const std::size_t n = std::min(count, text.size());
  std::copy_n(text.data(), n, out);
  return n;
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The white space that separates the parts of a reference or a position.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The white space trimmed from either end: a carriage return and a newline too. Tab, line
// feed, vertical tab, form feed and carriage return are 9 to 13: a space or one range.
constexpr bool isSpace(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// Whether a batch line holds nothing but spaces, tabs and carriage returns. Carriage returns
// count as blank: a line saved through two CRLF conversions ends in "\r\r\n", and is as
// empty as one that ends in "\r\n". A plain loop, which stops at a line's first character
// as a rule: find_first_not_of looks each character up with a call to memchr.
constexpr bool blankLine(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return isBlank(c) || c == '\r'; });
}

// The capital of a lower-case ASCII letter; every other character unchanged.
constexpr char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

constexpr std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace isles::forms
