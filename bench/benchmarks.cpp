// Benchmarks of the geodesy and of the reference routines, on both grids:
//   TMFWD       the forward projection, over positions spread across the grid;
//   libm floor  the maths-library calls of one projection alone, on the same positions;
//   TMSEEK      the inverse search (isles::seekGridPoint, the form that prints nothing),
//               on 10 m references spread across the grid whose search converges;
//   GETREF      a typed reference to easting and northing (isles::parseGridReference);
//   PUTREF      a position to its square and figures (isles::locateGridReference).
// After the table come the ratios from the same run: TMFWD over its floor (goal: at most
// 1.15) and a converging TMSEEK over TMFWD (goal: at most 100). With repetitions
// (--benchmark_repetitions=N) they are taken from the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "family/geo_to_grid.h"
#include "family/grid_to_geo.h"
#include "isles-grid/geodesy.h"
#include "libm_floor.h"

namespace {

struct Position {
  double lat;
  double lon;
};

struct GridPoint {
  double easting;
  double northing;
};

constexpr int kLatticeSide = 16;  // lattice points along each side of a grid

// The value at lattice point `i` of `kLatticeSide` across [low, high], each in the middle
// of its cell.
double across(double low, double high, int i) {
  return low + (high - low) * (i + 0.5) / kLatticeSide;
}

bool onGrid(const GridDef& grid, GridPoint p) {
  return p.easting >= 0 && p.easting <= grid.maxEasting && p.northing >= 0 &&
         p.northing <= grid.maxNorthing;
}

// A lattice over the degree ranges that the prompts accept, less the positions off the grid.
std::vector<Position> positionsOn(const GridDef& grid) {
  std::vector<Position> positions;
  for (int i = 0; i < kLatticeSide; ++i) {
    for (int j = 0; j < kLatticeSide; ++j) {
      const Position p{across(grid.latDegRange.low, grid.latDegRange.high, i),
                       across(grid.lonDegRange.low, grid.lonDegRange.high, j)};
      GridPoint projected{};
      TMFWD(grid, p.lat, p.lon, &projected.easting, &projected.northing);
      if (onGrid(grid, projected)) {
        positions.push_back(p);
      }
    }
  }
  return positions;
}

// A lattice of points of the 10 m grid across the grid, less those whose search does not
// converge within its brackets.
std::vector<GridPoint> convergingPointsOn(const GridDef& grid) {
  constexpr double kTenMetres = 10;
  std::vector<GridPoint> points;
  for (int i = 0; i < kLatticeSide; ++i) {
    for (int j = 0; j < kLatticeSide; ++j) {
      const GridPoint p{
          std::round(across(0, grid.maxEasting, j) / kTenMetres) * kTenMetres,
          std::round(across(0, grid.maxNorthing, i) / kTenMetres) * kTenMetres};
      const isles::SeekResult found = isles::seekGridPoint(grid, p.easting, p.northing);
      if (found.converged && found.evaluations <= 1000) {
        points.push_back(p);
      }
    }
  }
  return points;
}

// Typed references of those points, 6-figure and 8-figure in turn.
std::vector<std::string> referencesOn(const GridDef& grid) {
  std::vector<std::string> references;
  for (const GridPoint& p : convergingPointsOn(grid)) {
    const isles::GridReference ref = isles::locateGridReference(grid, p.easting, p.northing);
    char text[isles::kReferenceCapacity + 1];
    if (references.size() % 2 == 0) {
      std::snprintf(text, sizeof text, "%.*s%03d%03d", ref.letterCount, ref.square,
                    ref.easting100, ref.northing100);
    } else {
      std::snprintf(text, sizeof text, "%.*s%04d%04d", ref.letterCount, ref.square,
                    ref.easting10, ref.northing10);
    }
    references.emplace_back(text);
  }
  return references;
}

// Hands out the items of a list one after the other, from the start again after the last.
template <typename T>
class Cycle {
 public:
  explicit Cycle(std::vector<T> items) : items_(std::move(items)) {}
  const T& next() {
    const T& item = items_[index_];
    index_ = index_ + 1 == items_.size() ? 0 : index_ + 1;
    return item;
  }

