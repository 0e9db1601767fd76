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
