// SPDX-License-Identifier: MIT
#include "conversion.h"

#include <cmath>

namespace isles {

// The flag alone picks the path, whatever the variant's onEtrs89 says, so whoever builds a
// Conversion must set it for a grid on ETRS89; left clear, the bare projection runs and its ok
// status says nothing about range.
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
    // Latitude and longitude are filled in even when the inverse did not converge, so the status
    // must be checked before they are used.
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
  // Every comparison with NaN is false, so a NaN falls through both tests above to here; paired
  // with a northing out of range it is reported as northingBeyond instead.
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
    // A grid without lookalikeWords is passed over even if it reads the text, so among kIrishGrids
    // only ITM can be returned.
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

namespace {

// A refusal that another reading of the text may explain: not one of too long or a NUL
// byte, which no reading takes.
bool readable(const ReferenceParse& parse) {
  return parse.status != ReferenceStatus::tooLong && parse.status != ReferenceStatus::nulByte;
}

bool lettered(const ReferenceParse& parse) {
  // Letters alone have digits of 0 and still count as lettered; only the kPlainMetres marker sets
  // an easting and northing apart.
  return parse.status == ReferenceStatus::ok && parse.digits != ReferenceParse::kPlainMetres;
}

// A lettered reference with figures: a square's letters alone (T, NN) tell too little of
// the island, and are more often a reference begun than one of the other grid.
bool letteredWithFigures(const ReferenceParse& parse) { return lettered(parse) && parse.digits > 0; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

const GridFamily* otherIslandReference(const GridFamily& own, const ReferenceParse& parsed,
                                       std::string_view text) {
  if (parsed.status == ReferenceStatus::ok || !readable(parsed)) {
    return nullptr;
  }
  for (const GridFamily& family : kGridFamilies) {
    // Families are told apart by the id of their first grid, so a program set to TM75 or ITM still
    // skips the whole Irish family.
    if (sameGrid(&family.grids.front(), &own.grids.front())) {
      continue;
    }
    if (letteredWithFigures(parseReference(*family.grids.front().grid, text))) {
      return &family;
    }
  }
  return nullptr;
}

bool twoReferences(const GridDef& grid, std::string_view text) {
  // Each blank that ends a run of text is a place to split at.
  for (std::size_t at = 1; at < text.size(); ++at) {
    // Only the first blank of a run is a split point, and starting at 1 keeps text[at - 1] valid.
    // In "NN 166 712 NN 167 713" the split after 712 gives two lettered halves.
    if (!isBlank(text[at]) || isBlank(text[at - 1])) {
      continue;
    }
    const ReferenceParse first = parseReference(grid, {text.data(), at});
    const ReferenceParse second = parseReference(grid, {text.data() + at, text.size() - at});
    // Both halves must be of one kind, or a single "NN 166 712" could pass as the letters NN
    // followed by a plain easting and northing.
    if (first.status == ReferenceStatus::ok && second.status == ReferenceStatus::ok &&
        lettered(first) == lettered(second)) {
      return true;
    }
  }
  return false;
}

GridExtent referenceExtent(const GridDef& grid) {
  if (grid.squares == nullptr) {
    return grid.extent;
  }
  return {.maxEasting = grid.squares->cols * kSquareSize,
          .maxNorthing = grid.squares->rows * kSquareSize};
}

}  // namespace isles
