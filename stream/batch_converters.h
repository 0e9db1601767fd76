// SPDX-License-Identifier: MIT
// Each family's batch converter: what one line of batch mode (or one CSV row's text) means
// and the result fields it gets, for the programs' batch and CSV modes and for any other
// driver of the same code (the web page's CSV worker). The columns CSV mode appends come
// with them.
#pragma once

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
inline constexpr std::string_view kGridColumns[] = {"easting", "northing", "gridref"};
inline constexpr std::string_view kGridColumnsWithoutSquares[] = {"easting", "northing"};
inline constexpr std::string_view kPositionColumns[] = {"latitude", "longitude"};

// geoalbion's and geohibern's line: a position in any form, six numbers by `longitudeSign`,
// to easting and northing (three decimals) and, on a grid with squares, the reference with
// `figures` digits.
class GeoToGridConverter final : public BatchConverter {
 public:
  GeoToGridConverter(LongitudeSign longitudeSign, const Conversion& conversion, int figures)
      : longitudeSign_(longitudeSign), conversion_(conversion), figures_(figures) {}

  // The group's positions read and projected together, with the vector maths of this CPU.
  void prepare(std::span<const std::string_view> texts) override;
  LineResult convert(std::string_view text, BatchLine& fields) override;

  // The columns its CSV rows get: kGridColumns, or kGridColumnsWithoutSquares.
  std::span<const std::string_view> resultColumns() const;

 private:
  static constexpr int kGridDecimals = kBatchGridDecimals;  // of the easting and northing written

  LongitudeSign longitudeSign_;  // how the six numbers are read
  Conversion conversion_;
  int figures_;
  VectorMaths maths_ = vectorMathsOfThisCpu();
  PreparedPositions prepared_;
};

// albiongeo's and hiberngeo's line: a reference, or an easting and northing, to latitude
// and longitude in decimal degrees with nine decimals. `grids` are the program's, so that
// a refusal can name another of them (ITM's co-ordinates given to the Irish grid).
class GridToGeoConverter final : public BatchConverter {
 public:
  GridToGeoConverter(std::span<const GridVariant> grids, const Conversion& conversion)
      : grids_(grids), conversion_(conversion) {}

  LineResult convert(std::string_view text, BatchLine& fields) override;

  static std::span<const std::string_view> resultColumns() { return kPositionColumns; }

 private:
  std::span<const GridVariant> grids_;
  Conversion conversion_;
  char reason_[kReasonRoom] = {};  // a refused line's reason, valid until the next line
};

}  // namespace isles
