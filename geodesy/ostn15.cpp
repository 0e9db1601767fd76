// SPDX-License-Identifier: MIT
// ETRS89 to and from the National Grid by OSTN15, by the method the Ordnance Survey
// publishes with it: project the ETRS89 position with the National Grid's constants on
// GRS80, then add the east and north shifts interpolated bilinearly between the four nodes
// of OSTN15's 1 km grid around it.
//
// The reverse has no closed form: with s the interpolated shift, the point x, y with
// (x, y) + s(x, y) = (E, N) is the fixed point of x, y = (E, N) - s(x, y). Adjacent nodes
// differ by at most 0.25 m per km, so the map contracts by a factor of at least 2000 and a
// few steps reach the 0.1 mm the method asks for. While iterating, a shift is looked up
// at the nearest point of the extent (the data holds nothing beyond it); only the fixed
// point itself must lie in the extent. So every position that the forward transformation
// gives, including those its shift carries beyond 700 km east or below 0 north, comes
// back, and no shift from outside the data is ever applied.
#include <cmath>
#include <limits>

#include "isles-grid/geodesy.h"
#include "ostn15_grid.h"

namespace {

using isles::DatumStatus;

constexpr double kExtentX = isles::kOstn15LastColumn * isles::kOstn15Spacing;  // 700 km
constexpr double kExtentY = isles::kOstn15LastRow * isles::kOstn15Spacing;     // 1250 km
constexpr double kMillimetre = 0.001;  // m
constexpr double kSettled = 1e-4;      // m: the reverse stops when a step changes less
constexpr int kMaxSteps = 8;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Shift {
  double east;  // m
  double north;
};

bool inExtent(double x, double y) {
  return x >= 0 && x <= kExtentX && y >= 0 && y <= kExtentY;
}

// The stored value of `record` in one of the shift arrays: two bytes, little-endian,
// assembled byte by byte (the data has no alignment to rely on, and the host may be of
// either byte order).
int storedValue(const unsigned char* shifts, int record) {
  const unsigned char* bytes = shifts + 2 * static_cast<std::ptrdiff_t>(record);
  return bytes[0] | bytes[1] << 8;
}

// The bilinear interpolation of one shift array at a cell, in millimetres less the base:
// (1-t)(1-u) s0 + t(1-u) s1 + t u s2 + (1-t) u s3 with s0 at (i, j), s1 at (i+1, j),
// s2 at (i+1, j+1) and s3 at (i, j+1).
double interpolate(const unsigned char* shifts, const isles::Ostn15Cell& cell) {
  constexpr int kRowLength = isles::kOstn15LastColumn + 1;
  const int record = cell.i + kRowLength * cell.j;
  const double s0 = storedValue(shifts, record);
  const double s1 = storedValue(shifts, record + 1);
  const double s2 = storedValue(shifts, record + kRowLength + 1);
  const double s3 = storedValue(shifts, record + kRowLength);
  const double t = cell.t;
  const double u = cell.u;
  return (1 - t) * (1 - u) * s0 + t * (1 - u) * s1 + t * u * s2 + (1 - t) * u * s3;
}

// The shift at x, y within the extent, m.
Shift shiftAt(double x, double y) {
  const isles::Ostn15Cell cell = isles::ostn15Cell(x, y);
  return {(isles::kOstn15EastBase + interpolate(isles::isles_ostn15_east_shifts, cell)) * kMillimetre,
          (isles::kOstn15NorthBase + interpolate(isles::isles_ostn15_north_shifts, cell)) *
              kMillimetre};
}

// The shift at the point of the extent nearest to x, y (any values; not-a-number is taken
// to the extent's origin).
Shift shiftNearest(double x, double y) {
  return shiftAt(std::fmin(std::fmax(x, 0.0), kExtentX), std::fmin(std::fmax(y, 0.0), kExtentY));
}

isles::Etrs89Result refusedPosition(DatumStatus status) { return {status, kNaN, kNaN}; }

}  // namespace

namespace isles {

GridResult etrs89ToNationalGrid(double lat, double lon) {
  double x = 0;
  double y = 0;
  TMFWD(GRID_GB_GRS80, lat, lon, &x, &y);
  return nationalGridOfProjected(x, y);
}

GridResult nationalGridOfProjected(double x, double y) {
  if (!inExtent(x, y)) {
    return {DatumStatus::outsideOstn15, kNaN, kNaN};
  }
  const Shift shift = shiftAt(x, y);
  return {DatumStatus::ok, x + shift.east, y + shift.north};
}

GridResult projectedOfNationalGrid(double easting, double northing) {
  if (!std::isfinite(easting) || !std::isfinite(northing)) {
    return {DatumStatus::outsideOstn15, kNaN, kNaN};
  }
  double x = easting;
  double y = northing;
  for (int step = 0; step < kMaxSteps; ++step) {
    const Shift shift = shiftNearest(x, y);
    const double nextX = easting - shift.east;
    const double nextY = northing - shift.north;
    const bool settled = std::fabs(nextX - x) < kSettled && std::fabs(nextY - y) < kSettled;
    x = nextX;
    y = nextY;
    if (settled) {
      if (!inExtent(x, y)) {
        return {DatumStatus::outsideOstn15, kNaN, kNaN};
      }
      return {DatumStatus::ok, x, y};
    }
  }
  return {DatumStatus::notConverged, kNaN, kNaN};
}

Etrs89Result nationalGridToEtrs89(double easting, double northing) {
  const GridResult projected = projectedOfNationalGrid(easting, northing);
  if (projected.status != DatumStatus::ok) {
    return refusedPosition(projected.status);
  }
  const InverseProjection p =
      inverseProjection(GRID_GB_GRS80, projected.easting, projected.northing);
  if (!p.converged) {
    return refusedPosition(DatumStatus::notConverged);
  }
  return {DatumStatus::ok, p.lat, p.lon};
}

}  // namespace isles
