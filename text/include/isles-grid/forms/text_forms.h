// SPDX-License-Identifier: MIT
// The text forms of references and positions: how the programs read what people type and
// how they write references. Pure: no console, no allocation, no state; every reader takes
// a std::string_view, so that a single run and a batch of millions of lines read alike.
// Each form has a header of its own; this one includes them all.
#pragma once

#include "arguments.h"        // joinArguments: the command line as one text
#include "numbers.h"          // decimal numbers: the grammar and the value
#include "position_text.h"    // positions, and the six values in decimal degrees
#include "recording_squares.h"  // quadrants and tetrads, written and read
#include "reference_text.h"   // references read, located and written
