// SPDX-License-Identifier: MIT
// Benchmarks of the geodesy and of the reference routines, on both grids:
//   TMFWD       the forward projection, over positions spread across the grid;
//   TMFWD plain form        the same series with the maths library called for each of its
//                           nine trigonometric values (isles::plainTmfwd), on the same positions;
//   libm floor  the maths-library calls of one projection alone, on the same positions;
//   TMSEEK      the inverse search (isles::seekGridPoint, the form that prints nothing),
//               on 10 m references spread across the grid whose search converges;
//   GETREF      a typed reference to easting and northing (isles::parseReference);
//   PUTREF      a position to its square and figures (isles::locateGridReference);
//   inverse projection      isles::inverseProjection (Krüger's start and one Newton step),
//                           on the same 10 m references;
//   ETRS89 to grid          OSTN15 for GB, the Irish transformation for IE, on ETRS89
//                           positions spread across the grid;
//   grid to ETRS89          the reverse, on the grid positions those give;
// and, in their column "ratio", the cost of one call over another, timed in alternation:
//   TMFWD over libm floor   (the series' own arithmetic over its three calls and its root,
//                            about 1.5; over the plain form's nine calls it was at most 1.15)
//   TMFWD plain form over TMFWD     (the six calls that TMFWD saves: about 1.8)
//   TMSEEK over TMFWD       (a converging search; goal: at most 100)
//   inverse projection over TMFWD   (Krüger's start and one Newton step; goal: at most 1.5)
//   ETRS89 to grid over TMFWD       (GB: a projection and the shift, about 1.5; IE: the
//                                    polynomial's four steps besides, about 2.5)
//   grid to ETRS89 over TMFWD       (GB: the shift's iteration and the inverse, about 3.8;
//                                    IE: the inverse and the polynomial, about 2.9)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cli/geo_to_grid.h"
#include "cli/grid_to_geo.h"
#include "core/conversion.h"
#include "isles-grid/geodesy.h"
#include "libm_floor.h"
#include "tmfwd_plain.h"

