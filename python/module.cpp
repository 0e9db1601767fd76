// SPDX-License-Identifier: MIT
// The Python module isles_grid: numpy arrays through batch mode's own per-point functions
// (core/point_conversion.h), so that every value is the one batch mode writes. The GIL
// is released around every loop over points, and large arrays are split across threads.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/conversion.h"
#include "core/options.h"
#include "core/point_conversion.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/statuses.h"
#include "sheets/map_sheets.h"

namespace py = pybind11;

namespace {

using isles::PointOutcome;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Arguments ---------------------------------------------------------------------------

// The grid named `name` in the grid table, with the programs' grids of its island.
isles::GridEntry gridNamed(std::string_view name) {
  const isles::GridEntry entry = isles::gridById(name);
  if (entry.variant != nullptr) {
    return entry;
  }
  std::string names;
  isles::forEachGrid([&](const isles::GridVariant& variant, const isles::GridFamily&) {
    names += (names.empty() ? "\"" : ", \"") + std::string(variant.id) + "\"";
  });
  const std::size_t last = names.rfind(", ");
  names.replace(last, 2, " or ");
  throw py::value_error("grid must be " + names + ", not \"" + std::string(name) + "\"");
}

isles::Conversion conversionOf(const isles::GridEntry& grid, std::string_view datum) {
  if (datum == "etrs89") {
    return {grid.variant, true};
  }
  if (datum == "grid") {
    return {grid.variant, grid.variant->onEtrs89};
  }
  throw py::value_error("datum must be \"etrs89\" or \"grid\", not \"" + std::string(datum) + "\"");
}

bool raisesOn(std::string_view errors) {
  if (errors == "nan") {
    return false;
  }
  if (errors == "raise") {
    return true;
  }
  throw py::value_error("errors must be \"nan\" or \"raise\", not \"" + std::string(errors) + "\"");
}

int figuresOf(int figures) {
  if (!isles::validFigures(figures)) {
    throw py::value_error("figures must be 0, 2, 4, 6, 8 or 10, not " + std::to_string(figures));
  }
  return figures;
}

// ---- Threads -----------------------------------------------------------------------------

// The fewest points a thread is given: below some tens of thousands, starting a thread costs
// more than it saves.
constexpr std::size_t kPointsPerThread = 32768;

std::size_t threadCount(const std::optional<int>& threads, std::size_t points) {
  if (threads) {
    if (*threads < 1) {
      throw py::value_error("threads must be at least 1, or None for every core");
    }
    return static_cast<std::size_t>(*threads);
  }
  const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(points / kPointsPerThread, 1, cores);
}

// Runs work(begin, end) over [0, points) in up to `threads` contiguous blocks, the GIL
// released. Each block returns the first index in it that failed, or `points`; gives the
// first of all.
template <typename Work>
std::size_t parallelFor(std::size_t points, std::size_t threads, const Work& work) {
  const py::gil_scoped_release released;
  threads = std::max<std::size_t>(1, std::min(threads, points));
  if (threads == 1) {
    return work(std::size_t{0}, points);
  }
  std::vector<std::size_t> firstFailed(threads, points);
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  const std::size_t block = (points + threads - 1) / threads;
  for (std::size_t t = 1; t < threads; ++t) {
    pool.emplace_back([&, t] {
      const std::size_t begin = std::min(points, t * block);
      firstFailed[t] = work(begin, std::min(points, begin + block));
    });
  }
  firstFailed[0] = work(std::size_t{0}, std::min(points, block));
  for (std::thread& thread : pool) {
    thread.join();
  }
  return *std::min_element(firstFailed.begin(), firstFailed.end());
}

[[noreturn]] void raiseAt(std::size_t index, std::string_view reason) {
  throw py::value_error("index " + std::to_string(index) + ": " + std::string(reason));
}

// ---- Arrays ------------------------------------------------------------------------------

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Two arrays of doubles of one shape, from any array-likes (pandas Series and lists too).
struct PairIn {
  Doubles first;
  Doubles second;
  bool scalar;  // both were 0-dimensional: plain floats go back
};

PairIn pairIn(const py::object& first, const py::object& second, const char* names) {
  PairIn in{Doubles::ensure(first), Doubles::ensure(second), false};
  if (!in.first || !in.second) {
    throw py::type_error(std::string(names) + " must be numbers or arrays of numbers");
  }
  const std::vector<py::ssize_t> shape(in.first.shape(), in.first.shape() + in.first.ndim());
  if (in.first.ndim() != in.second.ndim() ||
      !std::equal(shape.begin(), shape.end(), in.second.shape())) {
    throw py::value_error(std::string(names) + " must have the same shape");
  }
  in.scalar = in.first.ndim() == 0;
  return in;
}

Doubles doublesLike(const py::array& like) {
  return Doubles(std::vector<py::ssize_t>(like.shape(), like.shape() + like.ndim()));
}

py::tuple pairOut(const PairIn& in, Doubles& first, Doubles& second) {
  if (in.scalar) {
    return py::make_tuple(*first.data(), *second.data());
  }
  return py::make_tuple(first, second);
}

// A conversion of two arrays of doubles into two, point by point, by `convert`, which gives
// a PointOutcome.
template <typename Convert>
py::tuple convertPairs(const py::object& a, const py::object& b, const char* names, bool raises,
                       const std::optional<int>& threads, const Convert& convert) {
  PairIn in = pairIn(a, b, names);
  Doubles first = doublesLike(in.first);
  Doubles second = doublesLike(in.first);
  const auto points = static_cast<std::size_t>(in.first.size());
  const double* inFirst = in.first.data();
  const double* inSecond = in.second.data();
  double* outFirst = first.mutable_data();
  double* outSecond = second.mutable_data();
  const std::size_t failed =
      parallelFor(points, threadCount(threads, points), [&](std::size_t begin, std::size_t end) {
        std::size_t firstFailed = points;
        for (std::size_t i = begin; i < end; ++i) {
          const PointOutcome out = convert(inFirst[i], inSecond[i]);
          const bool ok = out.converted();
          outFirst[i] = ok ? out.first : kNaN;
          outSecond[i] = ok ? out.second : kNaN;
          if (!ok && firstFailed == points) {
            firstFailed = i;
          }
        }
        return firstFailed;
      });
  if (raises && failed < points) {
    raiseAt(failed, convert(inFirst[failed], inSecond[failed]).reason);
  }
  return pairOut(in, first, second);
}

// Texts from a str, bytes or any iterable of them (a list, a numpy or pandas array of
// objects or strings), kept alive with the UTF-8 each holds. An item that is not text
// (None, a missing value) is an empty view marked as such.
struct TextsIn {
  std::vector<py::object> held;
  std::vector<std::string_view> texts;
  std::vector<bool> isText;
  std::vector<py::ssize_t> shape;
  bool scalar = false;
};

bool viewOf(const py::handle& item, std::string_view& view) {
  if (PyUnicode_Check(item.ptr()) != 0) {
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(item.ptr(), &size);
    if (utf8 == nullptr) {
      PyErr_Clear();  // lone surrogates: no UTF-8, no text
      return false;
    }
    view = {utf8, static_cast<std::size_t>(size)};
    return true;
  }
  if (PyBytes_Check(item.ptr()) != 0) {
    view = {PyBytes_AS_STRING(item.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(item.ptr()))};
    return true;
  }
  return false;
}

TextsIn textsIn(const py::object& texts) {
  TextsIn in;
  if (PyUnicode_Check(texts.ptr()) != 0 || PyBytes_Check(texts.ptr()) != 0) {
    in.scalar = true;
    in.held.push_back(texts);
  } else {
    const py::array objects = py::module_::import("numpy").attr("asarray")(texts, "object");
    in.shape.assign(objects.shape(), objects.shape() + objects.ndim());
    const py::object flat = objects.attr("ravel")();
    for (const py::handle item : flat) {
      in.held.push_back(py::reinterpret_borrow<py::object>(item));
    }
  }
  in.texts.resize(in.held.size());
  in.isText.resize(in.held.size());
  for (std::size_t i = 0; i < in.held.size(); ++i) {
    in.isText[i] = viewOf(in.held[i], in.texts[i]);
  }
  return in;
}

constexpr const char* kNotText = "not a string";

// A conversion of texts into two arrays of doubles, text by text, by `convert`, which
// gives a PointOutcome and may write its words into the room given.
template <typename Convert>
py::tuple convertTexts(const py::object& texts, bool raises, const Convert& convert) {
  const TextsIn in = textsIn(texts);
  const std::size_t points = in.texts.size();
  Doubles first(in.shape);
  Doubles second(in.shape);
  double* outFirst = first.mutable_data();
  double* outSecond = second.mutable_data();
  const std::size_t failed =
      parallelFor(points, threadCount(std::nullopt, points), [&](std::size_t begin, std::size_t end) {
        std::size_t firstFailed = points;
        char room[isles::kReasonRoom];
        for (std::size_t i = begin; i < end; ++i) {
          const PointOutcome out = in.isText[i] ? convert(in.texts[i], room) : PointOutcome{isles::kStatusRefused, kNotText, 0, 0};
          if (out.converted()) {
            outFirst[i] = out.first;
            outSecond[i] = out.second;
          } else {
            outFirst[i] = kNaN;
            outSecond[i] = kNaN;
            if (firstFailed == points) {
              firstFailed = i;
            }
          }
        }
        return firstFailed;
      });
  if (raises && failed < points) {
    char room[isles::kReasonRoom];
    raiseAt(failed, in.isText[failed] ? convert(in.texts[failed], room).reason
                                      : std::string_view(kNotText));
  }
  if (in.scalar) {
    return py::make_tuple(*first.data(), *second.data());
  }
  return py::make_tuple(first, second);
}

// ---- The functions -----------------------------------------------------------------------

py::tuple toGridPy(const py::object& lat, const py::object& lon, std::string_view grid,
                   std::string_view datum, std::string_view errors,
                   const std::optional<int>& threads) {
  const isles::Conversion conversion = conversionOf(gridNamed(grid), datum);
  return convertPairs(lat, lon, "lat and lon", raisesOn(errors), threads,
                      [&](double la, double lo) { return isles::positionToGrid(conversion, la, lo); });
}

py::tuple fromGridPy(const py::object& easting, const py::object& northing, std::string_view grid,
                     std::string_view datum, std::string_view errors,
                     const std::optional<int>& threads) {
  const isles::Conversion conversion = conversionOf(gridNamed(grid), datum);
  return convertPairs(easting, northing, "easting and northing", raisesOn(errors), threads,
                      [&](double e, double n) { return isles::gridToPosition(conversion, e, n); });
}

// The grid named `name`, which must have lettered squares.
const GridDef& letteredGrid(std::string_view name) {
  const GridDef& def = *gridNamed(name).variant->grid;
  if (def.squares == nullptr) {
    throw py::value_error("grid \"" + std::string(name) +
                          "\" has no lettered squares: its easting and northing are its reference");
  }
  return def;
}

isles::ReferenceRule ruleOf(std::string_view rule) {
  if (rule == "holding") {
    return isles::ReferenceRule::holding;
  }
  if (rule == "nearest") {
    return isles::ReferenceRule::nearest;
  }
  throw py::value_error("rule must be \"holding\" or \"nearest\", not \"" + std::string(rule) +
                        "\"");
}

// A numpy array of str of `width` characters, of the shape of `in` (a str for scalars):
// each point's text written by write(i, room), which writes at most `width` characters of
// ASCII into `room` and gives how many, the GIL released; unused characters are NUL.
template <std::size_t Room, typename Write>
py::object textsOut(const PairIn& in, std::size_t width, std::size_t threads, const Write& write) {
  const auto points = static_cast<std::size_t>(in.first.size());
  const std::string dtype = "<U" + std::to_string(std::max<std::size_t>(width, 1));
  py::array out(py::dtype(dtype), std::vector<py::ssize_t>(in.first.shape(),
                                                          in.first.shape() + in.first.ndim()));
  auto* chars = static_cast<std::uint32_t*>(out.mutable_data());
  const std::size_t stride = std::max<std::size_t>(width, 1);
  parallelFor(points, threads, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      char text[Room];
      const std::size_t length = write(i, std::span<char, Room>(text));
      std::uint32_t* slot = chars + i * stride;
      for (std::size_t c = 0; c < stride; ++c) {
        slot[c] = c < length ? static_cast<unsigned char>(text[c]) : 0;
      }
    }
    return points;
  });
  if (in.scalar) {
    return out.attr("item")();
  }
  return out;
}

