// SPDX-License-Identifier: MIT
// The module's arguments beside the points and the threads: the grid (by id or EPSG code),
// the datum, what to do on a failure, the figures, the reference's rule and the series of
// map sheets, each read or refused with a
// ValueError or TypeError in words a Python user reads; and the grid table as the package
// shows it.
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

#include "core/conversion.h"
#include "core/grids.h"
#include "isles-grid/forms/text_forms.h"
#include "sheets/map_sheets.h"

namespace isles::python {

namespace py = pybind11;

// The grid of the table that `grid` names: its id ("gb"), or its EPSG code as a whole
// number (27700) or as text ("EPSG:27700", any case). A grid without an EPSG code is
// named by its id alone.
GridEntry gridNamed(const py::handle& grid);

// The conversion on `grid` with latitudes and longitudes on `datum`: "etrs89" (GPS) or
// "grid" (the grid's own). "wgs84" is refused with what to give instead.
Conversion conversionOf(const GridEntry& grid, std::string_view datum);

// Whether a failure raises: "raise"; "nan" and pandas' name for it, "coerce", do not.
bool raisesOn(std::string_view errors);

// `figures`, where a reference may have that many: 0 (the letters alone), 2, 4, 6, 8 or 10.
int figuresOf(int figures);

// The grid of `grid` (as gridNamed reads it), which must have lettered squares: ITM's
// easting and northing are its reference.
const GridDef& letteredGrid(const py::handle& grid);

// How a reference names its square: "holding" (the square that holds the position, as
// maps do) or "nearest" (rounded and carried, the programs' default).
ReferenceRule ruleOf(std::string_view rule);

// A series of map sheets by its name in lower case: "landranger" or "explorer".
const SheetSeries& seriesNamed(std::string_view series);

// The grid table: one dict a grid, in the table's order, with its id, EPSG code (None where
// it has none), names, datum, way from ETRS89 and its accuracy, area of use and whether it
// has lettered squares.
py::list gridTable();

}  // namespace isles::python
