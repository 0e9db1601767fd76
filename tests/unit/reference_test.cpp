// Lettered grid references both ways: the square and figures of a position on the grid,
// and the easting and northing of a typed reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "family/geo_to_grid.h"
#include "family/grid_to_geo.h"
#include "memory_console.h"

namespace isles {

// Names the status in failure messages.
void PrintTo(ReferenceStatus status, std::ostream* os) {
  constexpr const char* kNames[] = {"ok", "unknownSquare", "tooLong"};
  *os << kNames[static_cast<int>(status)];
}

}  // namespace isles

namespace {

using isles::ReferenceStatus;

// Each grid's 100 km squares as the Ordnance Survey and OSi letter them, row by row from
// the southmost row, each row from the westmost column: typed here, not read from the
// grid, so that a letter moved in the grid's table (NH and NJ swapped puts Inverness
// 100 km east) fails.
struct PublishedSquares {
  const GridDef* grid;
  const char* name;
  int letterCount;
  std::vector<std::string_view> rows;  // row 0 first, names separated by single spaces
};

std::vector<std::string> namesOf(std::string_view row) {
  std::vector<std::string> names;
  for (std::size_t space = row.find(' '); space != std::string_view::npos; space = row.find(' ')) {
    names.emplace_back(row.substr(0, space));
    row.remove_prefix(space + 1);
  }
  names.emplace_back(row);
  return names;
}

// Every square of the table, both ways: its name at its row and column of the grid's
// table, a typed reference of its letters giving its south-west corner, and a position
// inside it (on the Irish grid's column 4, its western edge, which is all of it on the
// grid) printed with its letters.
TEST(SquareTable, EverySquareHasItsPublishedLetters) {
  const PublishedSquares tables[] = {
      {&GRID_GB,
       "GB",
       2,
       {"SV SW SX SY SZ TV TW",
        "SQ SR SS ST SU TQ TR",
        "SL SM SN SO SP TL TM",
        "SF SG SH SJ SK TF TG",
        "SA SB SC SD SE TA TB",
        "NV NW NX NY NZ OV OW",
        "NQ NR NS NT NU OQ OR",
        "NL NM NN NO NP OL OM",
        "NF NG NH NJ NK OF OG",
        "NA NB NC ND NE OA OB",
        "HV HW HX HY HZ JV JW",
        "HQ HR HS HT HU JQ JR",
        "HL HM HN HO HP JL JM"}},
      {&GRID_IE,
       "IE",
       1,
       {"V W X Y Z",
        "Q R S T U",
        "L M N O P",
        "F G H J K",
        "A B C D E"}},
  };
  for (const PublishedSquares& published : tables) {
    SCOPED_TRACE(published.name);
    const GridDef& grid = *published.grid;
    const auto rows = static_cast<int>(published.rows.size());
    const auto cols = static_cast<int>(namesOf(published.rows.front()).size());
    ASSERT_EQ(grid.squareRows, rows);
    ASSERT_EQ(grid.squareCols, cols);
    ASSERT_EQ(grid.letterCount, published.letterCount);
    EXPECT_EQ(std::strlen(grid.squares),
              static_cast<std::size_t>(rows * cols * published.letterCount));
    for (int row = 0; row < rows; ++row) {
      const std::vector<std::string> names = namesOf(published.rows[static_cast<std::size_t>(row)]);
      ASSERT_EQ(static_cast<int>(names.size()), cols) << "row " << row;
      for (int col = 0; col < cols; ++col) {
        const std::string& name = names[static_cast<std::size_t>(col)];
        SCOPED_TRACE(testing::Message() << name << " at row " << row << ", column " << col);
        EXPECT_EQ(std::string_view(isles::squareName(grid, row, col),
                                   static_cast<std::size_t>(grid.letterCount)),
                  name);

        double easting = -1;
        double northing = -1;
        EXPECT_EQ(isles::parseGridReference(grid, (name + "000000").c_str(), &easting, &northing),
                  ReferenceStatus::ok);
        EXPECT_EQ(easting, col * isles::kSquareSize);
        EXPECT_EQ(northing, row * isles::kSquareSize);

        const double inside = std::min(col * isles::kSquareSize + 50000, grid.maxEasting);
        const isles::GridReference ref =
            isles::locateGridReference(grid, inside, row * isles::kSquareSize + 50000);
        EXPECT_EQ(std::string_view(ref.square, static_cast<std::size_t>(ref.letterCount)), name);
      }
    }
  }
}

struct LocateCase {
  const GridDef* grid;
  double easting;
  double northing;
  const char* square;
  int easting100;
  int northing100;
  int easting10;
  int northing10;
  const char* why;
};

TEST(LocateGridReference, RoundsHalvesUpAndNeverCarriesIntoTheNextSquare) {
  const LocateCase cases[] = {
      {&GRID_GB, 0, 0, "SV", 0, 0, 0, 0, "the grid's origin"},
      {&GRID_GB, 350, 0, "SV", 4, 0, 35, 0, "a half goes up"},
      {&GRID_GB, 349.999, 0, "SV", 3, 0, 35, 0, "just under a half goes down"},
      {&GRID_GB, 100000, 100000, "SR", 0, 0, 0, 0, "a square's south-west edges belong to it"},
      {&GRID_GB, 499960, 150000, "SU", 1000, 500, 9996, 5000, "100 m figure 1000, same square"},
      {&GRID_GB, 499996, 150000, "SU", 1000, 500, 10000, 5000, "10 m figure 10000, same square"},
      {&GRID_GB, 450000, 1300000, "HP", 500, 1000, 5000, 10000,
       "the north edge lies in the last row: no row beyond"},
      {&GRID_GB, 700000, 310000, "TG", 1000, 100, 10000, 1000,
       "the east edge lies in the last column: no column beyond"},
      {&GRID_GB, 700000, 1300000, "JM", 1000, 1000, 10000, 10000, "the north-east corner"},
      {&GRID_IE, 250000, 500000, "C", 500, 1000, 5000, 10000, "IE north edge: last row"},
      {&GRID_IE, 400000, 250000, "P", 0, 500, 0, 5000,
       "IE east edge: the western edge of column 4, which is in the table"},
      {&GRID_IE, 400000, 500000, "E", 0, 1000, 0, 10000, "IE north-east corner"},
  };
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::GridReference ref = isles::locateGridReference(*c.grid, c.easting, c.northing);
    ASSERT_EQ(ref.letterCount, c.grid->letterCount);
    EXPECT_EQ(std::string_view(ref.square, static_cast<std::size_t>(ref.letterCount)), c.square);
    EXPECT_EQ(ref.easting100, c.easting100);
    EXPECT_EQ(ref.northing100, c.northing100);
    EXPECT_EQ(ref.easting10, c.easting10);
    EXPECT_EQ(ref.northing10, c.northing10);
  }
}

