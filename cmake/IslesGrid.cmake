# SPDX-License-Identifier: MIT
# Per-target build settings shared by every target of the project.

set(ISLES_GRID_SANITIZERS "" CACHE STRING
  "Sanitizers that every target is built with, as -fsanitize= takes them (e.g. address,undefined)")
option(ISLES_GRID_FUZZ "Build the libFuzzer targets, instrumenting every target (clang)" OFF)
if(ISLES_GRID_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ISLES_GRID_FUZZ needs clang's libFuzzer: configure with clang++")
endif()

# Sanitizer and fuzzing instrumentation, when the build asks for it. A sanitizer finding
# ends the process at once (no recovery), so that no test can pass over one.
function(isles_grid_instrument target)
  if(ISLES_GRID_SANITIZERS)
    target_compile_options(${target} PRIVATE
      -fsanitize=${ISLES_GRID_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${ISLES_GRID_SANITIZERS})
  endif()
  if(ISLES_GRID_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Warnings as the project builds them everywhere; -Werror only when asked (CI, the release preset).
# Every target passes through here, so this is also where it gets the instrumentation above.
function(isles_grid_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(ISLES_GRID_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  isles_grid_instrument(${target})
endfunction()

# The link options of the programs. A program of this suite does one conversion and ends,
# so its start-up is most of its cost: fully static, it has no dynamic loader, no symbol
# lookup and no relocation of shared libraries to pay for. Where the toolchain has no
# static C library, the C++ and GCC runtimes alone are linked in. Probed once per build
# tree, with a program that calls what the programs call.
function(isles_grid_probe_static_link)
  include(CheckCXXSourceCompiles)
  set(probe [=[
#include <cmath>
#include <cstdio>
int main(int argc, char**) { return std::printf("%f", std::sin(argc) + std::sqrt(argc)) < 0; }
]=])
  set(CMAKE_REQUIRED_QUIET ON)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("${probe}" ISLES_GRID_LINKS_FULLY_STATIC)
  if(ISLES_GRID_LINKS_FULLY_STATIC)
    set(options -static)
  else()
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    check_cxx_source_compiles("${probe}" ISLES_GRID_LINKS_STATIC_RUNTIME)
    if(ISLES_GRID_LINKS_STATIC_RUNTIME)
      set(options -static-libstdc++ -static-libgcc)
      message(STATUS "isles-grid: no static C library; the programs link the C++ runtime statically")
    else()
      message(STATUS "isles-grid: the toolchain links nothing statically; the programs link dynamically")
    endif()
  endif()
  set(ISLES_GRID_STATIC_LINK_OPTIONS "${options}" PARENT_SCOPE)
endfunction()

if(ISLES_GRID_STATIC)
  isles_grid_probe_static_link()
endif()

# Links a program as ISLES_GRID_STATIC asks (nothing changes when it is OFF).
function(isles_grid_static_link target)
  target_link_options(${target} PRIVATE ${ISLES_GRID_STATIC_LINK_OPTIONS})
endfunction()

# Link-time optimisation of the programs (ISLES_GRID_LTO), with GCC in an optimised build:
# batch mode's line crosses every library (read, convert, project, write), and optimised as
# one program its steps inline into one another. The libraries' objects are fat, carrying
# their machine code beside GCC's intermediate form, so that whatever else links them (the
# tests, the Python module, a user of the installed archives) links their ordinary code,
# and only the programs' links, which ask for it, optimise across them.
function(isles_grid_probe_lto)
  set(ISLES_GRID_LTO_ACTIVE OFF PARENT_SCOPE)
  if(NOT ISLES_GRID_LTO OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR ISLES_GRID_SANITIZERS
     OR ISLES_GRID_FUZZ OR EMSCRIPTEN OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    return()
  endif()
  include(CheckIPOSupported)
  check_ipo_supported(RESULT supported OUTPUT why LANGUAGES CXX)
  if(supported)
    set(ISLES_GRID_LTO_ACTIVE ON PARENT_SCOPE)
  else()
    message(STATUS "isles-grid: no link-time optimisation here (${why})")
  endif()
endfunction()

# A library whose objects the programs' links optimise across.
function(isles_grid_lto_objects target)
  if(ISLES_GRID_LTO_ACTIVE)
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()

# A program linked with link-time optimisation.
function(isles_grid_lto_link target)
  if(ISLES_GRID_LTO_ACTIVE)
    target_compile_options(${target} PRIVATE -flto=auto)
    target_link_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()

# The group projection's vector maths (ISLES_GRID_VECTOR_MATHS): glibc's libmvec and its
# report of the CPU's features (sys/platform/x86.h), on x86-64 only. Where the toolchain
# has neither (another processor, the web build, another C library), the option is turned
# off, saying so once; the output is the same either way.
function(isles_grid_probe_vector_maths)
  if(NOT ISLES_GRID_VECTOR_MATHS)
    return()
  endif()
  include(CheckCXXSourceCompiles)
  set(probe [=[
#include <immintrin.h>
#include <sys/platform/x86.h>
extern "C" __m256d _ZGVdN4v_sin(__m256d);
int main() { return CPU_FEATURE_ACTIVE(AVX2) ? static_cast<int>(_ZGVdN4v_sin(_mm256_setzero_pd())[0]) : 1; }
]=])
  set(CMAKE_REQUIRED_QUIET ON)
  set(CMAKE_REQUIRED_FLAGS -mavx2)
  set(CMAKE_REQUIRED_LIBRARIES mvec)
  check_cxx_source_compiles("${probe}" ISLES_GRID_HAS_LIBMVEC)
  if(NOT ISLES_GRID_HAS_LIBMVEC OR EMSCRIPTEN
     OR NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    message(STATUS "isles-grid: no x86-64 glibc vector maths; batch mode projects one line at a time")
    set(ISLES_GRID_VECTOR_MATHS OFF CACHE BOOL "" FORCE)
  endif()
endfunction()

