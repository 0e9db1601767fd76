// SPDX-License-Identifier: MIT
#include "conversions.h"

#include <algorithm>
#include <cmath>

#include "isles-grid/forms/text_forms.h"

namespace isles::python {

namespace {

// Turns Python arguments into flat C++ views and hands them to the chunked converters, then turns
// failures and texts back into Python objects. Number pairs become two contiguous double arrays of
// one shape, and texts become string views into Python objects that the returned struct keeps
// alive. Points are addressed by one flat, row-major position throughout, which is unravelled into
// an index only when a failure is reported. Python objects are read before the conversion and made
// after it, because the converters run with the GIL released and see only raw pointers.
Shape shapeOf(const py::array& array) { return {array.shape(), array.shape() + array.ndim()}; }

// What a text item reads as: a str's UTF-8 (made, with replacement characters, for one
// that holds lone surrogates), a bytes object's bytes, blank text for a missing value.
// False for anything else.
bool textOf(PyObject* item, std::string_view& text, std::vector<py::object>& encoded) {
  if (PyUnicode_Check(item) != 0) {
    Py_ssize_t size = 0;
    // Python caches this UTF-8 inside the str itself, so the view lasts as long as the str does.
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(item, &size)) {
      text = {utf8, static_cast<std::size_t>(size)};
      return true;
    }
    // The failed encoding left an exception set, which must be cleared before Python is called
    // again.
    PyErr_Clear();
    // The view will point into the bytes object, not into the vector, so later growth of `encoded`
    // leaves earlier views valid.
    encoded.push_back(py::reinterpret_steal<py::object>(
        PyUnicode_AsEncodedString(item, "utf-8", "replace")));
    item = encoded.back().ptr();
  }
  if (PyBytes_Check(item) != 0) {
    text = {PyBytes_AS_STRING(item), static_cast<std::size_t>(PyBytes_GET_SIZE(item))};
    return true;
  }
  text = {};
  return item == Py_None || (PyFloat_Check(item) != 0 && std::isnan(PyFloat_AS_DOUBLE(item)));
}

// The items of a text array, flattened and contiguous.
PyObject* const* itemsOf(const py::object& flat) {
  // The pointer is borrowed: it holds only while the caller keeps `flat` alive.
  return static_cast<PyObject* const*>(py::array(flat).data());
}

}  // namespace

PairIn pairIn(const py::handle& first, const py::handle& second, const char* names) {
  // `ensure` gives an empty handle instead of throwing. `Doubles` leaves out forcecast, so numpy
  // refuses casts it counts as unsafe, such as complex to double.
  PairIn in{Doubles::ensure(first), Doubles::ensure(second), {}};
  if (!in.first || !in.second) {
    throw py::type_error(std::string(names) + " must be numbers or arrays of numbers");
  }
  in.shape = shapeOf(in.first);
  // Nothing is broadcast: shapes (3) and (1) are refused, as is a scalar beside an array.
  if (in.shape != shapeOf(in.second)) {
    throw py::value_error(std::string(names) + " must have the same shape");
  }
  return in;
}

TextsIn textsIn(const py::handle& texts) {
  TextsIn in;
  if (PyUnicode_Check(texts.ptr()) != 0 || PyBytes_Check(texts.ptr()) != 0) {
    in.items = py::reinterpret_borrow<py::object>(texts);
    in.texts.resize(1);
    in.notText = textOf(texts.ptr(), in.texts[0], in.encoded) ? 1 : 0;
    return in;
  }
  const py::array objects = py::module_::import("numpy").attr("asarray")(texts, "object");
  in.shape = shapeOf(objects);
  // ravel gives contiguous items in row-major order whatever the strides of the input, the order
  // that failureAt assumes.
  in.items = objects.attr("ravel")();
  PyObject* const* items = itemsOf(in.items);
  const auto count = static_cast<std::size_t>(objects.size());
  in.texts.resize(count);
  // Views after the first item that is no text are never filled, so callers must compare `notText`
  // with `texts.size()` before they convert.
  in.notText = count;
  for (std::size_t i = 0; i < count; ++i) {
    if (!textOf(items[i], in.texts[i], in.encoded)) {
      in.notText = i;
      break;
    }
  }
  return in;
}

