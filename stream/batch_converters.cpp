// SPDX-License-Identifier: MIT
#include "batch_converters.h"

#include "core/point_conversion.h"
#include "sheets/map_sheets.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/statuses.h"

namespace isles {

GeoToGridConverter::GeoToGridConverter(LongitudeSign longitudeSign, const Conversion& conversion,
                                       const GridResults& results)
    : longitudeSign_(longitudeSign), conversion_(conversion), results_(results) {
  const bool squares = conversion.grid().squares != nullptr;
  const bool sheets = results.sheets && conversion.variant->mapSheets;
  const bool wanted[] = {true,   true,  squares, squares && results.quadrant, squares && results.tetrad,
                         sheets, sheets};
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (wanted[i]) {
      columns_[columnCount_++] = kGridColumns[i];
    }
  }
}

void appendMapSheets(double easting, double northing, BatchLine& fields) {
  for (const SheetSeries* series : kSheetSeries) {
    char* const room = fields.startField(kSheetNamesCapacity);
    if (room == nullptr) {
      return;  // the line's overflow refuses it
    }
    const std::size_t length =
        writeSheetNames(*series, sheetsAt(*series, easting, northing),
                        std::span<char, kSheetNamesCapacity>(room, kSheetNamesCapacity));
    fields.endField(room + length);
  }
}

bool GeoToGridConverter::appendRecordingSquare(const GridDef& grid, double easting,
                                               double northing, RecordingSquare kind,
                                               BatchLine& fields) {
  char* const room = fields.startField(kRecordingSquareCapacity);
  if (room == nullptr) {
    return true;  // the line's overflow refuses it
  }
  const BatchReference written = formatRecordingSquare(
      grid, easting, northing, kind,
      std::span<char, kRecordingSquareCapacity>(room, kRecordingSquareCapacity));
  if (written.status != PlacementStatus::ok) {
    return false;
  }
  fields.endPrintableField(room + written.length);
  return true;
}

void GeoToGridConverter::prepare(std::span<const std::string_view> texts) {
  if (results_.sheets && conversion_.variant->mapSheets) {
    return;  // each line projected alone: see the header
  }
  prepared_.prepare(maths_, longitudeSign_, conversion_, texts, kGridDecimals);
}

LineResult GeoToGridConverter::convert(std::string_view text, BatchLine& fields) {
  const PointOutcome& projected = prepared_.outcome(longitudeSign_, conversion_, text);
  if (!projected.converted()) {
    return {projected.status, projected.reason};
  }
  // Taken once: the fields are written through char pointers, which may alias the outcome
  // where it is held, so that each use would read it again.
  const double easting = projected.first;
  const double northing = projected.second;
  const GridDef& grid = conversion_.grid();
  fields.fixed(easting, kGridDecimals);
  fields.fixed(northing, kGridDecimals);
  if (grid.squares == nullptr) {
    return {kStatusResult, {}};  // its easting and northing are its reference
  }
  // The reference is written where it is sent from, in the line's own room.
  char* const room = fields.startField(kBatchReferenceCapacity);
  if (room == nullptr) {
    return {kStatusResult, {}};  // the line's overflow refuses it
  }
  const BatchReference written = formatBatchReference(
      grid, easting, northing, results_.figures,
      std::span<char, kBatchReferenceCapacity>(room, kBatchReferenceCapacity), results_.rule);
  // On the grid, but rounded past its north edge (or the GB east edge), or on its very
  // edge: the square the reference would name is in no table. The fields written are
  // dropped.
  if (written.status != PlacementStatus::ok) {
    return {kStatusNoResult, kReferenceOffGrid};
  }
  fields.endPrintableField(room + written.length);
  if ((results_.quadrant && !appendRecordingSquare(grid, easting, northing,
                                                   RecordingSquare::quadrant, fields)) ||
      (results_.tetrad && !appendRecordingSquare(grid, easting, northing,
                                                 RecordingSquare::tetrad, fields))) {
    return {kStatusNoResult, kReferenceOffGrid};
  }
  if (results_.sheets && conversion_.variant->mapSheets) {
    appendMapSheets(easting, northing, fields);
  }
  return {kStatusResult, {}};
}

void GridToGeoConverter::prepare(std::span<const std::string_view> texts) {
  if (sheets_) {
    return;  // each line read alone: see the header
  }
  prepared_.prepare(maths_, grids_, conversion_, point_, texts, kBatchPositionDecimals, scratch_);
}

LineResult GridToGeoConverter::convert(std::string_view text, BatchLine& fields) {
  const PointOutcome* prepared = prepared_.take(text);
  PointOutcome read{};
  if (prepared == nullptr) {
    read = readBatchReference(grids_, conversion_, text, reason_, point_);
    if (!read.converted()) {
      return {read.status, read.reason};
    }
  }
  const PointOutcome position =
      prepared != nullptr ? *prepared : gridToPosition(conversion_, read.first, read.second);
  if (!position.converted()) {
    return {position.status, position.reason};
  }
  fields.fixed(position.first, kBatchPositionDecimals);
  fields.fixed(position.second, kBatchPositionDecimals);
  if (sheets_) {
    appendMapSheets(read.first, read.second, fields);
  }
  return {kStatusResult, {}};
}

}  // namespace isles
