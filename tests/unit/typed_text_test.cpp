// SPDX-License-Identifier: MIT
// What people type beyond the programs' forms, rewritten into them, and the words of a
// refusal in the box that takes every form.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/any_form.h"
#include "core/typed_reasons.h"
#include "core/typed_text.h"

namespace {

using isles::kGreatBritainGrids;
using isles::kIrishGrids;

// Checks how typed text is rewritten into the programs' forms and how a refusal is worded. The
// rewriting test compares each row's text and named grid with what rewriteTyped returns. The
// wording test goes through reasonFor, which reads the text with readAnyForm and turns the reading
// into words with typedReason. The last test walks the status values by number instead of by text.
// Within the tables, SCOPED_TRACE puts the typed text into a failure's message.
TEST(TypedText, RewritesWhatIsTypedIntoTheProgramsForms) {
  struct Case {
    const char* typed;
    const char* read;
    const char* named;  // the grid named before a reference, or nullptr
  };
  // The bytes E2 88 92 are the minus sign U+2212 in UTF-8. The literal is split after them because
  // a hexadecimal escape takes every hexadecimal digit that follows, and would otherwise take in
  // the 5.
  const Case cases[] = {
      {"geo:56.7969,-5.0036", "56.7969,-5.0036", nullptr},
      {"GEO:56.7969,-5.0036,1344;u=10", "56.7969,-5.0036", nullptr},
      {"56.7969 \xE2\x88\x92" "5.0036", "56.7969 -5.0036", nullptr},
      {"56.7969;-5.0036", "56.7969,-5.0036", nullptr},
      {"56.7969; \xE2\x88\x92" "5.0036", "56.7969, -5.0036", nullptr},
      {"ITM: 715830, 734697", "ITM 715830, 734697", nullptr},
      {"itm:715830 734697", "ITM 715830 734697", nullptr},
      {"TM75 O 159 344", "O 159 344", "ie-tm75"},
      {"tm75: O159344", "O159344", "ie-tm75"},
      {"E 715830 N 734697", "715830 734697", nullptr},
      // Left for the readers: already the programs' forms, or not meant as these.
      {"NN 166 712", "NN 166 712", nullptr},
      {"56.7969, -5.0036", "56.7969, -5.0036", nullptr},
      {"1;2;3", "1;2;3", nullptr},
      {"ITMX 1 2", "ITMX 1 2", nullptr},
      {"E 7 N", "E 7 N", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    char room[isles::kTypedRoom];
    const isles::TypedText out = isles::rewriteTyped(c.typed, room);
    EXPECT_EQ(out.text, c.read);
    // A missing grid becomes an empty string on both sides, so that no null pointer is compared as
    // text.
    EXPECT_EQ(out.named != nullptr ? std::string(out.named->id) : std::string(),
              c.named != nullptr ? c.named : "");
  }
  // One byte over the limit, and each byte starts a minus sign that is never completed. The text
  // must come back at its full length.
  const std::string longest(isles::kPositionLimit + 1, '\xE2');
  char room[isles::kTypedRoom];
  EXPECT_EQ(isles::rewriteTyped(longest, room).text.size(), longest.size());
}

// The static room is overwritten by the next call. The words are copied into the returned string
// before their local buffer goes.
std::string reasonFor(std::string_view text) {
  static char room[isles::kReasonRoom];
  const isles::ReadingChoices choices{&kIrishGrids[1], &kGreatBritainGrids[0], kGreatBritainGrids};
  const isles::TextReading reading = isles::readAnyForm(choices, text, room);
  char words[isles::kTypedReasonRoom];
  return std::string(isles::typedReason(reading, words));
}

TEST(TypedReasons, SayWhatWasExpectedWithAnExampleOfTheFormMeant) {
  struct Case {
    const char* text;
    const char* begins;   // the programs' words of what was wrong
    const char* example;  // in the form the text looks meant for
  };
  // "NN 1234 567" also has an odd number of digits, seven, but the split of four and three is the
  // mistake to be told.
  const Case cases[] = {
      {"QQ 123 456", "Grid square 'QQ' unknown; ", "NN 166 712"},
      {"O 12345", "grid reference has an odd number of digits; ", "O 159 344"},
      {"NN 1234 567", "grid reference's easting and northing differ in length; ", "NN 166 712"},
      {"91 0", "latitude beyond 90 degrees; ", "56.7969 -5.0036"},
      {"56°60′N 5°W", "minutes and seconds must be less than 60; ", "56°47′48.8″N"},
      {"hello world", "not a grid reference or a position; ", "NN 166 712"},
      {"12:30", "not a grid reference or a position; ", "56.7969, -5.0036"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string words = reasonFor(c.text);
    // Searching backwards from position 0 can match only there, so this tests a prefix.
    EXPECT_EQ(words.rfind(c.begins, 0), 0U) << words;
    EXPECT_NE(words.find(c.example), std::string::npos) << words;
    EXPECT_EQ(words.find("--"), std::string::npos) << words;
  }
}

// Every status has its expected words, and none names an option.
TEST(TypedReasons, EveryStatusExpectsSomething) {
  // Value 0 is left out, and the last enumerator is the bound: a status added after it is not
  // visited until the bound moves.
  for (int s = 1; s <= static_cast<int>(isles::PositionStatus::numberTooLarge); ++s) {
    const std::string_view words = isles::positionExpected(static_cast<isles::PositionStatus>(s));
    EXPECT_FALSE(words.empty()) << s;
    EXPECT_EQ(words.find("--"), std::string_view::npos) << s;
  }
  for (int s = 1; s <= static_cast<int>(isles::ReferenceStatus::nulByte); ++s) {
    // One letter as in O 159 344, two as in NN 166 712.
    for (const int letters : {1, 2}) {
      const auto status = static_cast<isles::ReferenceStatus>(s);
      EXPECT_FALSE(std::string_view(isles::referenceExpected(status, letters)).empty()) << s;
    }
  }
}

}  // namespace
