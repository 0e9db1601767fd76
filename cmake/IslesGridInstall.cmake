# What `cmake --install` puts where, and the CMake package that lets an outside project
# find_package(IslesGrid) and link IslesGrid::geodesy and IslesGrid::func.
#
# Two components: runtime (the four programs and their manual pages) and development (the
# two static libraries, their headers and the CMake package).
include(CMakePackageConfigHelpers)

set(ISLES_GRID_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/IslesGrid)

install(TARGETS ${ISLES_GRID_PROGRAMS}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
foreach(program IN LISTS ISLES_GRID_PROGRAMS)
  install(FILES docs/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endforeach()

# Installed beside other libraries, the archives carry the suite's name.
set_target_properties(func PROPERTIES OUTPUT_NAME isles-grid-func)
set_target_properties(geodesy PROPERTIES OUTPUT_NAME isles-grid-geodesy)
install(TARGETS func geodesy EXPORT IslesGridTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES func/include/isles-grid/func.h geodesy/include/isles-grid/geodesy.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/isles-grid COMPONENT development)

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
