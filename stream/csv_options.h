// SPDX-License-Identifier: MIT
// The delimiter of CSV rows as every face takes it (the programs' --delimiter, the page's
// choice): one rule, so that the page refuses what the programs refuse. The columns' rule
// is validCsvColumnList (csv_rows.h).
#pragma once

#include <string_view>

namespace isles {

enum class DelimiterStatus {
  ok,
  notOneCharacter,   // not one byte (or "tab"), or a quote or a line end: rows unreadable
  numberCharacter,   // a digit, a point or a minus sign, which the numbers written hold
};

struct DelimiterChoice {
  DelimiterStatus status;
  char delimiter;  // when ok
};

// The delimiter that `value` names: one byte, or "tab". A quote or a line end would make
// rows unreadable; a character of a number written would split the number into fields of
// its own.
DelimiterChoice readDelimiter(std::string_view value);

}  // namespace isles
