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

// What a file's first line says of its delimiter: Excel begins a file with "sep=X" to
// name it, and any face that reads the file takes it from there.
struct SepLine {
  bool present;            // the line is a "sep=" line, and no header
  DelimiterChoice choice;  // X by readDelimiter's rule (one byte, a tab included); when present
};

// Reads `line`, a file's first line without its line feed, as a "sep=X" line (the four
// letters in any ASCII case): a byte-order mark may come before it and a carriage return
// after it. A line that begins "sep=" and holds anything but one byte after it is present,
// and refused as notOneCharacter.
SepLine readSepLine(std::string_view line);

}  // namespace isles
