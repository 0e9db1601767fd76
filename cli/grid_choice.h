// SPDX-License-Identifier: MIT
// The grid and datum a program's command line chooses: its own grid, or the one whose option
// (the grid table's `option`, "--tm75") is given, and ETRS89 with --etrs89.
#pragma once

#include <span>

#include "cli.h"
#include "core/conversion.h"

namespace isles {

// The options that choose one of `grids`: those a program with these grids takes.
OptionSet gridOptions(std::span<const GridVariant> grids);

// The conversion that a program with `grids` (its own grid first) makes with the options
// of `commandLine`: the grid its grid option chooses, or its own; on ETRS89 with --etrs89
// or when that grid is defined on it.
Conversion chooseConversion(std::span<const GridVariant> grids, const CommandLine& commandLine);

// The line that names the grid and transformation used, printed right after a single run's
// start-up text; nullptr for the program's own grid on its own datum.
const char* conversionLine(const Conversion& conversion);

// Whether the command line names the datum of the latitudes and longitudes: --etrs89, or
// --grid-datum for the grid's own. Batch mode says which it takes when neither is given.
bool datumChosen(const CommandLine& commandLine);

}  // namespace isles
