// SPDX-License-Identifier: MIT
// References that name the square holding the position, as maps and recorders read them,
// the square's letters alone, the recording squares (quadrants and DINTY tetrads) both
// ways, and the point of a square that a reference stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "isles-grid/forms/text_forms.h"

namespace {

using isles::PlacementStatus;
using isles::RecordingSquare;
using isles::ReferenceRule;

// One position and the reference that the holding rule must write for it; a null reference means
// the call must report offTable instead.
struct HoldingCase {
  const GridDef* grid;
  double easting;
  double northing;
  // Digits over both halves together, so 6 gives three for the easting and three for the northing,
  // and 0 leaves the letters alone.
  int figures;
  const char* reference;  // nullptr: no square of the table holds it
  const char* why;
};

// Each half of the digits is cut down, not rounded. Ben Nevis lies 16667 m east and 71283 m north
// of the corner of NN, so 6 figures keep 166 and 712 where rounding to 100 m would give 167 and
// 713. A square owns its south and west edges but not its north and east ones, which is why 700000
// E is refused while 699999.9 E is kept.
TEST(HoldingReference, NamesTheSquareThatHoldsThePositionAndNeverCarries) {
  const HoldingCase cases[] = {
      {&GRID_GB, 216667, 771283, 6, "NN166712", "Ben Nevis as the map gives it"},
      {&GRID_GB, 216667, 771283, 8, "NN16667128", "and to 10 m"},
      {&GRID_GB, 300958, 799534, 2, "NO09", "in NO, where the nearest line's square is NJ00"},
      {&GRID_GB, 499960, 150000, 6, "SU999500", "99960 m east stays in SU: no carry"},
      {&GRID_GB, 499999.9996, 199999.9996, 10, "SU9999999999", "0.4 mm short of both edges"},
      {&GRID_GB, 499999.9996, 150000, 0, "SU", "and its letters alone"},
      {&GRID_GB, 500000, 200000, 10, "TL0000000000", "on the edge: the square beyond holds it"},
      {&GRID_GB, 349.9999, 0, 6, "SV003000", "below the next 100 m line"},
      {&GRID_GB, 350, 0, 6, "SV003000", "a half goes down too"},
      {&GRID_GB, 699999.9, 1299999.9, 10, "JM9999999999", "the table's last metre, kept"},
      {&GRID_GB, 700000, 310000, 8, nullptr, "on the east edge: no column beyond it"},
      {&GRID_GB, 450000, 1299950, 6, "HP500999", "where the nearest rule carries off the table"},
      {&GRID_IE, 319999.5, 239999.5, 4, "O1939", "one letter on the Irish grid"},
      {&GRID_IE, 250000, 499999, 8, "C50009999", "the Irish north row's last 10 m"},
  };
  for (const HoldingCase& c : cases) {
    SCOPED_TRACE(c.why);
    char text[isles::kBatchReferenceCapacity];
    const isles::BatchReference ref = isles::formatBatchReference(
        *c.grid, c.easting, c.northing, c.figures, text, ReferenceRule::holding);
    // A refused position has no text to compare, so the status alone is checked and the loop goes
    // on.
    if (c.reference == nullptr) {
      EXPECT_EQ(ref.status, PlacementStatus::offTable);
      continue;
    }
    ASSERT_EQ(ref.status, PlacementStatus::ok);
    // The length comes from the result, so the comparison covers the characters written and
    // nothing left beyond them in the buffer.
    EXPECT_EQ(std::string_view(text, ref.length), c.reference);
  }
}

// The letters alone name the square that holds the position by either rule: no figure is
// there to round.
TEST(HoldingReference, LettersAloneAreTheHoldingSquareByEitherRule) {
  // The point is 0.1 m short of both the east and the north edge of NN. Rounding it to the metre
  // would carry it to 300000 E 800000 N, in another square, so a carry under either rule would
  // show here.
  for (const ReferenceRule rule : {ReferenceRule::nearest, ReferenceRule::holding}) {
    char text[isles::kBatchReferenceCapacity];
    const isles::BatchReference ref =
        isles::formatBatchReference(GRID_GB, 299999.9, 799999.9, 0, text, rule);
    ASSERT_EQ(ref.status, PlacementStatus::ok);
    EXPECT_EQ(std::string_view(text, ref.length), "NN");
  }
}

// Every holding reference of a position, read back, is a square that holds the position.
TEST(HoldingReference, EveryReferenceReadsBackToASquareHoldingThePosition) {
  // The points stay inside the table: the last column is at 689991.28 E, short of 700000, and the
  // last row at about 1283951.1 N, short of 1300000, so every call must succeed. Steps of 9999.87
  // m drift against the 10 km lines: column 1 is at 10000.12, just past a line, and column 2 at
  // 19999.99, just short of one.
  for (int column = 0; column < 70; ++column) {
    const double easting = 0.25 + 9999.87 * column;
    for (int row = 0; row < 105; ++row) {
      const double northing = 0.5 + 12345.6789 * row;
      for (int figures = 0; figures <= 10; figures += 2) {
        char text[isles::kBatchReferenceCapacity];
        ASSERT_EQ(isles::formatBatchReference(GRID_GB, easting, northing, figures, text,
                                              ReferenceRule::holding)
                      .status,
                  PlacementStatus::ok);
        // The buffer is passed here without its length, so this read relies on the formatter
        // ending the text with a NUL.
        const isles::ReferenceParse back = isles::parseReference(GRID_GB, text);
        ASSERT_EQ(back.status, isles::ReferenceStatus::ok) << text;
        // The lower edge may equal the position and the upper edge may not, so neighbouring
        // squares share no point.
        EXPECT_LE(back.easting, easting) << text;
        EXPECT_LT(easting, back.easting + back.size) << text;
        EXPECT_LE(back.northing, northing) << text;
        EXPECT_LT(northing, back.northing + back.size) << text;
      }
    }
  }
}

// The DINTY letters of a 10 km square as a recorder's card draws them, north at the top.
constexpr std::string_view kDinty[] = {
    "EJPUZ",
    "DINTY",
    "CHMSX",
    "BGLRW",
    "AFKQV",
};

// Gives an empty string when the position is refused. No expected name is empty, so a refusal
// shows as a failed comparison.
std::string recordingSquare(double easting, double northing, RecordingSquare kind) {
  char text[isles::kRecordingSquareCapacity];
  const isles::BatchReference written =
      isles::formatRecordingSquare(GRID_GB, easting, northing, kind, text);
  return written.status == PlacementStatus::ok ? std::string(text, written.length) : "";
}

// Around SU14 (410000 E, 140000 N): each tetrad just inside its corners, and each read back
// to its corner and 2 km.
TEST(Tetrad, LettersRunUpEachColumnFromTheSouthWestWithoutO) {
  for (std::size_t row = 0; row < 5; ++row) {
    for (std::size_t column = 0; column < 5; ++column) {
      // The card has north in its first string while row counts up from the south, so the index is
      // turned over: row 0, column 0 takes A from the last string, and row 3, column 2 takes N for
      // the tetrad at 414000 E 146000 N.
      const char letter = kDinty[4 - row][column];
      const double west = 410000 + 2000.0 * static_cast<double>(column);
      const double south = 140000 + 2000.0 * static_cast<double>(row);
      SCOPED_TRACE(std::string("tetrad ") + letter);
      const std::string expected = std::string("SU14") + letter;
      EXPECT_EQ(recordingSquare(west, south, RecordingSquare::tetrad), expected);
      // At 0.4 mm inside the far corner the letter must still be the same, which rounding even to
      // the millimetre would break.
      EXPECT_EQ(recordingSquare(west + 1999.9996, south + 1999.9996, RecordingSquare::tetrad),
                expected);
      const isles::ReferenceParse back = isles::parseReference(GRID_GB, expected);
      ASSERT_EQ(back.status, isles::ReferenceStatus::ok);
      EXPECT_EQ(back.easting, west);
      EXPECT_EQ(back.northing, south);
      EXPECT_EQ(back.size, 2000);
    }
  }
  EXPECT_EQ(recordingSquare(409999.9996, 140000, RecordingSquare::tetrad), "SU04V")
      << "west of SU14: the neighbour's east column";
  EXPECT_EQ(recordingSquare(410000, 139999.9996, RecordingSquare::tetrad), "SU13E")
      << "south of SU14: the neighbour's north row";
}

// The halves meet at 5 km, and that line belongs to the east or north half. Ben Nevis is 6667 m
// east and 1283 m north within NN17, hence SE.
TEST(Quadrant, NamesTheFiveKilometreQuarterThatHoldsThePosition) {
  struct QuadrantCase {
    const GridDef* grid;
    double easting;
    double northing;
    const char* quadrant;
  };
  const QuadrantCase cases[] = {
      {&GRID_GB, 410000, 140000, "SU14SW"},   {&GRID_GB, 414999.9996, 144999.9996, "SU14SW"},
      {&GRID_GB, 415000, 140000, "SU14SE"},   {&GRID_GB, 410000, 145000, "SU14NW"},
      {&GRID_GB, 419999.9996, 149999.9996, "SU14NE"}, {&GRID_GB, 216667, 771283, "NN17SE"},
      {&GRID_IE, 312345, 234567, "O13SW"},    {&GRID_IE, 318000, 238000, "O13NE"},
  };
  for (const QuadrantCase& c : cases) {
    char text[isles::kRecordingSquareCapacity];
    const isles::BatchReference written = isles::formatRecordingSquare(
        *c.grid, c.easting, c.northing, RecordingSquare::quadrant, text);
    ASSERT_EQ(written.status, PlacementStatus::ok) << c.quadrant;
    EXPECT_EQ(std::string_view(text, written.length), c.quadrant);
    const isles::ReferenceParse back = isles::parseReference(*c.grid, c.quadrant);
    EXPECT_EQ(back.size, 5000) << c.quadrant;
    // A remainder of 0 shows that the corner lies on a 5 km line, as the corner of a quadrant
    // must.
    EXPECT_EQ(std::fmod(back.easting, 5000), 0) << c.quadrant;
  }
  char text[isles::kRecordingSquareCapacity];
  EXPECT_EQ(isles::formatRecordingSquare(GRID_GB, 700000, 0, RecordingSquare::quadrant, text)
                .status,
            PlacementStatus::offTable)
      << "the east edge: no square holds it";
}

// The point a reference stands for: its corner, or the centre of the square it names.
TEST(SquarePoint, TheCentreIsHalfTheSquaresSideFromItsCorner) {
  struct CentreCase {
    std::string_view text;
    double size;
    double easting;  // of the centre
    double northing;
  };
  // The centre is the corner plus half the side: SU14Z has its corner at 418000 E 148000 N and a
  // side of 2000 m, so 1000 m is added to each. A pair of metres has size 0, so its centre is the
  // point itself. Halves such as 216667.5 are exact in a double, which lets the checks ask for
  // equality.
  const CentreCase cases[] = {
      {"NN 166 712", 100, 216650, 771250}, {"NN17", 10000, 215000, 775000},
      {"SU14Z", 2000, 419000, 149000},     {"SU14SW", 5000, 412500, 142500},
      {"TQ", 100000, 550000, 150000},      {"NN1666771283", 1, 216667.5, 771283.5},
      {"216600 771200", 0, 216600, 771200},
  };
  for (const CentreCase& c : cases) {
    SCOPED_TRACE(c.text);
    const isles::ReferenceParse parse = isles::parseReference(GRID_GB, c.text);
    ASSERT_EQ(parse.status, isles::ReferenceStatus::ok);
    EXPECT_EQ(parse.size, c.size);
    // squarePoint moves one coordinate at a time and takes the side from the parse, so each axis
    // needs its own call.
    EXPECT_EQ(isles::squarePoint(parse.easting, parse, isles::SquarePoint::centre), c.easting);
    EXPECT_EQ(isles::squarePoint(parse.northing, parse, isles::SquarePoint::centre), c.northing);
    EXPECT_EQ(isles::squarePoint(parse.easting, parse, isles::SquarePoint::southWestCorner),
              parse.easting);
  }
}

}  // namespace
