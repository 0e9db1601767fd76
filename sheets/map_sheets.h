// SPDX-License-Identifier: MIT
// The Ordnance Survey's map sheets of Great Britain that walkers carry: Landranger
// (1:50 000) and Explorer (1:25 000, its OL sheets included). Each sheet is one or more
// parts, the sheet itself and the insets printed on it, each a polygon on the National
// Grid; a double-sided Explorer sheet is a sheet for each side (403S, OL57S). Built in
// from data/map-sheets/ (generated at build time by make_sheet_tables.cmake); nothing is
// read at run time. Pure: no allocation, no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace isles {

// A corner of a part's edge, National Grid metres.
struct SheetVertex {
  std::int32_t easting;
  std::int32_t northing;
};

// One part of a sheet: its edge, a closed ring (the last vertex repeats the first), and the
// box that bounds it.
struct SheetPart {
  std::uint16_t sheet;  // the index of its sheet's name
  std::uint32_t firstVertex;
  std::uint32_t vertexCount;
  SheetVertex low;   // the box's south-west corner
  SheetVertex high;  // and its north-east corner
};

// One series: its parts in the published order, their vertices, and its sheets' names.
struct SheetSeries {
  const char* name;   // "Landranger"
  const char* scale;  // "1:50 000"
  std::span<const SheetPart> parts;
  std::span<const SheetVertex> vertices;
  std::span<const char* const> sheets;
};

extern const SheetSeries kLandrangerSheets;
extern const SheetSeries kExplorerSheets;

// The two series, Landranger first, as every face lists them.
inline constexpr const SheetSeries* kSheetSeries[] = {&kLandrangerSheets, &kExplorerSheets};

// More sheets of one series than the most whose parts' boxes overlap anywhere (8, on the
// Explorer sheets near Portsmouth): the sheets at a point always fit.
inline constexpr std::size_t kMostSheetsAtAPoint = 16;

// The sheets of a series that show a point, each once, in the published order.
struct SheetsAt {
  std::size_t count = 0;
  std::uint16_t sheet[kMostSheetsAtAPoint] = {};
};

// The sheets of `series` with a part that holds the point (easting and northing in National
// Grid metres): inside it or on its edge. None for a point on no sheet, or not a number.
SheetsAt sheetsAt(const SheetSeries& series, double easting, double northing);

// Room for the names of the most sheets at a point, a space between, and a terminator.
inline constexpr std::size_t kSheetNamesCapacity = kMostSheetsAtAPoint * 8;

// The names of `at`, separated by single spaces ("89 90"), and a terminator, into `text`;
// gives their length (0 for none).
std::size_t writeSheetNames(const SheetSeries& series, const SheetsAt& at,
                            std::span<char, kSheetNamesCapacity> text);

}  // namespace isles
