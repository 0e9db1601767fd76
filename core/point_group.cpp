// SPDX-License-Identifier: MIT
#include "point_group.h"

#include <cmath>

namespace isles {

namespace {

// Half-units of the last of `decimals` printed decimals to the metre, 2 * 10^decimals: 2000
// for three. Exact, so that a value is scaled to half-units by one multiplication.
double halfUnitsPerMetre(int decimals) {
  constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  return 2 * kPowers[decimals];
}

// Whether `value` lies further than twice kGroupAgreement from every multiple of a half-unit
// (`perMetre` of them to the metre): then so does every value within kGroupAgreement of it,
// on the same side of each. The product's own rounding (under 1e-6 of a half-unit for values
// of some thousand kilometres) is far inside the margin. The nearest whole number of
// half-units comes of adding 2^52 and taking it away, where the doubles are the integers, not
// of a call into libm; beyond 2^52 (and for infinities and not-a-number) every double is
// on an edge, and none is clear.
bool clearOfEdges(double value, double perMetre) {
  constexpr double kTwoTo52 = 4503599627370496.0;
  const double steps = std::fabs(value * perMetre);
  const double margin = 2 * kGroupAgreement * perMetre;
  return steps < kTwoTo52 && std::fabs(steps - ((steps + kTwoTo52) - kTwoTo52)) > margin;
}

// The way of the conversion's positions to the grid, in toGrid's three steps: on the grid's
// own datum, the projection alone.
struct Steps {
  IrishDatumResult (*onDatum)(double lat, double lon);
  const GridDef& projectedOn;
  GridResult (*fromProjected)(double x, double y);
};

Steps stepsOf(const Conversion& conversion) {
  if (!conversion.etrs89) {
    return {nullptr, conversion.grid(), nullptr};
  }
  const Etrs89Datum& datum = *conversion.variant->etrs89;
  return {datum.onDatum, datum.projectedOn(conversion.grid()), datum.fromProjected};
}

}  // namespace

void positionsToGrid(VectorMaths maths, const Conversion& conversion, const PositionGroup& group,
                     int decimals, PointOutcome (&outcomes)[kGroupSize]) {
  const Steps steps = stepsOf(conversion);
  // The positions on the datum projected; one the datum refuses is left to positionToGrid.
  PositionGroup projected = group;
  bool alone[kGroupSize] = {};
  if (steps.onDatum != nullptr) {
    for (int i = 0; i < group.count; ++i) {
      const IrishDatumResult onDatum = steps.onDatum(group.lat[i], group.lon[i]);
      alone[i] = onDatum.status != DatumStatus::ok;
      projected.lat[i] = alone[i] ? steps.projectedOn.projection.lat0 : onDatum.lat;
      projected.lon[i] = alone[i] ? steps.projectedOn.projection.lon0 : onDatum.lon;
    }
  }
  const ProjectedGroup points = projectGroup(maths, steps.projectedOn.projection, projected.lat,
                                             projected.lon, group.count);
  const double perMetre = halfUnitsPerMetre(decimals);
  const auto clear = [perMetre](double easting, double northing) {
    return clearOfEdges(easting, perMetre) && clearOfEdges(northing, perMetre);
  };
  for (int i = 0; i < group.count; ++i) {
    const double x = points.easting[i];
    const double y = points.northing[i];
    const GridResult result = steps.fromProjected == nullptr ? GridResult{DatumStatus::ok, x, y}
                                                             : steps.fromProjected(x, y);
    // On the grid's own datum the result is the projected point, tested once.
    const bool exact = (points.exact >> i & 1) != 0;
    const bool kept = !alone[i] && (exact || (clear(x, y) && (steps.fromProjected == nullptr ||
                                                              clear(result.easting, result.northing))));
    outcomes[i] = kept ? gridOutcome(conversion, result)
                       : positionToGrid(conversion, group.lat[i], group.lon[i]);
  }
}

void numbersToGridGroup(VectorMaths maths, const Conversion& conversion, const double* lat,
                        const double* lon, int count, int decimals,
                        PointOutcome (&outcomes)[kGroupSize]) {
  // The positions given, in their order; `at` finds each one's place.
  PositionGroup group{};
  int at[kGroupSize] = {};
  for (int i = 0; i < count; ++i) {
    outcomes[i] = givenPosition(lat[i], lon[i]);
    if (outcomes[i].converted()) {
      group.lat[group.count] = lat[i];
      group.lon[group.count] = lon[i];
      at[group.count++] = i;
    }
  }
  PointOutcome projected[kGroupSize];
  positionsToGrid(maths, conversion, group, decimals, projected);
  for (int k = 0; k < group.count; ++k) {
    outcomes[at[k]] = projected[k];
  }
}

}  // namespace isles
