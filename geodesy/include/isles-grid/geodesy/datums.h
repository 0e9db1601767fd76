// SPDX-License-Identifier: MIT
// ETRS89 (GPS) positions and the national grids.
//
// ETRS89 is the datum of GPS positions in Europe: WGS84 and ETRS89 agree to about a metre
// in Britain and Ireland. Latitude and longitude are on the GRS80 ellipsoid, in degrees,
// north and east positive; heights are not carried (ellipsoidal height 0 in, and none out);
// eastings and northings are metres. Great Britain's National Grid is reached by OSTN15, the
// Ordnance Survey's definitive transformation (to 1 mm of its published test points); the
// Irish grids by the OSi/OSNI polynomial, the transformation Ordnance Survey Ireland and
// Ordnance Survey of Northern Ireland give for horizontal work (about 0.4 m), or by the
// seven-parameter transformation published for the Irish datum (about 1 m); ITM is a
// projection of ETRS89 itself. Each transformation has a domain, and a result outside it
// carries the reason (DatumStatus) instead of a position. Nothing here allocates or keeps
// state, and no data is read from files: the OSTN15 shifts are built into the library.
#pragma once

#include "isles-grid/geodesy/grid.h"

namespace isles {

// Why a datum transformation gave no result, or that it gave one.
enum class DatumStatus {
  ok,
  outsideOstn15,  // the position lies outside OSTN15's extent (see etrs89ToNationalGrid)
  offGrid,        // the position lies off the grid's extent (an Irish grid, ITM)
  notConverged,   // an iteration did not settle (never met within the extents)
  outsidePolynomial,  // outside the area of the OSi/OSNI polynomial (kIrishPolynomialArea)
};

// A position on a national grid, m. Easting and northing are not a number unless ok.
struct GridResult {
  DatumStatus status;
  double easting;
  double northing;
};

// An ETRS89 latitude and longitude, degrees. Both are not a number unless ok.
struct Etrs89Result {
  DatumStatus status;
  double lat;
  double lon;
};

// ETRS89 latitude `lat` and longitude `lon` (degrees) to the National Grid of Great
// Britain (OSGB36 easting and northing, metres) by OSTN15: the position is projected on
// GRID_GB_GRS80 to x, y, which must lie in OSTN15's extent, 0 <= x <= 700000 and
// 0 <= y <= 1250000 (both ends included; anything else, not-a-number too, is
// outsideOstn15); the east and north shifts interpolated bilinearly from the four
// surrounding nodes of OSTN15's 1 km grid are added. The result reproduces the Ordnance
// Survey's published test points to 1 mm (0.5 mm measured). OSTN15 is itself the definition
// of the National Grid's relation to ETRS89; against the old triangulation it is good to
// about 0.1 m. The shifts (82 to 111 m east, -84 to -44 m north) can take the result up to
// 111 m beyond the 700 km easting or 84 m below the 0 northing of GRID_GB's extent.
GridResult etrs89ToNationalGrid(double lat, double lon);

// etrs89ToNationalGrid from the position already projected on GRID_GB_GRS80 to x, y: the
// test of OSTN15's extent and the shift added.
GridResult nationalGridOfProjected(double x, double y);

// The reverse of etrs89ToNationalGrid: the x, y whose shifted position is `easting`,
// `northing` (metres) are found by iterating x, y = easting, northing - shift(x, y) until
// they change by less than 0.1 mm (the shift field changes by at most 0.25 m per km, so
// each step gains a factor of over a thousand; at most eight steps), then inverted on
// GRID_GB_GRS80. A position whose x, y lie outside OSTN15's extent is outsideOstn15.
// Round trip: etrs89ToNationalGrid of the result lies within 0.1 mm of the input.
Etrs89Result nationalGridToEtrs89(double easting, double northing);

// nationalGridToEtrs89 up to the inversion: the x, y on GRID_GB_GRS80 found by the
// iteration (outsideOstn15 beyond OSTN15's extent, notConverged where the steps do not
// settle). nationalGridToEtrs89 is inverseProjection on GRID_GB_GRS80 of these, bit for bit.
GridResult projectedOfNationalGrid(double easting, double northing);

// A latitude and longitude on the Irish datum (Airy modified), degrees. Both are not a
// number unless ok.
struct IrishDatumResult {
  DatumStatus status;
  double lat;
  double lon;
};

// A box of latitude and longitude, degrees, east positive; every edge belongs to it.
struct LatLonBox {
  double south;
  double north;
  double west;
  double east;
};

// Where the OSi/OSNI polynomial applies: Ireland, 51.39 to 55.43 N and 10.56 to 5.34 W. It
// holds on the Irish datum and on ETRS89 alike, and lies wholly on both Irish grids.
inline constexpr LatLonBox kIrishPolynomialArea = {51.39, 55.43, -10.56, -5.34};

// Irish-datum latitude `lat` and longitude `lon` (degrees, east positive) to ETRS89 by the
// third-order polynomial that Ordnance Survey Ireland and Ordnance Survey of Northern
// Ireland publish for all horizontal work (EPSG:1041): with U = (lat - 53.5) / 10 and
// V = (lon + 7.7) / 10, the shifts sum A[i][j] U^i V^j and sum B[i][j] U^i V^j (i, j = 0..3)
// in arc-seconds are added to latitude and longitude. Accurate to about 0.4 m (95 %), the
// polynomial's published accuracy; it and the seven-parameter transformation differ by up
// to 2.5 m over the area, 0.2 m at the median. Both the position and its result must lie
// in kIrishPolynomialArea (not-a-number does not): otherwise outsidePolynomial.
// Coefficients © Ordnance Survey Ireland and © Crown copyright (Ordnance Survey of Northern
// Ireland): software that shows this transformation must show both notices.
Etrs89Result irishDatumToEtrs89ByPolynomial(double lat, double lon);

// The reverse of irishDatumToEtrs89ByPolynomial: ETRS89 `lat`, `lon` (degrees) to the Irish
// datum, by iterating lat = lat_etrs89 - shift(lat, lon), and lon likewise, from the ETRS89
// position until a step moves each by less than 1e-11 degree (four steps). Both the
// position and its result must lie in kIrishPolynomialArea, and a result is given exactly
// when irishDatumToEtrs89ByPolynomial of it is ok: otherwise outsidePolynomial.
// Round trip: irishDatumToEtrs89ByPolynomial of the result is the input but for a unit or
// two in its last place (1.5e-14 degree, 2 nanometres).
IrishDatumResult etrs89ToIrishDatumByPolynomial(double lat, double lon);

// ETRS89 `lat`, `lon` (degrees) to easting and northing (metres) on `grid`, GRID_IE or
// GRID_IE_TM75 (any grid on the Irish datum's ellipsoid whose extent holds the area), by
// etrs89ToIrishDatumByPolynomial and TMFWD. About 0.4 m, as the polynomial. A position
// outside kIrishPolynomialArea, or whose Irish-datum position is, is outsidePolynomial;
// the area lies on the grid, so the result is never offGrid.
GridResult etrs89ToIrishGridByPolynomial(const GridDef& grid, double lat, double lon);

// The reverse of etrs89ToIrishGridByPolynomial: `easting`, `northing` (metres) on `grid`,
// which must lie on it (otherwise offGrid), by inverseProjection and
// irishDatumToEtrs89ByPolynomial (outsidePolynomial outside the area). About 0.4 m. Round
// trip: etrs89ToIrishGridByPolynomial of the result lies within 0.01 mm of the input, the
// inverse projection's tolerance.
Etrs89Result irishGridToEtrs89ByPolynomial(const GridDef& grid, double easting, double northing);

// ETRS89 latitude `lat` and longitude `lon` (degrees) to easting and northing (metres) on
// `grid`, GRID_IE or GRID_IE_TM75 (any grid on the Irish datum's ellipsoid, Airy modified,
// a = 6377340.189 m, b = 6356034.446 m). The position, at ellipsoidal height 0, goes to
// Earth-centred co-ordinates on GRS80, through the exact inverse of the seven-parameter
// position-vector transformation published from the Irish datum to ETRS89 (tx = 482.5 m,
// ty = -130.6 m, tz = 564.6 m, rx = -1.042", ry = -0.214", rz = -0.631", scale +8.15 ppm),
// back to latitude and longitude on Airy modified, and is projected by TMFWD. Accurate to
// about 1 m, the published accuracy of the transformation (PROJ's implementation of the
// same parameters agrees to 2 mm). A result off the grid (0..maxEasting by
// 0..maxNorthing) is offGrid.
GridResult etrs89ToIrishGrid(const GridDef& grid, double lat, double lon);

// The reverse of etrs89ToIrishGrid: `easting`, `northing` (metres) on `grid` (GRID_IE or
// GRID_IE_TM75), which must lie on it (otherwise offGrid), by inverseProjection, then the
// published transformation itself from the Irish datum to ETRS89 at ellipsoidal height 0.
// Accurate to about 1 m. Round trip: etrs89ToIrishGrid of the result lies within 1 mm of
// the input (the two directions each take their own input's height as 0).
Etrs89Result irishGridToEtrs89(const GridDef& grid, double easting, double northing);

// ETRS89 latitude `lat` and longitude `lon` (degrees) to ITM easting and northing (metres):
// TMFWD on GRID_ITM, with no datum transformation, since ITM is defined on ETRS89. A result
// outside GRID_ITM's extent (easting 410..800 km, northing 500..980 km: Ireland and a
// margin at sea), not-a-number too, is offGrid. Within the extent the series agrees with
// PROJ's exact projection (EPSG:4258 to EPSG:2157) to better than 1 mm.
GridResult etrs89ToItm(double lat, double lon);

// etrs89ToItm from the position already projected on GRID_ITM: the test of its extent.
GridResult itmOfProjected(double easting, double northing);

// The point `easting`, `northing` itself where it lies on `grid`, in its extent; offGrid
// elsewhere (not-a-number too): the test that the way from a grid to ETRS89 makes first.
GridResult pointOnGrid(const GridDef& grid, double easting, double northing);

// The reverse of etrs89ToItm: ITM `easting`, `northing` (metres), which must lie in
// GRID_ITM's extent (otherwise offGrid), to the ETRS89 latitude and longitude by
// inverseProjection. Round trip: etrs89ToItm of the result lies within 0.01 mm of the
// input; against PROJ's exact inverse, better than 1 mm.
Etrs89Result itmToEtrs89(double easting, double northing);

}  // namespace isles
