// SPDX-License-Identifier: MIT
#include "csv_options.h"
#include "isles-grid/forms/characters.h"

namespace {

// Settles which byte separates the fields of a row, from an option's value or from a file's
// opening "sep=X" line. readSepLine sets aside a byte-order mark and a carriage return, matches
// the prefix and passes the one byte left to readDelimiter, so both routes refuse the same
// characters.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSep = "sep=";

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

namespace isles {

SepLine readSepLine(std::string_view line) {
  if (forms::startsWith(line, kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
  }
  if (line.ends_with('\r')) {
    line.remove_suffix(1);
  }
  if (line.size() < kSep.size()) {
    return {false, {}};
  }
  for (std::size_t i = 0; i < kSep.size(); ++i) {
    if (lowerAscii(line[i]) != kSep[i]) {
      return {false, {}};
    }
  }
  line.remove_prefix(kSep.size());
  // The length is tested here because readDelimiter also takes the word "tab": "sep=tab" is
  // refused, while "sep=" and a tab byte is taken.
  if (line.size() != 1) {
    return {true, {DelimiterStatus::notOneCharacter, '\0'}};
  }
  return {true, readDelimiter(line)};
}

DelimiterChoice readDelimiter(std::string_view value) {
  if (value == "tab") {
    return {DelimiterStatus::ok, '\t'};
  }
  if (value.size() != 1 || value[0] == '"' || value[0] == '\n' || value[0] == '\r') {
    return {DelimiterStatus::notOneCharacter, '\0'};
  }
  // The numbers written hold digits, a point and a minus sign, unquoted.
  if ((value[0] >= '0' && value[0] <= '9') || value[0] == '.' || value[0] == '-') {
    return {DelimiterStatus::numberCharacter, '\0'};
  }
  return {DelimiterStatus::ok, value[0]};
}

}  // namespace isles