py::object toReferencePy(const py::object& easting, const py::object& northing,
                         std::string_view grid, int figures, std::string_view rule,
                         const std::optional<int>& threads) {
  const GridDef& def = letteredGrid(grid);
  figures = figuresOf(figures);
  const isles::ReferenceRule chosen = ruleOf(rule);
  const PairIn in = pairIn(easting, northing, "easting and northing");
  const double* e = in.first.data();
  const double* n = in.second.data();
  // The width of the longest reference: two letters and ten digits.
  constexpr std::size_t kRoom = isles::kBatchReferenceCapacity;
  return textsOut<kRoom>(in, kRoom - 1, threadCount(threads, static_cast<std::size_t>(in.first.size())),
                         [&](std::size_t i, std::span<char, kRoom> text) {
                           return isles::formatBatchReference(def, e[i], n[i], figures, text, chosen)
                               .length;
                         });
}

py::object toRecordingSquarePy(const py::object& easting, const py::object& northing,
                               std::string_view grid, isles::RecordingSquare kind,
                               const std::optional<int>& threads) {
  const GridDef& def = letteredGrid(grid);
  const PairIn in = pairIn(easting, northing, "easting and northing");
  const double* e = in.first.data();
  const double* n = in.second.data();
  constexpr std::size_t kRoom = isles::kRecordingSquareCapacity;
  return textsOut<kRoom>(in, kRoom - 1, threadCount(threads, static_cast<std::size_t>(in.first.size())),
                         [&](std::size_t i, std::span<char, kRoom> text) {
                           return isles::formatRecordingSquare(def, e[i], n[i], kind, text).length;
                         });
}

