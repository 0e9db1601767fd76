// SPDX-License-Identifier: MIT
// What people type or paste into a box that takes every form, beyond the forms the
// programs read: a phone's geo: URI, a Unicode minus sign, a semicolon between the two
// numbers, a colon after a grid's name, a grid's name before a reference, and an easting
// and northing labelled E and N. Each is rewritten into the programs' form, so that the
// readers (any_form.h) and their words stay the programs'. The programs' own input is not
// rewritten: a line that batch mode refuses is refused there still. Pure: no console, no
// allocation, no state.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "grids.h"
#include "isles-grid/forms/position_text.h"

namespace isles {

// Room for a text rewritten: the longest position the programs read, and its end.
inline constexpr std::size_t kTypedRoom = kPositionLimit + 8;

struct TypedText {
  std::string_view text;  // in the programs' form; the text itself where nothing changed
  // The grid named before a reference ("TM75 O 159 344"), which it is read on; nullptr
  // where none is named (ITM's name stays in the text, which the readers take).
  const GridVariant* named = nullptr;
};

// `text` as the programs' readers take it:
// - "geo:56.7969,-5.0036;u=10" (RFC 5870): the latitude and longitude, without the
//   altitude or the parameters;
// - the Unicode minus sign (U+2212) as '-';
// - two numbers separated by one semicolon ("56.7969;-5.0036") as separated by a comma;
// - a grid's name followed by a colon ("ITM: 715830, 734697") as followed by a blank;
// - "TM75" (the Irish grid's TM75 form) before a reference: the reference, on that grid;
// - "E 715830 N 734697": the two numbers.
// Written into `room` where anything changes, so valid while `room` and `text` are. A text
// longer than the programs read is left as it is, for their refusal.
TypedText rewriteTyped(std::string_view text, std::span<char, kTypedRoom> room);

}  // namespace isles
