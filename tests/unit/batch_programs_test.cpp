// SPDX-License-Identifier: MIT
// Each family's batch run on a grid described only by data: a grid without lettered
// squares writes and reads a plain easting and northing where a reference would be.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <string_view>

#include "batch_support.h"
#include "cli/batch_programs.h"

namespace {

using isles::test::contentOf;
using isles::test::Fd;
using isles::test::memoryFile;

// Great Britain's projection and extent without its letters.
constexpr GridDef kUnlettered{GRID_GB.projection, nullptr, GRID_GB.extent, GRID_GB.search};
constexpr isles::GridVariant kUnletteredGrids[] = {
    {.id = "gb-unlettered",
     .epsg = 0,
     .name = "unlettered",
     .grid = &kUnlettered,
     .etrs89 = &isles::kOstn15Datum,
     .option = nullptr,
     .ownDatumLine = nullptr,
     .etrs89Line = "",
     .ownDatumWords = "OSGB36",
     .beyondWords = "position is beyond range of grid",
     .datumName = "OSGB36",
     .fromEtrs89Words = "",
     .accuracy = 0,
     .area = isles::kBritainArea},
};

constexpr isles::GeoToGridProgram geoToGrid(std::span<const isles::GridVariant> grids) {
  return {.name = "test",
          .grids = grids,
          .longitudeSign = isles::LongitudeSign::typed,
          .prompts = isles::kGreatBritainPrompts,
          .descriptionTail = "",
          .degreesPrompt = "",
          .help = "",
          .echoLead = ""};
}

// The output of `run` (a batch run on the standard streams) with `input` for its
// standard input.
template <typename Run>
std::string onStandardStreams(std::string_view input, Run run) {
  const Fd in(memoryFile(input));
  const Fd out(memoryFile(""));
  const Fd savedIn(dup(STDIN_FILENO));
  const Fd savedOut(dup(STDOUT_FILENO));
  dup2(in.get(), STDIN_FILENO);
  dup2(out.get(), STDOUT_FILENO);
  run();
  dup2(savedIn.get(), STDIN_FILENO);
  dup2(savedOut.get(), STDOUT_FILENO);
  return contentOf(out.get());
}

isles::CommandLine commandLine(const char* mode) {
  static const char* argv[2];
  argv[0] = "test";
  argv[1] = mode;
  return isles::parseCommandLine(2, argv, {});
}

TEST(BatchPrograms, AGridWithoutLettersGivesItsEastingAndNorthingForTheReference) {
  const std::string lines = "52.65757 1.71792\n";
  const std::string lettered = onStandardStreams(lines, [] {
    isles::runGeoToGridBatch(geoToGrid(isles::kGreatBritainGrids), commandLine("--batch"));
  });
  const std::string plain = onStandardStreams(lines, [] {
    isles::runGeoToGridBatch(geoToGrid(kUnletteredGrids), commandLine("--batch"));
  });
  // The lettered line less its reference field.
  ASSERT_NE(lettered.rfind('\t'), std::string::npos);
  EXPECT_EQ(plain, lettered.substr(0, lettered.rfind('\t')) + "\n");

  const std::string rows = onStandardStreams("lat,lon\n52.65757,1.71792\n", [] {
    isles::runGeoToGridBatch(geoToGrid(kUnletteredGrids), commandLine("--csv"));
  });
  EXPECT_EQ(rows.substr(0, rows.find('\n')), "lat,lon,easting,northing,error");
}

}  // namespace