struct ParseCase {
  const GridDef* grid;
  const char* reference;
  ReferenceStatus status;
  double easting;
  double northing;
  const char* why;
};

TEST(ParseGridReference, ReadsTheSquareAndTheFixedDigitGroups) {
  const ReferenceStatus ok = ReferenceStatus::ok;
  const ReferenceStatus unknown = ReferenceStatus::unknownSquare;
  const ParseCase cases[] = {
      {&GRID_GB, "TG51401317", ok, 651400, 313170, "10 characters: 4-digit groups in 10 m"},
      {&GRID_GB, "TG514131", ok, 651400, 313100, "3-digit groups in 100 m"},
      {&GRID_GB, "tg514131", ok, 651400, 313100, "letters in either case"},
      {&GRID_GB, "XD923214", ok, 392300, -78600, "extra square south of SV..SZ"},
      {&GRID_GB, "ci923214", ok, 392300, -78600, "its other name, lower case"},
      {&GRID_GB, "xd000000", ok, 300000, -100000, "the extra square's corner"},
      {&GRID_GB, "TG5131", ok, 651300, 300100, "a short reference: groups 513 and 1"},
      {&GRID_GB, "TG5140013170", ok, 651400, 300100, "12 characters: 3-digit groups 514, 001"},
      {&GRID_GB, "TG 514 131", ok, 605140, 301310, "10 characters with spaces: \" 514\", \" 131\""},
      {&GRID_GB, "TG", ok, 600000, 300000, "letters only: the square's south-west corner"},
      {&GRID_GB, "SV000000", ok, 0, 0, "row 0, column 0: offsets of 0 still match"},
      {&GRID_GB, "HP999999", ok, 499900, 1299900, "no range check: beyond the search bracket"},
      {&GRID_GB, "QQ123456", unknown, 0, 0, "no such square"},
      {&GRID_GB, "qq123456", unknown, 0, 0, "nor in lower case"},
      {&GRID_GB, "", unknown, 0, 0, "empty"},
      {&GRID_GB, "T", unknown, 0, 0, "one letter of a two-letter square"},
      {&GRID_IE, "O15903450", ok, 315900, 234500, "9 characters: 4-digit groups in 10 m"},
      {&GRID_IE, "O159345", ok, 315900, 234500, "3-digit groups in 100 m"},
      {&GRID_IE, "o159345", ok, 315900, 234500, "lower case"},
      {&GRID_IE, "O1590345", ok, 315900, 203400, "8 characters: groups 159 and 034"},
      {&GRID_IE, "V000000", ok, 0, 0, "row 0, column 0"},
      {&GRID_IE, "I123456", unknown, 0, 0, "the Irish table has no I"},
      {&GRID_IE, "", unknown, 0, 0, "empty"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.reference + "\": " + c.why);
    double easting = 0;
    double northing = 0;
    EXPECT_EQ(isles::parseGridReference(*c.grid, c.reference, &easting, &northing), c.status);
    if (c.status == ReferenceStatus::ok) {
      EXPECT_EQ(easting, c.easting);
      EXPECT_EQ(northing, c.northing);
    }
  }
}

struct TokenCase {
  std::string input;
  std::string token;
  const char* why;
};

TEST(ReadReferenceToken, ReadsOneWhiteSpaceDelimitedToken) {
  const TokenCase cases[] = {
      {"\n\n  TG514131\n", "TG514131", "leading newlines and blanks are skipped"},
      {"TG 514 131\n", "TG", "the token ends at white space"},
      {"", "", "end of input: the reference stays empty"},
      {"\n \n", "", "only white space, then the end"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.why);
    isles::test::MemoryInput in(c.input);
    char reference[isles::kReferenceCapacity + 1];
    EXPECT_TRUE(isles::readReferenceToken(in.get(), reference));
    EXPECT_EQ(std::string(reference), c.token);
  }
}

}  // namespace
