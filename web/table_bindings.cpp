// SPDX-License-Identifier: MIT
// The grid table as the page builds its choosers and pictures from it (core/grids.h): the
// grids, the datums a typed position may be on, and each grid's lettered squares with
// their outlines in latitude and longitude, drawn over the coast.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/conversion.h"
#include "core/grids.h"

namespace {

using emscripten::val;
using isles::GridFamily;
using isles::GridVariant;

val textOrNull(const char* text) { return text != nullptr ? val(std::string(text)) : val::null(); }

// The grid table as the page builds its choices from it: each grid's id, names, EPSG code,
// the option that chooses it, its squares' letters (0: none), whether it is on ETRS89, and
// its family (by the family's own grid) with that family's programs.
val grids() {
  val out = val::array();
  isles::forEachGrid([&](const GridVariant& variant, const GridFamily& family) {
    val grid = val::object();
    grid.set("id", std::string(variant.id));
    grid.set("name", std::string(variant.name));
    grid.set("note", std::string(variant.note));
    grid.set("epsg", variant.epsg);
    grid.set("option", textOrNull(variant.option));
    grid.set("letters", variant.grid->squares != nullptr ? variant.grid->squares->letterCount : 0);
    grid.set("onEtrs89", variant.onEtrs89);
    grid.set("family", std::string(family.grids.front().id));
    grid.set("geoToGrid", std::string(family.geoToGridProgram));
    grid.set("gridToGeo", std::string(family.gridToGeoProgram));
    out.call<void>("push", grid);
  });
  return out;
}

// The datums a typed latitude and longitude may be on, for the page's chooser: ETRS89, then
// each grid's own datum once (OSGB36, the Irish datum), by the grid whose own it is.
val datums() {
  val out = val::array();
  val gps = val::object();
  gps.set("id", std::string("etrs89"));
  gps.set("name", std::string("ETRS89 (GPS, phones, web maps)"));
  out.call<void>("push", gps);
  std::vector<std::string> named;
  isles::forEachGrid([&](const GridVariant& variant, const GridFamily&) {
    if (variant.onEtrs89 ||
        std::find(named.begin(), named.end(), variant.datumName) != named.end()) {
      return;
    }
    named.emplace_back(variant.datumName);
    val datum = val::object();
    datum.set("id", std::string(variant.id));
    datum.set("name", std::string(variant.datumName));
    out.call<void>("push", datum);
  });
  return out;
}

// A square's outline in latitude and longitude (degrees) on its grid's own datum, within
// some 100 m of ETRS89 and so of the coast drawn under it: each edge in four steps, as the
// grid's lines curve against the meridians.
val outlineOf(const GridVariant& variant, double e, double n, double side) {
  const isles::Conversion own{&variant, variant.onEtrs89};
  val ring = val::array();
  constexpr int kSteps = 4;
  const std::pair<double, double> corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (int edge = 0; edge < 4; ++edge) {
    const auto [e0, n0] = corners[edge];
    const auto [e1, n1] = corners[edge + 1];
    for (int step = 0; step < kSteps; ++step) {
      const double t = static_cast<double>(step) / kSteps;
      const isles::Etrs89Result at =
          isles::fromGrid(own, e + side * (e0 + (e1 - e0) * t), n + side * (n0 + (n1 - n0) * t));
      if (at.status != isles::DatumStatus::ok) {
        return val::null();
      }
      val latLon = val::array();
      latLon.call<void>("push", at.lat);
      latLon.call<void>("push", at.lon);
      ring.call<void>("push", latLon);
    }
  }
  return ring;
}

// The lettered squares of the grid `id`, for the page's pictures: each one's letters,
// south-west corner (m) and outline in latitude and longitude (outlineOf), row by row from
// the south.
val squares(const std::string& id) {
  val out = val::array();
  const GridVariant* variant = isles::gridById(id).variant;
  if (variant == nullptr || variant->grid->squares == nullptr) {
    return out;
  }
  const isles::SquareTable& table = *variant->grid->squares;
  for (int row = 0; row < table.rows; ++row) {
    for (int col = 0; col < table.cols; ++col) {
      val square = val::object();
      square.set("name", std::string(isles::squareName(table, row, col),
                                     static_cast<std::size_t>(table.letterCount)));
      square.set("e", col * isles::kSquareSize);
      square.set("n", row * isles::kSquareSize);
      square.set("outline", outlineOf(*variant, col * isles::kSquareSize,
                                      row * isles::kSquareSize, isles::kSquareSize));
      out.call<void>("push", square);
    }
  }
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(isles_grid_table) {
  emscripten::function("grids", &grids);
  emscripten::function("datums", &datums);
  emscripten::function("squares", &squares);
}
