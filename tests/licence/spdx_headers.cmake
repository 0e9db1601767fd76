# SPDX-License-Identifier: MIT
#
# Every source file of the repository names its licence in a one-line SPDX identifier at
# its top: C++ sources and headers as `// SPDX-License-Identifier: MIT`, CMake files,
# scripts, Python sources and type stubs as `# SPDX-License-Identifier: MIT`, on the first
# line, or on the second after a script's `#!` line. The end-to-end case files (`*.cases`) carry it as their first comment;
# other data files and fuzz corpora carry none.
#
# Checks the files that git tracks under SOURCE_DIR (by default the tree this script is in)
# and fails naming each that lacks it. With -DFIX=ON it adds the line to each instead:
#   cmake -DFIX=ON -P tests/licence/spdx_headers.cmake
# GIT is the git program (default: git from the PATH).
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
endif()
if(NOT GIT)
  set(GIT git)
endif()
set(identifier "SPDX-License-Identifier: MIT")

execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message("skipped: ${SOURCE_DIR} is not a git work tree, so its source files are not known")
  return()
endif()
string(REPLACE "\n" ";" files "${listing}")

# The comment that opens a line of FILE's kind, or "" for a file that is not a source.
function(comment_marker file head out)
  if(file MATCHES "\\.cases$")
    set(marker "#")
  elseif(file MATCHES "(^|/)tests/fuzz/corpus/" OR file MATCHES "(^|/)data/")
    set(marker "")
  elseif(file MATCHES "\\.(cpp|cc|h|hpp)$")
    set(marker "//")
  elseif(file MATCHES "(^|/)CMakeLists\\.txt$|\\.cmake(\\.in)?$|\\.sh$|\\.pyi?$" OR head MATCHES "^#!")
    set(marker "#")
  else()
    set(marker "")
  endif()
  set(${out} "${marker}" PARENT_SCOPE)
endfunction()

set(lacking "")
foreach(file IN LISTS files)
  set(path ${SOURCE_DIR}/${file})
  if(IS_SYMLINK ${path} OR IS_DIRECTORY ${path} OR NOT EXISTS ${path})
    continue()
  endif()
  file(READ ${path} head LIMIT 512)
  comment_marker(${file} "${head}" marker)
  if(marker STREQUAL "")
    continue()
  endif()
  set(line "${marker} ${identifier}\n")
  string(LENGTH "${line}" line_length)
  string(REGEX MATCH "^#![^\n]*\n" shebang_line "${head}")
  string(LENGTH "${shebang_line}" shebang_length)
  string(SUBSTRING "${head}" ${shebang_length} ${line_length} at_top)
  if(at_top STREQUAL line)
    continue()
  endif()
  if(NOT FIX)
    list(APPEND lacking ${file})
  elseif(head MATCHES "SPDX-License-Identifier")
    # An identifier elsewhere, or another licence's, is a person's to mend.
    list(APPEND lacking "${file} (an SPDX line out of place: mend it by hand)")
  else()
    file(READ ${path} content)
    string(SUBSTRING "${content}" 0 ${shebang_length} shebang)
    string(SUBSTRING "${content}" ${shebang_length} -1 rest)
    file(WRITE ${path} "${shebang}${line}${rest}")
    message("added the SPDX line to ${file}")
  endif()
endforeach()

if(lacking)
  list(JOIN lacking "\n  " listed)
  if(NOT FIX)
    set(hint "\n(cmake -DFIX=ON -P tests/licence/spdx_headers.cmake adds it)")
  endif()
  message(FATAL_ERROR "source files without `${identifier}` at their top:\n  ${listed}${hint}")
endif()
