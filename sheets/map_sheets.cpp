// SPDX-License-Identifier: MIT
#include "map_sheets.h"

#include <algorithm>
#include <cstring>

namespace {

using isles::SheetPart;
using isles::SheetVertex;

struct Point {
  double easting;
  double northing;
};

bool inBox(const SheetPart& part, Point p) {
  return p.easting >= part.low.easting && p.easting <= part.high.easting &&
         p.northing >= part.low.northing && p.northing <= part.high.northing;
}

// Whether p lies on the segment from a to b. The vertices are whole metres, so for a point
// in whole metres every product here is exact, and a point on an edge is found there.
bool onSegment(SheetVertex a, SheetVertex b, Point p) {
  const double cross = (b.easting - a.easting) * (p.northing - a.northing) -
                       (b.northing - a.northing) * (p.easting - a.easting);
  return cross == 0 && p.easting >= std::min(a.easting, b.easting) &&
         p.easting <= std::max(a.easting, b.easting) &&
         p.northing >= std::min(a.northing, b.northing) &&
         p.northing <= std::max(a.northing, b.northing);
}

// Whether the ring holds p, its edge included: on an edge, or inside by the count of the
// edges that a ray east of p crosses (an edge counts at its lower end, not its upper, so a
// vertex on the ray is crossed once).
bool ringHolds(std::span<const SheetVertex> ring, Point p) {
  bool inside = false;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const SheetVertex a = ring[i];
    const SheetVertex b = ring[i + 1];
    if (onSegment(a, b, p)) {
      return true;
    }
    if ((a.northing > p.northing) != (b.northing > p.northing)) {
      const double crossing = a.easting + (p.northing - a.northing) * (b.easting - a.easting) /
                                              (b.northing - a.northing);
      if (p.easting < crossing) {
        inside = !inside;
      }
    }
  }
  return inside;
}

}  // namespace

namespace isles {

SheetsAt sheetsAt(const SheetSeries& series, double easting, double northing) {
  const Point p{easting, northing};
  SheetsAt at;
  for (const SheetPart& part : series.parts) {
    // A sheet's parts are consecutive: one already listed is listed once.
    const bool listed = at.count > 0 && at.sheet[at.count - 1] == part.sheet;
    if (listed || at.count == kMostSheetsAtAPoint || !inBox(part, p)) {
      continue;
    }
    if (ringHolds(series.vertices.subspan(part.firstVertex, part.vertexCount), p)) {
      at.sheet[at.count++] = part.sheet;
    }
  }
  return at;
}

std::size_t writeSheetNames(const SheetSeries& series, const SheetsAt& at,
                            std::span<char, kSheetNamesCapacity> text) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < at.count; ++i) {
    const char* name = series.sheets[at.sheet[i]];
    const std::size_t size = std::strlen(name);
    if (length + (i > 0 ? 1 : 0) + size + 1 > text.size()) {
      break;  // past any real overlap (kMostSheetsAtAPoint); never past the room
    }
    if (i > 0) {
      text[length++] = ' ';
    }
    std::copy_n(name, size, text.data() + length);
    length += size;
  }
  text[length] = '\0';
  return length;
}

}  // namespace isles
