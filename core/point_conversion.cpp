// SPDX-License-Identifier: MIT
#include "point_conversion.h"

#include <cmath>

#include "isles-grid/forms/characters.h"
#include "isles-grid/statuses.h"

namespace isles {

namespace {

PointOutcome withoutResult(int status, std::string_view reason) { return {status, reason, 0, 0}; }

PointOutcome noResult(std::string_view reason) { return withoutResult(kStatusNoResult, reason); }

PointOutcome refused(std::string_view reason) { return withoutResult(kStatusRefused, reason); }

}  // namespace

bool PointOutcome::converted() const { return status == kStatusResult; }

static_assert(kBatchLineLimit == 4096, "kLineTooLong names the limit");

std::string_view lineRefusal(std::string_view line) {
  return lineRefusal(line.size(), line.find('\0') != std::string_view::npos);
}

std::string_view lineRefusal(std::size_t size, bool holdsNul) {
  if (size > kBatchLineLimit) {
    return kLineTooLong;
  }
  return holdsNul ? kLineHoldsNul : std::string_view{};
}

PointOutcome readBatchPosition(LongitudeSign sign, std::string_view text) {
  double lat = 0;
  double lon = 0;
  if (readDecimalPair(text, lat, lon)) {
    return {kStatusResult, {}, lat, lon};
  }
  return positionOfParse(sign, parsePosition(text));
}

PointOutcome positionOfParse(LongitudeSign sign, const PositionParse& parsed) {
  if (parsed.status != PositionStatus::ok) {
    return refused(positionReason(parsed.status));
  }
  // The six values as the program's own sign rule reads them, then the decimal degrees
  // exactly as the single run forms them, so that both project the same doubles.
  const DecimalPosition d = decimalPosition(sign, sixNumbersFor(sign, parsed));
  return {kStatusResult, {}, d.lat, d.lon};
}

PointOutcome positionToGrid(const Conversion& conversion, double lat, double lon) {
  return gridOutcome(conversion, toGrid(conversion, lat, lon));
}

PointOutcome gridOutcome(const Conversion& conversion, const GridResult& projected) {
  if (projected.status != DatumStatus::ok) {
    return noResult(datumReason(conversion, projected.status));
  }
  const RangeStatus range = rangeTest(conversion.grid(), projected.easting, projected.northing);
  if (range != RangeStatus::onGrid) {
    return noResult(rangeReason(range));
  }
  return {kStatusResult, {}, projected.easting, projected.northing};
}

PointOutcome readBatchReference(std::span<const GridVariant> grids, const Conversion& conversion,
                                std::string_view text, std::span<char, kReasonRoom> room,
                                SquarePoint point) {
  ReferenceParse parsed{};
  if (readPlainMetres(text, parsed)) {
    // The parse parseReference gives, so that lookalikeGrid and the rest decide as they do.
    return referenceOfParse(grids, conversion, parsed, text, room, point);
  }
  if (forms::blankLine(text)) {
    return refused(kNoReference);
  }
  return referenceOfParse(grids, conversion, parseReference(conversion.grid(), text), text, room,
                          point);
}

PointOutcome referenceOfParse(std::span<const GridVariant> grids, const Conversion& conversion,
                              const ReferenceParse& parsed, std::string_view text,
                              std::span<char, kReasonRoom> room, SquarePoint point) {
  // Co-ordinates of another of the program's grids (ITM's, given to the Irish grid) are
  // refused by a name for them and the option that takes them.
  if (const GridVariant* other = lookalikeGrid(grids, conversion, parsed, text)) {
    const bool read = parsed.status == ReferenceStatus::ok;
    return withoutResult(read ? kStatusNoResult : kStatusRefused, other->lookalikeWords);
  }
  if (parsed.status != ReferenceStatus::ok) {
    const std::string_view hint = referenceHint(conversion, parsed, text, room);
    return refused(hint.empty() ? referenceReason(parsed, room) : hint);
  }
  return {kStatusResult, {}, squarePoint(parsed.easting, parsed, point),
          squarePoint(parsed.northing, parsed, point)};
}

std::string_view referenceHint(const Conversion& conversion, const ReferenceParse& parsed,
                               std::string_view text, std::span<char, kReasonRoom> room) {
  const GridFamily* own = familyOf(*conversion.variant);
  if (const GridFamily* other = own == nullptr ? nullptr : otherIslandReference(*own, parsed, text)) {
    return otherIslandReason(*other, *own, room);
  }
  if (parsed.status != ReferenceStatus::ok && parsed.status != ReferenceStatus::tooLong &&
      twoReferences(conversion.grid(), text)) {
    return kTwoReferences;
  }
  return {};
}

PointOutcome gridToPosition(const Conversion& conversion, double easting, double northing) {
  // A reference beyond the squares' span is off the grid. On the grid's own datum the
  // range test comes first: the inverse would project it anywhere (into the North Sea,
  // the Atlantic). With ETRS89 the transformation tests its own extent first and says so
  // in its own words; the range test then refuses what it lets through (OSTN15's shifts
  // reach about 111 m past the 700 km easting and 84 m below the 0 northing).
  const RangeStatus range = rangeTest(referenceExtent(conversion.grid()), easting, northing);
  if (range != RangeStatus::onGrid && !conversion.etrs89) {
    return noResult(rangeReason(range));
  }
  const Etrs89Result position = fromGrid(conversion, easting, northing);
  if (position.status != DatumStatus::ok) {
    return noResult(datumReason(conversion, position.status));
  }
  if (range != RangeStatus::onGrid) {
    return noResult(rangeReason(range));
  }
  return {kStatusResult, {}, position.lat, position.lon};
}

PointOutcome givenPosition(double lat, double lon) {
  if (std::isnan(lat)) {
    return refused(kLatitudeNotANumber);
  }
  if (std::fabs(lat) > kLatitudeLimit) {
    return refused(positionReason(PositionStatus::latitudeBeyond));
  }
  if (std::isnan(lon)) {
    return refused(kLongitudeNotANumber);
  }
  if (std::fabs(lon) > kLongitudeLimit) {
    return refused(positionReason(PositionStatus::longitudeBeyond));
  }
  return {kStatusResult, {}, lat, lon};
}

PointOutcome givenGridPoint(double easting, double northing) {
  if (std::isnan(easting)) {
    return refused(kEastingNotANumber);
  }
  if (std::isnan(northing)) {
    return refused(kNorthingNotANumber);
  }
  return {kStatusResult, {}, easting, northing};
}

}  // namespace isles
