// SPDX-License-Identifier: MIT
#include "csv_options.h"

namespace isles {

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