namespace {

struct Position {
  double lat;
  double lon;
};

struct GridPoint {
  double easting;
  double northing;
};

// A grid as the benchmarks take it: the region its positions are drawn from (the degrees
// its prompts accept) and its way to and from ETRS89.
struct BenchGrid {
  const GridDef& grid;
  const isles::PromptRanges& prompts;
  const isles::Etrs89Datum& datum;
};

constexpr int kLatticeSide = 16;  // lattice points along each side of a grid

// The value at lattice point `i` of `kLatticeSide` across [low, high], each in the middle
// of its cell.
double across(double low, double high, int i) {
  return low + (high - low) * (i + 0.5) / kLatticeSide;
}

// A lattice over the degree ranges that the prompts accept, less the positions off the grid.
std::vector<Position> positionsOn(const BenchGrid& bench) {
  const GridDef& grid = bench.grid;
  const isles::PromptRanges& box = bench.prompts;
  std::vector<Position> positions;
  for (int i = 0; i < kLatticeSide; ++i) {
    for (int j = 0; j < kLatticeSide; ++j) {
      const Position p{across(box.latitude.low, box.latitude.high, i),
                       across(box.longitude.low, box.longitude.high, j)};
      GridPoint projected{};
      TMFWD(grid, p.lat, p.lon, &projected.easting, &projected.northing);
      if (isles::onGrid(grid, projected.easting, projected.northing)) {
        positions.push_back(p);
      }
    }
  }
  return positions;
}

// A lattice of points of the 10 m grid across the grid, less those that the bracketing
// search does not meet within its 1000 evaluations.
std::vector<GridPoint> convergingPointsOn(const GridDef& grid) {
  constexpr double kTenMetres = 10;
  constexpr int kBracketingEvaluations = 1000;
  std::vector<GridPoint> points;
  for (int i = 0; i < kLatticeSide; ++i) {
    for (int j = 0; j < kLatticeSide; ++j) {
      const GridPoint p{
          std::round(across(0, grid.extent.maxEasting, j) / kTenMetres) * kTenMetres,
          std::round(across(0, grid.extent.maxNorthing, i) / kTenMetres) * kTenMetres};
      const isles::SeekResult found = isles::seekGridPoint(grid, p.easting, p.northing);
      if (found.converged && found.evaluations <= kBracketingEvaluations) {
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
    const int figures = references.size() % 2 == 0 ? 6 : 8;
    char text[isles::kBatchReferenceCapacity];
    if (isles::formatBatchReference(grid, p.easting, p.northing, figures, text).status ==
        isles::PlacementStatus::ok) {
      references.emplace_back(text);
    }
  }
  return references;
}

// ETRS89 to the grid and back: by OSTN15 on the National Grid, by the Irish
// transformation on the Irish grid.
isles::GridResult etrs89ToGrid(const BenchGrid& bench, const Position& p) {
  return bench.datum.toGrid(bench.grid, p.lat, p.lon);
}

isles::Etrs89Result gridToEtrs89(const BenchGrid& bench, const GridPoint& p) {
  return bench.datum.fromGrid(bench.grid, p.easting, p.northing);
}

// The lattice of positionsOn taken as ETRS89 positions, less those without a result.
std::vector<Position> etrs89PositionsOn(const BenchGrid& bench) {
  std::vector<Position> positions;
  for (const Position& p : positionsOn(bench)) {
    if (etrs89ToGrid(bench, p).status == isles::DatumStatus::ok) {
      positions.push_back(p);
    }
  }
  return positions;
}

// The grid positions of those ETRS89 positions.
std::vector<GridPoint> gridPointsFromEtrs89(const BenchGrid& bench) {
  std::vector<GridPoint> points;
  for (const Position& p : etrs89PositionsOn(bench)) {
    const isles::GridResult r = etrs89ToGrid(bench, p);
    points.push_back({r.easting, r.northing});
  }
  return points;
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

// One TMFWD, its result kept from the optimiser.
void project(const GridDef& grid, const Position& p) {
  double easting = 0;
  double northing = 0;
  TMFWD(grid, p.lat, p.lon, &easting, &northing);
  benchmark::DoNotOptimize(easting);
  benchmark::DoNotOptimize(northing);
}

// One TMFWD in its plain form, its result kept from the optimiser.
void projectPlainly(const GridDef& grid, const Position& p) {
  double easting = 0;
  double northing = 0;
  isles::plainTmfwd(grid.projection, p.lat, p.lon, &easting, &northing);
  benchmark::DoNotOptimize(easting);
  benchmark::DoNotOptimize(northing);
}

// One search, its result kept from the optimiser; gives the projections it made.
int seek(const GridDef& grid, const GridPoint& p) {
  isles::SeekResult found = isles::seekGridPoint(grid, p.easting, p.northing);
  benchmark::DoNotOptimize(found);
  return found.evaluations;
}

void invert(const GridDef& grid, const GridPoint& p) {
  benchmark::DoNotOptimize(isles::inverseProjection(grid, p.easting, p.northing));
}

void toGrid(const BenchGrid& bench, const Position& p) {
  benchmark::DoNotOptimize(etrs89ToGrid(bench, p));
}

void toEtrs89(const BenchGrid& bench, const GridPoint& p) {
  benchmark::DoNotOptimize(gridToEtrs89(bench, p));
}

// The maths-library floor of one TMFWD, its result kept from the optimiser.
void libmFloorOf(const GridDef& grid, const Position& p) {
  benchmark::DoNotOptimize(isles::bench::libmFloor(grid, p.lat));
}

void benchTmfwd(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  Cycle<Position> positions(positionsOn(*bench));
  for (auto _ : state) {
    project(*grid, positions.next());
  }
}

void benchPlainTmfwd(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  Cycle<Position> positions(positionsOn(*bench));
  for (auto _ : state) {
    projectPlainly(*grid, positions.next());
  }
}

void benchLibmFloor(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  Cycle<Position> positions(positionsOn(*bench));
  for (auto _ : state) {
    libmFloorOf(*grid, positions.next());
  }
}

void benchTmseek(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  Cycle<GridPoint> points(convergingPointsOn(*grid));
  double evaluations = 0;
  for (auto _ : state) {
    evaluations += seek(*grid, points.next());
  }
  state.counters["evaluations"] = benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
}

void benchGetref(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  Cycle<std::string> references(referencesOn(*grid));
  for (auto _ : state) {
    isles::ReferenceParse parse = isles::parseReference(*grid, references.next());
    benchmark::DoNotOptimize(parse);
  }
}

void benchPutref(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  Cycle<GridPoint> points(convergingPointsOn(*grid));
  for (auto _ : state) {
    const GridPoint& p = points.next();
    isles::GridReference ref = isles::locateGridReference(*grid, p.easting, p.northing, 8);
    benchmark::DoNotOptimize(ref);
  }
}

void benchInverseProjection(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  Cycle<GridPoint> points(convergingPointsOn(*grid));
  for (auto _ : state) {
    invert(*grid, points.next());
  }
}

void benchEtrs89ToGrid(benchmark::State& state, const BenchGrid* bench) {
  Cycle<Position> positions(etrs89PositionsOn(*bench));
  for (auto _ : state) {
    toGrid(*bench, positions.next());
  }
}

void benchGridToEtrs89(benchmark::State& state, const BenchGrid* bench) {
  Cycle<GridPoint> points(gridPointsFromEtrs89(*bench));
  for (auto _ : state) {
    toEtrs89(*bench, points.next());
  }
}

// Seconds per item of one pass of `work` over `items`.
template <typename T, typename Work>
double secondsPerItem(const std::vector<T>& items, Work work) {
  const auto start = std::chrono::steady_clock::now();
  for (const T& item : items) {
    work(item);
  }
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
  return taken.count() / static_cast<double>(items.size());
}

double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The cost of one `top` over one `bottom`, from passes of each timed one right after the
// other, so that both meet the machine in the same state (its clock, the load of other
// processes); the median over the pairs of passes sets aside those that a process switch
// fell in.
template <typename Top, typename TopWork, typename Bottom, typename BottomWork>
void benchRatio(benchmark::State& state, const std::vector<Top>& topItems, TopWork top,
                const std::vector<Bottom>& bottomItems, BottomWork bottom) {
  std::vector<double> ratios;
  for (auto _ : state) {
    const double bottomSeconds = secondsPerItem(bottomItems, bottom);
    ratios.push_back(secondsPerItem(topItems, top) / bottomSeconds);
  }
  state.counters["ratio"] = median(ratios);
}

void benchTmfwdOverFloor(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  benchRatio(
      state, positionsOn(*bench), [grid](const Position& p) { project(*grid, p); },
      positionsOn(*bench), [grid](const Position& p) { libmFloorOf(*grid, p); });
}

void benchPlainOverTmfwd(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  benchRatio(
      state, positionsOn(*bench), [grid](const Position& p) { projectPlainly(*grid, p); },
      positionsOn(*bench), [grid](const Position& p) { project(*grid, p); });
}

void benchTmseekOverTmfwd(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  benchRatio(
      state, convergingPointsOn(*grid), [grid](const GridPoint& p) { seek(*grid, p); },
      positionsOn(*bench), [grid](const Position& p) { project(*grid, p); });
}

void benchInverseOverTmfwd(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  benchRatio(
      state, convergingPointsOn(*grid), [grid](const GridPoint& p) { invert(*grid, p); },
      positionsOn(*bench), [grid](const Position& p) { project(*grid, p); });
}

void benchEtrs89ToGridOverTmfwd(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  benchRatio(
      state, etrs89PositionsOn(*bench), [bench](const Position& p) { toGrid(*bench, p); },
      positionsOn(*bench), [grid](const Position& p) { project(*grid, p); });
}

void benchGridToEtrs89OverTmfwd(benchmark::State& state, const BenchGrid* bench) {
  const GridDef* grid = &bench->grid;
  benchRatio(
      state, gridPointsFromEtrs89(*bench), [bench](const GridPoint& p) { toEtrs89(*bench, p); },
      positionsOn(*bench), [grid](const Position& p) { project(*grid, p); });
}

void registerBenchmarks() {
  static const BenchGrid kGreatBritain{GRID_GB, isles::kGreatBritainPrompts, isles::kOstn15Datum};
  static const BenchGrid kIreland{GRID_IE, isles::kIrelandPrompts, isles::kIrishDatum};
  const std::pair<const char*, const BenchGrid*> grids[] = {{"GB", &kGreatBritain},
                                                            {"IE", &kIreland}};
  const std::pair<const char*, void (*)(benchmark::State&, const BenchGrid*)> benches[] = {
      {"TMFWD", benchTmfwd},   {"TMFWD plain form", benchPlainTmfwd},
      {"libm floor", benchLibmFloor}, {"TMSEEK", benchTmseek},
      {"GETREF", benchGetref}, {"PUTREF", benchPutref},
      {"inverse projection", benchInverseProjection},
      {"ETRS89 to grid", benchEtrs89ToGrid}, {"grid to ETRS89", benchGridToEtrs89},
      {"TMFWD over libm floor", benchTmfwdOverFloor},
      {"TMFWD plain form over TMFWD", benchPlainOverTmfwd},
      {"TMSEEK over TMFWD", benchTmseekOverTmfwd},
      {"inverse projection over TMFWD", benchInverseOverTmfwd},
      {"ETRS89 to grid over TMFWD", benchEtrs89ToGridOverTmfwd},
      {"grid to ETRS89 over TMFWD", benchGridToEtrs89OverTmfwd}};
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
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
