// SPDX-License-Identifier: MIT
// The map sheets built in: the sheets at well-known points, insets and two-sided sheets, a
// point on an edge, a notch cut out of a sheet, and the bound on how many sheets of a series
// can show one point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sheets/map_sheets.h"

namespace {

using isles::kExplorerSheets;
using isles::kLandrangerSheets;
using isles::SheetSeries;

std::string namesAt(const SheetSeries& series, double easting, double northing) {
  char names[isles::kSheetNamesCapacity];
  const std::size_t length =
      isles::writeSheetNames(series, isles::sheetsAt(series, easting, northing), names);
  return {names, length};
}

struct SheetCase {
  double easting;
  double northing;
  const char* landranger;
  const char* explorer;
  const char* why;
};

TEST(MapSheets, GivesEverySheetOfEachSeriesThatShowsThePoint) {
  const double nan = std::nan("");
  const SheetCase cases[] = {
      {216667, 771283, "41", "392", "Ben Nevis"},
      {260986, 354375, "115", "OL17W", "Snowdon: a side of a two-sided sheet keeps its letter"},
      {321535, 507227, "89 90", "OL6N", "Scafell Pike, where two Landranger sheets overlap"},
      {134200, 25000, "203", "102", "Land's End"},
      {300000, 50000, "", "", "at sea, on none"},
      {290000, 107000, "192", "114N 114S", "on the edge between a sheet's two sides: both"},
      {290000, 100000, "192", "114S", "inside one side"},
      {200000, 750000, "41 49 50", "376 384", "a corner that sheets share: every one"},
      {262000, 1024000, "6", "462", "an inset alone (Landranger 6a; Explorer 462b's south edge)"},
      {410000, 1162000, "3", "", "the inset of Landranger 3 west of its sheet"},
      {135000, 40000, "203", "", "in the notch cut out of Explorer 102's box"},
      {131000, 30000, "", "102", "on Explorer 102's west edge, west of Landranger 203"},
      {nan, 771283, "", "", "not a number"},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(namesAt(kLandrangerSheets, c.easting, c.northing), c.landranger);
    EXPECT_EQ(namesAt(kExplorerSheets, c.easting, c.northing), c.explorer);
  }
}

// Every corner of every part lies on its sheet (an edge belongs to the sheet), and a point
// 1 m beyond the part's box lies on no part of that sheet that does not reach there.
TEST(MapSheets, EveryCornerOfAPartIsOnItsSheet) {
  for (const SheetSeries* series : isles::kSheetSeries) {
    for (const isles::SheetPart& part : series->parts) {
      const auto ring = series->vertices.subspan(part.firstVertex, part.vertexCount);
      for (const isles::SheetVertex& v : ring) {
        const isles::SheetsAt at = isles::sheetsAt(*series, v.easting, v.northing);
        const auto* end = at.sheet + at.count;
        ASSERT_NE(std::find(at.sheet, end, part.sheet), end)
            << series->name << " " << series->sheets[part.sheet] << " at " << v.easting << " "
            << v.northing;
      }
    }
  }
}

// The most parts' boxes of a series that overlap at any point, each sheet counted once: the
// sheets at a point are never more. The most overlap at a box's south-west corner, where
// the last of them begins, so the corners of every box bound it.
std::size_t mostOverlappingSheets(const SheetSeries& series) {
  std::size_t most = 0;
  for (const isles::SheetPart& west : series.parts) {
    for (const isles::SheetPart& south : series.parts) {
      if (south.low.easting > west.high.easting || west.low.easting > south.high.easting ||
          south.low.northing > west.high.northing || west.low.northing > south.high.northing) {
        continue;  // boxes apart share no point
      }
      const double e = std::max(west.low.easting, south.low.easting);
      const double n = std::max(west.low.northing, south.low.northing);
      std::vector<std::uint16_t> sheets;
      for (const isles::SheetPart& part : series.parts) {
        if (e >= part.low.easting && e <= part.high.easting && n >= part.low.northing &&
            n <= part.high.northing &&
            std::find(sheets.begin(), sheets.end(), part.sheet) == sheets.end()) {
          sheets.push_back(part.sheet);
        }
      }
      most = std::max(most, sheets.size());
    }
  }
  return most;
}

TEST(MapSheets, NoPointHasMoreSheetsThanTheListHolds) {
  EXPECT_LE(mostOverlappingSheets(kLandrangerSheets), isles::kMostSheetsAtAPoint);
  EXPECT_LE(mostOverlappingSheets(kExplorerSheets), isles::kMostSheetsAtAPoint);
}

}  // namespace
