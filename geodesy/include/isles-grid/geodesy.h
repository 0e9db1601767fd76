// SPDX-License-Identifier: MIT
// Grid geodesy of the British Isles: the constants of the national grids, the forward
// Transverse Mercator projection, the inverse search and the inverse projection, and the
// transformations between ETRS89 (GPS) positions and the grids.
//
// Each concept has a header of its own, whose opening comment is its contract (units,
// domain, accuracy); this one includes them all, each after those it needs. Degrees
// (latitude north, longitude east positive) and metres throughout, in double precision;
// nothing allocates, writes or keeps state between calls.
#pragma once

#include "isles-grid/geodesy/projection.h"  // TransverseMercator, the ellipsoids, TMFWD
#include "isles-grid/geodesy/grid.h"        // GridDef, the lettered squares, GRID_GB .. GRID_ITM
#include "isles-grid/geodesy/search.h"      // seekGridPoint, the bracketing inverse search
#include "isles-grid/geodesy/inverse.h"     // inverseProjection: Krüger's series, a Newton step
#include "isles-grid/geodesy/datums.h"      // ETRS89: OSTN15, the Irish polynomial and Helmert, ITM
