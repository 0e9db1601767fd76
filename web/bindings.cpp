// SPDX-License-Identifier: MIT
// The web page's module: the core's one box for every form (core/any_form.h) with what
// people type beyond the programs' forms (core/typed_text.h) and its words
// (core/typed_reasons.h), and OSTN15's shifts once fetched, bound to JavaScript by embind;
// the grid table (table_bindings.cpp) and the CSV worker's functions (csv_bindings.cpp)
// beside it. Every value the page shows is made and written here, by the code the programs
// run, and every grid it offers is the grid table's (core/grids.h); the page only places
// them.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/any_form.h"
#include "core/grids.h"
#include "core/options.h"
#include "core/typed_reasons.h"
#include "core/typed_text.h"
#include "isles-grid/statuses.h"
#include "ostn15_storage.h"
#include "sheets/map_sheets.h"
#include "stream/fixed_point.h"

namespace {

using emscripten::val;
using isles::GridFamily;
using isles::GridVariant;
using isles::PointOutcome;

// ---- The grids ---------------------------------------------------------------------------

// Whether converting on `variant` needs OSTN15's shifts, which the page fetches first; a
// position read (no grid) needs none.
bool usesOstn15(const GridVariant* variant) {
  return variant != nullptr && variant->etrs89->usesOstn15;
}

// ---- Words and numbers -------------------------------------------------------------------

std::string fixed(double value, int decimals) {
  char text[64];
  char* end = isles::writeFixed(text, text + sizeof text, value, decimals);
  return {text, end};
}

// An angle as degrees, minutes and seconds to a thousandth of a second, rounded, each
// part carried: 56°47′48.840″N.
std::string dms(double angle, char positive, char negative) {
  const auto thousandths = static_cast<std::int64_t>(std::llround(std::fabs(angle) * 3600000.0));
  const std::int64_t degrees = thousandths / 3600000;
  const std::int64_t minutes = thousandths / 60000 % 60;
  const std::int64_t seconds = thousandths % 60000;
  char text[48];
  std::snprintf(text, sizeof text, "%lld°%lld′%lld.%03lld″%c", static_cast<long long>(degrees),
                static_cast<long long>(minutes), static_cast<long long>(seconds / 1000),
                static_cast<long long>(seconds % 1000), angle < 0 ? negative : positive);
  return text;
}

// What a reference of `digits` digits names: the side of its square.
const char* squareSide(int digits) {
  constexpr const char* kSides[] = {"100 km", "10 km", "1 km", "100 m", "10 m", "1 m"};
  return digits >= 0 && digits <= 10 ? kSides[digits / 2] : "";
}

const char* shapeWords(isles::PositionShape shape) {
  switch (shape) {
    case isles::PositionShape::sixNumbers:
      return "the six numbers, longitude first (degrees, minutes, seconds)";
    case isles::PositionShape::decimalDegrees:
      return "decimal degrees";
    case isles::PositionShape::degreesMinutes:
      return "degrees and decimal minutes";
    case isles::PositionShape::degreesMinutesSeconds:
      return "degrees, minutes and seconds";
  }
  return "";
}

// A grid as the page names it in a sentence.
std::string gridWords(const GridVariant& variant) {
  return *variant.note != '\0' ? std::string(variant.name) + " (" + variant.note + ")"
                                : std::string(variant.name);
}

std::string readAsWords(const isles::TextReading& reading) {
  switch (reading.kind) {
    case isles::TextKind::position:
      return std::string("Latitude and longitude, ") + shapeWords(reading.shape) + ", taken as " +
             (reading.variant == nullptr ? std::string("ETRS89 (GPS)")
                                         : reading.variant->datumName);
    case isles::TextKind::reference:
      return std::string(reading.variant->name) + " reference, the " +
             isles::squareWords(reading.size);
    case isles::TextKind::metres:
      return gridWords(*reading.variant) + " easting and northing, metres";
  }
  return "";
}

// Why plain metres were read on their grid, and the other grids that hold them, which the
// page offers in one click.
std::string metresWords(const isles::TextReading& reading) {
  if (reading.kind != isles::TextKind::metres) {
    return {};
  }
  switch (reading.metresGrid) {
    case isles::MetresGrid::onlyHolder:
      return "only the " + gridWords(*reading.variant) + " holds these figures";
    case isles::MetresGrid::noneHolds:
      return isles::kNoGridHolds;
    case isles::MetresGrid::chosen:
      break;
  }
  if (reading.alsoHeld == 0) {
    return {};
  }
  std::string words = "the grid chosen for plain metres; the ";
  for (int i = 0; i < reading.alsoHeld; ++i) {
    words += (i > 0 ? " and the " : "") + gridWords(*reading.alsoHeldBy[i]);
  }
  return words + (reading.alsoHeld > 1 ? " hold them too" : " holds them too");
}

// The two numbers of a decimal pair exchanged, as the page offers them in one click.
std::string swappedPair(const PointOutcome& typed) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g, %.10g", typed.second, typed.first);
  return text;
}

