// SPDX-License-Identifier: MIT
// The compiled core of the Python module isles_grid: numpy arrays through batch mode's own
// per-point steps (core/point_conversion.h), so that every value is the one batch mode
// writes, before it rounds it to print. Each conversion gives (first, second, failure):
// the package (isles_grid/__init__.py) shapes the results as its input came and raises
// the failure, named by its index or label.
#include <pybind11/pybind11.h>

#include <string_view>

#include "arguments.h"
#include "conversions.h"
#include "core/point_conversion.h"
#include "isles-grid/forms/text_forms.h"

namespace py = pybind11;

namespace {

using isles::PointOutcome;
using isles::python::Room;

py::tuple toGrid(const py::handle& lat, const py::handle& lon, const py::handle& grid,
                 std::string_view datum, std::string_view errors, const py::handle& threads) {
  const isles::Conversion conversion =
      isles::python::conversionOf(isles::python::gridNamed(grid), datum);
  return isles::python::positionsToGrid(lat, lon, conversion, isles::python::raisesOn(errors),
                                        threads);
}

py::tuple fromGrid(const py::handle& easting, const py::handle& northing, const py::handle& grid,
                   std::string_view datum, std::string_view errors, const py::handle& threads) {
  const isles::Conversion conversion =
      isles::python::conversionOf(isles::python::gridNamed(grid), datum);
  return isles::python::convertPairs(
      easting, northing, "easting and northing", isles::python::raisesOn(errors), threads,
      [&](double e, double n) { return isles::numbersToPosition(conversion, e, n); });
}

py::object toReference(const py::handle& easting, const py::handle& northing,
                       const py::handle& grid, int figures, const py::handle& threads) {
  const isles::GridVariant& variant = *isles::python::gridNamed(grid).variant;
  if (variant.grid->squares == nullptr) {
    throw py::value_error("grid \"" + std::string(variant.id) +
                          "\" has no lettered squares: its easting and northing are its reference");
  }
  figures = isles::python::figuresOf(figures);
  const isles::python::PairIn in = isles::python::pairIn(easting, northing, "easting and northing");
  return isles::python::referencesOf(in, *variant.grid, figures, threads);
}

py::tuple fromReference(const py::handle& refs, const py::handle& grid, std::string_view errors,
                        const py::handle& threads) {
  const isles::GridEntry entry = isles::python::gridNamed(grid);
  // Reading a reference needs the grid alone; the datum plays no part.
  const isles::Conversion conversion{entry.variant, entry.variant->onEtrs89};
  return isles::python::convertTexts(
      refs, isles::python::raisesOn(errors), threads, [&](std::string_view text, Room room) {
        return isles::readBatchReference(entry.family->grids, conversion, text, room);
      });
}

py::tuple parsePosition(const py::handle& texts, std::string_view errors,
                        const py::handle& threads) {
  return isles::python::convertTexts(
      texts, isles::python::raisesOn(errors), threads, [](std::string_view text, Room) {
        return isles::readBatchPosition(isles::LongitudeSign::typed, text);
      });
}

}  // namespace

PYBIND11_MODULE(_isles_grid, m) {
  m.doc() = "The compiled core of isles_grid; import isles_grid instead.";
  m.attr("__version__") = ISLES_GRID_VERSION;
  m.def("grids", &isles::python::gridTable);
  m.def("to_grid", &toGrid, py::arg("lat"), py::arg("lon"), py::arg("grid"), py::arg("datum"),
        py::arg("errors"), py::arg("threads"));
  m.def("from_grid", &fromGrid, py::arg("easting"), py::arg("northing"), py::arg("grid"),
        py::arg("datum"), py::arg("errors"), py::arg("threads"));
  m.def("to_reference", &toReference, py::arg("easting"), py::arg("northing"), py::arg("grid"),
        py::arg("figures"), py::arg("threads"));
  m.def("from_reference", &fromReference, py::arg("refs"), py::arg("grid"), py::arg("errors"),
        py::arg("threads"));
  m.def("parse_position", &parsePosition, py::arg("texts"), py::arg("errors"),
        py::arg("threads"));
}
