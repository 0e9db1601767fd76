// SPDX-License-Identifier: MIT
// ETRS89 to and from the national grids: the built-in OSTN15 data against the files it was
// built from, round trips over each grid, the edges of OSTN15's extent and its cells, and the
// Irish transformation against its published parameters. The published test points and the
// refusals of each transformation are vectors in tests/data/geodesy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "isles-grid/geodesy.h"
#include "ostn15_grid.h"

namespace {

using isles::DatumStatus;

constexpr double kEarthRadius = 6371000;  // m, to turn small angles into distances
constexpr double kExtentX = 700000;       // OSTN15's extent, m
constexpr double kExtentY = 1250000;

// The ground distances, m, between two nearby positions: north and east components.
struct Apart {
  double north;
  double east;
};

Apart apart(double lat1, double lon1, double lat2, double lon2) {
  return {std::fabs(lat1 - lat2) * isles::kDegree * kEarthRadius,
          std::fabs(lon1 - lon2) * isles::kDegree * kEarthRadius * std::cos(lat1 * isles::kDegree)};
}

std::vector<unsigned char> fileBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return bytes;
  }
  unsigned char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  std::fclose(file);
  return bytes;
}

const char* const kDataDir = OSTN15_DIR;
constexpr std::size_t kShiftFileBytes = std::size_t{2} * 701 * 1251;

std::string dataFile(const char* name) { return std::string(kDataDir) + "/" + name; }

TEST(Ostn15Data, TheBuiltInBytesAreTheRepositorysFiles) {
  struct Embedded {
    const char* file;
    const unsigned char* bytes;
    std::size_t size;
  };
  const Embedded arrays[] = {
      {"ostn15-east-shift.u16", isles::isles_ostn15_east_shifts, isles::isles_ostn15_east_shifts_size},
      {"ostn15-north-shift.u16", isles::isles_ostn15_north_shifts,
       isles::isles_ostn15_north_shifts_size},
  };
  for (const Embedded& a : arrays) {
    SCOPED_TRACE(a.file);
    const std::vector<unsigned char> expected = fileBytes(dataFile(a.file));
    ASSERT_EQ(expected.size(), kShiftFileBytes);
    ASSERT_EQ(a.size, kShiftFileBytes);
    EXPECT_EQ(std::memcmp(a.bytes, expected.data(), expected.size()), 0);
  }
}

// The ETRS89 position whose GRS80 projection is x, y.
struct Position {
  double lat;
  double lon;
};

Position projectingTo(double x, double y) {
  const isles::InverseProjection p = isles::inverseProjection(GRID_GB_GRS80, x, y);
  EXPECT_TRUE(p.converged) << x << ", " << y;
  return {p.lat, p.lon};
}

// Forward, then back: the distance from where the round trip started, or a description
// of the failure.
std::string roundTripFault(double x, double y, double tolerance) {
  const Position start = projectingTo(x, y);
  const isles::GridResult grid = isles::etrs89ToNationalGrid(start.lat, start.lon);
  const isles::Etrs89Result back = isles::nationalGridToEtrs89(grid.easting, grid.northing);
  if (grid.status != DatumStatus::ok || back.status != DatumStatus::ok) {
    return "refused at " + std::to_string(x) + ", " + std::to_string(y);
  }
  const Apart off = apart(back.lat, back.lon, start.lat, start.lon);
  if (off.north < tolerance && off.east < tolerance) {
    return {};
  }
  return "off by " + std::to_string(off.north) + " m north, " + std::to_string(off.east) +
         " m east at " + std::to_string(x) + ", " + std::to_string(y);
}

// The position at x, y of a lattice over the extent, its first and last rows and columns
// 0.1 mm inside its edges: the inverse projection that makes the ETRS89 position is good to
// 0.01 mm, and must not put the position outside.
double insideExtent(double value, double end) {
  constexpr double kInset = 1e-4;  // m
  return std::fmin(std::fmax(value, kInset), end - kInset);
}

