# Per-target build settings shared by every target of the project.

# Warnings as the project builds them everywhere; -Werror only when asked (CI, the release preset).
function(isles_grid_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(ISLES_GRID_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
