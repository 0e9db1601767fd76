// SPDX-License-Identifier: MIT
// The references that batch mode prints: figures 2 to 10 with no space, rounded, carried
// into the next square so that each reads back, and refused where the carry leaves the
// square table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "isles-grid/forms/text_forms.h"
#include "spread.h"

namespace {

using isles::PlacementStatus;
using isles::test::kGolden;
using isles::test::kRootTwo;
using isles::test::spread;

struct FormatCase {
  const GridDef* grid;
  double easting;
  double northing;
  int figures;
  const char* reference;  // nullptr: off the table
  const char* why;
};

TEST(FormatBatchReference, RoundsCarriesAndRefuses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const FormatCase cases[] = {
      {&GRID_GB, 651409.903, 313177.270, 2, "TG51", "10 km"},
      {&GRID_GB, 651409.903, 313177.270, 4, "TG5113", "1 km"},
      {&GRID_GB, 651409.903, 313177.270, 6, "TG514132", "100 m, as the single run prints it"},
      {&GRID_GB, 651409.903, 313177.270, 8, "TG51411318", "10 m, as the single run prints it"},
      {&GRID_GB, 651409.903, 313177.270, 10, "TG5141013177", "1 m"},
      {&GRID_GB, 0, 0, 2, "SV00", "the grid's origin"},
      {&GRID_GB, 0, 0, 10, "SV0000000000", "every figure zero"},
      {&GRID_GB, 350, 0, 6, "SV004000", "a half goes up"},
      {&GRID_GB, 349.999, 0, 6, "SV003000", "just under a half goes down"},
      {&GRID_GB, 14999.999999999998, 200000, 2, "SL20",
       "the last double under a half: with half a unit added it is a whole unit, and goes up"},
      {&GRID_GB, 499960, 150000, 8, "SU99965000", "close to the edge, no carry"},
      {&GRID_GB, 499960, 150000, 6, "TQ000500", "the easting carries into the square east"},
      {&GRID_GB, 499996, 150000, 8, "TQ00005000", "the same at 10 m"},
      {&GRID_GB, 450000, 199995, 8, "SP50000000", "the northing carries into the square north"},
      {&GRID_GB, 499996, 199996, 8, "TL00000000", "both carry: the square north-east"},
      {&GRID_GB, 95000, 0, 2, "SW00", "a carry at 10 km"},
      {&GRID_GB, 94999.99, 0, 2, "SV90", "and just short of it"},
      {&GRID_GB, 99999.5, 0, 10, "SW0000000000", "a carry at 1 m"},
      {&GRID_GB, 699999.4, 0, 10, "TW9999900000", "the east column's last metre"},
      {&GRID_GB, 699999.5, 0, 10, nullptr, "carried east of the table"},
      // Each of these prints, to the millimetre, as the half or the edge it is short of: a
      // reference formed from the printed millimetres would round or carry it.
      {&GRID_GB, 349.9996, 0, 6, "SV003000", "printed 350.000, short of the half: 3"},
      {&GRID_GB, 99949.9996, 0, 6, "SV999000", "printed 99950.000, short of SW's edge"},
      {&GRID_GB, 450000, 199994.9996, 8, "SU50009999", "printed 199995.000, short of SP"},
      {&GRID_GB, 0.4996, 0, 10, "SV0000000000", "printed 0.500, short of the half metre"},
      {&GRID_GB, 699999.4996, 0, 10, "TW9999900000", "printed 699999.500, kept on the table"},
      {&GRID_IE, 250000, 499994.9996, 8, "C50009999", "printed 499995.000, kept on the table"},
      {&GRID_GB, 450000, 1299950, 8, "HP50009995", "the north row's last 10 m"},
      {&GRID_GB, 450000, 1299950, 6, nullptr, "carried north of the table"},
      {&GRID_GB, 450000, 1300000, 2, nullptr, "on the north edge: no row beyond it"},
      {&GRID_GB, 700000, 310000, 8, nullptr, "on the east edge: no column beyond it"},
      {&GRID_GB, 700000, 1300000, 8, nullptr, "the north-east corner"},
      {&GRID_GB, -0.001, 0, 8, nullptr, "west of the grid"},
      {&GRID_GB, nan, 0, 8, nullptr, "not a number"},
      {&GRID_IE, 315900, 234500, 8, "O15903450", "Irish, one letter"},
      {&GRID_IE, 315900, 234500, 6, "O159345", "Irish, 100 m"},
      {&GRID_IE, 0, 0, 2, "V00", "the Irish origin"},
      {&GRID_IE, 400000, 250000, 8, "P00005000", "the east edge is column 4's western edge"},
      {&GRID_IE, 399996, 250000, 8, "P00005000", "carried into column 4"},
      {&GRID_IE, 0, 499999.4, 10, "A0000099999", "the north row's last metre"},
      {&GRID_IE, 250000, 499996, 10, "C5000099996", "close to the north edge at 1 m"},
      {&GRID_IE, 250000, 499996, 8, nullptr, "carried north of the table at 10 m"},
      {&GRID_IE, 250000, 500000, 8, nullptr, "on the north edge"},
      {&GRID_IE, 400000, 500000, 8, nullptr, "the north-east corner"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.why);
    char text[isles::kBatchReferenceCapacity];
    const isles::BatchReference ref =
        isles::formatBatchReference(*c.grid, c.easting, c.northing, c.figures, text);
    if (c.reference == nullptr) {
      EXPECT_EQ(ref.status, PlacementStatus::offTable);
      EXPECT_EQ(ref.length, 0U);
    } else {
      ASSERT_EQ(ref.status, PlacementStatus::ok);
      EXPECT_EQ(std::string_view(text, ref.length), c.reference);
      EXPECT_EQ(text[ref.length], '\0');
    }
  }
}

// Batch mode's reference is the single run's square and figures written out, whatever
// the position: spread over each grid, and a hair either side of every figure's half and of
// the squares' edges, where the rounding and the carry decide.
TEST(FormatBatchReference, WritesTheSingleRunsSquareAndFigures) {
  for (const GridDef* grid : {&GRID_GB, &GRID_IE}) {
    for (int i = 0; i < 20000; ++i) {
      const int figures = 2 + 2 * (i % 5);
      const double unit = std::pow(10.0, 5 - figures / 2);
      const double easting = spread(i, kGolden) * grid->extent.maxEasting;
      const double half = (std::floor(spread(i, kRootTwo) * grid->extent.maxNorthing / unit) + 0.5) *
                          unit;
      const double edge = (1 + i % (grid->squares->rows - 1)) * isles::kSquareSize - unit / 2;
      for (const double northing : {half, std::nextafter(half, 0.0), edge, std::nextafter(edge, 0.0)}) {
        char text[isles::kBatchReferenceCapacity];
        const isles::BatchReference written =
            isles::formatBatchReference(*grid, easting, northing, figures, text);
        const isles::GridReference ref =
            isles::locateGridReference(*grid, easting, northing, figures);
        ASSERT_EQ(written.status, ref.status) << easting << " " << northing;
        if (ref.status != PlacementStatus::ok) {
          continue;
        }
        char expected[isles::kBatchReferenceCapacity + 8];
        std::snprintf(expected, sizeof expected, "%.*s%0*d%0*d", ref.letterCount, ref.square,
                      ref.digits, ref.easting, ref.digits, ref.northing);
        ASSERT_EQ(std::string_view(text, written.length), expected) << easting << " " << northing;
      }
    }
  }
}

TEST(FormatBatchReference, RefusesFiguresOtherThanZeroToTen) {
  for (int figures : {-2, -1, 1, 3, 9, 12}) {
    char text[isles::kBatchReferenceCapacity];
    EXPECT_EQ(isles::formatBatchReference(GRID_GB, 651409.903, 313177.270, figures, text).status,
              PlacementStatus::badFigures)
        << figures;
  }
}

// A figure is the quotient of the offset by its unit, truncated, as the division gives it;
// the reference takes it from a multiplication by the unit's reciprocal where that is sure
// to give the same. A few units in the last place either side of the halves (rounded) and
// the edges (truncated) of figures, where the quotient's own rounding decides, each figure
// is the quotient's.
// The figures of the references of eastings in SQ, the grid's west column (whose offsets
// are the eastings, with units in the last place as fine as the quotients' rounding), from
// three units in the last place below `edge` to three above it: each the quotient's by
// `unit`, the figures' own.
void expectFiguresAround(double edge, int figures, double unit, isles::ReferenceRule rule) {
  const int digits = figures / 2;
  const bool nearest = rule == isles::ReferenceRule::nearest;
  double easting = edge;
  for (int step = 0; step < 3; ++step) {
    easting = std::nextafter(easting, 0.0);
  }
  for (int step = 0; step < 7; ++step) {
    int figure = static_cast<int>((nearest ? easting + unit / 2 : easting) / unit);
    if (!nearest && figure * unit > easting) {
      --figure;
    }
    char text[isles::kBatchReferenceCapacity];
    const isles::BatchReference written =
        isles::formatBatchReference(GRID_GB, easting, 150000, figures, text, rule);
    ASSERT_EQ(written.status, PlacementStatus::ok);
    char expected[16];
    std::snprintf(expected, sizeof expected, "SQ%0*d", digits, figure);
    const std::size_t squareAndEasting = 2 + static_cast<std::size_t>(digits);
    EXPECT_EQ(std::string_view(text, written.length).substr(0, squareAndEasting),
              std::string_view(expected))
        << std::hexfloat << easting << " " << figures << (nearest ? " nearest" : " holding");
    easting = std::nextafter(easting, 1e7);
  }
}

TEST(FormatBatchReference, FiguresAreTheQuotientsAtTheirHalvesAndEdges) {
  for (int figures = 2; figures <= 10; figures += 2) {
    const int perSquare = static_cast<int>(std::lround(std::pow(10.0, figures / 2)));
    const double unit = isles::kSquareSize / perSquare;
    for (const int k : {1, 3, 7, perSquare / 2 + 1, perSquare - 1}) {
      expectFiguresAround(k * unit - unit / 2, figures, unit, isles::ReferenceRule::nearest);
      expectFiguresAround(k * unit, figures, unit, isles::ReferenceRule::holding);
    }
  }
}

// The south-west corner, in metres, of the square a reference names (letters looked up in
// the grid's table, then the digits' two halves); false when the letters name no square.
bool readBack(const GridDef& grid, std::string_view reference, double& easting,
              double& northing) {
  const auto letters = static_cast<std::size_t>(grid.squares->letterCount);
  const std::string_view digits = reference.substr(letters);
  const std::size_t half = digits.size() / 2;
  const double unit = std::pow(10.0, 5.0 - static_cast<double>(half));
  for (int row = 0; row < grid.squares->rows; ++row) {
    for (int col = 0; col < grid.squares->cols; ++col) {
      if (std::string_view(isles::squareName(grid, row, col), letters) ==
          reference.substr(0, letters)) {
        easting = col * isles::kSquareSize + std::stod(std::string(digits.substr(0, half))) * unit;
        northing = row * isles::kSquareSize + std::stod(std::string(digits.substr(half))) * unit;
        return true;
      }
    }
  }
  return false;
}

// At every figures value that gives a reference for the position: the square named and
// its figures put the south-west corner within half a unit of the position, the half itself
// going up.
void expectReadsBackToTheRoundedPosition(const GridDef& grid, double easting, double northing) {
  for (int figures = 2; figures <= 10; figures += 2) {
    char text[isles::kBatchReferenceCapacity];
    const isles::BatchReference ref =
        isles::formatBatchReference(grid, easting, northing, figures, text);
    if (ref.status != PlacementStatus::ok) {
      continue;  // the table ends: the carry's own cases are in the table above
    }
    const double unit = std::pow(10.0, 5 - figures / 2);
    double cornerEast = 0;
    double cornerNorth = 0;
    ASSERT_TRUE(readBack(grid, {text, ref.length}, cornerEast, cornerNorth)) << text;
    ASSERT_GE(easting - cornerEast, -unit / 2) << text << " at " << easting;
    ASSERT_LT(easting - cornerEast, unit / 2) << text << " at " << easting;
    ASSERT_GE(northing - cornerNorth, -unit / 2) << text << " at " << northing;
    ASSERT_LT(northing - cornerNorth, unit / 2) << text << " at " << northing;
  }
}

TEST(FormatBatchReference, EveryReferenceReadsBackToTheRoundedPosition) {
  // Positions spread over each grid, and positions a hair either side of the squares'
  // edges, where the carry happens.
  for (const GridDef* grid : {&GRID_GB, &GRID_IE}) {
    for (int i = 0; i < 20000; ++i) {
      const double easting = spread(i, kGolden) * grid->extent.maxEasting;
      const double northing = spread(i, kRootTwo) * grid->extent.maxNorthing;
      const double edge = (1 + i % (grid->squares->cols - 1)) * isles::kSquareSize;
      ASSERT_NO_FATAL_FAILURE(expectReadsBackToTheRoundedPosition(*grid, easting, northing));
      ASSERT_NO_FATAL_FAILURE(
          expectReadsBackToTheRoundedPosition(*grid, edge - 0.3 * (i % 7), northing));
      ASSERT_NO_FATAL_FAILURE(
          expectReadsBackToTheRoundedPosition(*grid, easting, std::nextafter(edge, 0.0)));
    }
  }
}

}  // namespace
