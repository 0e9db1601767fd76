# `cpack -G DEB` in the build folder makes two Debian packages from the install
# components: isles-grid, the four programs and their manual pages, and isles-grid-dev,
# the static libraries, their headers and the CMake package.
set(CPACK_PACKAGE_NAME isles-grid)
set(CPACK_PACKAGE_VENDOR isles-grid)
set(CPACK_PACKAGE_CONTACT "isles-grid maintainers <maintainers@isles-grid.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME isles-grid)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION science)
# Each description follows the summary line, CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "Four console programs convert one position per run between latitude and
longitude, on each grid's own ellipsoid, and the two national grids of the
British Isles. geoalbion and geohibern give the easting, northing and 6- and
8-figure lettered references of a position on the National Grid of Great
Britain and the Irish National Grid; albiongeo and hiberngeo turn a lettered
reference back into latitude and longitude.

No datum transformation is made: a GPS position needs transforming to the
grid's datum first (for Great Britain, with OSTN15).")
# Fully static programs need no shared library; otherwise let dpkg-shlibdeps find them.
if(NOT (ISLES_GRID_STATIC AND ISLES_GRID_LINKS_FULLY_STATIC))
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME isles-grid-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Static libraries and headers of isles-grid, with a CMake package:
find_package(IslesGrid) gives IslesGrid::geodesy (<isles-grid/geodesy.h>: the
two national grids, the forward transverse Mercator series TMFWD and the
inverse search TMSEEK) and IslesGrid::func (<isles-grid/func.h>: the console
routines of the programs).")

include(CPack)
