// SPDX-License-Identifier: MIT
// The page's CSV worker's module functions: a file's first bytes looked at (text or not,
// its header's delimiter: stream/csv_sniff.h), and the rows converted by the programs' CSV
// driver and converters (stream/csv_batch.h, stream/batch_converters.h), with the
// programs' option rules and --truncate's rule.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "core/grids.h"
#include "core/options.h"
#include "isles-grid/statuses.h"
#include "ostn15_storage.h"
#include "stream/batch_converters.h"
#include "stream/csv_batch.h"
#include "stream/csv_options.h"
#include "stream/csv_rows.h"
#include "stream/csv_sniff.h"

namespace {

using emscripten::val;
using isles::GridVariant;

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
  return variant.etrs89->usesOstn15 && (etrs89 || variant.onEtrs89);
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

// What the first bytes of a file of `fileSize` bytes say, before it is converted: `problem`,
// the words of a file that is empty or not text (empty for text), and `delimiter`, its
// header's, as the page's delimiter chooser names it (",", ";" or "tab").
val csvHead(const val& head, double fileSize) {
  const std::vector<unsigned char> bytes =
      emscripten::convertJSArrayToNumberVector<unsigned char>(head);
  val out = val::object();
  switch (isles::csvTextStatus(bytes, static_cast<std::size_t>(fileSize))) {
    case isles::CsvTextStatus::empty:
      out.set("problem", std::string("the file is empty"));
      break;
    case isles::CsvTextStatus::notText:
      out.set("problem", std::string("not a CSV file: it is not text"));
      break;
    case isles::CsvTextStatus::text:
      out.set("problem", std::string());
      break;
  }
  const char delimiter = isles::headerDelimiter(bytes);
  out.set("delimiter", delimiter == '\t' ? std::string("tab") : std::string(1, delimiter));
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(isles_grid_csv) {
  emscripten::function("convertCsv", &convertCsv);
  emscripten::function("csvNeedsOstn15", &csvNeedsOstn15);
  emscripten::function("csvHead", &csvHead);
}
