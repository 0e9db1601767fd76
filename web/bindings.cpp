// SPDX-License-Identifier: MIT
// The web page's module: the core's one box for every form (core/any_form.h), the
// programs' CSV driver and converters (stream/csv_batch.h, stream/batch_converters.h) and
// OSTN15's shifts once fetched, bound to JavaScript by embind. Every value the page shows
// is made and written here, by the code the programs run, and every grid it offers is the
// grid table's (core/grids.h); the page only places them.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "core/any_form.h"
#include "core/grids.h"
#include "core/options.h"
#include "isles-grid/statuses.h"
#include "ostn15_storage.h"
#include "sheets/map_sheets.h"
#include "stream/batch_converters.h"
#include "stream/csv_batch.h"
#include "stream/csv_options.h"
#include "stream/csv_rows.h"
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

std::string readAsWords(const isles::TextReading& reading) {
  switch (reading.kind) {
    case isles::TextKind::position:
      return std::string("Latitude and longitude, ") + shapeWords(reading.shape) +
             ", taken as ETRS89 (GPS)";
    case isles::TextKind::reference:
      return std::string(reading.variant->name) + " reference, the " +
             isles::squareWords(reading.size);
    case isles::TextKind::metres:
      return std::string(reading.variant->name) + " easting and northing, metres";
  }
  return "";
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
    row.set("reason", pending ? std::string("loading OSTN15's shifts…") : std::string(reason));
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

// Reads `text` as any form and gives the point on every grid: what it was read as, every
// result row and, for the pictures, the point on each grid and in ETRS89. A one-letter
// reference is read on the grid `irishReferences`, a plain easting and northing on the grid
// `metres` (grid ids). A grid's results that need OSTN15 before the page has fetched it
// are marked pending, and `needsOstn15` says to fetch it and ask again.
val convert(const std::string& text, const std::string& irishReferences,
            const std::string& metres) {
  const isles::GridEntry irish = isles::gridById(irishReferences);
  const isles::GridEntry plain = isles::gridById(metres);
  val out = val::object();
  if (irish.variant == nullptr || plain.variant == nullptr ||
      irish.variant->grid->squares == nullptr) {
    out.set("ok", false);
    out.set("reason", std::string("no such grid"));
    return out;
  }
  char room[isles::kReasonRoom];
  const isles::ReadingChoices choices{irish.variant, plain.variant, plain.family->grids};
  const isles::TextReading reading = isles::readAnyForm(choices, text, room);
  out.set("ok", reading.point.converted());
  if (!reading.point.converted()) {
    out.set("reason", std::string(reading.point.reason));
    return out;
  }
  out.set("readAs", readAsWords(reading));
  const bool ostn15 = isles::web::ostn15Loaded();
  const bool etrs89Pending = usesOstn15(reading.variant) && !ostn15;
  bool anyPending = etrs89Pending;
  const PointOutcome etrs89 = etrs89Pending ? PointOutcome{} : isles::etrs89Of(reading);

  Rows rows;
  rows.startGroup("etrs89");
  const std::string gps = "ETRS89 (GPS; WGS84 within about 1 m)";
  const std::string source =
      reading.kind == isles::TextKind::position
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
    const std::string how = own ? std::string("as read")
                                : std::string("from ETRS89 by ") + variant.fromEtrs89Words;
    gridRows(rows, variant, reading, survey, how, pending);
    marks.set(variant.id, markOf(survey, pending));
  });
  out.set("rows", rows.array());
  out.set("marks", marks);
  out.set("square", squareOf(reading, etrs89Pending));
  out.set("needsOstn15", anyPending);
  if (!etrs89Pending && etrs89.converted()) {
    out.set("lat", etrs89.first);
    out.set("lon", etrs89.second);
  }
  return out;
}

// The lettered squares of the grid `id`, for the page's picture: each one's letters and
// south-west corner (m), row by row from the south.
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
      out.call<void>("push", square);
    }
  }
  return out;
}

// ---- CSV files ---------------------------------------------------------------------------

val csvOutcome(int status, const isles::CsvCounts& counts, const std::string& problem) {
  val out = val::object();
  out.set("status", status);
  out.set("rows", static_cast<double>(counts.rows));
  out.set("failed", static_cast<double>(counts.failed));
  out.set("problem", problem);
  return out;
}