py::tuple failureAt(std::size_t position, const Shape& shape, int status, std::string_view reason) {
  py::object index = py::int_(position);
  if (shape.size() > 1) {
    py::tuple place(shape.size());
    // The last axis varies fastest, so it is peeled off first. For shape (2, 3), position 5 gives
    // 5 % 3 = 2, then 5 / 3 = 1 and 1 % 2 = 1: index (1, 2).
    for (std::size_t axis = shape.size(); axis-- > 0;) {
      const auto extent = static_cast<std::size_t>(shape[axis]);
      place[axis] = py::int_(position % extent);
      position /= extent;
    }
    index = place;
  }
  return py::make_tuple(index, status, py::str(reason.data(), reason.size()));
}

// Call only when `in.notText` is below `in.texts.size()`; otherwise the item read lies past the
// array's end.
py::tuple notTextAt(const TextsIn& in) {
  // Only an array's items can be no text: a str or bytes given alone is text.
  PyObject* item = itemsOf(in.items)[in.notText];
  py::object index = py::none();
  if (!in.shape.empty()) {
    // Only the index is wanted here; the status and reason passed are dropped.
    index = failureAt(in.notText, in.shape, 0, {})[0];
  }
  return py::make_tuple(index, py::none(), Py_TYPE(item)->tp_name);
}

namespace {

// Pairs of numbers to outcomes a group at a time by `convertGroup`, for `decimals`, with
// the vector maths of this CPU.
using GroupConversion = void (*)(VectorMaths maths, const Conversion& conversion,
                                 const double* first, const double* second, int count,
                                 int decimals, PointOutcome (&outcomes)[kGroupSize]);

py::tuple pairsInGroups(const py::handle& a, const py::handle& b, const char* names,
                        const Conversion& conversion, bool raises, const py::handle& threads,
                        GroupConversion convertGroup, int decimals) {
  static const VectorMaths maths = vectorMathsOfThisCpu();
  const PairIn in = pairIn(a, b, names);
  const double* firsts = in.first.data();
  const double* seconds = in.second.data();
  // `in` owns the arrays behind both pointers and outlives this call, which returns only when the
  // threads are done.
  return convertPoints(in.shape, raises, threads,
                       [&](std::size_t first, int count, Outcomes& outcomes, Room) {
                         convertGroup(maths, conversion, firsts + first, seconds + first,
                                      count, decimals, outcomes);
                       });
}

}  // namespace

py::tuple positionsToGrid(const py::handle& lat, const py::handle& lon,
                          const Conversion& conversion, bool raises, const py::handle& threads) {
  return pairsInGroups(lat, lon, "lat and lon", conversion, raises, threads, numbersToGridGroup,
                       kBatchGridDecimals);
}

py::tuple gridToPositions(const py::handle& easting, const py::handle& northing,
                          const Conversion& conversion, bool raises, const py::handle& threads) {
  return pairsInGroups(easting, northing, "easting and northing", conversion, raises, threads,
                       numbersToPositionGroup, kBatchPositionDecimals);
}

PyObject* textObject(const char* text, std::size_t length) {
  // `text` is not read when the length is 0, so it may be null.
  if (length == 0) {
    Py_INCREF(Py_None);
    return Py_None;
  }
  PyObject* made = PyUnicode_FromStringAndSize(text, static_cast<Py_ssize_t>(length));
  if (made == nullptr) {
    throw py::error_already_set();
  }
  return made;
}

py::object referencesOf(const PairIn& in, const GridDef& grid, int figures, ReferenceRule rule,
                        const py::handle& threads) {
  const double* eastings = in.first.data();
  const double* northings = in.second.data();
  // The callback may run on several threads without the GIL, so it uses plain pointers and makes
  // no Python calls.
  return textsOf<kBatchReferenceCapacity>(
      in, threads, [&](std::size_t i, std::span<char, kBatchReferenceCapacity> text) {
        return formatBatchReference(grid, eastings[i], northings[i], figures, text, rule).length;
      });
}

}  // namespace isles::python