TEST(Ostn15, RoundTripsALatticeOverTheWholeExtentWithinATenthOfAMillimetre) {
  constexpr int kStep = 5000;  // m
  std::vector<std::string> faults;
  for (int x = 0; x <= kExtentX; x += kStep) {
    for (int y = 0; y <= kExtentY; y += kStep) {
      std::string fault = roundTripFault(insideExtent(x, kExtentX), insideExtent(y, kExtentY), 1e-4);
      if (!fault.empty() && faults.size() < 10) {
        faults.push_back(std::move(fault));
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// The points of the extent's boundary tried: its corners and the middles of its edges, with
// the direction that leads out of the extent from each.
struct BoundaryPoint {
  double x;
  double y;
  double outX;  // -1, 0 or 1
  double outY;
  const char* name;
};

const BoundaryPoint kBoundary[] = {
    {0, 0, -1, -1, "south-west corner"},
    {kExtentX, 0, 1, -1, "south-east corner"},
    {0, kExtentY, -1, 1, "north-west corner"},
    {kExtentX, kExtentY, 1, 1, "north-east corner, the last node of the data"},
    {kExtentX / 2, 0, 0, -1, "south edge"},
    {kExtentX / 2, kExtentY, 0, 1, "north edge"},
    {0, kExtentY / 2, -1, 0, "west edge"},
    {kExtentX, kExtentY / 2, 1, 0, "east edge"},
};

constexpr double kMillimetre = 0.001;

TEST(Ostn15, AcceptsAMillimetreInsideTheExtentAndRefusesAMillimetreOutside) {
  for (const BoundaryPoint& b : kBoundary) {
    SCOPED_TRACE(b.name);
    const Position inside = projectingTo(b.x - b.outX * kMillimetre, b.y - b.outY * kMillimetre);
    const Position outside = projectingTo(b.x + b.outX * kMillimetre, b.y + b.outY * kMillimetre);
    const isles::GridResult in = isles::etrs89ToNationalGrid(inside.lat, inside.lon);
    EXPECT_EQ(in.status, DatumStatus::ok);
    EXPECT_EQ(isles::etrs89ToNationalGrid(outside.lat, outside.lon).status,
              DatumStatus::outsideOstn15);

    // Back from the grid: the position a millimetre inside returns; moved 2 mm outwards on
    // the grid, its x, y lie about a millimetre outside and it is refused.
    EXPECT_EQ(roundTripFault(b.x - b.outX * kMillimetre, b.y - b.outY * kMillimetre, 1e-4), "");
    const isles::Etrs89Result out = isles::nationalGridToEtrs89(
        in.easting + 2 * b.outX * kMillimetre, in.northing + 2 * b.outY * kMillimetre);
    EXPECT_EQ(out.status, DatumStatus::outsideOstn15);
    EXPECT_TRUE(std::isnan(out.lat) && std::isnan(out.lon));
  }
}

TEST(Ostn15, PositionsThatTheShiftCarriesOffTheExtentComeBack) {
  // The east shift is over 100 m at the east edge and the north shift about -80 m at the
  // south edge, so these grid positions lie outside the extent while their x, y do not.
  struct Case {
    double x;
    double y;
    const char* why;
  };
  const Case cases[] = {
      {699950, 600000, "easting beyond 700 km"},
      {350000, 40, "northing below 0"},
      {kExtentX - 1e-4, 1e-4, "both, at the south-east corner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Position start = projectingTo(c.x, c.y);
    const isles::GridResult grid = isles::etrs89ToNationalGrid(start.lat, start.lon);
    ASSERT_EQ(grid.status, DatumStatus::ok);
    EXPECT_TRUE(grid.easting > kExtentX || grid.northing < 0);
    EXPECT_EQ(roundTripFault(c.x, c.y, 1e-4), "");
  }
}

TEST(Ostn15, TheLastCellReachesTheLastNodeAndNoFurther) {
  struct Case {
    double x;
    double y;
    isles::Ostn15Cell cell;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 0, 0}, "the first node"},
      {kExtentX, kExtentY, {699, 1249, 1, 1}, "the last node: the last cell at its far corner"},
      {kExtentX, 500, {699, 0, 1, 0.5}, "the east edge"},
      {1500, kExtentY, {1, 1249, 0.5, 1}, "the north edge"},
      {699999.5, 1249999.5, {699, 1249, 0.9995, 0.9995}, "just inside the last cell"},
      {2000, 3000, {2, 3, 0, 0}, "on a node inside: the cell to its north-east"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::Ostn15Cell cell = isles::ostn15Cell(c.x, c.y);
    EXPECT_EQ(cell.i, c.cell.i);
    EXPECT_EQ(cell.j, c.cell.j);
    EXPECT_NEAR(cell.t, c.cell.t, 1e-9);
    EXPECT_NEAR(cell.u, c.cell.u, 1e-9);
  }
}

// The shift of the data file's node (i, j), m.
struct NodeShift {
  double east;
  double north;
};

NodeShift nodeShift(int i, int j) {
  static const std::vector<unsigned char> east = fileBytes(dataFile("ostn15-east-shift.u16"));
  static const std::vector<unsigned char> north = fileBytes(dataFile("ostn15-north-shift.u16"));
  const std::size_t at = 2 * static_cast<std::size_t>(i + 701 * j);
  return {(82140 + east.at(at) + 256 * east.at(at + 1)) * kMillimetre,
          (-84180 + north.at(at) + 256 * north.at(at + 1)) * kMillimetre};
}

TEST(Ostn15, AtTheCornersOfTheExtentTheShiftIsTheCornerNodes) {
  struct Case {
    double x;
    double y;
    int i;
    int j;
  };
  // 0.1 mm inside each corner, where the shift differs from the node's by nanometres.
  constexpr double kIn = 1e-4;  // m
  const Case cases[] = {{kIn, kIn, 0, 0},
                        {kExtentX - kIn, kIn, 700, 0},
                        {kIn, kExtentY - kIn, 0, 1250},
                        {kExtentX - kIn, kExtentY - kIn, 700, 1250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "node " << c.i << ", " << c.j);
    const Position p = projectingTo(c.x, c.y);
    double x = 0;
    double y = 0;
    TMFWD(GRID_GB_GRS80, p.lat, p.lon, &x, &y);
    const isles::GridResult grid = isles::etrs89ToNationalGrid(p.lat, p.lon);
    ASSERT_EQ(grid.status, DatumStatus::ok);
    const NodeShift expected = nodeShift(c.i, c.j);
    EXPECT_NEAR(grid.easting - x, expected.east, 1e-6);
    EXPECT_NEAR(grid.northing - y, expected.north, 1e-6);
  }
}

TEST(GridConstants, TheGrs80ProjectionHasTheEllipsoidOfItsSemiAxes) {
  // (a^2 - b^2) / a^2 and (a - b) / (a + b) for a = 6378137.000 m, b = 6356752.3141 m,
  // worked to 40 digits in decimal; b as a double is within 5e-10 m of b, so the doubles
  // agree to 1e-16.
  EXPECT_NEAR(GRID_GB_GRS80.projection.e2, 0.006694380035512790890, 1e-16);
  EXPECT_NEAR(GRID_GB_GRS80.projection.n, 0.001679220397802986194, 1e-16);
}

// --- Ireland ---------------------------------------------------------------------------

struct IrishGrid {
  const char* name;
  const GridDef* grid;
};

const IrishGrid kIrishGrids[] = {{"Irish grid", &GRID_IE}, {"TM75", &GRID_IE_TM75}};

// The two directions each take their own input's ellipsoidal height as 0, and the Irish
// datum's ellipsoid lies some tens of metres from GRS80 here, so a round trip closes to
// within this, not exactly.
constexpr double kIrishRoundTrip = 0.001;  // m

TEST(IrishTransformation, RoundTripsALatticeOverEachIrishGrid) {
  // Over the whole grid, its first and last rows and columns a round trip's width inside
  // its edges, so that the position that comes back cannot fall off it.
  constexpr int kStep = 10000;  // m
  for (const IrishGrid& g : kIrishGrids) {
    SCOPED_TRACE(g.name);
    std::vector<std::string> faults;
    for (int column = 0; column <= g.grid->extent.maxEasting; column += kStep) {
      const double e = std::clamp(static_cast<double>(column), kIrishRoundTrip, g.grid->extent.maxEasting - kIrishRoundTrip);
      for (int row = 0; row <= g.grid->extent.maxNorthing; row += kStep) {
        const double n = std::clamp(static_cast<double>(row), kIrishRoundTrip, g.grid->extent.maxNorthing - kIrishRoundTrip);
        const isles::Etrs89Result etrs89 = isles::irishGridToEtrs89(*g.grid, e, n);
        const isles::GridResult grid = isles::etrs89ToIrishGrid(*g.grid, etrs89.lat, etrs89.lon);
        const isles::Etrs89Result again =
            isles::irishGridToEtrs89(*g.grid, grid.easting, grid.northing);
        const bool ok = etrs89.status == DatumStatus::ok && again.status == DatumStatus::ok;
        const Apart off = apart(again.lat, again.lon, etrs89.lat, etrs89.lon);
        if ((!ok || std::fabs(grid.easting - e) >= kIrishRoundTrip ||
             std::fabs(grid.northing - n) >= kIrishRoundTrip || off.north >= kIrishRoundTrip ||
             off.east >= kIrishRoundTrip) &&
            faults.size() < 10) {
          faults.push_back(std::to_string(e) + ", " + std::to_string(n) + " gives " +
                           std::to_string(grid.easting) + ", " + std::to_string(grid.northing));
        }
      }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
  }
}

// Earth-centred co-ordinates, m, of a position at ellipsoidal height `h` on the ellipsoid of
// semi-axes a, b; and back (the latitude by fixed-point iteration, to far below a nanometre).
struct EarthCentred {
  double x;
  double y;
  double z;
};

EarthCentred earthCentred(double a, double b, double lat, double lon) {
  const double e2 = isles::eccentricitySquared(a, b);
  const double s = std::sin(lat * isles::kDegree);
  const double c = std::cos(lat * isles::kDegree);
  const double nu = a / std::sqrt(1 - e2 * s * s);
  return {nu * c * std::cos(lon * isles::kDegree), nu * c * std::sin(lon * isles::kDegree),
          (1 - e2) * nu * s};
}

Position geodetic(double a, double b, const EarthCentred& v) {
  const double e2 = isles::eccentricitySquared(a, b);
  const double p = std::hypot(v.x, v.y);
  double lat = std::atan2(v.z, p);
  for (int k = 0; k < 12; ++k) {
    const double s = std::sin(lat);
    lat = std::atan2(v.z + e2 * a / std::sqrt(1 - e2 * s * s) * s, p);
  }
  return {lat / isles::kDegree, std::atan2(v.y, v.x) / isles::kDegree};
}

TEST(IrishTransformation, TheReverseMatrixIsTheExactInverseOfThePublishedTransformation) {
  // The published transformation from the Irish datum, X_etrs89 = T + (1 + s) R X_irish,
  // undone here by iteration, X = (X_etrs89 - T) - ((1 + s) R - I) X, and not by the closed
  // form the library uses: the two agree to rounding, so the grid position agrees to a
  // micrometre. (A round trip through latitude and longitude closes only to about 0.7 mm,
  // each direction dropping its own height, and cannot see a fault in a second-order term.)
  constexpr double kArcSecond = isles::kDegree / 3600;
  constexpr double kT[] = {482.5, -130.6, 564.6};
  constexpr double kRx = -1.042 * kArcSecond;
  constexpr double kRy = -0.214 * kArcSecond;
  constexpr double kRz = -0.631 * kArcSecond;
  constexpr double kS = 8.15e-6;
  constexpr double kMicrometre = 1e-6;
  for (const IrishGrid& g : kIrishGrids) {
    SCOPED_TRACE(g.name);
    for (int row = 0; row <= 13; ++row) {  // 51.5 to 55.4 N, and 10.4 to 5.5 W
      for (int column = 0; column <= 14; ++column) {
        const double lat = 51.5 + 0.3 * row;
        const double lon = -10.4 + 0.35 * column;
        SCOPED_TRACE(testing::Message() << "ETRS89 " << lat << ", " << lon);
        const EarthCentred e = earthCentred(isles::kGrs80A, isles::kGrs80B, lat, lon);
        const EarthCentred d = {e.x - kT[0], e.y - kT[1], e.z - kT[2]};
        EarthCentred x = d;
        for (int k = 0; k < 6; ++k) {
          // ((1 + s) R - I) x, R = I + K with K the skew matrix of (rx, ry, rz)
          const EarthCentred m = {kS * x.x + (1 + kS) * (-kRz * x.y + kRy * x.z),
                                  kS * x.y + (1 + kS) * (kRz * x.x - kRx * x.z),
                                  kS * x.z + (1 + kS) * (-kRy * x.x + kRx * x.y)};
          x = {d.x - m.x, d.y - m.y, d.z - m.z};
        }
        const Position irish = geodetic(isles::kAiryModifiedA, isles::kAiryModifiedB, x);
        double easting = 0;
        double northing = 0;
        TMFWD(*g.grid, irish.lat, irish.lon, &easting, &northing);
        const isles::GridResult r = isles::etrs89ToIrishGrid(*g.grid, lat, lon);
        if (r.status != DatumStatus::ok) {
          continue;  // off the grid: the refusals are vectors in helmert.vectors
        }
        EXPECT_NEAR(r.easting, easting, kMicrometre);
        EXPECT_NEAR(r.northing, northing, kMicrometre);
      }
    }
  }
}

TEST(IrishTransformation, Tm75IsTheIrishGridScaledBy1_000035AboutItsFalseOrigin) {
  // Both grids project the same Irish-datum position; every term of the series scales with
  // aF0 or bF0, so TM75's offsets from the false origin are the Irish grid's times 1.000035.
  const Position positions[] = {{53.35, -6.26}, {51.9, -10.3}, {55.2, -7.1}};
  for (const Position& p : positions) {
    SCOPED_TRACE(testing::Message() << p.lat << ", " << p.lon);
    const isles::GridResult ie = isles::etrs89ToIrishGrid(GRID_IE, p.lat, p.lon);
    const isles::GridResult tm75 = isles::etrs89ToIrishGrid(GRID_IE_TM75, p.lat, p.lon);
    ASSERT_EQ(ie.status, DatumStatus::ok);
    ASSERT_EQ(tm75.status, DatumStatus::ok);
    EXPECT_NEAR(tm75.easting - 200000, 1.000035 * (ie.easting - 200000), 1e-6);
    EXPECT_NEAR(tm75.northing - 250000, 1.000035 * (ie.northing - 250000), 1e-6);
  }
}

// --- ITM -------------------------------------------------------------------------------

struct GridPoint {
  double easting;
  double northing;
};

// The points of ITM's extent every `step` metres from its south-west corner, edges
// included, moved `inside` metres in from the edges.
std::vector<GridPoint> itmLattice(int step, double inside) {
  const isles::GridExtent& extent = GRID_ITM.extent;
  std::vector<GridPoint> points;
  for (int e = 0; extent.minEasting + e <= extent.maxEasting; e += step) {
    for (int n = 0; extent.minNorthing + n <= extent.maxNorthing; n += step) {
      points.push_back(
          {std::clamp(extent.minEasting + e, extent.minEasting + inside, extent.maxEasting - inside),
           std::clamp(extent.minNorthing + n, extent.minNorthing + inside,
                      extent.maxNorthing - inside)});
    }
  }
  return points;
}

TEST(Itm, RoundTripsALatticeOverTheWholeExtent) {
  // Grid to ETRS89 and back closes within the inverse's tolerance; ETRS89 to grid and back
  // within well under a millimetre. The edges are taken a millimetre inside, so that the
  // position that comes back cannot fall off the extent.
  std::vector<std::string> faults;
  for (const GridPoint& point : itmLattice(10000, 0.001)) {
    const double e = point.easting;
    const double n = point.northing;
    const isles::Etrs89Result etrs89 = isles::itmToEtrs89(e, n);
    const isles::GridResult grid = isles::etrs89ToItm(etrs89.lat, etrs89.lon);
    const bool ok = etrs89.status == DatumStatus::ok && grid.status == DatumStatus::ok;
    const isles::Etrs89Result again = isles::itmToEtrs89(grid.easting, grid.northing);
    const Apart off = apart(again.lat, again.lon, etrs89.lat, etrs89.lon);
    if ((!ok || std::fabs(grid.easting - e) >= isles::kInverseTolerance ||
         std::fabs(grid.northing - n) >= isles::kInverseTolerance || off.north >= 0.001 ||
         off.east >= 0.001) &&
        faults.size() < 10) {
      faults.push_back(std::to_string(e) + ", " + std::to_string(n) + " gives " +
                       std::to_string(grid.easting) + ", " + std::to_string(grid.northing));
    }
  }
  EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST(Itm, TheSearchMeetsEveryPointOfTheExtent) {
  // ITM's search start brackets every position of its extent: the search converges where
  // the inverse projection finds the point.
  for (const GridPoint& point : itmLattice(20000, 0)) {
    const double e = point.easting;
    const double n = point.northing;
    const isles::SeekResult found = isles::seekGridPoint(GRID_ITM, e, n);
    const isles::Etrs89Result inverse = isles::itmToEtrs89(e, n);
    ASSERT_TRUE(found.converged) << e << ", " << n;
    const Apart off = apart(found.lat, found.lon, inverse.lat, inverse.lon);
    EXPECT_LT(off.north, 0.01) << e << ", " << n;
    EXPECT_LT(off.east, 0.01) << e << ", " << n;
  }
}

}  // namespace

