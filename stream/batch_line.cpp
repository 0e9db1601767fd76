// SPDX-License-Identifier: MIT
#include "batch_line.h"

#include <algorithm>
#include "isles-grid/forms/characters.h"


namespace isles {

bool BatchLine::append(std::string_view bytes) {
  if (overflowed_ || bytes.size() > capacity_ - size_) {
    overflowed_ = true;
    return false;
  }
  forms::copyPart(bytes, text_ + size_);
  size_ += bytes.size();
  return true;
}

void BatchLine::endField(const char* end) {
  if (overflowed_) {
    return;
  }
  const std::size_t start = fieldStart_;
  size_ = static_cast<std::size_t>(end - text_);
  char* const first = text_ + start;
  char* const last = text_ + size_;
  if (style_ == FieldStyle::tabs) {
    // Tab, line feed and carriage return are 9, 10 and 13: one comparison finds a field
    // without them, as the fields that the converters make are.
    const auto control = [](char c) { return static_cast<unsigned char>(c) <= '\r'; };
    if (std::find_if(first, last, control) != last) {
      std::replace_if(
          first, last, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    }
    return;
  }
  const char needsQuotes[] = {separator_, '"', '\r', '\n'};  // a CSV field's delimiter
  if (std::find_first_of(first, last, std::begin(needsQuotes), std::end(needsQuotes)) != last) {
    quoteInPlace(start);
  }
}

// Puts the field from `start` to the end of the line in double quotes, each quote in it
// doubled: written from the back, so that every byte moves only once and lands at or
// after where it was.
void BatchLine::quoteInPlace(std::size_t start) {
  const auto quotes = static_cast<std::size_t>(std::count(text_ + start, text_ + size_, '"'));
  const std::size_t quotedSize = size_ - start + quotes + 2;
  if (quotedSize > capacity_ - start) {
    overflowed_ = true;
    return;
  }
  char* to = text_ + start + quotedSize;
  *--to = '"';
  for (const char* from = text_ + size_; from != text_ + start;) {
    *--to = *--from;
    if (*from == '"') {
      *--to = '"';
    }
  }
  *--to = '"';
  size_ = start + quotedSize;
}

void BatchLine::field(std::string_view text) {
  char* const room = startField(text.size());
  if (room != nullptr) {
    endField(room + forms::copyPart(text, room));
  }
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