// The reference of the square that holds the point, as maps print it: the square's letters
// and the two figures, spaced.
std::string spacedReference(const GridDef& grid, const PointOutcome& onGrid, int figures) {
  const isles::GridReference ref = isles::locateGridReference(
      grid, onGrid.first, onGrid.second, figures, isles::ReferenceRule::holding);
  if (ref.status != isles::PlacementStatus::ok) {
    return {};
  }
  char text[24];
  std::snprintf(text, sizeof text, "%.*s %0*d %0*d", ref.letterCount, ref.square, ref.digits,
                ref.easting, ref.digits, ref.northing);
  return text;
}

// The recording square of `kind` that holds the point; empty where none does.
std::string recordingSquare(const GridDef& grid, const PointOutcome& onGrid,
                            isles::RecordingSquare kind) {
  char text[isles::kRecordingSquareCapacity];
  const isles::BatchReference written =
      isles::formatRecordingSquare(grid, onGrid.first, onGrid.second, kind, text);
  return written.status == isles::PlacementStatus::ok ? std::string(text, written.length)
                                                      : std::string();
}

// ---- The page's results ------------------------------------------------------------------

// The rows of results, each with its value or why it has none, in groups: ETRS89's, then
// each grid's. A row's id is its group's (a grid's id) and what it shows ("-en"); the page
// groups rows by `group`, since a grid's id may itself hold a hyphen ("ie-tm75").
class Rows {
 public:
  // What a row waiting for OSTN15 says: its shifts loading, or their download failed.
  explicit Rows(bool ostn15Failed) : ostn15Failed_(ostn15Failed) {}

  void startGroup(std::string group) { group_ = std::move(group); }
  void add(const std::string& what, const std::string& label, const std::string& value,
           const std::string& datum, const std::string& accuracy) {
    val row = started(what, label, datum, true);
    row.set("accuracy", accuracy);
    row.set("value", value);
    rows_.call<void>("push", row);
  }
  void without(const std::string& what, const std::string& label, const std::string& datum,
               std::string_view reason, bool pending) {
    val row = started(what, label, datum, false);
    row.set("pending", pending);
    row.set("failed", pending && ostn15Failed_);
    row.set("reason", !pending        ? std::string(reason)
                      : ostn15Failed_ ? std::string("OSTN15's shifts, which this needs, did "
                                                    "not download")
                                      : std::string("loading OSTN15's shifts…"));
    rows_.call<void>("push", row);
  }
  val array() const { return rows_; }

 private:
  val started(const std::string& what, const std::string& label, const std::string& datum,
              bool ok) const {
    val row = val::object();
    row.set("id", group_ + what);
    row.set("group", group_);
    row.set("label", label);
    row.set("datum", datum);
    row.set("ok", ok);
    return row;
  }

  bool ostn15Failed_;
  std::string group_;
  val rows_ = val::array();
};

// A latitude and longitude in decimal degrees as the row `decimalWhat` and, unless
// `dmsWhat` is nullptr, in degrees, minutes and seconds as the row `dmsWhat`.
void latLonRows(Rows& rows, const char* decimalWhat, const char* dmsWhat,
                const std::string& datum, const PointOutcome& position,
                const std::string& accuracy, bool pending) {
  const std::string decimalLabel = "Latitude, longitude";
  const std::string dmsLabel = "Latitude, longitude (DMS)";
  if (pending || !position.converted()) {
    rows.without(decimalWhat, decimalLabel, datum, position.reason, pending);
    if (dmsWhat != nullptr) {
      rows.without(dmsWhat, dmsLabel, datum, position.reason, pending);
    }
    return;
  }
  rows.add(decimalWhat, decimalLabel,
           fixed(position.first, 9) + ", " + fixed(position.second, 9), datum, accuracy);
  if (dmsWhat != nullptr) {
    rows.add(dmsWhat, dmsLabel,
             dms(position.first, 'N', 'S') + " " + dms(position.second, 'E', 'W'), datum,
             accuracy);
  }
}

