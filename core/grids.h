// SPDX-License-Identifier: MIT
// The grids, one table for every face: the programs, the Python module and the web page
// all read their grids, names, EPSG codes, datum words, accuracies and areas from here.
// Every difference between grids is data in a GridVariant; nothing picks a grid by its
// place in a list or by its address. A new grid is one entry here (and a GridDef in the
// geodesy) and the program records that take it.
#pragma once

#include <span>
#include <string_view>

#include "isles-grid/forms/text_forms.h"
#include "isles-grid/geodesy.h"
#include "isles-grid/geodesy/projection_group.h"

namespace isles {

// How one grid's positions go to and from ETRS89. Each program names its own, so that only
// the programs of Great Britain carry OSTN15's shifts.
//
// toGrid is also given in three steps, for batch mode's groups, which project many positions
// at once (point_group.h): the position on the datum that is projected (`onDatum`; nullptr:
// the ETRS89 position itself), the projection (`projectedOn`, given the grid) and what is
// made of the projected point (`fromProjected`; nullptr: the point itself). toGrid is the
// three in turn, bit for bit. fromGrid likewise, for the groups that are inverted at once:
// the grid point to the point inverted (`ontoProjected`, on the grid that projectedOn
// gives), the inverse projection, which must converge, and the position made of its
// result (`fromInverted`; nullptr: the position itself).
struct Etrs89Datum {
  GridResult (*toGrid)(const GridDef& grid, double lat, double lon);
  Etrs89Result (*fromGrid)(const GridDef& grid, double easting, double northing);
  bool usesOstn15;  // needs OSTN15's shifts (the page fetches them first)
  // A group's positions at once, each as alone, with the vector maths given.
  void (*onDatum)(VectorMaths maths, const double (&lat)[kGroupSize],
                  const double (&lon)[kGroupSize], int count,
                  IrishDatumResult (&results)[kGroupSize]);
  const GridDef& (*projectedOn)(const GridDef& grid);
  GridResult (*fromProjected)(double x, double y);
  GridResult (*ontoProjected)(const GridDef& grid, double easting, double northing);
  Etrs89Result (*fromInverted)(double lat, double lon);
};

inline constexpr Etrs89Datum kOstn15Datum = {
    [](const GridDef&, double lat, double lon) { return etrs89ToNationalGrid(lat, lon); },
    [](const GridDef&, double easting, double northing) {
      return nationalGridToEtrs89(easting, northing);
    },
    true,
    nullptr,
    [](const GridDef&) -> const GridDef& { return GRID_GB_GRS80; },
    nationalGridOfProjected,
    [](const GridDef&, double easting, double northing) {
      return projectedOfNationalGrid(easting, northing);
    },
    nullptr,
};
// Ireland's is the OSi/OSNI polynomial, which the two survey offices give for horizontal
// work (about 0.4 m); the seven-parameter Helmert (about 1 m) stays in the library only.
inline constexpr Etrs89Datum kIrishDatum = {
    etrs89ToIrishGridByPolynomial,
    irishGridToEtrs89ByPolynomial,
    false,
    etrs89ToIrishDatumGroup,
    [](const GridDef& grid) -> const GridDef& { return grid; },
    nullptr,
    pointOnGrid,
    irishDatumToEtrs89ByPolynomial,
};
// ITM is a projection of ETRS89: its way there and back is the projection itself.
inline constexpr Etrs89Datum kItmDatum = {
    [](const GridDef&, double lat, double lon) { return etrs89ToItm(lat, lon); },
    [](const GridDef&, double easting, double northing) { return itmToEtrs89(easting, northing); },
    false,
    nullptr,
    [](const GridDef&) -> const GridDef& { return GRID_ITM; },
    itmOfProjected,
    pointOnGrid,
    nullptr,
};

// Where a grid is meant to be used, in degrees of ETRS89 latitude and longitude (east
// positive): the area of its way from ETRS89.
struct AreaOfUse {
  const char* name;
  double south;
  double north;
  double west;
  double east;
};

// One grid, and all that the faces need to know of it.
struct GridVariant {
  const char* id;  // what the module and the page call it: "gb", "ie", "ie-tm75", "itm"
  int epsg;        // the EPSG code of the grid as a projected CRS; 0: none names it
  const char* name;            // how a page names it: "National Grid"
  // What tells it from the other grids where a page lists them: "today's Irish maps";
  // empty: its name alone does.
  const char* note = "";
  const GridDef* grid;         // its projection, squares and extent
  const Etrs89Datum* etrs89;   // its way to and from ETRS89, for --etrs89
  const char* option;          // the option that chooses it ("--tm75"); nullptr: a program's own
  const char* ownDatumLine;    // said after the start-up text on its own datum; nullptr: nothing
  const char* etrs89Line;      // said after the start-up text with --etrs89
  // Its own datum as batch mode's notice names it, where no datum option is given; nullptr
  // for a grid on ETRS89, whose positions no datum option could mean otherwise.
  const char* ownDatumWords;
  // How its messages call a position that its way from ETRS89 carries off it.
  const char* beyondWords;
  const char* datumName;       // the datum of its own latitudes and longitudes, named
  const char* fromEtrs89Words; // its way from ETRS89, with that way's accuracy
  double accuracy;             // of that way, metres (0: none, the grid is on ETRS89)
  AreaOfUse area;
  // Defined on ETRS89 itself: its positions are ETRS89 with or without --etrs89.
  bool onEtrs89 = false;
  // The Ordnance Survey's Landranger and Explorer sheets lie on it (sheets/map_sheets.h).
  bool mapSheets = false;
  // What a refusal says of an easting and northing given to another of the program's grids,
  // off that grid and on this one; nullptr: nothing.
  const char* lookalikeWords = nullptr;
};

// Great Britain, the Isle of Man and the waters to the edge of the UK continental shelf, as
// the National Grid's EPSG entry bounds them.
inline constexpr AreaOfUse kBritainArea = {"Great Britain", 49.75, 61.01, -9.0, 2.01};
// The island of Ireland, as the OSi/OSNI polynomial and ITM's EPSG entry bound it.
inline constexpr AreaOfUse kIrelandArea = {"Ireland", 51.39, 55.43, -10.56, -5.34};

inline constexpr const char* kPolynomialWords = "the OSi/OSNI polynomial, about 0.4 m";

// The grids of Great Britain's programs and of Ireland's: the first of each is the
// programs' own grid.
inline constexpr GridVariant kGreatBritainGrids[] = {
    {.id = "gb",
     .epsg = 27700,
     .name = "National Grid",
     .note = "Great Britain",
     .grid = &GRID_GB,
     .etrs89 = &kOstn15Datum,
     .option = nullptr,
     .ownDatumLine = nullptr,
     .etrs89Line = "Datum: ETRS89 and the National Grid (OSGB36) by OSTN15",
     .ownDatumWords = "OSGB36, the National Grid's own datum",
     .beyondWords = "position is beyond range of grid",
     .datumName = "OSGB36 (Airy 1830)",
     .fromEtrs89Words = "OSTN15, about 0.1 m",
     .accuracy = 0.1,
     .area = kBritainArea,
     .mapSheets = true},
};

inline constexpr GridVariant kIrishGrids[] = {
    {.id = "ie",
     // No EPSG code: EPSG:29901 (OSNI 1952) projects Airy 1830 at scale 1, which is the
     // TM75 grid's projection to 0.01 mm and 5 to 10 m from this one.
     .epsg = 0,
     .name = "Irish Grid, scale 1",
     .note = "the programs' own",
     .grid = &GRID_IE,
     .etrs89 = &kIrishDatum,
     .option = nullptr,
     .ownDatumLine = nullptr,
     .etrs89Line = "Datum: ETRS89 and the Irish National Grid (scale 1) by the OSi/OSNI "
                   "polynomial, about 0.4 m (© Ordnance Survey Ireland, © Crown copyright)",
     .ownDatumWords = "the Irish datum (Irish National Grid, scale 1)",
     .beyondWords = "position is beyond the Irish grid",
     .datumName = "the Irish datum (Airy modified)",
     .fromEtrs89Words = kPolynomialWords,
     .accuracy = 0.4,
     .area = kIrelandArea},
    {.id = "ie-tm75",
     .epsg = 29903,
     .name = "Irish Grid TM75",
     .note = "today's Irish maps",
     .grid = &GRID_IE_TM75,
     .etrs89 = &kIrishDatum,
     .option = "--tm75",
     .ownDatumLine = "Grid: the Irish Grid TM75 (scale 1.000035) on the Irish datum",
     .etrs89Line = "Datum: ETRS89 and the Irish Grid TM75 (scale 1.000035) by the OSi/OSNI "
                   "polynomial, about 0.4 m (© Ordnance Survey Ireland, © Crown copyright)",
     .ownDatumWords = "the Irish datum (Irish Grid TM75, scale 1.000035)",
     .beyondWords = "position is beyond the Irish grid",
     .datumName = "the Irish datum (Airy modified)",
     .fromEtrs89Words = kPolynomialWords,
     .accuracy = 0.4,
     .area = kIrelandArea},
    {.id = "itm",
     .epsg = 2157,
     .name = "ITM",
     .note = "Irish Transverse Mercator",
     .grid = &GRID_ITM,
     .etrs89 = &kItmDatum,
     .option = "--itm",
     .ownDatumLine = "Grid: Irish Transverse Mercator (ITM) on ETRS89, no datum transformation",
     .etrs89Line = "Grid: Irish Transverse Mercator (ITM) on ETRS89, no datum transformation",
     .ownDatumWords = nullptr,
     .beyondWords = "position is beyond ITM's extent (410-800 km E, 500-980 km N)",
     .datumName = "ETRS89",
     .fromEtrs89Words = "no transformation: ITM is a projection of ETRS89",
     .accuracy = 0,
     .area = kIrelandArea,
     .onEtrs89 = true,
     .lookalikeWords = "easting and northing beyond the Irish grid look like ITM: give --itm"},
};

// The grids of one island's programs, its own grid first, how those programs read a
// longitude in the six numbers, and their names, for a page that shows the command
// converting a file as it does.
struct GridFamily {
  std::span<const GridVariant> grids;
  LongitudeSign longitudeSign;
  const char* geoToGridProgram;  // "geoalbion"
  const char* gridToGeoProgram;  // "albiongeo"
};

// Great Britain's programs read the sign typed (-0 degrees is west); Ireland's, all of
// whose island is west of Greenwich, take every six-number longitude as west.
inline constexpr GridFamily kGreatBritainFamily = {kGreatBritainGrids, LongitudeSign::typed,
                                                   "geoalbion", "albiongeo"};
inline constexpr GridFamily kIrishFamily = {kIrishGrids, LongitudeSign::alwaysWest, "geohibern",
                                            "hiberngeo"};
inline constexpr GridFamily kGridFamilies[] = {kGreatBritainFamily, kIrishFamily};

// A grid and the family whose programs convert on it.
struct GridEntry {
  const GridVariant* variant;  // nullptr: no grid of that id
  const GridFamily* family;
};

// The grid whose id is `id` ("gb", "ie", "ie-tm75", "itm"), exactly as written.
GridEntry gridById(std::string_view id);

// The family of a grid of the table; nullptr for a grid that is not in it.
const GridFamily* familyOf(const GridVariant& variant);

// Every grid of the table, in the order of kGridFamilies and within each its own order,
// through `visit(const GridVariant&, const GridFamily&)`.
template <typename Visit>
constexpr void forEachGrid(const Visit& visit) {
  for (const GridFamily& family : kGridFamilies) {
    for (const GridVariant& variant : family.grids) {
      visit(variant, family);
    }
  }
}

// Whether two grids of the table are the same grid: by id, never by address.
inline bool sameGrid(const GridVariant* one, const GridVariant* other) {
  return one != nullptr && other != nullptr && std::string_view(one->id) == other->id;
}

}  // namespace isles
