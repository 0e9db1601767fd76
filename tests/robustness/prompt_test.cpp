// SPDX-License-Identifier: MIT
// Every prompt, and every message that asks again, can be read before the answer is
// needed: driven through pipes, each answer is typed only once the text before it has
// arrived, so output held back in a buffer across a read makes the dialogue stall.
#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <vector>

#include "child_session.h"
#include "programs.h"

namespace isles::test {
namespace {

constexpr std::chrono::milliseconds kPatience{5000};

struct Step {
  std::string_view awaited;  // what must be readable before the answer is typed
  std::string_view answer;
};

struct Dialogue {
  const char* name;
  const char* path;
  std::vector<Step> steps;
  std::string_view ending;  // how the output ends once input has ended
  int exitStatus;
};

const std::vector<Dialogue>& dialogues() {
  static const std::vector<Dialogue> kDialogues = {
      {"geoalbion, refusals included",
       kGeoalbion.path,
       {{"\nEnter longitude degrees (-ve for W) > ", "65\n"},
        {"65.000: out of range (-9.000-2.000)\n> ", "west\n"},
        {"\n> ", "-1\n"},  // after the refusal of text that is not a number
        {"Enter longitude minutes > ", "30\n"},
        {"Enter longitude seconds > ", "0\n"},
        {"\nEnter latitude degrees > ", "51\n"},
        {"Enter latitude minutes > ", "61\n"},
        {"61.000: out of range (0.000-60.000)\n> ", "30\n"},
        {"Enter latitude seconds > ", "0\n"}},
       "6-figure grid reference is: SU 347781\n8-figure grid reference is: SU 34707807\n",
       0},
      {"geohibern, a refusal included",
       kGeohibern.path,
       {{"\nEnter longitude degrees > ", "-4\n"},
        {"-4.000: out of range (-11.000--5.000)\n> ", "-7\n"},
        {"Enter longitude minutes > ", "30\n"},
        {"Enter longitude seconds > ", "0\n"},
        {"\nEnter latitude degrees > ", "53\n"},
        {"Enter latitude minutes > ", "20\n"},
        {"Enter latitude seconds > ", "0\n"}},
       "6-figure grid reference is: N 333316\n8-figure grid reference is: N 33303157\n",
       0},
      {"geoalbion, input ending at the second prompt",
       kGeoalbion.path,
       {{"\nEnter longitude degrees (-ve for W) > ", "1\n"}, {"Enter longitude minutes > ", ""}},
       "Enter longitude minutes > ",
       1},
      {"albiongeo",
       kAlbiongeo.path,
       {{"\nEnter grid reference\n", "TG51401317\n"}},
       "\n52.657510\t1.717770\n",
       0},
      {"hiberngeo",
       kHiberngeo.path,
       {{"\nEnter grid reference\n", "O15903450\n"}},
       "\n53.348018\t-6.259351\n",
       0},
  };
  return kDialogues;
}

TEST(PromptVisibility, EachPromptArrivesBeforeItsAnswerIsNeeded) {
  for (const Dialogue& dialogue : dialogues()) {
    SCOPED_TRACE(dialogue.name);
    ChildSession session(dialogue.path, {});
    bool stalled = false;
    for (const Step& step : dialogue.steps) {
      if (!session.waitFor(step.awaited, kPatience)) {
        ADD_FAILURE() << "not readable before the answer: [" << step.awaited << "]\nread so far:\n"
                      << session.output();
        stalled = true;
        break;
      }
      session.answer(step.answer);
    }
    const RunResult run = session.finish(kPatience);
    if (stalled) {
      continue;
    }
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, dialogue.exitStatus);
    EXPECT_TRUE(run.out.ends_with(dialogue.ending)) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace isles::test
