# SPDX-License-Identifier: MIT
# Fails when an object file LIBS lists (archives or shared objects, separated by "|") takes
# a console routine: a library that a binding links (the Python module, the web page) must
# not write to a console the binding does not own. Words travel as data; only the console
# libraries (func, cli) print. NM is the toolchain's nm.
cmake_minimum_required(VERSION 3.25)
set(console_symbols printf __printf_chk vprintf __vprintf_chk puts putchar putchar_unlocked
  stdout stderr perror)
string(REPLACE "|" ";" libs "${LIBS}")
foreach(lib IN LISTS libs)
  execute_process(COMMAND ${NM} --undefined-only --format=just-symbols ${lib}
    RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${lib}: ${errors}")
  endif()
  string(REGEX REPLACE "@[^\n]*" "" symbols "${symbols}")
  string(REPLACE "\n" ";" symbols "${symbols}")
  foreach(symbol IN LISTS console_symbols)
    if(symbol IN_LIST symbols)
      message(SEND_ERROR "${lib} takes the console routine ${symbol}")
    endif()
  endforeach()
endforeach()
