// SPDX-License-Identifier: MIT
// A shared object built on the installed static libraries, as a Python extension module
// is: it links only if every object it takes from them is position-independent.
#include <isles-grid/forms/text_forms.h>
#include <isles-grid/geodesy.h>
#include <isles-grid/tmseek.h>

// The northing of an ETRS89 position by OSTN15, whose shifts are built into the geodesy.
extern "C" double isles_consumer_gps_northing(double lat, double lon) {
  return isles::etrs89ToNationalGrid(lat, lon).northing;
}

// A typed reference's easting, by the text forms.
extern "C" double isles_consumer_reference_easting(const char* text) {
  return isles::parseReference(GRID_GB, text).easting;
}

// The search with its report, from the console library.
extern "C" bool isles_consumer_seek(double easting, double northing, double* lat, double* lon) {
  return TMSEEK(GRID_GB, easting, northing, lat, lon);
}
