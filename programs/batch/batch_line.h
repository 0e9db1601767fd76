// SPDX-License-Identifier: MIT
// One output line of batch mode under construction: its fields, separated and protected
// as tab- or delimiter-separated lines need, and numbers in fixed notation (fixed_point.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace isles {

// How the fields of an output line are separated.
enum class FieldStyle {
  tabs,  // tab-separated; a tab, carriage return or line feed inside a field becomes a space
  csv,   // delimiter-separated; a field holding the delimiter, a quote or a line end is
         // quoted (RFC 4180)
};

// One output line under construction, in a buffer of its own: a line allocates nothing.
// What does not fit sets overflowed() and is left out.
class BatchLine {
 public:
  // Three times the longest record that batch mode takes (batch.h holds them together):
  // room for a record written back whole and the results appended to it.
  static constexpr std::size_t kCapacity = std::size_t{3} * 4096;

  // `delimiter` separates the fields of FieldStyle::csv: a comma, or what the user chose.
  explicit BatchLine(FieldStyle style, char delimiter = ',')
      : style_(style), delimiter_(delimiter) {}

  // A field holding `text`, after a separator unless it is the first thing on the line.
  void field(std::string_view text);
  // A field holding `value` in fixed notation with `decimals` (0 to 17) digits after the
  // point, exactly as printf's "%.*f" writes it (writeFixed, fixed_point.h).
  void fixed(double value, int decimals);
  // `bytes` as they are, with no separator and no quoting (a CSV row written back).
  void raw(std::string_view bytes);
  void clear();

  std::string_view text() const { return {text_, size_}; }
  bool overflowed() const { return overflowed_; }

 private:
  bool separate();
  bool append(std::string_view bytes);

  FieldStyle style_;
  char delimiter_;
  std::size_t size_ = 0;
  bool started_ = false;  // a field or raw bytes are on the line: the next field is separated
  bool overflowed_ = false;
  char text_[kCapacity] = {};
};

}  // namespace isles
