// SPDX-License-Identifier: MIT
// Lettered grid references both ways: the square and figures of a position on the grid,
// the square of a typed reference, and the line that holds a reference typed at the prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/geo_to_grid.h"
#include "cli/grid_to_geo.h"
#include "memory_console.h"

namespace isles {

// Names the outcome in failure messages.
void PrintTo(LineRead read, std::ostream* os) {
  constexpr const char* kNames[] = {"line", "tooLong", "endOfInput"};
  *os << kNames[static_cast<int>(read)];
}

}  // namespace isles

namespace {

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
    ASSERT_EQ(grid.squares->rows, rows);
    ASSERT_EQ(grid.squares->cols, cols);
    ASSERT_EQ(grid.squares->letterCount, published.letterCount);
    EXPECT_EQ(std::strlen(grid.squares->names),
              static_cast<std::size_t>(rows * cols * published.letterCount));
    for (int row = 0; row < rows; ++row) {
      const std::vector<std::string> names = namesOf(published.rows[static_cast<std::size_t>(row)]);
      ASSERT_EQ(static_cast<int>(names.size()), cols) << "row " << row;
      for (int col = 0; col < cols; ++col) {
        const std::string& name = names[static_cast<std::size_t>(col)];
        SCOPED_TRACE(testing::Message() << name << " at row " << row << ", column " << col);
        EXPECT_EQ(std::string_view(isles::squareName(grid, row, col),
                                   static_cast<std::size_t>(grid.squares->letterCount)),
                  name);

        const isles::ReferenceParse typed = isles::parseReference(grid, name + "000000");
        EXPECT_EQ(typed.status, isles::ReferenceStatus::ok) << static_cast<int>(typed.status);
        EXPECT_EQ(typed.easting, col * isles::kSquareSize);
        EXPECT_EQ(typed.northing, row * isles::kSquareSize);

        const double inside = std::min(col * isles::kSquareSize + 50000, grid.extent.maxEasting);
        const isles::GridReference ref =
            isles::locateGridReference(grid, inside, row * isles::kSquareSize + 50000, 8);
        EXPECT_EQ(std::string_view(ref.square, static_cast<std::size_t>(ref.letterCount)), name);
      }
    }
  }
}

// A square found by the table's index is the one found by comparing the letters with each
// name: every pair of letters, either case, and characters that are no letters.
TEST(SquareTable, TheIndexFindsWhatTheNamesDo) {
  std::string characters = "@[`{09 -";
  for (char c = 'A'; c <= 'Z'; ++c) {
    characters += c;
    characters += static_cast<char>(c - 'A' + 'a');
  }
  characters += "\xc3\xa9";
  for (const GridDef* grid : {&GRID_GB, &GRID_IE}) {
    isles::SquareTable unindexed = *grid->squares;
    unindexed.byLetters = nullptr;
    GridDef scanned = *grid;
    scanned.squares = &unindexed;
    for (const char first : characters) {
      for (const char second : characters) {
        const std::string text = std::string{first, second} + "123456";
        SCOPED_TRACE(text);
        const isles::ReferenceParse indexed = isles::parseReference(*grid, text);
        const isles::ReferenceParse byName = isles::parseReference(scanned, text);
        EXPECT_EQ(indexed.status, byName.status);
        EXPECT_EQ(indexed.easting, byName.easting);
        EXPECT_EQ(indexed.northing, byName.northing);
      }
    }
  }
}

struct LocateCase {
  const GridDef* grid;
  double easting;
  double northing;
  int figures;
  const char* square;  // nullptr: off the table
  int eastingFigure;
  int northingFigure;
  const char* why;
};

