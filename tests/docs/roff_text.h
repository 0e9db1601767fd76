// SPDX-License-Identifier: MIT
// Roff text as man prints it, for the tests that read the manual pages: the escapes the
// pages use, font changes dropped.
#pragma once

#include <string>
#include <string_view>

namespace isles::test {

struct RoffText {
  std::string text;
  std::string unknown;  // the first escape not known here, kept as written in `text`
};

// `roff` with its escapes replaced by what man prints for them.
inline RoffText unescapedRoff(std::string_view roff) {
  struct Escape {
    std::string_view roff;
    std::string_view text;
  };
  constexpr Escape kEscapes[] = {
      {"\\-", "-"},         {"\\&", ""},          {"\\e", "\\"},        {"\\(aq", "'"},
      {"\\(dq", "\""},      {"\\(co", "\u00A9"},  {"\\(de", "\u00B0"},  {"\\(fm", "\u2032"},
      {"\\(sd", "\u2033"},  {"\\~", " "},         {"\\ ", " "},         {"\\fB", ""},
      {"\\fI", ""},         {"\\fR", ""},         {"\\fP", ""},
  };
  RoffText out;
  while (!roff.empty()) {
    bool replaced = false;
    for (const Escape& escape : kEscapes) {
      if (roff.starts_with(escape.roff)) {
        out.text += escape.text;
        roff.remove_prefix(escape.roff.size());
        replaced = true;
        break;
      }
    }
    if (replaced) {
      continue;
    }
    if (roff.front() == '\\' && out.unknown.empty()) {
      out.unknown = std::string(roff.substr(0, 4));
    }
    out.text += roff.front();
    roff.remove_prefix(1);
  }
  return out;
}

}  // namespace isles::test