// A row of a text made from the point on the grid by `make` (empty where there is none),
// or why there is none.
template <typename Make>
void madeRow(Rows& rows, const std::string& what, const std::string& label,
             const std::string& datum, const isles::GridSurvey& survey, bool pending,
             const std::string& accuracy, std::string_view none, const Make& make) {
  const std::string value = pending || !survey.grid.converted() ? std::string() : make();
  if (!value.empty()) {
    rows.add(what, label, value, datum, accuracy);
    return;
  }
  const bool off = !pending && survey.grid.converted();
  rows.without(what, label, datum, off ? none : survey.grid.reason, pending);
}

// The square a typed reference names: its size, its south-west corner and its centre.
void typedSquareRows(Rows& rows, const isles::TextReading& reading, const std::string& datum) {
  const double e = reading.point.first;
  const double n = reading.point.second;
  const double half = reading.size / 2;
  const int decimals = reading.size < 2 ? 1 : 0;  // a 1 m square's centre is on a half metre
  rows.add("-square", "Square named", isles::squareWords(reading.size), datum,
           "the reference names a square, not a point");
  rows.add("-corner", "South-west corner (m)", fixed(e, 0) + " " + fixed(n, 0), datum,
           "the point a reference stands for");
  rows.add("-centre", "Centre (m)", fixed(e + half, decimals) + " " + fixed(n + half, decimals),
           datum, "the middle of the square");
}

void gridRows(Rows& rows, const GridVariant& variant, const isles::TextReading& reading,
              const isles::GridSurvey& survey, const std::string& how, bool pending) {
  rows.startGroup(variant.id);
  const GridDef& def = *variant.grid;
  const std::string datum = variant.onEtrs89 ? "ETRS89" : variant.datumName;
  if (reading.kind == isles::TextKind::reference && isles::sameGrid(&variant, reading.variant)) {
    typedSquareRows(rows, reading, datum);
  }
  if (def.squares != nullptr) {
    for (const int figures : {2, 4, 6, 8, 10}) {
      madeRow(rows, "-ref" + std::to_string(figures), std::to_string(figures) + "-figure reference",
              datum, survey, pending,
              std::string("the ") + squareSide(figures) + " square that holds the point; " + how,
              isles::kReferenceOffGrid, [&] { return spacedReference(def, survey.grid, figures); });
    }
    madeRow(rows, "-quadrant", "Quadrant (5 km)", datum, survey, pending,
            "the recording square that holds the point; " + how, isles::kReferenceOffGrid,
            [&] { return recordingSquare(def, survey.grid, isles::RecordingSquare::quadrant); });
    madeRow(rows, "-tetrad", "Tetrad (2 km, DINTY)", datum, survey, pending,
            "the recording square that holds the point; " + how, isles::kReferenceOffGrid,
            [&] { return recordingSquare(def, survey.grid, isles::RecordingSquare::tetrad); });
  }
  if (variant.mapSheets) {
    for (const isles::SheetSeries* series : isles::kSheetSeries) {
      const std::string label = std::string("OS ") + series->name + " (" + series->scale + ")";
      madeRow(rows, std::string("-") + series->name, label, datum, survey, pending,
              "every sheet that shows the point", "on no sheet", [&] {
                char names[isles::kSheetNamesCapacity];
                const std::size_t length = isles::writeSheetNames(
                    *series, isles::sheetsAt(*series, survey.grid.first, survey.grid.second),
                    names);
                return std::string(names, length);
              });
    }
  }
  if (pending || !survey.grid.converted()) {
    rows.without("-en", "Easting, northing (m)", datum, survey.grid.reason, pending);
  } else {
    rows.add("-en", "Easting, northing (m)",
             fixed(survey.grid.first, 3) + " " + fixed(survey.grid.second, 3), datum,
             "to the millimetre; " + how);
  }
  if (!variant.onEtrs89) {
    latLonRows(rows, "-latlon", nullptr, variant.datumName, survey.ownDatum,
               "by the inverse projection, to 0.01 mm; " + how, pending);
  }
}

