// SPDX-License-Identifier: MIT
// The web page's module: the shared library's one box for every form (family/any_form.h),
// the programs' CSV driver and converters (batch/csv_batch.h, family/batch_converters.h)
// and OSTN15's shifts once fetched, bound to JavaScript by embind. Every value the page
// shows is made and written here, by the code the programs run; the page only places it.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "stream/csv_batch.h"
#include "stream/fixed_point.h"
#include "core/any_form.h"
#include "stream/batch_converters.h"
#include "isles-grid/func.h"
#include "ostn15_storage.h"

namespace {

using emscripten::val;
using isles::GridVariant;
using isles::PointOutcome;

// A grid as the page shows it.
struct PageGrid {
  const char* id;
  const GridVariant* variant;
  // How its geo-to-grid program reads the six numbers (geoalbion's, geohibern's rule), for
  // a CSV file converted as that program converts it.
  isles::LongitudeSign sign;
  std::span<const GridVariant> family;
  const char* name;
  const char* ownDatum;    // the datum of its own latitudes and longitudes
  const char* fromEtrs89;  // its way from ETRS89, with that way's accuracy
};

constexpr PageGrid kPageGrids[] = {
    {"gb", &isles::kGreatBritainGrids[0], isles::LongitudeSign::typed, isles::kGreatBritainGrids,
     "National Grid", "OSGB36 (Airy 1830)", "OSTN15, about 0.1 m"},
    {"ie", &isles::kIrishGrids[0], isles::LongitudeSign::alwaysWest, isles::kIrishGrids,
     "Irish Grid, scale 1", "the Irish datum (Airy modified)",
     "the OSi/OSNI polynomial, about 0.4 m"},
    {"tm75", &isles::kIrishGrids[1], isles::LongitudeSign::alwaysWest, isles::kIrishGrids,
     "Irish Grid TM75", "the Irish datum (Airy modified)", "the OSi/OSNI polynomial, about 0.4 m"},
    {"itm", &isles::kIrishGrids[2], isles::LongitudeSign::alwaysWest, isles::kIrishGrids,
     "ITM", "ETRS89", "no transformation: ITM is a projection of ETRS89"},
};

const PageGrid* pageGrid(std::string_view id) {
  for (const PageGrid& grid : kPageGrids) {
    if (id == grid.id) {
      return &grid;
    }
  }
  return nullptr;
}

const PageGrid& pageGridOf(const GridVariant* variant) {
  for (const PageGrid& grid : kPageGrids) {
    if (grid.variant == variant) {
      return grid;
    }
  }
  return kPageGrids[0];
}

bool usesOstn15(const GridVariant* variant) {
  return variant != nullptr && variant->etrs89 == &isles::kOstn15Datum;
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
      return std::string(pageGridOf(reading.variant).name) + " reference, " +
             squareSide(reading.digits);
    case isles::TextKind::metres:
      return std::string(pageGridOf(reading.variant).name) + " easting and northing, metres";
  }
  return "";
}

// A reference as maps print it: the square's letters and the two figures, spaced.
std::string spacedReference(const GridDef& grid, const PointOutcome& onGrid, int figures) {
  const isles::GridReference ref =
      isles::locateGridReference(grid, onGrid.first, onGrid.second, figures);
  if (ref.status != isles::PlacementStatus::ok) {
    return {};
  }
  char text[24];
  std::snprintf(text, sizeof text, "%.*s %0*d %0*d", ref.letterCount, ref.square, ref.digits,
                ref.easting, ref.digits, ref.northing);
  return text;
}

// ---- The page's results ------------------------------------------------------------------

// The rows of results, each with its value or why it has none.
class Rows {
 public:
  void add(const char* id, const std::string& label, const std::string& value,
           const std::string& datum, const std::string& accuracy) {
    val row = started(id, label, datum, true);
    row.set("accuracy", accuracy);
    row.set("value", value);
    rows_.call<void>("push", row);
  }
  void without(const char* id, const std::string& label, const std::string& datum,
               std::string_view reason, bool pending) {
    val row = started(id, label, datum, false);
    row.set("pending", pending);
    row.set("reason", pending ? std::string("loading OSTN15's shifts…") : std::string(reason));
    rows_.call<void>("push", row);
  }
  val array() const { return rows_; }

