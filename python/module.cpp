// SPDX-License-Identifier: MIT
// The compiled core of the Python module isles_grid: numpy arrays through batch mode's own
// per-point steps (core/point_conversion.h), so that every value is the one batch mode
// writes, before it rounds it to print. Each conversion gives (first, second, failure)
// (from_reference with its sizes, (first, second, size, failure)); the references, squares
// and sheets are texts, which have no failure, only None. The package
// (isles_grid/__init__.py) shapes the results as its input came and raises the failure,
// named by its index or label.
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "conversions.h"
#include "core/point_conversion.h"
#include "isles-grid/forms/text_forms.h"
#include "parallel.h"
#include "sheets/map_sheets.h"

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
  return isles::python::gridToPositions(easting, northing, conversion,
                                        isles::python::raisesOn(errors), threads);
}

py::object toReference(const py::handle& easting, const py::handle& northing,
                       const py::handle& grid, int figures, std::string_view rule,
                       const py::handle& threads) {
  const GridDef& def = isles::python::letteredGrid(grid);
  figures = isles::python::figuresOf(figures);
  const isles::ReferenceRule chosen = isles::python::ruleOf(rule);
  const isles::python::PairIn in = isles::python::pairIn(easting, northing, "easting and northing");
  return isles::python::referencesOf(in, def, figures, chosen, threads);
}

py::object toRecordingSquare(const py::handle& easting, const py::handle& northing,
                             const py::handle& grid, isles::RecordingSquare kind,
                             const py::handle& threads) {
  const GridDef& def = isles::python::letteredGrid(grid);
  const isles::python::PairIn in = isles::python::pairIn(easting, northing, "easting and northing");
  const double* e = in.first.data();
  const double* n = in.second.data();
  constexpr std::size_t kRoom = isles::kRecordingSquareCapacity;
  return isles::python::textsOf<kRoom>(in, threads, [&](std::size_t i, std::span<char, kRoom> text) {
    return isles::formatRecordingSquare(def, e[i], n[i], kind, text).length;
  });
}

// The sheets that show each point are found over threads; their names, mostly repeated,
// are made as strings after, with the GIL held. An easting or northing that is not a
// number has no answer (None), where a point on no sheet has the empty answer ("").
py::object mapSheets(const py::handle& easting, const py::handle& northing,
                     std::string_view series, const py::handle& threads) {
  const isles::SheetSeries& sheets = isles::python::seriesNamed(series);
  const isles::python::PairIn in = isles::python::pairIn(easting, northing, "easting and northing");
  const auto points = static_cast<std::size_t>(in.first.size());
  const double* e = in.first.data();
  const double* n = in.second.data();
  std::vector<isles::SheetsAt> found(points);
  const auto work = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      found[i] = isles::sheetsAt(sheets, e[i], n[i]);
    }
    return end;
  };
  isles::python::runInChunks(points, isles::python::threadsFor(threads, points), false,
                             isles::python::ChunkWork(work));
  return isles::python::objectsOf(in.shape, points, [&](std::size_t i) -> PyObject* {
    if (!std::isfinite(e[i]) || !std::isfinite(n[i])) {
      return isles::python::textObject(nullptr, 0);
    }
    char names[isles::kSheetNamesCapacity];
    const std::size_t length = isles::writeSheetNames(sheets, found[i], names);
    PyObject* made = PyUnicode_FromStringAndSize(names, static_cast<Py_ssize_t>(length));
    if (made == nullptr) {
      throw py::error_already_set();
    }
    return made;
  });
}

// (easting, northing, failure), or with `returnSize` (easting, northing, size, failure):
// the size of each square read, where it is read, from a second parse of its text.
py::tuple fromReference(const py::handle& refs, const py::handle& grid, std::string_view errors,
                        const py::handle& threads, bool centre, bool returnSize) {
  const isles::GridEntry entry = isles::python::gridNamed(grid);
  // Reading a reference needs the grid alone; the datum plays no part.
  const isles::Conversion conversion{entry.variant, entry.variant->onEtrs89};
  const isles::SquarePoint point =
      centre ? isles::SquarePoint::centre : isles::SquarePoint::southWestCorner;
  const bool raises = isles::python::raisesOn(errors);
  const isles::python::TextsIn in = isles::python::textsIn(refs);
  if (in.notText < in.texts.size()) {
    const py::tuple failure = isles::python::notTextAt(in);
    return returnSize ? py::make_tuple(py::none(), py::none(), py::none(), failure)
                      : py::make_tuple(py::none(), py::none(), failure);
  }
  isles::python::Doubles sizes(in.shape);
  double* size = sizes.mutable_data();
  const py::tuple read = isles::python::convertTextsOf(
      in, raises, threads, [&](std::size_t i, std::string_view text, Room room) {
        const PointOutcome outcome =
            isles::readBatchReference(entry.family->grids, conversion, text, room, point);
        if (returnSize) {
          size[i] = outcome.converted() ? isles::parseReference(conversion.grid(), text).size
                                        : isles::python::kNaN;
        }
        return outcome;
      });
  if (!returnSize) {
    return read;
  }
  const py::object sized = in.shape.empty() ? py::object(py::float_(*size)) : py::object(sizes);
  return py::make_tuple(read[0], read[1], sized, read[2]);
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
        py::arg("figures"), py::arg("rule"), py::arg("threads"));
  m.def(
      "to_quadrant",
      [](const py::handle& e, const py::handle& n, const py::handle& grid,
         const py::handle& threads) {
        return toRecordingSquare(e, n, grid, isles::RecordingSquare::quadrant, threads);
      },
      py::arg("easting"), py::arg("northing"), py::arg("grid"), py::arg("threads"));
  m.def(
      "to_tetrad",
      [](const py::handle& e, const py::handle& n, const py::handle& grid,
         const py::handle& threads) {
        return toRecordingSquare(e, n, grid, isles::RecordingSquare::tetrad, threads);
      },
      py::arg("easting"), py::arg("northing"), py::arg("grid"), py::arg("threads"));
  m.def("map_sheets", &mapSheets, py::arg("easting"), py::arg("northing"), py::arg("series"),
        py::arg("threads"));
  // centre and return_size are True or False only: a str or number there is a mistake.
  m.def("from_reference", &fromReference, py::arg("refs"), py::arg("grid"), py::arg("errors"),
        py::arg("threads"), py::arg("centre").noconvert(), py::arg("return_size").noconvert());
  m.def("parse_position", &parsePosition, py::arg("texts"), py::arg("errors"),
        py::arg("threads"));
}
