// SPDX-License-Identifier: MIT
// TMSEEK: the geodesy's inverse search (isles::seekGridPoint, isles-grid/geodesy/search.h)
// with its report printed on standard output, as the grid-to-geographic dialogue shows it.
// Eastings and northings in metres; the point found in degrees, east positive, on the
// grid's own ellipsoid; the search's domain and its 0.001 m tolerance are seekGridPoint's.
#pragma once

#include "isles-grid/geodesy/search.h"

// The inverse search of seekGridPoint, reporting on standard output:
// "Completed after %d iterations\n" with the evaluations made before the converging one,
// or else "Iteration incomplete\nNorthing = %f input = %f\nEasting = %f input = %f\n" with
// the last computed and the wanted northing and easting. Writes the point through `lat`
// and `lon` in either case, and returns whether the search met it.
// A console routine: it is defined in the console library (IslesGrid::func), which links
// the geodesy, so that the geodesy itself writes nothing. The programs print the report of
// seekGridPoint themselves.
bool TMSEEK(const GridDef& grid, double easting, double northing, double* lat, double* lon);
