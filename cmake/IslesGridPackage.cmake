# SPDX-License-Identifier: MIT
# `cpack -G DEB` in the build folder makes two Debian packages: isles-grid, the four
# programs, their manual pages and the licence texts (the runtime install component), and
# isles-grid-dev, the static libraries, their headers and the CMake package (the
# development component), and, when the Python module is built, python3-isles-grid, the
# module for Debian's python3 (the python component).
#
# Each package also carries the files that Debian asks of every binary package: its
# machine-readable copyright file and its changelog (a native package's, changelog.gz),
# and for isles-grid the lintian overrides of what is deliberate. Those are components of
# their own, deb-runtime and deb-development, left out of a plain `cmake --install`; the
# package groups join each to its install component.
set(ISLES_GRID_DEBIAN_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian)

# The changelog's latest entry names the version it releases.
file(STRINGS ${ISLES_GRID_DEBIAN_DIR}/changelog latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^isles-grid \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: the latest entry is not for version "
    "${PROJECT_VERSION}: ${latest_entry}")
endif()
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz)
isles_grid_gzip(${ISLES_GRID_DEBIAN_DIR}/changelog ${changelog})

# Fully static programs need no shared library; otherwise let dpkg-shlibdeps find them.
if(ISLES_GRID_STATIC AND ISLES_GRID_LINKS_FULLY_STATIC)
  set(ISLES_GRID_FULLY_STATIC ON)
else()
  set(ISLES_GRID_FULLY_STATIC OFF)
endif()

set(packages isles-grid isles-grid-dev)
set(components deb-runtime deb-development)
if(ISLES_GRID_PYTHON_MODULE)
  list(APPEND packages python3-isles-grid)
  list(APPEND components deb-python)
endif()
foreach(package component IN ZIP_LISTS packages components)
  install(FILES ${ISLES_GRID_DEBIAN_DIR}/copyright ${changelog}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()
# The override states its reason; it applies only to programs that are fully static.
if(ISLES_GRID_FULLY_STATIC)
  install(FILES ${ISLES_GRID_DEBIAN_DIR}/isles-grid.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME isles-grid
    COMPONENT deb-runtime EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME isles-grid)
set(CPACK_PACKAGE_VENDOR isles-grid)
set(CPACK_PACKAGE_CONTACT "isles-grid maintainers <maintainers@isles-grid.invalid>")
# Each package's description below opens with its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime deb-runtime development deb-development)
set(CPACK_COMPONENT_RUNTIME_GROUP runtime)
set(CPACK_COMPONENT_DEB-RUNTIME_GROUP runtime)
set(CPACK_COMPONENT_DEVELOPMENT_GROUP development)
set(CPACK_COMPONENT_DEB-DEVELOPMENT_GROUP development)
if(ISLES_GRID_PYTHON_MODULE)
  list(APPEND CPACK_COMPONENTS_ALL python deb-python)
  set(CPACK_COMPONENT_PYTHON_GROUP python)
  set(CPACK_COMPONENT_DEB-PYTHON_GROUP python)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME isles-grid)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION science)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "Latitude and longitude to and from the national grids of the British Isles
Four console programs convert one position per run between latitude and
longitude, on each grid's own ellipsoid, and the two national grids of the
British Isles. geoalbion and geohibern give the easting, northing and 6- and
8-figure lettered references of a position on the National Grid of Great
Britain and the Irish National Grid; albiongeo and hiberngeo turn a lettered
reference back into latitude and longitude.

With --etrs89 they take and give GPS (ETRS89) positions instead, by the
Ordnance Survey's OSTN15, built in, for Great Britain and by the OSi/OSNI
polynomial of Ordnance Survey Ireland and Ordnance Survey of Northern Ireland
for Ireland; --tm75 gives the Irish Grid printed on today's maps.")
if(NOT ISLES_GRID_FULLY_STATIC)
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME isles-grid-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "British and Irish national grid conversions: static libraries and headers
The libraries of isles-grid, with a CMake package: find_package(IslesGrid)
gives IslesGrid::geodesy (<isles-grid/geodesy.h>: the national grids, the
forward transverse Mercator series TMFWD, the inverse search seekGridPoint
and the transformations from and to ETRS89),
IslesGrid::text_forms (<isles-grid/forms/text_forms.h>: references and
positions read as people write them, and references written) and
IslesGrid::func (<isles-grid/func.h>: the console routines of the programs,
TMSEEK's printed search among them, and their exit statuses).")

# The module is built for one python3 (Python3_VERSION, that of this build's Debian).
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-isles-grid)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
set(python_this ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
math(EXPR python_next_minor "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${python_this}), \
python3 (<< ${Python3_VERSION_MAJOR}.${python_next_minor}), python3-numpy")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
  "British and Irish national grid conversions for Python 3
The module isles_grid converts numpy arrays (and pandas Series and lists)
between latitude and longitude and the National Grid of Great Britain, the
Irish National Grid, the Irish Grid TM75 and Irish Transverse Mercator, on
each grid's own datum or from GPS (ETRS89) positions by OSTN15 and the OSi/OSNI
polynomial, with the results of the isles-grid programs' batch mode. It reads
lettered references and positions as people write them, writes references,
releases the GIL and uses every core for large arrays.")

include(CPack)
