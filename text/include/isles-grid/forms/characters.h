// SPDX-License-Identifier: MIT
// The characters that the readers of the text forms share: digits, the white space that
// separates parts and the white space trimmed from either end, all in ASCII, whatever the
// locale. Private to the text forms; not installed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace isles::forms {

// The characters of `text` from `from` on (at most its size), at most `count` of them: what
// string_view::substr gives, without its throw, which would bring the exception runtime's
// start-up work into every program.
constexpr std::string_view part(std::string_view text, std::size_t from,
                                std::size_t count = std::string_view::npos) {
  from = std::min(from, text.size());
  return {text.data() + from, std::min(count, text.size() - from)};
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The white space that separates the parts of a reference or a position.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The white space trimmed from either end: a carriage return and a newline too.
constexpr bool isSpace(char c) {
  return isBlank(c) || c == '\r' || c == '\n' || c == '\v' || c == '\f';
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
