# SPDX-License-Identifier: MIT
# Installs BUILD_DIR into WORK_DIR/prefix and checks what landed where (LIBDIR is the
# build's library directory) and that an installed program reports VERSION. Then
# configures, builds and runs the outside project in CONSUMER_DIR against that prefix,
# with the build's GENERATOR, CXX_COMPILER, CXX_FLAGS and LINKER_FLAGS (a build whose
# libraries need a runtime of their own, a sanitizer's, links its consumer with it).
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(expected
  include/isles-grid/func.h include/isles-grid/tmseek.h include/isles-grid/geodesy.h
  include/isles-grid/statuses.h
  include/isles-grid/geodesy/projection.h include/isles-grid/geodesy/grid.h
  include/isles-grid/geodesy/search.h include/isles-grid/geodesy/inverse.h
  include/isles-grid/geodesy/datums.h
  include/isles-grid/forms/text_forms.h include/isles-grid/forms/arguments.h
  include/isles-grid/forms/numbers.h include/isles-grid/forms/position_text.h
  include/isles-grid/forms/reference_text.h include/isles-grid/forms/recording_squares.h
  ${LIBDIR}/libisles-grid-func.a ${LIBDIR}/libisles-grid-geodesy.a
  ${LIBDIR}/libisles-grid-text-forms.a
  ${LIBDIR}/cmake/IslesGrid/IslesGridConfig.cmake
  share/doc/isles-grid/LICENSE share/doc/isles-grid/OSTN15-LICENCE
  share/doc/isles-grid/OSI-OSNI-POLYNOMIAL-NOTICE share/doc/isles-grid/MAP-SHEETS-LICENCE)
foreach(program geoalbion geohibern albiongeo hiberngeo)
  list(APPEND expected bin/${program} share/man/man1/${program}.1.gz)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(SEND_ERROR "not installed: ${file}")
  endif()
endforeach()
# What the text forms keep private stays out of the prefix.
foreach(file include/isles-grid/forms/characters.h)
  if(EXISTS ${prefix}/${file})
    message(SEND_ERROR "a private header is installed: ${file}")
  endif()
endforeach()
# What Debian asks of its packages belongs to the packages alone.
foreach(file share/doc/isles-grid/copyright share/doc/isles-grid-dev share/lintian)
  if(EXISTS ${prefix}/${file})
    message(SEND_ERROR "a plain install puts the Debian packages' ${file} in the prefix")
  endif()
endforeach()

run(${prefix}/bin/geoalbion --version)
if(NOT output STREQUAL "geoalbion (isles-grid) ${VERSION}\n")
  message(SEND_ERROR "the installed geoalbion --version says: ${output}")
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/consumer)
# The projection's line, then the status (0, ok), easting and northing of TG 5140 1317.
if(NOT output STREQUAL "651409.903 313177.270 52 39 27.253\n0 651400 313170\n")
  message(SEND_ERROR "the outside project printed: ${output}")
endif()