const isles::SheetSeries& seriesNamed(std::string_view series) {
  for (const isles::SheetSeries* known : isles::kSheetSeries) {
    std::string name = known->name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (series == name) {
      return *known;
    }
  }
  throw py::value_error("series must be \"landranger\" or \"explorer\", not \"" +
                        std::string(series) + "\"");
}

py::object mapSheetsPy(const py::object& easting, const py::object& northing,
                       std::string_view series, const std::optional<int>& threads) {
  const isles::SheetSeries& sheets = seriesNamed(series);
  const PairIn in = pairIn(easting, northing, "easting and northing");
  const auto points = static_cast<std::size_t>(in.first.size());
  const std::size_t workers = threadCount(threads, points);
  const double* e = in.first.data();
  const double* n = in.second.data();
  // The sheets of each point first, so that the array is as wide as its longest text.
  std::vector<isles::SheetsAt> found(points);
  std::vector<std::size_t> lengths(points);
  parallelFor(points, workers, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      found[i] = isles::sheetsAt(sheets, e[i], n[i]);
      char names[isles::kSheetNamesCapacity];
      lengths[i] = isles::writeSheetNames(sheets, found[i], names);
    }
    return points;
  });
  const std::size_t width = points == 0 ? 0 : *std::max_element(lengths.begin(), lengths.end());
  constexpr std::size_t kRoom = isles::kSheetNamesCapacity;
  return textsOut<kRoom>(in, width, workers,
                         [&](std::size_t i, std::span<char, kRoom> text) {
                           return isles::writeSheetNames(sheets, found[i], text);
                         });
}

