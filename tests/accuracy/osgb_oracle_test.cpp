// SPDX-License-Identifier: MIT
// The references that hold a position, and the map sheets that show it, against the Perl
// module Geo::Coordinates::OSGB (Debian package libgeo-coordinates-osgb-perl), an outside
// implementation that truncates as maps do and lists the Landranger and Explorer sheets.
// It is run as a child process where perl and the module are installed; without them the
// test reports itself skipped. The points are random, in fractions of a metre, so that none
// lies on a figure's or a sheet's edge, where the module's rule for an edge is its own (an
// edge is on the sheet here, as the sheets' data says).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "isles-grid/forms/text_forms.h"
#include "run_program.h"
#include "sheets/map_sheets.h"

namespace {

// For each line "EASTING NORTHING": the references of 0 to 10 figures and the Landranger
// and Explorer sheets, tab-separated, the sheets separated by spaces. The module names its
// sheets in ways of its own, put here as the sheets' data names them: an inset by its sheet
// and part ("6.a"), where an inset counts as its sheet; a sheet with two numbers by both
// ("119/OL3"), two sheets here; and a side of such a sheet once, after the second number
// ("388/OL53N": 388N and OL53N).
constexpr const char* kScript = R"(
use Geo::Coordinates::OSGB::Grid qw(format_grid);
while (<STDIN>) {
  my ($e, $n) = split;
  my @refs = map { scalar format_grid($e, $n, {form => $_}) }
    qw(SS SSEN SSEENN SSEEENNN SSEEEENNNN SSEEEEENNNNN);
  my (undef, undef, undef, @maps) =
    format_grid($e, $n, {form => 'SSEN', maps => 1, series => 'AB'});
  my (%sheets, %seen);
  for (@maps) {
    my ($series, $names) = /^([AB]):(.*)$/ or next;
    $names =~ s/\.[a-z]$//;
    my @names = split m{/}, $names;
    my ($side) = $names[-1] =~ /([NSEW])$/;
    for my $name (@names) {
      $name .= $side if defined $side && $name !~ /[NSEW]$/;
      push @{ $sheets{$series} }, $name unless $seen{"$series$name"}++;
    }
  }
  print join("\t", @refs, map { join(' ', @{ $sheets{$_} || [] }) } qw(A B)), "\n";
}
)";

bool moduleInstalled(const std::string& perl) {
  return isles::test::runProgram(perl, {"-MGeo::Coordinates::OSGB::Grid", "-e", "1"}, "")
             .exitStatus == 0;
}

std::string holdingReference(double easting, double northing, int figures) {
  char text[isles::kBatchReferenceCapacity];
  const isles::BatchReference ref = isles::formatBatchReference(
      GRID_GB, easting, northing, figures, text, isles::ReferenceRule::holding);
  return ref.status == isles::PlacementStatus::ok ? text : "";
}

std::string sheetNames(const isles::SheetSeries& series, double easting, double northing) {
  char names[isles::kSheetNamesCapacity];
  const std::size_t length =
      isles::writeSheetNames(series, isles::sheetsAt(series, easting, northing), names);
  return {names, length};
}

// Tenths of a millimetre in [0, span), spread evenly by the fractional parts of i * alpha for
// an irrational alpha (a Weyl sequence): the same points in every build.
long tenthsOfMillimetre(int i, double alpha, long span) {
  const double x = i * alpha;
  return static_cast<long>((x - std::floor(x)) * static_cast<double>(span));
}

// The module lists a point's sheets in its own order: compared as sets.
std::vector<std::string> sorted(const std::string& names) {
  std::istringstream words(names);
  std::vector<std::string> list;
  for (std::string word; words >> word;) {
    list.push_back(word);
  }
  std::sort(list.begin(), list.end());
  return list;
}

TEST(OsgbModule, AgreesOnHoldingReferencesAndMapSheets) {
  const std::string perl = isles::test::findOnPath("perl");
  if (perl.empty() || !moduleInstalled(perl)) {
    GTEST_SKIP() << "Geo::Coordinates::OSGB (Debian package libgeo-coordinates-osgb-perl) "
                    "is not installed";
  }
  // 10000 points over the National Grid's squares, in tenths of a millimetre.
  std::vector<std::string> points;
  std::string input;
  for (int i = 0; i < 10000; ++i) {
    const long easting = tenthsOfMillimetre(i, 0.6180339887498949, 7000000000L);
    const long northing = tenthsOfMillimetre(i, 0.4142135623730951, 13000000000L);
    char line[48];
    std::snprintf(line, sizeof line, "%ld.%04ld %ld.%04ld", easting / 10000, easting % 10000,
                  northing / 10000, northing % 10000);
    points.emplace_back(line);
    input.append(line).push_back('\n');
  }
  isles::test::RunOptions options;
  options.timeout = std::chrono::minutes(2);
  const isles::test::RunResult run = isles::test::runProgram(perl, {"-e", kScript}, input, options);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  std::istringstream lines(run.out);
  std::size_t compared = 0;
  for (const std::string& point : points) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << "no line for " << point;
    char* end = nullptr;
    const double easting = std::strtod(point.c_str(), &end);
    const double northing = std::strtod(end, nullptr);
    std::istringstream fields(line);
    std::string field;
    for (int figures = 0; figures <= 10; figures += 2) {
      std::getline(fields, field, '\t');
      ASSERT_EQ(holdingReference(easting, northing, figures), field)
          << point << " at " << figures << " figures";
    }
    std::getline(fields, field, '\t');
    EXPECT_EQ(sorted(sheetNames(isles::kLandrangerSheets, easting, northing)), sorted(field))
        << point << ": Landranger";
    std::getline(fields, field, '\t');
    EXPECT_EQ(sorted(sheetNames(isles::kExplorerSheets, easting, northing)), sorted(field))
        << point << ": Explorer";
    ++compared;
  }
  EXPECT_EQ(compared, points.size());
}

}  // namespace
