# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, and the CMake package that lets an outside project
# find_package(IslesGrid) and link IslesGrid::geodesy, IslesGrid::text_forms and
# IslesGrid::func.
#
# Two components: runtime (the four programs, their manual pages and the licence texts)
# and development (the three static libraries, their headers and the CMake package).
include(CMakePackageConfigHelpers)

set(ISLES_GRID_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/IslesGrid)

# Compresses SOURCE into OUTPUT (a path in the build tree) as Debian installs such files:
# gzip at its best compression, with no name or time stamp, so that a build gives the same
# bytes whenever and wherever it runs. OUTPUT is built with the default target.
find_program(ISLES_GRID_GZIP gzip REQUIRED)
function(isles_grid_gzip source output)
  string(REGEX REPLACE "\\.gz$" "" uncompressed ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${uncompressed}
    COMMAND ${ISLES_GRID_GZIP} -9nf ${uncompressed}
    DEPENDS ${source} VERBATIM)
  file(RELATIVE_PATH name ${CMAKE_BINARY_DIR} ${output})
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

install(TARGETS ${ISLES_GRID_PROGRAMS}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
foreach(program IN LISTS ISLES_GRID_PROGRAMS)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1.gz)
  isles_grid_gzip(${CMAKE_CURRENT_SOURCE_DIR}/docs/${program}.1 ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endforeach()

# The project's licence, and that of the OSTN15 data in geodesy/data/ostn15/, which asks
# for its notice in the documentation of any binary form.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)
install(FILES geodesy/data/ostn15/LICENCE DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME OSTN15-LICENCE COMPONENT runtime)
# The licence of the map sheets' data in sheets/data/map-sheets/ (MIT), which asks that its
# notice go with every copy, binary forms included.
install(FILES sheets/data/map-sheets/LICENCE DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME MAP-SHEETS-LICENCE COMPONENT runtime)
# The notice of the OSi/OSNI polynomial's coefficients (geodesy/data/osi-osni-polynomial/),
# whose terms ask that software built with them show it.
install(FILES geodesy/data/osi-osni-polynomial/NOTICE DESTINATION ${CMAKE_INSTALL_DOCDIR}
  RENAME OSI-OSNI-POLYNOMIAL-NOTICE COMPONENT runtime)

# Installed beside other libraries, the archives carry the suite's name.
set_target_properties(func PROPERTIES OUTPUT_NAME isles-grid-func)
set_target_properties(geodesy PROPERTIES OUTPUT_NAME isles-grid-geodesy)
set_target_properties(text_forms PROPERTIES OUTPUT_NAME isles-grid-text-forms)
install(TARGETS func geodesy text_forms EXPORT IslesGridTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# The installed archives carry machine code alone: the intermediate form that the
# programs' link-time optimisation reads is GCC's of this version, which another compiler
# (or another GCC asked for link-time optimisation) would refuse.
if(ISLES_GRID_LTO_ACTIVE)
  foreach(archive IN ITEMS isles-grid-func isles-grid-geodesy isles-grid-text-forms)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.gnu.lto_*
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/lib${archive}.a\"
      COMMAND_ERROR_IS_FATAL ANY)" COMPONENT development)
  endforeach()
endif()
# The statuses are the core's table, which func.h gives to its callers.
install(FILES func/include/isles-grid/func.h func/include/isles-grid/tmseek.h
  geodesy/include/isles-grid/geodesy.h core/include/isles-grid/statuses.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/isles-grid COMPONENT development)
# The geodesy's headers, one a concept, which geodesy.h includes.
install(FILES geodesy/include/isles-grid/geodesy/projection.h
  geodesy/include/isles-grid/geodesy/grid.h geodesy/include/isles-grid/geodesy/search.h
  geodesy/include/isles-grid/geodesy/inverse.h geodesy/include/isles-grid/geodesy/datums.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/isles-grid/geodesy COMPONENT development)
# The text forms' public headers, as <isles-grid/forms/text_forms.h> and its rooms; the
# characters they share stay private.
set(forms text/include/isles-grid/forms)
install(FILES ${forms}/text_forms.h ${forms}/arguments.h ${forms}/numbers.h
  ${forms}/position_text.h ${forms}/reference_text.h ${forms}/recording_squares.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/isles-grid/forms COMPONENT development)

install(EXPORT IslesGridTargets NAMESPACE IslesGrid::
  DESTINATION ${ISLES_GRID_PACKAGE_DIR} COMPONENT development)
configure_package_config_file(cmake/IslesGridConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/IslesGridConfig.cmake
  INSTALL_DESTINATION ${ISLES_GRID_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/IslesGridConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/IslesGridConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/IslesGridConfigVersion.cmake
  DESTINATION ${ISLES_GRID_PACKAGE_DIR} COMPONENT development)