 private:
  std::vector<T> items_;
  std::size_t index_ = 0;
};

void benchTmfwd(benchmark::State& state, const GridDef* grid) {
  Cycle<Position> positions(positionsOn(*grid));
  for (auto _ : state) {
    const Position& p = positions.next();
    double easting = 0;
    double northing = 0;
    TMFWD(*grid, p.lat, p.lon, &easting, &northing);
    benchmark::DoNotOptimize(easting);
    benchmark::DoNotOptimize(northing);
  }
}

void benchLibmFloor(benchmark::State& state, const GridDef* grid) {
  Cycle<Position> positions(positionsOn(*grid));
  for (auto _ : state) {
    benchmark::DoNotOptimize(isles::bench::libmFloor(*grid, positions.next().lat));
  }
}

void benchTmseek(benchmark::State& state, const GridDef* grid) {
  Cycle<GridPoint> points(convergingPointsOn(*grid));
  double evaluations = 0;
  for (auto _ : state) {
    const GridPoint& p = points.next();
    isles::SeekResult found = isles::seekGridPoint(*grid, p.easting, p.northing);
    benchmark::DoNotOptimize(found);
    evaluations += found.evaluations;
  }
  state.counters["evaluations"] = benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
}

void benchGetref(benchmark::State& state, const GridDef* grid) {
  Cycle<std::string> references(referencesOn(*grid));
  for (auto _ : state) {
    double easting = 0;
    double northing = 0;
    benchmark::DoNotOptimize(
        isles::parseGridReference(*grid, references.next().c_str(), &easting, &northing));
    benchmark::DoNotOptimize(easting);
    benchmark::DoNotOptimize(northing);
  }
}

void benchPutref(benchmark::State& state, const GridDef* grid) {
  Cycle<GridPoint> points(convergingPointsOn(*grid));
  for (auto _ : state) {
    const GridPoint& p = points.next();
    isles::GridReference ref = isles::locateGridReference(*grid, p.easting, p.northing);
    benchmark::DoNotOptimize(ref);
  }
}

// The console table, then the ratios, each from the median when there are repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A family's own runs come before its aggregates, so a median replaces them.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        cpuTimes_[run.run_name.str()] = run.GetAdjustedCPUTime();
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nRatios of CPU time per call, from this run:\n";
    printRatio(out, "TMFWD", "libm floor", "at most 1.15");
    printRatio(out, "TMSEEK", "TMFWD", "at most 100");
  }

 private:
  void printRatio(std::ostream& out, const std::string& over, const std::string& under,
                  const char* goal) {
    out << "  " << std::left << std::setw(20) << (over + " / " + under);
    for (const char* grid : {"GB", "IE"}) {
      out << "  " << grid << " ";
      const auto top = cpuTimes_.find(over + "/" + grid);
      const auto bottom = cpuTimes_.find(under + "/" + grid);
      if (top != cpuTimes_.end() && bottom != cpuTimes_.end()) {
        out << std::right << std::setw(6) << std::fixed << std::setprecision(2)
            << top->second / bottom->second;
      } else {
        out << "   n/a";
      }
    }
    out << "   (goal: " << goal << ")\n";
  }

  std::map<std::string, double> cpuTimes_;
};

void registerBenchmarks() {
  const std::pair<const char*, const GridDef*> grids[] = {{"GB", &GRID_GB}, {"IE", &GRID_IE}};
  const std::pair<const char*, void (*)(benchmark::State&, const GridDef*)> benches[] = {
      {"TMFWD", benchTmfwd},   {"libm floor", benchLibmFloor}, {"TMSEEK", benchTmseek},
      {"GETREF", benchGetref}, {"PUTREF", benchPutref}};
  for (const auto& [benchName, bench] : benches) {
    for (const auto& [gridName, grid] : grids) {
      const std::string name = std::string(benchName) + "/" + gridName;
      benchmark::RegisterBenchmark(name.c_str(), bench, grid)->Unit(benchmark::kNanosecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
