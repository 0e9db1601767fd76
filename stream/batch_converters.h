// SPDX-License-Identifier: MIT
// Each family's batch converter: what one line of batch mode (or one CSV row's text) means
// and the result fields it gets, for the programs' batch and CSV modes and for any other
// driver of the same code (the web page's CSV worker). The columns CSV mode appends come
// with them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/conversion.h"
#include "core/options.h"
#include "core/reasons.h"
#include "stream/batch.h"
#include "stream/position_group.h"

namespace isles {

// The result columns that CSV mode appends to each row (before "error"). geoalbion's rows
// feed albiongeo's as they stand: albiongeo reads "easting" and "northing", the exact
// figures, before "gridref".
// The recording squares follow the reference, and the map sheets come last, as the single
// run prints them.
inline constexpr std::string_view kGridColumns[] = {"easting",  "northing",   "gridref",
                                                    "quadrant", "tetrad",     "landranger",
                                                    "explorer"};
inline constexpr std::string_view kPositionColumns[] = {"latitude", "longitude", "landranger",
                                                        "explorer"};

// Appends a field for each series of map sheets (kSheetSeries): the names of the sheets
// that show the point on the National Grid, separated by spaces, empty where none does.
void appendMapSheets(double easting, double northing, BatchLine& fields);

// geoalbion's and geohibern's line: a position in any form, six numbers by `longitudeSign`,
// to easting and northing (three decimals) and, on a grid with squares, the reference with
// `results.figures` digits by its rule, then the quadrant and the tetrad if asked; then the
// map sheets if asked, on a grid that has them.
class GeoToGridConverter final : public BatchConverter {
 public:
  GeoToGridConverter(LongitudeSign longitudeSign, const Conversion& conversion,
                     const GridResults& results);

  // The group's positions read and projected together, with the vector maths of this CPU;
  // not with the map sheets asked for, whose edges lie anywhere, not only at the whole
  // metres and halves that the group projection keeps its values clear of: each line is
  // then projected alone, and every CPU decides its sheets on the same values.
  void prepare(std::span<const std::string_view> texts) override;
  LineResult convert(std::string_view text, BatchLine& fields) override;

  // The columns its CSV rows get: easting and northing, and on a grid with squares the
  // reference and the recording squares asked for, from kGridColumns.
  std::span<const std::string_view> resultColumns() const {
    return {columns_.data(), columnCount_};
  }

 private:
  static constexpr int kGridDecimals = kBatchGridDecimals;  // of the easting and northing written

  // Appends the recording square that holds the point; false when none does.
  static bool appendRecordingSquare(const GridDef& grid, double easting, double northing,
                                    RecordingSquare kind, BatchLine& fields);

  LongitudeSign longitudeSign_;  // how the six numbers are read
  Conversion conversion_;
  GridResults results_;
  std::array<std::string_view, std::size(kGridColumns)> columns_{};
  std::size_t columnCount_ = 0;
  VectorMaths maths_ = vectorMathsOfThisCpu();
  PreparedPositions prepared_;
};

// albiongeo's and hiberngeo's line: a reference, or an easting and northing, to latitude
// and longitude in decimal degrees with nine decimals (kBatchPositionDecimals): of the square's
// corner or centre. `grids` are the program's, so that a refusal can name another of them
// (ITM's co-ordinates given to the Irish grid).
class GridToGeoConverter final : public BatchConverter {
 public:
  // `point`: the square's corner or centre, for a reference that names a square; `sheets`:
  // the map sheets that show that point follow the position.
  GridToGeoConverter(std::span<const GridVariant> grids, const Conversion& conversion,
                     SquarePoint point = SquarePoint::southWestCorner, bool sheets = false)
      : grids_(grids), conversion_(conversion), point_(point), sheets_(sheets) {}

  // The group's references read and inverted together, with the vector maths of this CPU;
  // not with the map sheets asked for, which take each line's point as read, and so read
  // each line with its own.
  void prepare(std::span<const std::string_view> texts) override;
  LineResult convert(std::string_view text, BatchLine& fields) override;

  // The columns its CSV rows get: latitude and longitude, and the sheets' if asked.
  std::span<const std::string_view> resultColumns() const {
    return std::span(kPositionColumns).first(sheets_ ? 4 : 2);
  }

 private:
  std::span<const GridVariant> grids_;
  Conversion conversion_;
  SquarePoint point_;
  bool sheets_;
  char reason_[kReasonRoom] = {};  // a refused line's reason, valid until the next line
  char scratch_[kReasonRoom] = {};  // the refusals of prepare, whose lines read again
  VectorMaths maths_ = vectorMathsOfThisCpu();
  PreparedGridPoints prepared_;
};

}  // namespace isles
