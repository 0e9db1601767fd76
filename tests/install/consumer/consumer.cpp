// SPDX-License-Identifier: MIT
// Projects one position onto the National Grid of Great Britain through the installed
// libraries, and splits its latitude into degrees, minutes and seconds; then reads a
// lettered reference through the installed text forms.
#include <isles-grid/forms/text_forms.h>
#include <isles-grid/func.h>
#include <isles-grid/geodesy.h>

#include <cstdio>

int main() {
  const double lat = 52 + (39 + 27.2531 / 60) / 60;
  const double lon = 1 + (43 + 4.5177 / 60) / 60;
  double easting = 0;
  double northing = 0;
  TMFWD(GRID_GB, lat, lon, &easting, &northing);
  double degrees = 0;
  double minutes = 0;
  double seconds = 0;
  GETSEC(lat, &degrees, &minutes, &seconds);
  std::printf("%.3f %.3f %.0f %.0f %.3f\n", easting, northing, degrees, minutes, seconds);
  const isles::ReferenceParse reference = isles::parseReference(GRID_GB, "TG51401317");
  std::printf("%d %.0f %.0f\n", static_cast<int>(reference.status), reference.easting,
              reference.northing);
}
