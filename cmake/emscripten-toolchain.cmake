# SPDX-License-Identifier: MIT
# The toolchain of the web build (the `web` preset): Emscripten's own CMake toolchain, found
# through em-config on PATH so that no install path is written here, and Debian's node
# modules put on NODE_PATH for the link, whose JavaScript optimiser needs them (acorn) and
# which a node other than Debian's own does not find.
find_program(ISLES_GRID_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${ISLES_GRID_EM_CONFIG} EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE ISLES_GRID_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
include(${ISLES_GRID_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Where Debian's nodejs packages keep their modules (acorn among them).
find_path(ISLES_GRID_NODE_MODULES acorn PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH DOC "Debian's node modules, for Emscripten's JavaScript tools")
if(NOT ISLES_GRID_NODE_MODULES)
  message(FATAL_ERROR "isles-grid: the web build needs Debian's node-acorn (apt-get install emscripten)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ISLES_GRID_NODE_MODULES})
