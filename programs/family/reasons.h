// SPDX-License-Identifier: MIT
// The words of a refused reference or position, in one place for every program: a single
// run prints them after kRefusalLead (see referenceLead), and batch mode gives them as the
// reason of an error line, whose first field says "error" already.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "forms/text_forms.h"

namespace isles {

// The lead of a single run's refusal line.
inline constexpr std::string_view kRefusalLead = "Error: ";

// Room for the words of any refusal of a reference.
inline constexpr std::size_t kReasonRoom = 96;

// The words of a refused reference, without a lead, e.g. "grid reference has an odd number
// of digits" or "Grid square 'QQ' unknown"; written into `room` when they show what was
// typed, so valid while `room` is. Empty for ok.
std::string_view referenceReason(const ReferenceParse& parse, std::span<char, kReasonRoom> room);

// The lead a single run prints before a refused reference's words: kRefusalLead, but none
// before an unknown square's, whose line is the words alone ("Grid square 'QQ' unknown").
std::string_view referenceLead(ReferenceStatus status);

// Prints a single run's refusal line on standard output: `lead`, `words` and a newline.
void printRefusal(std::string_view lead, std::string_view words);

// The words of a refused position, without a lead (static text, terminated), e.g.
// "latitude beyond 90 degrees". Empty for ok.
const char* positionReason(PositionStatus status);

}  // namespace isles