// The square a typed reference names, for the pictures and the map: its grid, south-west
// corner and side (m) and, once the grid's way to ETRS89 can be taken, its corners in
// ETRS89 latitude and longitude; null for any other text.
val squareOf(const isles::TextReading& reading, bool pending) {
  if (reading.kind != isles::TextKind::reference) {
    return val::null();
  }
  val square = val::object();
  square.set("grid", std::string(reading.variant->id));
  square.set("e", reading.point.first);
  square.set("n", reading.point.second);
  square.set("size", reading.size);
  if (pending) {
    return square;
  }
  const isles::Conversion conversion{reading.variant, true};
  val corners = val::array();
  for (const auto& [east, north] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    const isles::Etrs89Result corner =
        isles::fromGrid(conversion, reading.point.first + east * reading.size,
                        reading.point.second + north * reading.size);
    if (corner.status != isles::DatumStatus::ok) {
      return square;  // a corner beyond the grid's way to ETRS89: the picture's alone
    }
    val latLon = val::array();
    latLon.call<void>("push", corner.lat);
    latLon.call<void>("push", corner.lon);
    corners.call<void>("push", latLon);
  }
  square.set("corners", corners);
  return square;
}

val markOf(const isles::GridSurvey& survey, bool pending) {
  if (pending || !survey.grid.converted()) {
    return val::null();
  }
  val mark = val::array();
  mark.call<void>("push", survey.grid.first);
  mark.call<void>("push", survey.grid.second);
  return mark;
}

// Whether the point lies in `variant`'s area of use.
bool inArea(const GridVariant& variant, const PointOutcome& etrs89) {
  const isles::AreaOfUse& a = variant.area;
  return etrs89.converted() && etrs89.first >= a.south && etrs89.first <= a.north &&
         etrs89.second >= a.west && etrs89.second <= a.east;
}

// The order of the groups of results: the grid read on first; then the grids whose area
// holds the point; ETRS89's, but last after a position on it, which it only repeats; then
// the rest. On a phone the first screen holds the first group's references and sheets.
val groupOrder(const isles::TextReading& reading, const PointOutcome& etrs89) {
  std::vector<std::string> first;
  std::vector<std::string> rest;
  if (reading.variant != nullptr) {
    first.emplace_back(reading.variant->id);
  }
  isles::forEachGrid([&](const GridVariant& variant, const GridFamily&) {
    if (!isles::sameGrid(&variant, reading.variant)) {
      (inArea(variant, etrs89) ? first : rest).emplace_back(variant.id);
    }
  });
  const bool repeats = reading.kind == isles::TextKind::position && reading.variant == nullptr;
  val order = val::array();
  for (std::size_t i = 0; i < first.size(); ++i) {
    order.call<void>("push", first[i]);
    if (i == 0 && !repeats) {
      order.call<void>("push", std::string("etrs89"));
    }
  }
  if (repeats || first.empty()) {
    order.call<void>("push", std::string("etrs89"));
  }
  for (const std::string& id : rest) {
    order.call<void>("push", id);
  }
  return order;
}

