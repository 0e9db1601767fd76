// SPDX-License-Identifier: MIT
// The points of a call in and out: arrays of doubles or of texts, each point converted by
// batch mode's own steps (core/point_conversion.h) over threads, the results as arrays of
// the input's shape (floats for a scalar) and, beside them, the first failure when it is
// asked for. The package (isles_grid/_arrays.py) gives float64 arrays or floats already;
// nothing here casts text to a number.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/point_conversion.h"
#include "core/point_group.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/statuses.h"
#include "parallel.h"

namespace isles::python {

namespace py = pybind11;

using Doubles = py::array_t<double, py::array::c_style>;
using Shape = std::vector<py::ssize_t>;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two arrays of doubles of one shape; TypeError for what is no array of numbers,
// ValueError for two shapes.
struct PairIn {
  Doubles first;
  Doubles second;
  Shape shape;  // empty: two scalars
};
PairIn pairIn(const py::handle& first, const py::handle& second, const char* names);

// Texts from a str, bytes or any iterable of them (a list, a numpy array), as views of the
// UTF-8 each holds, valid while this lives. A missing item (None, NaN) is blank text, which
// every reader refuses; the first item that is no text is kept, to be refused whole.
struct TextsIn {
  py::object items;                  // the str, or the array of objects, kept alive
  std::vector<py::object> encoded;   // UTF-8 made for strings that hold lone surrogates
  std::vector<std::string_view> texts;
  Shape shape;                       // empty: one str
  std::size_t notText;               // the first item that is no text; texts.size(): none
};
TextsIn textsIn(const py::handle& texts);

// A call's failure as the package reads it: (index, status, reason) of a point, its index
// as numpy writes it (an int, a tuple beyond one dimension; 0 for a scalar, its one point).
py::tuple failureAt(std::size_t position, const Shape& shape, int status, std::string_view reason);

// The failure of an item that is no text: (its index, or None for a str given alone; None
// for the status; the name of its type).
py::tuple notTextAt(const TextsIn& in);

using Room = std::span<char, kReasonRoom>;
using Outcomes = PointOutcome[kGroupSize];

// The points of `shape`, converted a group at a time by `fill(first, count, outcomes, room)`,
// which gives the outcomes of the `count` (at most kGroupSize) points from `first` (words
// they show written into `room`): (first, second, failure), the results NaN where a point
// has none, and the failure that of the first point without one when `raises`, else None.
template <typename Fill>
py::tuple convertPoints(const Shape& shape, bool raises, const py::handle& threads,
                        const Fill& fill) {
  Doubles first(shape);
  Doubles second(shape);
  const auto points = static_cast<std::size_t>(first.size());
  double* outFirst = first.mutable_data();
  double* outSecond = second.mutable_data();
  const auto work = [&](std::size_t begin, std::size_t end) {
    std::size_t firstFailed = end;
    Outcomes outcomes;
    char room[kReasonRoom];
    for (std::size_t group = begin; group < end; group += kGroupSize) {
      const auto count = static_cast<int>(std::min<std::size_t>(kGroupSize, end - group));
      fill(group, count, outcomes, Room(room));
      for (int k = 0; k < count; ++k) {
        const PointOutcome& out = outcomes[k];
        const std::size_t i = group + static_cast<std::size_t>(k);
        const bool converted = out.converted();
        outFirst[i] = converted ? out.first : kNaN;
        outSecond[i] = converted ? out.second : kNaN;
        if (!converted && firstFailed == end) {
          firstFailed = i;
        }
      }
    }
    return firstFailed;
  };
  const std::size_t failed =
      runInChunks(points, threadsFor(threads, points), raises, ChunkWork(work));
  py::object failure = py::none();
  if (raises && failed < points) {
    Outcomes outcomes;
    char room[kReasonRoom];
    fill(failed, 1, outcomes, Room(room));
    failure = failureAt(failed, shape, outcomes[0].status, outcomes[0].reason);
  }
  if (shape.empty()) {
    return py::make_tuple(*first.data(), *second.data(), failure);
  }
  return py::make_tuple(first, second, failure);
}

// The points of `shape`, each converted by `outcomeAt(i, room)`.
template <typename OutcomeAt>
py::tuple convertEach(const Shape& shape, bool raises, const py::handle& threads,
                      const OutcomeAt& outcomeAt) {
  return convertPoints(shape, raises, threads,
                       [&](std::size_t first, int count, Outcomes& outcomes, Room room) {
                         for (int k = 0; k < count; ++k) {
                           outcomes[k] = outcomeAt(first + static_cast<std::size_t>(k), room);
                         }
                       });
}

// Latitudes and longitudes to the conversion's grid a group at a time, by batch mode's
// group projection with the vector maths of this CPU (numbersToGridGroup): the values
// batch mode gives the same positions.
py::tuple positionsToGrid(const py::handle& lat, const py::handle& lon,
                          const Conversion& conversion, bool raises, const py::handle& threads);

// Eastings and northings to positions a group at a time, by batch mode's group inverse
// (numbersToPositionGroup): the values batch mode gives the same points.
py::tuple gridToPositions(const py::handle& easting, const py::handle& northing,
                          const Conversion& conversion, bool raises, const py::handle& threads);

// The texts of `in`, each held to batch mode's rules of a line (lineRefusal) and read by
// `read(i, text, room)`.
template <typename Read>
py::tuple convertTextsOf(const TextsIn& in, bool raises, const py::handle& threads,
                         const Read& read) {
  return convertEach(in.shape, raises, threads, [&](std::size_t i, Room room) {
    const std::string_view refusal = lineRefusal(in.texts[i]);
    return refusal.empty() ? read(i, in.texts[i], room)
                           : PointOutcome{kStatusRefused, refusal, 0, 0};
  });
}

// Texts, each held to batch mode's rules of a line and read by `read(text, room)`.
template <typename Read>
py::tuple convertTexts(const py::handle& texts, bool raises, const py::handle& threads,
                       const Read& read) {
  const TextsIn in = textsIn(texts);
  if (in.notText < in.texts.size()) {
    return py::make_tuple(py::none(), py::none(), notTextAt(in));
  }
  return convertTextsOf(in, raises, threads, [&](std::size_t, std::string_view text, Room room) {
    return read(text, room);
  });
}

// A str of the `length` characters of `text`, or None where `length` is 0 (there is none):
// a new reference.
PyObject* textObject(const char* text, std::size_t length);

// Strings are made with the GIL held, by one thread; Ctrl-C is looked for this often.
inline constexpr std::size_t kStringsBetweenSignals = 65536;

// An array of objects of `shape`, each the new reference that `make(i)` gives its point
// (that one object for a scalar), made with the GIL held.
template <typename Make>
py::object objectsOf(const Shape& shape, std::size_t points, const Make& make) {
  if (shape.empty()) {
    return py::reinterpret_steal<py::object>(make(0));
  }
  py::array out(py::dtype("O"), shape);
  auto** slots = static_cast<PyObject**>(out.mutable_data());
  for (std::size_t i = 0; i < points; ++i) {
    if (i % kStringsBetweenSignals == 0 && PyErr_CheckSignals() != 0) {
      throw py::error_already_set();
    }
    Py_XDECREF(std::exchange(slots[i], make(i)));
  }
  return out;
}

// Texts of at most `Capacity` - 1 characters a point, each written over threads by
// `write(i, text)`, which gives its length (0: there is none): an array of str, None where
// there is none, of the input's shape; a str or None for a scalar.
template <std::size_t Capacity, typename Write>
py::object textsOf(const PairIn& in, const py::handle& threads, const Write& write) {
  constexpr std::size_t kWidth = Capacity - 1;
  static_assert(kWidth <= 255, "a text's length fits its byte");
  const auto points = static_cast<std::size_t>(in.first.size());
  std::vector<char> texts(points * kWidth);
  std::vector<unsigned char> lengths(points);
  const auto work = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      char text[Capacity];
      const std::size_t length = write(i, std::span<char, Capacity>(text));
      lengths[i] = static_cast<unsigned char>(length);
      std::memcpy(&texts[i * kWidth], text, length);
    }
    return end;
  };
  runInChunks(points, threadsFor(threads, points), false, ChunkWork(work));
  return objectsOf(in.shape, points, [&](std::size_t i) {
    return textObject(&texts[i * kWidth], lengths[i]);
  });
}

// The lettered references (no space: "TG51401317") of eastings and northings on `grid`
// with `figures` digits by `rule`: textsOf's str, None where there is none (off the grid,
// not a number, carried past the table's edge).
py::object referencesOf(const PairIn& in, const GridDef& grid, int figures, ReferenceRule rule,
                        const py::handle& threads);

}  // namespace isles::python
