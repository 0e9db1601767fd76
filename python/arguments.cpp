// SPDX-License-Identifier: MIT
#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/options.h"

namespace isles::python {

namespace {

// Turns what a Python caller passes as options into the core's own types, or raises a ValueError
// or TypeError that says what would be accepted. A grid is looked up by gridNamed, which sends
// text and whole numbers down separate paths; both search the shared grid table and end in
// refuseGrid when nothing matches. The other options are checked against fixed words, numbers or
// names. No state is kept between calls.
constexpr std::string_view kEpsgPrefix = "epsg:";

// Text between double quotes, as Python users write a str.
std::string quoted(std::string_view text) {
  // The parentheses matter: they ask for one quote character, where braces would make a string of
  // two characters.
  std::string words(1, '"');
  words.append(text).push_back('"');
  return words;
}

// How the refusal of a grid names one: "gb" (EPSG:27700).
std::string gridWords(const GridVariant& variant) {
  std::string words = quoted(variant.id);
  if (variant.epsg != 0) {
    words.append(" (EPSG:").append(std::to_string(variant.epsg)).push_back(')');
  }
  return words;
}

// The choices are gathered from the table at each refusal, so a new grid appears in the message by
// itself.
[[noreturn]] void refuseGrid(const std::string& given) {
  std::string names;
  forEachGrid([&](const GridVariant& variant, const GridFamily&) {
    names += (names.empty() ? "" : ", ") + gridWords(variant);
  });
  // Turns the last separator into "or"; this relies on the table holding at least two grids.
  names.replace(names.rfind(", "), 2, " or ");
  throw py::value_error("grid must be " + names + ", not " + given);
}

// An entry with two null pointers means no match. Grids whose epsg is 0 have no code and are
// skipped, so a caller's 0 cannot pick one.
GridEntry gridOfEpsg(long long code) {
  GridEntry found{nullptr, nullptr};
  forEachGrid([&](const GridVariant& variant, const GridFamily& family) {
    if (variant.epsg != 0 && variant.epsg == code) {
      found = {&variant, &family};
    }
  });
  return found;
}

bool startsWithEpsg(std::string_view text) {
  // The text must be longer than the prefix, so "epsg:" alone fails here and std::equal has enough
  // characters to compare.
  return text.size() > kEpsgPrefix.size() &&
         std::equal(kEpsgPrefix.begin(), kEpsgPrefix.end(), text.begin(), [](char want, char c) {
           return want == std::tolower(static_cast<unsigned char>(c));
         });
}

// The code of "EPSG:27700": digits only after the prefix, else -1.
long long epsgOfText(std::string_view text) {
  if (!startsWithEpsg(text)) {
    return -1;
  }
  const std::string_view digits = text.substr(kEpsgPrefix.size());
  // Nine digits at most keep std::stoll within range, so it cannot throw; "EPSG:027700" still
  // gives 27700.
  const bool plain = digits.size() <= 9 && std::all_of(digits.begin(), digits.end(), [](char c) {
                       return std::isdigit(static_cast<unsigned char>(c)) != 0;
                     });
  return plain ? std::stoll(std::string(digits)) : -1;
}

GridEntry gridOfText(const py::handle& grid) {
  const auto text = grid.cast<std::string>();
  GridEntry entry = gridById(text);
  if (entry.variant == nullptr) {
    entry = gridOfEpsg(epsgOfText(text));
  }
  if (entry.variant == nullptr) {
    refuseGrid(quoted(text));
  }
  return entry;
}

GridEntry gridOfNumber(const py::handle& grid) {
  int overflow = 0;
  const long long code = PyLong_AsLongLongAndOverflow(grid.ptr(), &overflow);
  // A Python int too big for long long sets overflow and returns -1 without a Python exception, so
  // the flag is tested before the code is used.
  const GridEntry entry = overflow == 0 ? gridOfEpsg(code) : GridEntry{nullptr, nullptr};
  if (entry.variant == nullptr) {
    refuseGrid(py::str(grid).cast<std::string>());
  }
  return entry;
}

}  // namespace

GridEntry gridNamed(const py::handle& grid) {
  if (PyUnicode_Check(grid.ptr()) != 0) {
    return gridOfText(grid);
  }
  // numpy's integers too, but not True, which is no EPSG code.
  if (PyIndex_Check(grid.ptr()) != 0 && PyBool_Check(grid.ptr()) == 0) {
    // PyNumber_Index returns a new reference. The stolen object owns it until the call has
    // finished, which keeps the handle valid inside.
    return gridOfNumber(py::reinterpret_steal<py::object>(PyNumber_Index(grid.ptr())));
  }
  throw py::type_error("grid must be a grid's id or EPSG code, not " +
                       std::string(Py_TYPE(grid.ptr())->tp_name));
}

Conversion conversionOf(const GridEntry& grid, std::string_view datum) {
  if (datum == "etrs89") {
    return {grid.variant, true};
  }
  if (datum == "grid") {
    return {grid.variant, grid.variant->onEtrs89};
  }
  // Lower case serves only to catch any spelling of WGS84; the accepted words must match exactly,
  // so "ETRS89" is refused.
  std::string lower(datum);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "wgs84") {
    throw py::value_error(
        "datum must be \"etrs89\" or \"grid\": GPS positions here are ETRS89, within about 1 m "
        "of WGS84, and OSTN15 and the OSi/OSNI polynomial convert from ETRS89; give "
        "datum=\"etrs89\"");
  }
  throw py::value_error("datum must be \"etrs89\" or \"grid\", not " + quoted(datum));
}