 private:
  static val started(const char* id, const std::string& label, const std::string& datum,
                     bool ok) {
    val row = val::object();
    row.set("id", id);
    row.set("label", label);
    row.set("datum", datum);
    row.set("ok", ok);
    return row;
  }

  val rows_ = val::array();
};

void latLonRows(Rows& rows, const char* decimalId, const char* dmsId, const std::string& datum,
                const PointOutcome& position, const std::string& accuracy, bool pending) {
  const std::string decimalLabel = "Latitude, longitude";
  const std::string dmsLabel = "Latitude, longitude (DMS)";
  if (pending || !position.converted()) {
    rows.without(decimalId, decimalLabel, datum, position.reason, pending);
    if (dmsId != nullptr) {
      rows.without(dmsId, dmsLabel, datum, position.reason, pending);
    }
    return;
  }
  rows.add(decimalId, decimalLabel, fixed(position.first, 9) + ", " + fixed(position.second, 9),
           datum, accuracy);
  if (dmsId != nullptr) {
    rows.add(dmsId, dmsLabel,
             dms(position.first, 'N', 'S') + " " + dms(position.second, 'E', 'W'), datum,
             accuracy);
  }
}

std::string rowId(const PageGrid& grid, const char* what) { return std::string(grid.id) + what; }

