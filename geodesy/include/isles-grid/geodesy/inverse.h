// SPDX-License-Identifier: MIT
// The inverse projection: the latitude and longitude of a grid position, from Krüger's
// inverse series and a Newton step on TMFWD's own series, at about the cost of two forward
// projections.
//
// Degrees (east positive) and metres, on the projection's own ellipsoid. Over every grid
// here, with a wide margin, the result projects by TMFWD within kInverseTolerance (0.01 mm)
// of the input; any input gives a result, which says whether it converged. Nothing
// allocates or keeps state between calls.
#pragma once

#include "isles-grid/geodesy/grid.h"
#include "isles-grid/geodesy/projection.h"

namespace isles {

// How close the inverse projection's result projects to the easting and northing asked for.
inline constexpr double kInverseTolerance = 1e-5;  // m, on each co-ordinate, strictly

// The latitude and longitude of a grid position, and how they were found.
struct InverseProjection {
  double lat;        // degrees
  double lon;        // degrees east
  int evaluations;   // evaluations of TMFWD's series made: 1 for a single Newton step
  bool converged;    // TMFWD(lat, lon) lies within kInverseTolerance of the input, and
                     // the latitude lies from -90 to 90
};

// The position whose TMFWD projection by `projection` is `easting`, `northing` (metres): the
// inverse of TMFWD, not of the exact projection (the two differ by the series' own
// millimetre or so). Starts from Krüger's inverse series in the third flattening n, to n^6
// (the exact projection's inverse to some 10 nanometres), and takes one Newton step on
// TMFWD's series, evaluated at the start from the start's own sines and cosines, so that
// the result projects within kInverseTolerance (0.01 mm) of the input. Costs four calls of
// the maths library (a sine and cosine, an exponential, two arctangents), two square roots
// and the series once: about two forward projections.
// Up to 640 km either side of the central meridian, from a start whose image lies within a
// metre of the input, that one step is the result, with one evaluation of the series: so
// over every grid here, a margin of 100 km on every side and the search's brackets widened
// by a degree, where it projects within 10 nm of the input (3 nm measured), and anywhere up
// to 640 km and 20 degrees of latitude from the origin, within 3 um (the worst at 70 degrees
// north and beyond). Elsewhere (further out, up to about 1600 km, a quarter of the
// rectifying radius, and 86 degrees of latitude; or far north, where the series lies more
// than a metre from the start) the steps are repeated until the series confirms one, in at
// most eight evaluations (three up to 640 km and 20 degrees from the origin).
// Any input gives a result: one that is not finite or lies beyond that (a northing beyond a
// pole, say) comes back not converged, with no evaluation and not-a-number; one whose steps
// do not settle, with the last point reached.
InverseProjection inverseProjection(const TransverseMercator& projection, double easting,
                                    double northing);

// The same with a grid's projection.
inline InverseProjection inverseProjection(const GridDef& grid, double easting, double northing) {
  return inverseProjection(grid.projection, easting, northing);
}

}  // namespace isles
