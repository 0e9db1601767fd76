// SPDX-License-Identifier: MIT
#include "isles-grid/forms/arguments.h"

#include <algorithm>
#include <cstddef>

#include "isles-grid/forms/characters.h"

namespace isles {

bool joinArguments(std::span<const char* const> args, std::span<char> buffer,
                   std::string_view* joined) {
  using forms::isSpace;
  // The join is walked twice: once for the extent of its text between the white space at
  // either end, once to copy that extent.
  std::size_t length = 0;
  std::size_t first = std::string_view::npos;
  std::size_t last = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg(args[i]);
    const std::size_t start = length + (i == 0 ? 0 : 1);
    for (std::size_t j = 0; j < arg.size(); ++j) {
      if (!isSpace(arg[j])) {
        first = std::min(first, start + j);
        last = start + j + 1;
      }
    }
    length = start + arg.size();
  }
  if (first == std::string_view::npos) {
    *joined = {};
    return true;
  }
  if (last - first > buffer.size()) {
    return false;
  }
  std::size_t at = 0;  // position in the join
  std::size_t out = 0;
  for (std::size_t i = 0; i < args.size() && at < last; ++i) {
    if (i > 0) {
      if (at >= first) {
        buffer[out++] = ' ';
      }
      ++at;
    }
    for (const char* c = args[i]; *c != '\0' && at < last; ++c, ++at) {
      if (at >= first) {
        buffer[out++] = *c;
      }
    }
  }
  *joined = std::string_view(buffer.data(), out);
  return true;
}

}  // namespace isles
