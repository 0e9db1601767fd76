// SPDX-License-Identifier: MIT
#include "batch_line.h"

#include <algorithm>

#include "fixed_point.h"

namespace isles {

// Builds a line in a fixed buffer, with append as the bounds check for text and fixed writing its
// digits straight into the space left. An overflow sticks until clear, so later pieces cannot slip
// in after a gap; a quoted field may by then be partly written.
bool BatchLine::append(std::string_view bytes) {
  if (overflowed_ || bytes.size() > kCapacity - size_) {
    overflowed_ = true;
    return false;
  }
  bytes.copy(text_ + size_, bytes.size());
  size_ += bytes.size();
  return true;
}

// The start is tracked by a flag, not by size_, because an empty first field adds no bytes yet
// still needs a separator after it.
bool BatchLine::separate() {
  const bool first = !started_;
  started_ = true;
  const char separator = style_ == FieldStyle::csv ? delimiter_ : '\t';
  return first || append({&separator, 1});
}

void BatchLine::field(std::string_view text) {
  if (!separate()) {
    return;
  }
  if (style_ == FieldStyle::tabs) {
    const std::size_t start = size_;
    if (append(text)) {
      std::replace_if(
          text_ + start, text_ + size_, [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
          ' ');
    }
    return;
  }
  const char needsQuotes[] = {delimiter_, '"', '\r', '\n'};
  if (text.find_first_of({needsQuotes, sizeof needsQuotes}) == std::string_view::npos) {
    append(text);
    return;
  }
  append("\"");
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
       quote = text.find('"')) {
    // Copies up to and including the quote, then doubles it: a"b is written as "a""b".
    append({text.data(), quote + 1});
    append("\"");
    text.remove_prefix(quote + 1);
  }
  append(text);
  append("\"");
}

void BatchLine::fixed(double value, int decimals) {
  if (!separate() || overflowed_) {
    return;
  }
  char* end = writeFixed(text_ + size_, text_ + kCapacity, value, decimals);
  if (end == nullptr) {
    overflowed_ = true;
    return;
  }
  // The size moves only on success, so a number that does not fit leaves no digits in text().
  size_ = static_cast<std::size_t>(end - text_);
}

void BatchLine::raw(std::string_view bytes) {
  started_ = true;
  append(bytes);
}

void BatchLine::clear() {
  size_ = 0;
  started_ = false;
  overflowed_ = false;
}

}  // namespace isles