TEST(LocateGridReference, RoundsHalvesUpAndCarriesIntoTheNextSquare) {
  const LocateCase cases[] = {
      {&GRID_GB, 0, 0, 6, "SV", 0, 0, "the grid's origin"},
      {&GRID_GB, 350, 0, 6, "SV", 4, 0, "a half goes up"},
      {&GRID_GB, 349.999, 0, 6, "SV", 3, 0, "just under a half goes down"},
      {&GRID_GB, 100000, 100000, 8, "SR", 0, 0, "a square's south-west edges belong to it"},
      {&GRID_GB, 651409.903, 313177.270, 10, "TG", 51410, 13177, "1 m: five digits a figure"},
      {&GRID_GB, 499960, 150000, 6, "TQ", 0, 500, "100 m: 1000 carries into the square east"},
      {&GRID_GB, 499960, 150000, 8, "SU", 9996, 5000, "the same position at 10 m stays"},
      {&GRID_GB, 299970, 771270, 6, "NO", 0, 713, "NN 1000713 would read back as nothing"},
      {&GRID_GB, 450000, 1299994, 8, "HP", 5000, 9999, "the north row's last 10 m"},
      {&GRID_GB, 450000, 1300000, 6, nullptr, 0, 0, "on the north edge: no row beyond"},
      {&GRID_GB, 700000, 310000, 8, nullptr, 0, 0, "on the east edge: no column beyond"},
      {&GRID_IE, 400000, 250000, 6, "P", 0, 500, "IE east edge: column 4's western edge"},
      {&GRID_IE, 399960, 250000, 6, "P", 0, 500, "IE carried into column 4"},
      {&GRID_IE, 250000, 499960, 6, nullptr, 0, 0, "IE carried past the north edge"},
  };
  for (const LocateCase& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::GridReference ref =
        isles::locateGridReference(*c.grid, c.easting, c.northing, c.figures);
    if (c.square == nullptr) {
      EXPECT_EQ(ref.status, isles::PlacementStatus::offTable);
      continue;
    }
    ASSERT_EQ(ref.status, isles::PlacementStatus::ok);
    ASSERT_EQ(ref.letterCount, c.grid->squares->letterCount);
    EXPECT_EQ(std::string_view(ref.square, static_cast<std::size_t>(ref.letterCount)), c.square);
    EXPECT_EQ(ref.digits, c.figures / 2);
    EXPECT_EQ(ref.easting, c.eastingFigure);
    EXPECT_EQ(ref.northing, c.northingFigure);
  }
}

struct LineCase {
  std::string input;
  isles::LineRead read;
  std::string line;
  std::string unread;
  const char* why;
};

// A grid of plain eastings and northings: Great Britain's projection and extent without
// its letters, as a grid such as Irish Transverse Mercator has them.
constexpr GridDef kUnlettered{GRID_GB.projection, nullptr, GRID_GB.extent, GRID_GB.search};

TEST(UnletteredGrid, ReadsAPlainEastingAndNorthingWhereAReferenceWouldBe) {
  struct Case {
    std::string_view text;
    isles::ReferenceStatus status;
    double easting;
    double northing;
    const char* why;
  };
  const Case cases[] = {
      {"216600 771200", isles::ReferenceStatus::ok, 216600, 771200, "metres, spaced"},
      {" 216600.5,771200 ", isles::ReferenceStatus::ok, 216600.5, 771200, "with a comma"},
      {"NN 166 712", isles::ReferenceStatus::notMetres, 0, 0, "no squares to letter"},
      {"", isles::ReferenceStatus::notMetres, 0, 0, "nothing typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::ReferenceParse parse = isles::parseReference(kUnlettered, c.text);
    ASSERT_EQ(parse.status, c.status);
    if (c.status == isles::ReferenceStatus::ok) {
      EXPECT_EQ(parse.easting, c.easting);
      EXPECT_EQ(parse.northing, c.northing);
    }
  }
}

TEST(ReadReferenceLine, ReadsTheWholeLineLessItsWhiteSpace) {
  const std::string longest = std::string("NN").append(56, ' ').append("166712");
  ASSERT_EQ(longest.size(), isles::kReferenceLimit);
  const LineCase cases[] = {
      {"\n\n  TG514131\nnext\n", isles::LineRead::line, "TG514131", "next\n",
       "empty lines and leading blanks are passed over; the line is taken with its newline"},
      {"NN 166 712 \r\n", isles::LineRead::line, "NN 166 712", "",
       "the whole line, less the blanks and the carriage return at its end"},
      {"TG514131", isles::LineRead::line, "TG514131", "", "a line without its newline"},
      {std::string("O\0" "159345\n", 9), isles::LineRead::line, std::string("O\0" "159345", 8),
       "", "a NUL byte is kept, for the reference to refuse"},
      {"", isles::LineRead::endOfInput, "", "", "end of input"},
      {"\n \t\r\n", isles::LineRead::endOfInput, "", "", "only white space, then the end"},
      {longest + std::string(100, ' ') + "\nnext", isles::LineRead::line, longest, "next",
       "64 characters, and blanks after them that do not count"},
      {longest + "9\nnext", isles::LineRead::tooLong, "", "next",
       "65 characters: the whole line is read, and refused"},
      {std::string(100000, 'O') + "\n", isles::LineRead::tooLong, "", "", "a very long line"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.why);
    isles::test::MemoryInput in(c.input);
    char buffer[isles::kReferenceLimit];
    std::string_view line = "untouched";
    EXPECT_EQ(isles::readReferenceLine(in.get(), buffer, &line), c.read);
    if (c.read == isles::LineRead::line) {
      EXPECT_EQ(line, c.line);
    }
    EXPECT_EQ(in.unread(), c.unread);
  }
}

}  // namespace
