// SPDX-License-Identifier: MIT
#include "batch_converters.h"

#include "core/point_conversion.h"
#include "isles-grid/forms/text_forms.h"
#include "isles-grid/statuses.h"

namespace isles {

void GeoToGridConverter::prepare(std::span<const std::string_view> texts) {
  prepared_.prepare(maths_, longitudeSign_, conversion_, texts, kGridDecimals);
}

LineResult GeoToGridConverter::convert(std::string_view text, BatchLine& fields) {
  const PointOutcome projected = prepared_.outcome(longitudeSign_, conversion_, text);
  if (!projected.converted()) {
    return {projected.status, projected.reason};
  }
  const GridDef& grid = conversion_.grid();
  fields.fixed(projected.first, kGridDecimals);
  fields.fixed(projected.second, kGridDecimals);
  if (grid.squares == nullptr) {
    return {kStatusResult, {}};  // its easting and northing are its reference
  }
  // The reference is written where it is sent from, in the line's own room.
  char* const room = fields.startField(kBatchReferenceCapacity);
  if (room == nullptr) {
    return {kStatusResult, {}};  // the line's overflow refuses it
  }
  const BatchReference written =
      formatBatchReference(grid, projected.first, projected.second, figures_,
                           std::span<char, kBatchReferenceCapacity>(room, kBatchReferenceCapacity));
  if (written.status != PlacementStatus::ok) {
    // On the grid, but rounded past its north edge (or the GB east edge): the square the
    // reference would name is in no table. The fields written are dropped.
    return {kStatusNoResult, kReferenceOffGrid};
  }
  fields.endField(room + written.length);
  return {kStatusResult, {}};
}

std::span<const std::string_view> GeoToGridConverter::resultColumns() const {
  if (conversion_.grid().squares == nullptr) {
    return kGridColumnsWithoutSquares;
  }
  return kGridColumns;
}

LineResult GridToGeoConverter::convert(std::string_view text, BatchLine& fields) {
  const PointOutcome read = readBatchReference(grids_, conversion_, text, reason_);
  if (!read.converted()) {
    return {read.status, read.reason};
  }
  const PointOutcome position = gridToPosition(conversion_, read.first, read.second);
  if (!position.converted()) {
    return {position.status, position.reason};
  }
  fields.fixed(position.first, 9);
  fields.fixed(position.second, 9);
  return {kStatusResult, {}};
}

}  // namespace isles
