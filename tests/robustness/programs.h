// The four programs as the whole-program tests see them.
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

inline constexpr Program kPrograms[] = {
    {"geoalbion", GEOALBION_PATH, Family::geoToGrid, &GRID_GB},
    {"geohibern", GEOHIBERN_PATH, Family::geoToGrid, &GRID_IE},
    {"albiongeo", ALBIONGEO_PATH, Family::gridToGeo, &GRID_GB},
    {"hiberngeo", HIBERNGEO_PATH, Family::gridToGeo, &GRID_IE},
};

// For parameterised tests: the program's name as the test's, and in its messages.
inline std::string programName(const Program& program) { return program.name; }
inline void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

}  // namespace isles::test