bool raisesOn(std::string_view errors) {
  if (errors == "nan" || errors == "coerce") {
    return false;
  }
  if (errors == "raise") {
    return true;
  }
  throw py::value_error("errors must be \"nan\" (or \"coerce\") or \"raise\", not " +
                        quoted(errors));
}

int figuresOf(int figures) {
  if (!validFigures(figures)) {
    throw py::value_error("figures must be 0, 2, 4, 6, 8 or 10, not " + std::to_string(figures));
  }
  return figures;
}

const GridDef& letteredGrid(const py::handle& grid) {
  // The dereference relies on gridNamed throwing rather than returning a null variant.
  const GridVariant& variant = *gridNamed(grid).variant;
  if (variant.grid->squares == nullptr) {
    throw py::value_error("grid " + quoted(variant.id) +
                          " has no lettered squares: its easting and northing are its reference");
  }
  return *variant.grid;
}

ReferenceRule ruleOf(std::string_view rule) {
  if (rule == "holding") {
    return ReferenceRule::holding;
  }
  if (rule == "nearest") {
    return ReferenceRule::nearest;
  }
  throw py::value_error("rule must be \"holding\" or \"nearest\", not " + quoted(rule));
}

const SheetSeries& seriesNamed(std::string_view series) {
  for (const SheetSeries* known : kSheetSeries) {
    std::string name = known->name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the known name is lowered, so "Landranger" does not match.
    if (series == name) {
      return *known;
    }
  }
  throw py::value_error("series must be \"landranger\" or \"explorer\", not " + quoted(series));
}

py::list gridTable() {
  py::list grids;
  forEachGrid([&](const GridVariant& variant, const GridFamily& family) {
    const AreaOfUse& area = variant.area;
    py::dict grid;
    grid["id"] = variant.id;
    // Both arms are wrapped as py::object to give the conditional a single type.
    grid["epsg"] = variant.epsg != 0 ? py::object(py::int_(variant.epsg)) : py::object(py::none());
    grid["name"] = variant.name;
    grid["note"] = variant.note;
    grid["datum"] = variant.datumName;
    grid["from_etrs89"] = variant.fromEtrs89Words;
    grid["accuracy"] = variant.accuracy;
    grid["area"] = py::make_tuple(area.name, area.south, area.north, area.west, area.east);
    grid["lettered"] = variant.grid->squares != nullptr;
    grid["on_etrs89"] = variant.onEtrs89;
    // A family goes by the id of its first grid, so reordering a family's grids changes this
    // value.
    grid["family"] = family.grids.front().id;
    grids.append(grid);
  });
  return grids;
}

}  // namespace isles::python