py::tuple fromReferencePy(const py::object& refs, std::string_view grid, std::string_view errors,
                          bool centre, bool returnSize) {
  const isles::GridEntry choice = gridNamed(grid);
  // Reading a reference needs the grid alone; the datum plays no part.
  const isles::Conversion conversion{choice.variant, choice.variant->onEtrs89};
  const isles::SquarePoint point =
      centre ? isles::SquarePoint::centre : isles::SquarePoint::southWestCorner;
  const auto read = [&](std::string_view text, char (&room)[isles::kReasonRoom]) {
    return isles::referenceOfParse(choice.family->grids, conversion,
                                   isles::parseReference(conversion.grid(), text), text, room,
                                   point);
  };
  py::tuple corners = convertTexts(refs, raisesOn(errors), read);
  if (!returnSize) {
    return corners;
  }
  // Each square's side: a second reading of the texts, as the reference's parse gives it.
  py::tuple sizes = convertTexts(refs, false, [&](std::string_view text, char (&room)[isles::kReasonRoom]) {
    const isles::PointOutcome outcome = read(text, room);
    const double size = isles::parseReference(conversion.grid(), text).size;
    return outcome.converted() ? PointOutcome{isles::kStatusResult, {}, size, size} : outcome;
  });
  return py::make_tuple(corners[0], corners[1], sizes[0]);
}

