// SPDX-License-Identifier: MIT
#include "conversion.h"

#include <cmath>

namespace isles {

GridResult toGrid(const Conversion& conversion, double lat, double lon) {
  const GridDef& grid = conversion.grid();
  if (!conversion.etrs89) {
    GridResult result{DatumStatus::ok, 0, 0};
    TMFWD(grid, lat, lon, &result.easting, &result.northing);
    return result;
  }
  return conversion.variant->etrs89->toGrid(grid, lat, lon);
}

Etrs89Result fromGrid(const Conversion& conversion, double easting, double northing) {
  const GridDef& grid = conversion.grid();
  if (!conversion.etrs89) {
    const InverseProjection inverse = inverseProjection(grid, easting, northing);
    return {inverse.converged ? DatumStatus::ok : DatumStatus::notConverged, inverse.lat,
            inverse.lon};
  }
  return conversion.variant->etrs89->fromGrid(grid, easting, northing);
}

RangeStatus rangeTest(const GridExtent& extent, double easting, double northing) {
  if (northing > extent.maxNorthing || northing < extent.minNorthing) {
    return RangeStatus::northingBeyond;
  }
  if (easting > extent.maxEasting || easting < extent.minEasting) {
    return RangeStatus::eastingBeyond;
  }
  if (std::isnan(easting) || std::isnan(northing)) {
    return RangeStatus::notANumber;
  }
  return RangeStatus::onGrid;
}

RangeStatus rangeTest(const GridDef& grid, double easting, double northing) {
  return rangeTest(grid.extent, easting, northing);
}

const GridVariant* lookalikeGrid(std::span<const GridVariant> grids, const Conversion& conversion,
                                 const ReferenceParse& own, std::string_view text) {
  if (own.status == ReferenceStatus::ok &&
      inGridExtent(referenceExtent(conversion.grid()), own.easting, own.northing)) {
    return nullptr;
  }
  for (const GridVariant& variant : grids) {
    if (sameGrid(&variant, conversion.variant) || variant.lookalikeWords == nullptr) {
      continue;
    }
    const ReferenceParse other = parseReference(*variant.grid, text);
    if (other.status == ReferenceStatus::ok &&
        inGridExtent(referenceExtent(*variant.grid), other.easting, other.northing)) {
      return &variant;
    }
  }
  return nullptr;
}

GridExtent referenceExtent(const GridDef& grid) {
  if (grid.squares == nullptr) {
    return grid.extent;
  }
  return {.maxEasting = grid.squares->cols * kSquareSize,
          .maxNorthing = grid.squares->rows * kSquareSize};
}

}  // namespace isles
