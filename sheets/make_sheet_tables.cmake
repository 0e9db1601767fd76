# SPDX-License-Identifier: MIT
# Writes the C++ tables of the map sheets from the published files, at build time:
#   cmake -DDATA=<data/map-sheets> -DOUTPUT=<file.cpp> -P make_sheet_tables.cmake
# Each line of a series' file is one part of a sheet: its sheet, its part, its box, its area,
# its title and its polygon, separated by runs of two or more spaces (data/map-sheets/
# README.md). The sheet, the box and the polygon are kept; a line that is not so, a ring
# that is not closed or a vertex outside its box stops the build.

# One series' tables as C++, into the variable `out`.
function(sheet_series series file out)
  file(READ "${file}" text)
  # Brackets and semicolons mean lists to CMake: the polygons' brackets are read as angles,
  # and a title's semicolon (unused) as a comma.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "<" text "${text}")
  string(REPLACE "]" ">" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number "(-?[0-9]+)")
  set(box "<<${number}, *${number}>, *<${number}, *${number}>>")
  set(vertices "")
  set(parts "")
  set(names "")
  set(vertex_count 0)
  set(sheet_count 0)
  set(last_sheet "")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^ *([A-Z0-9]+)  +([.a-z])  +${box}  +.*  (<<[-0-9, <>]+>>) *$")
      message(FATAL_ERROR "${file}:${line_number}: not a sheet's part")
    endif()
    set(sheet "${CMAKE_MATCH_1}")
    set(low_e "${CMAKE_MATCH_3}")
    set(low_n "${CMAKE_MATCH_4}")
    set(high_e "${CMAKE_MATCH_5}")
    set(high_n "${CMAKE_MATCH_6}")
    string(REGEX MATCHALL "-?[0-9]+" ring "${CMAKE_MATCH_7}")
    string(LENGTH "${sheet}" name_length)
    if(name_length GREATER 7)
      message(FATAL_ERROR "${file}:${line_number}: a sheet's name longer than 7 characters")
    endif()
    if(NOT sheet STREQUAL last_sheet)
      string(APPEND names "\"${sheet}\",")
      math(EXPR sheet_count "${sheet_count} + 1")
      set(last_sheet "${sheet}")
    endif()
    list(LENGTH ring numbers)
    math(EXPR count "${numbers} / 2")
    math(EXPR last "${numbers} - 2")
    list(GET ring 0 first_e)
    list(GET ring 1 first_n)
    list(GET ring ${last} last_e)
    math(EXPR last "${last} + 1")
    list(GET ring ${last} last_n)
    if(count LESS 4 OR NOT first_e EQUAL last_e OR NOT first_n EQUAL last_n)
      message(FATAL_ERROR "${file}:${line_number}: the polygon is not a closed ring")
    endif()
    math(EXPR sheet_index "${sheet_count} - 1")
    string(APPEND parts "{${sheet_index}, ${vertex_count}, ${count}, {${low_e}, ${low_n}}, "
      "{${high_e}, ${high_n}}},\n")
    math(EXPR end "${numbers} - 1")
    foreach(at RANGE 0 ${end} 2)
      math(EXPR next "${at} + 1")
      list(GET ring ${at} e)
      list(GET ring ${next} n)
      if(e LESS low_e OR e GREATER high_e OR n LESS low_n OR n GREATER high_n)
        message(FATAL_ERROR "${file}:${line_number}: a vertex outside the part's box")
      endif()
      string(APPEND vertices "{${e}, ${n}},")
    endforeach()
    string(APPEND vertices "\n")
    math(EXPR vertex_count "${vertex_count} + ${count}")
  endforeach()
  set(${out} "constexpr SheetVertex k${series}Vertices[] = {\n${vertices}};
constexpr SheetPart k${series}Parts[] = {\n${parts}};
constexpr const char* k${series}Names[] = {\n${names}\n};
static_assert(std::size(k${series}Names) <= 65536, \"a sheet's index is 16 bits\");
" PARENT_SCOPE)
endfunction()

sheet_series(Landranger "${DATA}/landranger.txt" landranger)
sheet_series(Explorer "${DATA}/explorer.txt" explorer)
file(WRITE "${OUTPUT}.new" "// SPDX-License-Identifier: MIT
// The map sheets of data/map-sheets/, written by make_sheet_tables.cmake: not to be edited.
#include <iterator>

#include \"sheets/map_sheets.h\"

namespace isles {
namespace {

${landranger}
${explorer}
}  // namespace

const SheetSeries kLandrangerSheets = {\"Landranger\", \"1:50 000\", kLandrangerParts,
                                       kLandrangerVertices, kLandrangerNames};
const SheetSeries kExplorerSheets = {\"Explorer\", \"1:25 000\", kExplorerParts,
                                     kExplorerVertices, kExplorerNames};

}  // namespace isles
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
