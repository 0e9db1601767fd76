// SPDX-License-Identifier: MIT
// One box for every form: what each text is read as, the refusals in the words of the
// reading it looks meant for, and the point on every grid with the values the programs
// give (their README's examples).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/any_form.h"
#include "isles-grid/statuses.h"

namespace {

using isles::kGreatBritainGrids;
using isles::kIrishGrids;
using isles::PositionShape;
using isles::TextKind;

constexpr const isles::GridVariant* kGb = &kGreatBritainGrids[0];
constexpr const isles::GridVariant* kIe = &kIrishGrids[0];
constexpr const isles::GridVariant* kTm75 = &kIrishGrids[1];
constexpr const isles::GridVariant* kItm = &kIrishGrids[2];

constexpr isles::ReadingChoices kMapChoices{kTm75, kGb, kGreatBritainGrids};
constexpr isles::ReadingChoices kIrishMetres{kIe, kIe, kIrishGrids};

isles::TextReading read(const isles::ReadingChoices& choices, std::string_view text) {
  static char room[isles::kReasonRoom];
  return isles::readAnyForm(choices, text, room);
}

TEST(AnyForm, ReadsEachFormAsWhatItIs) {
  struct Case {
    const char* text;
    const isles::ReadingChoices* choices;
    TextKind kind;
    const isles::GridVariant* grid;  // nullptr for a position
    int digits;                      // of a reference
    PositionShape shape;             // of a position
  };
  const Case cases[] = {
      {"NN166712", &kMapChoices, TextKind::reference, kGb, 6, {}},
      {"tg 5141 1318", &kMapChoices, TextKind::reference, kGb, 8, {}},
      {"NN", &kMapChoices, TextKind::reference, kGb, 0, {}},
      {"O 15903 34500", &kMapChoices, TextKind::reference, kTm75, 10, {}},
      {"O159345", &kIrishMetres, TextKind::reference, kIe, 6, {}},
      {"ITM 715830 734697", &kMapChoices, TextKind::metres, kItm, -1, {}},
      {"216600 771200", &kMapChoices, TextKind::metres, kGb, -1, {}},
      {"315900,234500", &kIrishMetres, TextKind::metres, kIe, -1, {}},
      {"56.7969 -5.0036", &kMapChoices, TextKind::position, nullptr, 0,
       PositionShape::decimalDegrees},
      {"52 1", &kMapChoices, TextKind::position, nullptr, 0, PositionShape::decimalDegrees},
      {"N56 47.813 W005 00.217", &kMapChoices, TextKind::position, nullptr, 0,
       PositionShape::degreesMinutes},
      {"56°47′48.8″N 5°0′13″W", &kMapChoices, TextKind::position, nullptr, 0,
       PositionShape::degreesMinutesSeconds},
      {"51 30 0 N 0 7 39 W", &kMapChoices, TextKind::position, nullptr, 0,
       PositionShape::degreesMinutesSeconds},  // seconds on the longitude alone
      {"1 43 4.5177 52 39 27.2531", &kMapChoices, TextKind::position, nullptr, 0,
       PositionShape::sixNumbers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const isles::TextReading r = read(*c.choices, c.text);
    ASSERT_TRUE(r.point.converted()) << r.point.reason;
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.variant, c.grid);
    if (c.kind == TextKind::position) {
      EXPECT_EQ(r.shape, c.shape);
    } else {
      EXPECT_EQ(r.digits, c.digits);
    }
  }
}

TEST(AnyForm, SixNumbersAreLongitudeFirstWithTheSignTyped) {
  const isles::TextReading east = read(kMapChoices, "1 43 4.5177 52 39 27.2531");
  EXPECT_NEAR(east.point.first, 52.657570306, 1e-9);
  EXPECT_NEAR(east.point.second, 1.717921583, 1e-9);
  EXPECT_LT(read(kMapChoices, "-6 15 33.664 53 20 52.865").point.second, 0);
}

TEST(AnyForm, RefusesInTheWordsOfTheReadingMeant) {
  struct Case {
    const char* text;
    const char* words;
  };
  const Case cases[] = {
      {"QQ123456", "Grid square 'QQ' unknown"},
      {"ZZ", "Grid square 'ZZ' unknown"},  // Z is an Irish square: the National Grid's words
      {"NN 1234 567", "grid reference's easting and northing differ in length"},
      {"O 12345", "grid reference has an odd number of digits"},
      {"N56.5 X3.2", "a letter that is no hemisphere (N, S, E or W)"},
      {"91N 0E", "latitude beyond 90 degrees"},
      {"56.5 -5 12:30", "not a position in any form taken (see --help)"},
      {"", "no position given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const isles::TextReading r = read(kMapChoices, c.text);
    EXPECT_EQ(r.point.status, isles::kStatusRefused);
    EXPECT_EQ(r.point.reason, c.words);
  }
  // An easting and northing chosen for the Irish grid that lie in ITM's extent say so.
  const isles::TextReading itmLike = read(kIrishMetres, "715830 734697");
  EXPECT_EQ(itmLike.point.reason,
            "easting and northing beyond the Irish grid look like ITM: give --itm");
}

// The values the programs give for the same points (their README's examples).
TEST(AnyForm, SurveysEveryGridAsTheProgramsConvert) {
  const isles::TextReading nevis = read(kMapChoices, "56.7969 -5.0036");
  const isles::PointOutcome gps = isles::etrs89Of(nevis);
  const isles::GridSurvey gb = isles::surveyGrid(*kGb, nevis, gps);
  EXPECT_NEAR(gb.grid.first, 216671.111, 5e-4);  // geoalbion --etrs89 56.7969 -5.0036
  EXPECT_NEAR(gb.grid.second, 771289.239, 5e-4);
  ASSERT_TRUE(gb.ownDatum.converted());
  // Off the Irish polynomial's area: refused there, in the transformation's words.
  const isles::GridSurvey ie = isles::surveyGrid(*kIe, nevis, gps);
  EXPECT_EQ(ie.grid.status, isles::kStatusNoResult);
  EXPECT_EQ(ie.grid.reason, "position is outside the area of the OSi/OSNI transformation");

  const isles::TextReading summit = read(kMapChoices, "NN16677129");
  const isles::PointOutcome back = isles::etrs89Of(summit);
  EXPECT_NEAR(back.first, 56.796906, 5e-7);  // albiongeo --etrs89 NN16677129
  EXPECT_NEAR(back.second, -5.003619, 5e-7);
  const isles::GridSurvey own = isles::surveyGrid(*kGb, summit, back);
  EXPECT_EQ(own.grid.first, 216670);  // the reference as read, not a round trip
  EXPECT_EQ(own.grid.second, 771290);

  const isles::TextReading dublin = read(kMapChoices, "53.3480 -6.2594");
  const isles::GridSurvey tm75 = isles::surveyGrid(*kTm75, dublin, isles::etrs89Of(dublin));
  EXPECT_NEAR(tm75.grid.first, 315965.691, 5e-4);  // geohibern --etrs89 --tm75
  EXPECT_NEAR(tm75.grid.second, 234472.591, 5e-4);

  const isles::TextReading spire = read(kMapChoices, "ITM 715830 734697");
  const isles::PointOutcome spireGps = isles::etrs89Of(spire);
  EXPECT_NEAR(spireGps.first, 53.349793912, 5e-10);  // hiberngeo --itm
  EXPECT_NEAR(spireGps.second, -6.260247773, 5e-10);
  const isles::GridSurvey itm = isles::surveyGrid(*kItm, spire, spireGps);
  EXPECT_EQ(itm.ownDatum.first, spireGps.first);  // ITM's own datum is ETRS89
}

// A reference outside OSTN15 (the Channel Islands) has no ETRS89 position: its own grid
// keeps the easting and northing read, and every other grid says why it has none.
TEST(AnyForm, WhatHasNoEtrs89PositionSaysWhyOnEveryOtherGrid) {
  const isles::TextReading jersey = read(kMapChoices, "XD 5000 5000");
  const isles::PointOutcome gps = isles::etrs89Of(jersey);
  EXPECT_EQ(gps.status, isles::kStatusNoResult);
  EXPECT_EQ(isles::surveyGrid(*kGb, jersey, gps).grid.first, jersey.point.first);
  EXPECT_EQ(isles::surveyGrid(*kTm75, jersey, gps).grid.reason, gps.reason);
}

}  // namespace
