// SPDX-License-Identifier: MIT
// OSTN15's shifts in the web module: not built in, as the programs have them, but fetched
// by the page when a conversion first needs them, written here and then decoded in place.
#pragma once

#include <cstddef>

namespace isles::web {

// The bytes of each of the two arrays of shifts (east, north): 701 x 1251 nodes of two.
std::size_t ostn15Bytes();

// Where the page writes each array as it is sent: each row of 701 nodes as the first node's
// stored value and then each node's difference from the one west of it, unsigned 16-bit
// little-endian modulo 2^16 (smooth shifts make small differences, which compress to a
// fifth of the values themselves).
unsigned char* ostn15EastRoom();
unsigned char* ostn15NorthRoom();

// Turns the differences written into the values the geodesy reads; from then on
// ostn15Loaded() is true and conversions by OSTN15 may be made.
void ostn15Decode();
bool ostn15Loaded();

}  // namespace isles::web
