// SPDX-License-Identifier: MIT
// The four built programs as the whole-program tests see them: each one's name, the path
// of its build (given by CMake), its family and its grid.
#pragma once

#include <ostream>
#include <string>

#include "isles-grid/geodesy.h"

namespace isles::test {

enum class Family { geoToGrid, gridToGeo };

struct Program {
  const char* name;
  const char* path;
  Family family;
  const GridDef* grid;
};

inline constexpr Program kGeoalbion{"geoalbion", GEOALBION_PATH, Family::geoToGrid, &GRID_GB};
inline constexpr Program kGeohibern{"geohibern", GEOHIBERN_PATH, Family::geoToGrid, &GRID_IE};
inline constexpr Program kAlbiongeo{"albiongeo", ALBIONGEO_PATH, Family::gridToGeo, &GRID_GB};
inline constexpr Program kHiberngeo{"hiberngeo", HIBERNGEO_PATH, Family::gridToGeo, &GRID_IE};

inline constexpr Program kPrograms[] = {kGeoalbion, kGeohibern, kAlbiongeo, kHiberngeo};

// For parameterised tests: the program's name as the test's, and in its messages.
inline std::string programName(const Program& program) { return program.name; }
inline void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

}  // namespace isles::test
