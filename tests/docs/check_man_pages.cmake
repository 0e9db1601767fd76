# SPDX-License-Identifier: MIT
# Formats every page in PAGES_DIR with `groff -ww -z -man` and with `man --warnings` at
# 80 columns, and fails on anything either writes to standard error.
file(GLOB pages ${PAGES_DIR}/*.1)
if(NOT pages)
  message(FATAL_ERROR "no manual pages in ${PAGES_DIR}")
endif()
foreach(page IN LISTS pages)
  execute_process(COMMAND ${GROFF} -ww -z -man ${page} ERROR_VARIABLE groffWarnings)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 ${MAN} --warnings -l ${page}
    OUTPUT_QUIET ERROR_VARIABLE manWarnings RESULT_VARIABLE status)
  if(groffWarnings OR manWarnings OR NOT status EQUAL 0)
    message(SEND_ERROR "${page}:\n${groffWarnings}${manWarnings}")
  endif()
endforeach()
