// SPDX-License-Identifier: MIT
#include "ostn15_storage.h"

#include <cstdint>

namespace {

constexpr std::size_t kColumns = 701;
constexpr std::size_t kRows = 1251;
constexpr std::size_t kBytes = 2 * kColumns * kRows;

bool loaded = false;

// Each row's running sum of its differences, modulo 2^16, in place.
void decode(unsigned char* bytes) {
  for (std::size_t row = 0; row < kRows; ++row) {
    unsigned char* node = bytes + 2 * kColumns * row;
    std::uint16_t value = 0;
    for (std::size_t i = 0; i < kColumns; ++i, node += 2) {
      value = static_cast<std::uint16_t>(value + (node[0] | (node[1] << 8)));
      node[0] = static_cast<unsigned char>(value & 0xFFU);
      node[1] = static_cast<unsigned char>(value >> 8);
    }
  }
}

}  // namespace

// The arrays the geodesy reads (declared in geodesy/ostn15_grid.h): here they are storage,
// zero until the page has written and decoded them, and no conversion by OSTN15 is made
// before (ostn15Loaded).
extern "C" {
alignas(16) unsigned char isles_ostn15_east_shifts[kBytes];
alignas(16) unsigned char isles_ostn15_north_shifts[kBytes];
extern const std::size_t isles_ostn15_east_shifts_size;
extern const std::size_t isles_ostn15_north_shifts_size;
const std::size_t isles_ostn15_east_shifts_size = kBytes;
const std::size_t isles_ostn15_north_shifts_size = kBytes;
}

namespace isles::web {

std::size_t ostn15Bytes() { return kBytes; }
unsigned char* ostn15EastRoom() { return isles_ostn15_east_shifts; }
unsigned char* ostn15NorthRoom() { return isles_ostn15_north_shifts; }

void ostn15Decode() {
  if (!loaded) {
    decode(isles_ostn15_east_shifts);
    decode(isles_ostn15_north_shifts);
    loaded = true;
  }
}

bool ostn15Loaded() { return loaded; }

}  // namespace isles::web
