// SPDX-License-Identifier: MIT
// Batch mode's reference (formatBatchReference) for any easting and northing, on both grids,
// at any number of figures: raw doubles, and positions a few units in the last place from a
// square edge, grid edge or rounding half.
//
// Properties: a reference is written exactly when locateGridReference places the position,
// as its square's letters and figures, terminated, with nothing written otherwise; the text
// reads back through parseReference as the corner of the rounded position, within half a
// unit of the position (the letters alone, with no figure to round, as the square that holds
// it); and the reference of that corner is the same text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_support.h"
#include "grid_point.h"
#include "isles-grid/forms/reference_text.h"

namespace {

using isles::fuzz::require;

constexpr double kTolerance = 1e-6;  // m, for the rounding of the offsets themselves

void checkReadBack(const GridDef& grid, double easting, double northing, int figures,
                   std::string_view text) {
  const double unit = isles::kSquareSize / std::pow(10.0, figures / 2);
  const isles::ReferenceParse parse = isles::parseReference(grid, text);
  require(parse.status == isles::ReferenceStatus::ok, "a reference written reads back");
  if (figures == 0) {
    require(parse.easting <= easting && easting < parse.easting + unit &&
                parse.northing <= northing && northing < parse.northing + unit,
            "the letters alone read back as the square that holds the position");
  } else {
    require(std::fabs(parse.easting - easting) <= unit / 2 + kTolerance &&
                std::fabs(parse.northing - northing) <= unit / 2 + kTolerance,
            "it reads back as the position to the nearest unit");
  }
  if (!isles::onGrid(grid, parse.easting, parse.northing)) {
    return;  // rounded up past the extent's edge, inside the last square of the table
  }
  char again[isles::kBatchReferenceCapacity];
  const isles::BatchReference second =
      isles::formatBatchReference(grid, parse.easting, parse.northing, figures, again);
  require(second.status == isles::PlacementStatus::ok && text == std::string_view(again),
          "the corner read back has the same reference");
}

void checkReference(const GridDef& grid, double easting, double northing, int figures) {
  char text[isles::kBatchReferenceCapacity];
  std::memset(text, '#', sizeof text);
  const isles::BatchReference written =
      isles::formatBatchReference(grid, easting, northing, figures, text);
  const isles::GridReference placed =
      isles::locateGridReference(grid, easting, northing, figures);
  require(written.status == placed.status, "written exactly when placed");
  if (written.status != isles::PlacementStatus::ok) {
    require(written.length == 0 && text[0] == '#', "nothing written when not placed");
    return;
  }
  const auto letters = static_cast<std::size_t>(placed.letterCount);
  require(written.length == letters + static_cast<std::size_t>(figures) &&
              text[written.length] == '\0',
          "letters and figures, terminated");
  require(std::string_view(text, letters) == std::string_view(placed.square, letters),
          "the square placed");
  checkReadBack(grid, easting, northing, figures, {text, written.length});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const isles::fuzz::GridPoint point = isles::fuzz::takeGridPoint(reader);
  // Every even number of figures, and the odd, negative and too many refused beside them.
  const int figures = reader.take<std::int8_t>() % 14;
  checkReference(point.grid, point.easting, point.northing, figures);
  return 0;
}
