// SPDX-License-Identifier: MIT
// One output line of batch mode under construction: its fields, separated and protected
// as tab- or delimiter-separated lines need, and numbers in fixed notation (fixed_point.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "fixed_point.h"

namespace isles {

// How the fields of an output line are separated.
enum class FieldStyle {
  tabs,  // tab-separated; a tab, carriage return or line feed inside a field becomes a space
  csv,   // delimiter-separated; a field holding the delimiter, a quote or a line end is
         // quoted (RFC 4180)
};

// One output line under construction, written where it will be sent from: straight into
// the room it is given (the free end of batch mode's output buffer, batch_output.h), so
// that a line is neither allocated nor copied. What does not fit sets overflowed() and is
// left out.
class BatchLine {
 public:
  // Three times the longest record that batch mode takes (batch.h holds them together):
  // room for a record written back whole and the results appended to it.
  static constexpr std::size_t kCapacity = std::size_t{3} * 4096;

  // A line written into `room`, of which it uses at most kCapacity bytes. `delimiter`
  // separates the fields of FieldStyle::csv: a comma, or what the user chose.
  // `decimalMark` is the numbers' (fixed): a point, or a comma where the delimiter is not.
  BatchLine(std::span<char> room, FieldStyle style, char delimiter = ',', char decimalMark = '.')
      : text_(room.data()),
        capacity_(std::min(room.size(), kCapacity)),
        style_(style),
        separator_(style == FieldStyle::csv ? delimiter : '\t'),
        decimalMark_(decimalMark) {}

  // A field holding `text`, after a separator unless it is the first thing on the line.
  void field(std::string_view text);
  // A field holding `value` in fixed notation with `decimals` (0 to 17) digits after the
  // point, exactly as printf's "%.*f" writes it (writeFixed, fixed_point.h), the point
  // made the line's decimal mark. It is never quoted: a number's bytes are digits, a sign
  // and its mark, which is never the delimiter.
  void fixed(double value, int decimals) {
    if (!separate() || overflowed_) {
      return;
    }
    char* const start = text_ + size_;
    char* end = writeFixed(start, text_ + capacity_, value, decimals);
    if (end == nullptr) {
      overflowed_ = true;
      return;
    }
    if (decimalMark_ != '.') {
      std::replace(start, end, '.', decimalMark_);
    }
    size_ = static_cast<std::size_t>(end - text_);
  }
  // `bytes` as they are, with no separator and no quoting (a CSV row written back).
  void raw(std::string_view bytes);

  // A field written in place by its maker, for a maker that writes its own bytes (a
  // reference): startField writes the separator and gives where the field's at most `most`
  // bytes go, or nullptr, with overflowed() set, when they do not fit; endField(end) ends
  // the field there, protected as field() protects one.
  char* startField(std::size_t most) {
    if (!separate() || overflowed_ || most > capacity_ - size_) {
      overflowed_ = true;
      return nullptr;
    }
    fieldStart_ = size_;
    return text_ + size_;
  }
  void endField(const char* end);
  // endField for a field that holds no control byte (a reference's letters and digits): a
  // tab-separated line has nothing to protect in it, so only a CSV field, whose delimiter
  // may be any character, is looked through.
  void endPrintableField(const char* end) {
    if (style_ == FieldStyle::tabs && !overflowed_) {
      size_ = static_cast<std::size_t>(end - text_);
      return;
    }
    endField(end);
  }

  void clear();

  std::string_view text() const { return {text_, size_}; }
  bool overflowed() const { return overflowed_; }

 private:
  // The separator before a field, unless it is the first thing on the line; false when it
  // does not fit.
  bool separate() {
    const bool first = !started_;
    started_ = true;
    if (first) {
      return true;
    }
    if (overflowed_ || size_ == capacity_) {
      overflowed_ = true;
      return false;
    }
    text_[size_++] = separator_;
    return true;
  }
  bool append(std::string_view bytes);
  void quoteInPlace(std::size_t start);

  char* text_;
  std::size_t capacity_;
  FieldStyle style_;
  char separator_;  // between fields: a CSV line's delimiter, else a tab, chosen once
  char decimalMark_;
  std::size_t size_ = 0;
  std::size_t fieldStart_ = 0;  // where the field that startField began starts
  bool started_ = false;  // a field or raw bytes are on the line: the next field is separated
  bool overflowed_ = false;
};

}  // namespace isles
