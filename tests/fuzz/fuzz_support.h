// SPDX-License-Identifier: MIT
// Helpers shared by the fuzz targets: a property check that ends the run with a finding,
// and a reader that takes typed values from the front of a fuzz input. The console held
// in memory is the tests' own (memory_console.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace isles::fuzz {

// A property that does not hold is a finding: say which, and abort so that libFuzzer
// keeps the input.
inline void require(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
  }
}

// Takes values from the front of the input; past its end every byte reads as zero.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename T>
  T take() {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = std::min(size_, sizeof(T));
    std::copy_n(data_, n, bytes);
    data_ += n;
    size_ -= n;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

  // Everything not yet taken, bytes as they are (NULs included).
  std::string rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// `value` moved by up to eight units in the last place either way, as the input says: the
// doubles just beside an edge are where rounding and truncation go wrong.
inline double nudgedByUlps(double value, InputReader& reader) {
  const int ulps = reader.take<std::int8_t>() % 9;
  for (int i = 0; i < ulps; ++i) {
    value = std::nextafter(value, INFINITY);
  }
  for (int i = 0; i > ulps; --i) {
    value = std::nextafter(value, -INFINITY);
  }
  return value;
}

}  // namespace isles::fuzz
