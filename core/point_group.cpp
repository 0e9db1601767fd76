// SPDX-License-Identifier: MIT
#include "point_group.h"

#include <cmath>

#include "isles-grid/statuses.h"

namespace isles {

namespace {

// Half-units of the last of `decimals` printed decimals to the unit (the metre, the
// degree), 2 * 10^decimals: 2000 for three. Exact, so that a value is scaled to half-units
// by one multiplication.
double halfUnitsPerUnit(int decimals) {
  constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 1e7, 1e8, 1e9};
  return 2 * kPowers[decimals];
}

// Whether `value` lies further than twice `agreement` from every multiple of a half-unit
// (`perUnit` of them to the unit): then so does every value within `agreement` of it, on
// the same side of each. The product's own rounding (under 1e-5 of a half-unit for some
// thousand kilometres in half millimetres, or degrees in half units of the ninth decimal)
// is far inside the margin. The nearest whole number of half-units comes of adding 2^52
// and taking it away, where the doubles are the integers, not of a call into libm; beyond
// 2^52 (and for infinities and not-a-number) every double is on an edge, and none is clear.
bool clearOfEdges(double value, double perUnit, double agreement) {
  constexpr double kTwoTo52 = 4503599627370496.0;
  const double steps = std::fabs(value * perUnit);
  const double margin = 2 * agreement * perUnit;
  return steps < kTwoTo52 && std::fabs(steps - ((steps + kTwoTo52) - kTwoTo52)) > margin;
}

// The way of the conversion's positions to the grid, in toGrid's three steps: on the grid's
// own datum, the projection alone.
struct Steps {
  void (*onDatum)(VectorMaths maths, const double (&lat)[kGroupSize],
                  const double (&lon)[kGroupSize], int count,
                  IrishDatumResult (&results)[kGroupSize]);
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

// The way of the conversion's grid points to positions, in fromGrid's three steps: on the
// grid's own datum, the inverse projection alone.
struct InverseSteps {
  GridResult (*ontoProjected)(const GridDef& grid, double easting, double northing);
  const GridDef& invertedOn;
  Etrs89Result (*fromInverted)(double lat, double lon);
};

InverseSteps inverseStepsOf(const Conversion& conversion) {
  if (!conversion.etrs89) {
    return {nullptr, conversion.grid(), nullptr};
  }
  const Etrs89Datum& datum = *conversion.variant->etrs89;
  return {datum.ontoProjected, datum.projectedOn(conversion.grid()), datum.fromInverted};
}

// The position of an inverse projection's result, by the last of the steps.
Etrs89Result positionOfInverted(const InverseSteps& steps, const InverseProjection& inverted) {
  if (!inverted.converged) {
    return {DatumStatus::notConverged, inverted.lat, inverted.lon};
  }
  if (steps.fromInverted == nullptr) {
    return {DatumStatus::ok, inverted.lat, inverted.lon};
  }
  return steps.fromInverted(inverted.lat, inverted.lon);
}

// The places of the pairs given that are let through, in their order.
struct GivenPlaces {
  int at[kGroupSize];
  int count;
};

// Each of the first `count` pairs of `a`, `b` refused as `given` refuses it, into
// `outcomes`; those let through gathered into `firsts`, `seconds`.
GivenPlaces gather(PointOutcome (*given)(double, double), const double* a, const double* b,
                   int count, double (&firsts)[kGroupSize], double (&seconds)[kGroupSize],
                   PointOutcome (&outcomes)[kGroupSize]) {
  GivenPlaces places{{}, 0};
  for (int i = 0; i < count; ++i) {
    outcomes[i] = given(a[i], b[i]);
    if (outcomes[i].converted()) {
      firsts[places.count] = a[i];
      seconds[places.count] = b[i];
      places.at[places.count++] = i;
    }
  }
  return places;
}

// The outcomes of the pairs let through, back in their places.
void scatter(const GivenPlaces& places, const PointOutcome (&converted)[kGroupSize],
             PointOutcome (&outcomes)[kGroupSize]) {
  for (int k = 0; k < places.count; ++k) {
    outcomes[places.at[k]] = converted[k];
  }
}

}  // namespace

void positionsToGrid(VectorMaths maths, const Conversion& conversion, const PositionGroup& group,
                     int decimals, PointOutcome (&outcomes)[kGroupSize]) {
  const Steps steps = stepsOf(conversion);
  // The positions on the datum projected; one the datum refuses is left to positionToGrid.
  PositionGroup projected = group;
  bool alone[kGroupSize] = {};
  if (steps.onDatum != nullptr) {
    IrishDatumResult onDatum[kGroupSize];
    steps.onDatum(maths, group.lat, group.lon, group.count, onDatum);
    for (int i = 0; i < group.count; ++i) {
      alone[i] = onDatum[i].status != DatumStatus::ok;
      projected.lat[i] = alone[i] ? steps.projectedOn.projection.lat0 : onDatum[i].lat;
      projected.lon[i] = alone[i] ? steps.projectedOn.projection.lon0 : onDatum[i].lon;
    }
  }
  const ProjectedGroup points = projectGroup(maths, steps.projectedOn.projection, projected.lat,
                                             projected.lon, group.count);
  const double perMetre = halfUnitsPerUnit(decimals);
  const auto clear = [perMetre](double easting, double northing) {
    return clearOfEdges(easting, perMetre, kGroupAgreement) &&
           clearOfEdges(northing, perMetre, kGroupAgreement);
  };
  for (int i = 0; i < group.count; ++i) {
    const double x = points.easting[i];
    const double y = points.northing[i];
    const GridResult result = steps.fromProjected == nullptr ? GridResult{DatumStatus::ok, x, y}
                                                             : steps.fromProjected(x, y);
    // On the grid's own datum the result is the projected point, tested once.
    const bool exact = (points.exact >> i & 1) != 0;
    const bool kept =
        !alone[i] && (exact || (clear(x, y) && (steps.fromProjected == nullptr ||
                                                clear(result.easting, result.northing))));
    outcomes[i] = kept ? gridOutcome(conversion, result)
                       : positionToGrid(conversion, group.lat[i], group.lon[i]);
  }
}

void gridPointsToPositions(VectorMaths maths, const Conversion& conversion,
                           const GridPointGroup& group, int decimals,
                           PointOutcome (&outcomes)[kGroupSize]) {
  const InverseSteps steps = inverseStepsOf(conversion);
  const GridExtent& extent = referenceExtent(conversion.grid());
  const TransverseMercator& projection = steps.invertedOn.projection;
  // The points on the grid whose point to invert the datum gives; every other is left to
  // gridToPosition, whose refusal says why.
  double easting[kGroupSize];
  double northing[kGroupSize];
  bool alone[kGroupSize] = {};
  for (int i = 0; i < group.count; ++i) {
    GridResult onto{DatumStatus::ok, group.easting[i], group.northing[i]};
    alone[i] = rangeTest(extent, onto.easting, onto.northing) != RangeStatus::onGrid;
    if (!alone[i] && steps.ontoProjected != nullptr) {
      onto = steps.ontoProjected(conversion.grid(), onto.easting, onto.northing);
      alone[i] = onto.status != DatumStatus::ok;
    }
    easting[i] = alone[i] ? projection.E0 : onto.easting;
    northing[i] = alone[i] ? projection.N0 : onto.northing;
  }
  const InvertedGroup inverted =
      inverseProjectGroup(maths, projection, easting, northing, group.count);
  const double perDegree = halfUnitsPerUnit(decimals);
  const auto clear = [perDegree](double lat, double lon) {
    return clearOfEdges(lat, perDegree, kInverseAgreement) &&
           clearOfEdges(lon, perDegree, kInverseAgreement);
  };
  for (int i = 0; i < group.count; ++i) {
    const InverseProjection& lane = inverted.position[i];
    const Etrs89Result position = positionOfInverted(steps, lane);
    const bool exact = (inverted.exact >> i & 1) != 0;
    // Without the polynomial the position is the inverse's result, tested once.
    const bool kept =
        exact || (clear(lane.lat, lane.lon) &&
                  (steps.fromInverted == nullptr || clear(position.lat, position.lon)));
    outcomes[i] = !alone[i] && position.status == DatumStatus::ok && kept
                      ? PointOutcome{kStatusResult, {}, position.lat, position.lon}
                      : gridToPosition(conversion, group.easting[i], group.northing[i]);
  }
}

void numbersToGridGroup(VectorMaths maths, const Conversion& conversion, const double* lat,
                        const double* lon, int count, int decimals,
                        PointOutcome (&outcomes)[kGroupSize]) {
  PositionGroup group{};
  const GivenPlaces given = gather(givenPosition, lat, lon, count, group.lat, group.lon, outcomes);
  group.count = given.count;
  PointOutcome projected[kGroupSize];
  positionsToGrid(maths, conversion, group, decimals, projected);
  scatter(given, projected, outcomes);
}

void numbersToPositionGroup(VectorMaths maths, const Conversion& conversion,
                            const double* easting, const double* northing, int count,
                            int decimals, PointOutcome (&outcomes)[kGroupSize]) {
  GridPointGroup group{};
  const GivenPlaces given =
      gather(givenGridPoint, easting, northing, count, group.easting, group.northing, outcomes);
  group.count = given.count;
  PointOutcome inverted[kGroupSize];
  gridPointsToPositions(maths, conversion, group, decimals, inverted);
  scatter(given, inverted, outcomes);
}

}  // namespace isles