void gridRows(Rows& rows, const PageGrid& grid, const isles::GridSurvey& survey,
              const std::string& how, bool pending) {
  const GridDef& def = *grid.variant->grid;
  const std::string datum = grid.variant->onEtrs89 ? "ETRS89" : grid.ownDatum;
  if (def.squares != nullptr) {
    for (const int figures : {6, 8, 10}) {
      const std::string id = rowId(grid, ("-ref" + std::to_string(figures)).c_str());
      const std::string label = std::to_string(figures) + "-figure reference";
      const std::string ref = pending || !survey.grid.converted()
                                  ? std::string()
                                  : spacedReference(def, survey.grid, figures);
      if (ref.empty()) {
        const bool off = !pending && survey.grid.converted();
        rows.without(id.c_str(), label, datum,
                     off ? std::string_view(isles::kReferenceOffGrid) : survey.grid.reason,
                     pending);
      } else {
        rows.add(id.c_str(), label, ref, datum,
                 std::string(squareSide(figures)) + " square; " + how);
      }
    }
  }
  const std::string en = rowId(grid, "-en");
  if (pending || !survey.grid.converted()) {
    rows.without(en.c_str(), "Easting, northing (m)", datum, survey.grid.reason, pending);
  } else {
    rows.add(en.c_str(), "Easting, northing (m)",
             fixed(survey.grid.first, 3) + " " + fixed(survey.grid.second, 3), datum,
             "to the millimetre; " + how);
  }
  if (!grid.variant->onEtrs89) {
    const std::string own = rowId(grid, "-latlon");
    latLonRows(rows, own.c_str(), nullptr, grid.ownDatum, survey.ownDatum,
               "by the inverse projection, to 0.01 mm; " + how, pending);
  }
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
// result row and, for the pictures, the point on each grid and in ETRS89. A grid's results
// that need OSTN15 before the page has fetched it are marked pending, and `needsOstn15`
// says to fetch it and ask again.
val convert(const std::string& text, const std::string& irishReferences,
            const std::string& metres) {
  const PageGrid* irish = pageGrid(irishReferences);
  const PageGrid* plain = pageGrid(metres);
  val out = val::object();
  if (irish == nullptr || plain == nullptr || irish->variant->grid->squares == nullptr) {
    out.set("ok", false);
    out.set("reason", std::string("no such grid"));
    return out;
  }
  char room[isles::kReasonRoom];
  const isles::ReadingChoices choices{irish->variant, plain->variant, plain->family};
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
  const std::string gps = "ETRS89 (GPS; WGS84 within about 1 m)";
  const std::string source =
      reading.kind == isles::TextKind::position
          ? std::string("as read")
          : std::string("from the ") + readAsWords(reading) + " by " +
                pageGridOf(reading.variant).fromEtrs89;
  latLonRows(rows, "etrs89", "etrs89-dms", gps, etrs89, source, etrs89Pending);
  val marks = val::object();
  for (const PageGrid& grid : kPageGrids) {
    const bool own = grid.variant == reading.variant;
    const bool pending = !own && (etrs89Pending || (usesOstn15(grid.variant) && !ostn15));
    anyPending = anyPending || pending;
    const isles::GridSurvey survey =
        pending ? isles::GridSurvey{} : isles::surveyGrid(*grid.variant, reading, etrs89);
    const std::string how =
        own ? std::string("as read") : std::string("from ETRS89 by ") + grid.fromEtrs89;
    gridRows(rows, grid, survey, how, pending);
    marks.set(grid.id, markOf(survey, pending));
  }
  out.set("rows", rows.array());
  out.set("marks", marks);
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
  const PageGrid* grid = pageGrid(id);
  if (grid == nullptr || grid->variant->grid->squares == nullptr) {
    return out;
  }
  const isles::SquareTable& table = *grid->variant->grid->squares;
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

// The delimiter as --delimiter takes it: one character (not a quote or a line end) or
// "tab"; 0 for anything else.
char delimiterOf(const std::string& value) {
  if (value == "tab") {
    return '\t';
  }
  const bool one = value.size() == 1 && value[0] != '"' && value[0] != '\n' && value[0] != '\r';
  return one ? value[0] : '\0';
}

// Converts the CSV rows read from descriptor `inFd` into `outFd` (what the programs say
// on standard error into `errFd`) as the programs' --csv does, with the options given:
// `toGrid` (geoalbion, geohibern) or not (albiongeo, hiberngeo), `grid` (a page grid's
// id), `etrs89`, `figures`, `delimiter` and `columns` as the options of those names.
val convertCsv(int inFd, int outFd, int errFd, const val& options) {
  const isles::CsvCounts none;
  const PageGrid* grid = pageGrid(options["grid"].as<std::string>());
  const char delimiter = delimiterOf(options["delimiter"].as<std::string>());
  const std::string columns = options["columns"].as<std::string>();
  const int figures = options["figures"].as<int>();
  if (grid == nullptr || delimiter == '\0') {
    return csvOutcome(isles::kStatusRefused, none, "no such grid or delimiter");
  }
  if (!columns.empty() && !isles::validCsvColumnList(columns)) {
    return csvOutcome(isles::kStatusRefused, none,
                      "the columns are one or two names separated by a comma");
  }
  if (figures < 2 || figures > 10 || figures % 2 != 0) {
    return csvOutcome(isles::kStatusRefused, none, "figures are 2, 4, 6, 8 or 10");
  }
  const isles::Conversion conversion{grid->variant,
                                     options["etrs89"].as<bool>() || grid->variant->onEtrs89};
  if (usesOstn15(grid->variant) && conversion.etrs89 && !isles::web::ostn15Loaded()) {
    return csvOutcome(isles::kStatusRefused, none, "OSTN15's shifts are not loaded");
  }
  isles::CsvCounts counts;
  int status = 0;
  if (options["toGrid"].as<bool>()) {
    isles::GeoToGridConverter converter(grid->sign, conversion, {.figures = figures});
    const isles::CsvRequest request{isles::CsvWants::position, columns,
                                    converter.resultColumns(), delimiter};
    status = isles::runCsvBatch(inFd, outFd, errFd, converter, request, &counts);
  } else {
    isles::GridToGeoConverter converter(grid->family, conversion);
    const isles::CsvRequest request{isles::CsvWants::reference, columns,
                                    isles::GridToGeoConverter::resultColumns(), delimiter};
    status = isles::runCsvBatch(inFd, outFd, errFd, converter, request, &counts);
  }
  return csvOutcome(status, counts, {});
}

// Whether a CSV run with these options needs OSTN15: a GB conversion with ETRS89.
bool csvNeedsOstn15(const std::string& id, bool etrs89) {
  const PageGrid* grid = pageGrid(id);
  return grid != nullptr && usesOstn15(grid->variant) && etrs89;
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
  emscripten::function("squares", &squares);
  emscripten::function("convertCsv", &convertCsv);
  emscripten::function("csvNeedsOstn15", &csvNeedsOstn15);
  emscripten::function("ostn15EastRoom", &ostn15EastRoom);
  emscripten::function("ostn15NorthRoom", &ostn15NorthRoom);
  emscripten::function("ostn15Bytes", &ostn15Bytes);
  emscripten::function("ostn15Decode", &isles::web::ostn15Decode);
  emscripten::function("ostn15Loaded", &isles::web::ostn15Loaded);
}