// Why the page refuses the delimiter `value`, by the programs' rule (readDelimiter); empty
// when it is taken.
std::string delimiterProblem(const isles::DelimiterChoice& choice, const std::string& value) {
  switch (choice.status) {
    case isles::DelimiterStatus::ok:
      return {};
    case isles::DelimiterStatus::notOneCharacter:
      return "the delimiter is one character (not a quote) or tab";
    case isles::DelimiterStatus::numberCharacter:
      return "the delimiter '" + value + "' is a character of the numbers written: choose another";
  }
  return "no such delimiter";
}

// Whether a CSV run on `variant` with `etrs89` asked for converts by OSTN15's shifts: on a
// grid of OSTN15 with ETRS89 asked for, or on such a grid defined on ETRS89.
bool csvUsesOstn15(const GridVariant& variant, bool etrs89) {
  return usesOstn15(&variant) && (etrs89 || variant.onEtrs89);
}

// Converts the CSV rows read from descriptor `inFd` into `outFd` (what the programs say
// on standard error into `errFd`) as the programs' --csv does, with the options given:
// `toGrid` (geoalbion, geohibern, with --truncate) or not (albiongeo, hiberngeo), `grid`
// (a grid's id), `etrs89`, `figures`, `delimiter` and `columns` as the options of those
// names, each refused by the rule by which the programs refuse it.
val convertCsv(int inFd, int outFd, int errFd, const val& options) {
  const isles::CsvCounts none;
  const isles::GridEntry grid = isles::gridById(options["grid"].as<std::string>());
  const std::string delimiterText = options["delimiter"].as<std::string>();
  const isles::DelimiterChoice delimiter = isles::readDelimiter(delimiterText);
  const std::string columns = options["columns"].as<std::string>();
  const int figures = options["figures"].as<int>();
  if (grid.variant == nullptr) {
    return csvOutcome(isles::kStatusRefused, none, "no such grid");
  }
  if (delimiter.status != isles::DelimiterStatus::ok) {
    return csvOutcome(isles::kStatusRefused, none, delimiterProblem(delimiter, delimiterText));
  }
  if (!columns.empty() && !isles::validCsvColumnList(columns)) {
    return csvOutcome(isles::kStatusRefused, none,
                      "the columns are one or two names or numbers (from 1) separated by a comma");
  }
  if (!isles::validFigures(figures)) {
    return csvOutcome(isles::kStatusRefused, none, "figures are 0, 2, 4, 6, 8 or 10");
  }
  const bool etrs89 = options["etrs89"].as<bool>();
  const isles::Conversion conversion{grid.variant, etrs89 || grid.variant->onEtrs89};
  if (csvUsesOstn15(*grid.variant, etrs89) && !isles::web::ostn15Loaded()) {
    return csvOutcome(isles::kStatusRefused, none, "OSTN15's shifts are not loaded");
  }
  isles::CsvCounts counts;
  int status = 0;
  if (options["toGrid"].as<bool>()) {
    // The page's references name the square that holds the point: --truncate's rule.
    isles::GeoToGridConverter converter(
        grid.family->longitudeSign, conversion,
        {.figures = figures, .rule = isles::ReferenceRule::holding});
    const isles::CsvRequest request{isles::CsvWants::position, columns,
                                    converter.resultColumns(), delimiter.delimiter};
    status = isles::runCsvBatch(inFd, outFd, errFd, converter, request, &counts);
  } else {
    isles::GridToGeoConverter converter(grid.family->grids, conversion);
    const isles::CsvRequest request{isles::CsvWants::reference, columns,
                                    converter.resultColumns(),
                                    delimiter.delimiter};
    status = isles::runCsvBatch(inFd, outFd, errFd, converter, request, &counts);
  }
  return csvOutcome(status, counts, {});
}

// Whether a CSV run on the grid `id` with `etrs89` asked for needs OSTN15 fetched first.
bool csvNeedsOstn15(const std::string& id, bool etrs89) {
  const GridVariant* variant = isles::gridById(id).variant;
  return variant != nullptr && csvUsesOstn15(*variant, etrs89);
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
  emscripten::function("grids", &grids);
  emscripten::function("convert", &convert);
  emscripten::function("squares", &squares);
  emscripten::function("convertCsv", &convertCsv);
  emscripten::function("csvNeedsOstn15", &csvNeedsOstn15);
  emscripten::function("ostn15EastRoom", &ostn15EastRoom);
  emscripten::function("ostn15NorthRoom", &ostn15NorthRoom);
  emscripten::function("ostn15Bytes", &ostn15Bytes);
  emscripten::function("ostn15Decode", &isles::web::ostn15Decode);
  emscripten::function("ostn15Loaded", &isles::web::ostn15Loaded);
}