py::tuple parsePositionPy(const py::object& texts, std::string_view errors) {
  return convertTexts(texts, raisesOn(errors), [](std::string_view text, char (&)[isles::kReasonRoom]) {
    return isles::readBatchPosition(isles::LongitudeSign::typed, text);
  });
}

}  // namespace

PYBIND11_MODULE(_isles_grid, m) {
  m.doc() = "The compiled core of isles_grid; import isles_grid instead.";
  m.attr("__version__") = ISLES_GRID_VERSION;
  m.def("to_grid", &toGridPy, py::arg("lat"), py::arg("lon"), py::kw_only(), py::arg("grid"),
        py::arg("datum"), py::arg("errors") = "nan", py::arg("threads") = py::none());
  m.def("from_grid", &fromGridPy, py::arg("easting"), py::arg("northing"), py::kw_only(),
        py::arg("grid"), py::arg("datum"), py::arg("errors") = "nan",
        py::arg("threads") = py::none());
  m.def("to_reference", &toReferencePy, py::arg("easting"), py::arg("northing"), py::kw_only(),
        py::arg("grid"), py::arg("figures") = 8, py::arg("rule") = "holding",
        py::arg("threads") = py::none());
  m.def(
      "to_quadrant",
      [](const py::object& e, const py::object& n, std::string_view grid,
         const std::optional<int>& threads) {
        return toRecordingSquarePy(e, n, grid, isles::RecordingSquare::quadrant, threads);
      },
      py::arg("easting"), py::arg("northing"), py::kw_only(), py::arg("grid"),
      py::arg("threads") = py::none());
  m.def(
      "to_tetrad",
      [](const py::object& e, const py::object& n, std::string_view grid,
         const std::optional<int>& threads) {
        return toRecordingSquarePy(e, n, grid, isles::RecordingSquare::tetrad, threads);
      },
      py::arg("easting"), py::arg("northing"), py::kw_only(), py::arg("grid"),
      py::arg("threads") = py::none());
  m.def("map_sheets", &mapSheetsPy, py::arg("easting"), py::arg("northing"), py::kw_only(),
        py::arg("series"), py::arg("threads") = py::none());
  m.def("from_reference", &fromReferencePy, py::arg("refs"), py::kw_only(), py::arg("grid"),
        py::arg("errors") = "nan", py::arg("centre") = false, py::arg("return_size") = false);
  m.def("parse_position", &parsePositionPy, py::arg("texts"), py::kw_only(),
        py::arg("errors") = "nan");
}
