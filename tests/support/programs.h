// SPDX-License-Identifier: MIT
// The four built programs as the whole-program tests see them: each one's name, the path
// of its build (given by CMake), its family, its grid and, for a geographic-to-grid
// program, the degrees its prompts accept.
#pragma once

#include <ostream>
#include <string>

#include "cli/prompts.h"
#include "isles-grid/geodesy.h"

namespace isles::test {

enum class Family { geoToGrid, gridToGeo };

struct Program {
  const char* name;
  const char* path;
  Family family;
  const GridDef* grid;
  const PromptRanges* prompts;  // nullptr for a grid-to-geographic program
};

inline constexpr Program kGeoalbion{"geoalbion", GEOALBION_PATH, Family::geoToGrid, &GRID_GB,
                                   &kGreatBritainPrompts};
inline constexpr Program kGeohibern{"geohibern", GEOHIBERN_PATH, Family::geoToGrid, &GRID_IE,
                                   &kIrelandPrompts};
inline constexpr Program kAlbiongeo{"albiongeo", ALBIONGEO_PATH, Family::gridToGeo, &GRID_GB, nullptr};
inline constexpr Program kHiberngeo{"hiberngeo", HIBERNGEO_PATH, Family::gridToGeo, &GRID_IE, nullptr};

inline constexpr Program kPrograms[] = {kGeoalbion, kGeohibern, kAlbiongeo, kHiberngeo};

// For parameterised tests: the program's name as the test's, and in its messages.
inline std::string programName(const Program& program) { return program.name; }
inline void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

}  // namespace isles::test