// Reads `text` as any form and gives the point on every grid: what it was read as, every
// result row and, for the pictures, the point on each grid and in ETRS89. A one-letter
// reference is read on the grid `irishReferences`, a plain easting and northing on the grid
// that holds it or, where more than one does or none, on `metres` (grid ids); a position
// on ETRS89 (`datum` "etrs89") or on the own datum of the grid `datum`. A grid's results
// that need OSTN15 before the page has fetched it are marked pending, and `needsOstn15`
// says to fetch it and ask again; with `ostn15Failed` they say that the download failed.
val convert(const std::string& text, const std::string& irishReferences,
            const std::string& metres, const std::string& datum, bool ostn15Failed) {
  char typedRoom[isles::kTypedRoom];
  const isles::TypedText typed = isles::rewriteTyped(text, typedRoom);
  const isles::GridEntry irish =
      typed.named != nullptr ? isles::gridById(typed.named->id) : isles::gridById(irishReferences);
  const isles::GridEntry plain =
      typed.named != nullptr ? isles::gridById(typed.named->id) : isles::gridById(metres);
  const isles::GridEntry on = isles::gridById(datum);
  val out = val::object();
  if (irish.variant == nullptr || plain.variant == nullptr ||
      irish.variant->grid->squares == nullptr || (datum != "etrs89" && on.variant == nullptr)) {
    out.set("ok", false);
    out.set("reason", std::string("no such grid"));
    return out;
  }
  char room[isles::kReasonRoom];
  isles::ReadingChoices choices{irish.variant, plain.variant, plain.family->grids};
  choices.positionsOn = on.variant != nullptr && !on.variant->onEtrs89 ? on.variant : nullptr;
  const isles::TextReading reading = isles::readAnyForm(choices, typed.text, room);
  out.set("ok", reading.point.converted());
  if (!reading.point.converted()) {
    char words[isles::kTypedReasonRoom];
    out.set("reason", std::string(isles::typedReason(reading, words)));
    return out;
  }
  out.set("readAs", readAsWords(reading));
  out.set("readOn",
          reading.variant != nullptr ? val(std::string(reading.variant->id)) : val::null());
  const std::string because = metresWords(reading);
  if (!because.empty()) {
    out.set("because", because);
  }
  val also = val::array();
  for (int i = 0; i < reading.alsoHeld; ++i) {
    val other = val::object();
    other.set("grid", std::string(reading.alsoHeldBy[i]->id));
    other.set("label", "Read on the " + gridWords(*reading.alsoHeldBy[i]));
    also.call<void>("push", other);
  }
  out.set("alsoOn", also);
  if (reading.swapLooksMeant) {
    const PointOutcome asTyped = isles::readBatchPosition(isles::LongitudeSign::typed, typed.text);
    out.set("swap", swappedPair(asTyped));
    out.set("swapWords", std::string("This point is far from Great Britain and Ireland; with "
                                      "the numbers swapped (the longitude was typed first) it "
                                      "lies on them."));
  }
  const bool ostn15 = isles::web::ostn15Loaded();
  const bool etrs89Pending = usesOstn15(reading.variant) && !ostn15;
  bool anyPending = etrs89Pending;
  const PointOutcome etrs89 = etrs89Pending ? PointOutcome{} : isles::etrs89Of(reading);

  Rows rows(ostn15Failed);
  rows.startGroup("etrs89");
  const std::string gps = "ETRS89 (GPS; WGS84 within about 1 m)";
  const std::string source =
      reading.variant == nullptr
          ? std::string("as read")
          : std::string("from the ") + readAsWords(reading) + " by " +
                reading.variant->fromEtrs89Words;
  latLonRows(rows, "", "-dms", gps, etrs89, source, etrs89Pending);
  val marks = val::object();
  isles::forEachGrid([&](const GridVariant& variant, const GridFamily&) {
    const bool own = isles::sameGrid(&variant, reading.variant);
    const bool pending = !own && (etrs89Pending || (usesOstn15(&variant) && !ostn15));
    anyPending = anyPending || pending;
    const isles::GridSurvey survey =
        pending ? isles::GridSurvey{} : isles::surveyGrid(variant, reading, etrs89);
    const std::string how = !own ? std::string("from ETRS89 by ") + variant.fromEtrs89Words
                            : reading.kind == isles::TextKind::position
                                ? std::string("projected from the position typed, on its datum")
                                : std::string("as read");
    gridRows(rows, variant, reading, survey, how, pending);
    marks.set(variant.id, markOf(survey, pending));
  });
  out.set("rows", rows.array());
  out.set("order", groupOrder(reading, etrs89));
  out.set("marks", marks);
  out.set("square", squareOf(reading, etrs89Pending));
  out.set("needsOstn15", anyPending);
  if (!etrs89Pending && etrs89.converted()) {
    out.set("lat", etrs89.first);
    out.set("lon", etrs89.second);
  }
  return out;
}

std::uintptr_t ostn15EastRoom() {
  return reinterpret_cast<std::uintptr_t>(isles::web::ostn15EastRoom());
}
std::uintptr_t ostn15NorthRoom() {
  return reinterpret_cast<std::uintptr_t>(isles::web::ostn15NorthRoom());
}
double ostn15Bytes() { return static_cast<double>(isles::web::ostn15Bytes()); }

}  // namespace

EMSCRIPTEN_BINDINGS(isles_grid) {
  emscripten::function("convert", &convert);
  emscripten::function("ostn15EastRoom", &ostn15EastRoom);
  emscripten::function("ostn15NorthRoom", &ostn15NorthRoom);
  emscripten::function("ostn15Bytes", &ostn15Bytes);
  emscripten::function("ostn15Decode", &isles::web::ostn15Decode);
  emscripten::function("ostn15Loaded", &isles::web::ostn15Loaded);
}
