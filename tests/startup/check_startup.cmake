# SPDX-License-Identifier: MIT
# Checks each program in PROGRAMS for work done before main: the initialiser of a
# namespace-scope object with a constructor (_GLOBAL__sub_I_...) and the stream set-up of
# <iostream> (std::ios_base::Init). With FULLY_STATIC, also checks that the program names
# no dynamic loader (no INTERP program header).
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${NM} -C ${program} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${program}")
  endif()
  string(REGEX MATCHALL "[^\n]*(_GLOBAL__sub_I|std::ios_base::Init)[^\n]*" found "${symbols}")
  if(found)
    string(REPLACE ";" "\n  " found "${found}")
    message(SEND_ERROR "${program} runs code before main:\n  ${found}")
  endif()
  if(FULLY_STATIC)
    execute_process(COMMAND ${READELF} --program-headers ${program} OUTPUT_VARIABLE headers)
    if(headers MATCHES "INTERP")
      message(SEND_ERROR "${program} was to be linked fully static but asks for a dynamic loader")
    endif()
  endif()
endforeach()
