// SPDX-License-Identifier: MIT
#include "vector_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "isles-grid/geodesy.h"

namespace isles::test {
namespace {

// A length tolerance on a latitude or longitude is a distance along the ground: along the
// meridian, or along the parallel of the latitude given, on a sphere of the Earth's mean
// radius. Good to a fraction of a per cent, plenty for a tolerance.
constexpr double kEarthRadius = 6371000;  // m

// A linear search over a small fixed table; the reference returned is to one of the library's own
// grid definitions, so nothing is copied. A grid newly accepted by the reader needs an entry here
// as well.
const GridDef& gridNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, const GridDef*> kGrids[] = {
      {"gb", &GRID_GB}, {"gb-grs80", &GRID_GB_GRS80}, {"ie", &GRID_IE},
      {"tm75", &GRID_IE_TM75}, {"itm", &GRID_ITM},
  };
  const auto* const found = std::find_if(std::begin(kGrids), std::end(kGrids),
                                         [name](const auto& grid) { return grid.first == name; });
  return *found->second;  // the reader accepts only these names
}

// These words are compared as text with the status a vector asks for, so a changed spelling here
// makes the vectors that name it fail. The switch has no default, which lets a compiler warn when
// a new status has no case.
const char* nameOf(DatumStatus status) {
  switch (status) {
    case DatumStatus::ok:
      return "ok";
    case DatumStatus::outsideOstn15:
      return "outsideOstn15";
    case DatumStatus::offGrid:
      return "offGrid";
    case DatumStatus::notConverged:
      return "notConverged";
    case DatumStatus::outsidePolynomial:
      return "outsidePolynomial";
  }
  return "a status with no name";
}

// What an operation gave: its status by name, its two values, and for the inverse and the
// search how many evaluations they made (and where the search last was).
struct Outcome {
  std::string status = "ok";
  std::array<double, 2> values{};
  std::optional<int> evaluations;
  std::optional<std::array<double, 2>> last;
};

// The pair is stored as easting, northing, the order in which componentName labels the two. A
// template, because it needs only the members status, easting and northing, whatever the result
// type.
template <typename Result>
Outcome onGrid(const Result& r) {
  return {nameOf(r.status), {r.easting, r.northing}, std::nullopt, std::nullopt};
}

template <typename Result>
Outcome atLatLon(const Result& r) {
  return {nameOf(r.status), {r.lat, r.lon}, std::nullopt, std::nullopt};
}

// What the two inputs mean depends on the operation: the grid inverse and the search take easting
// and northing, the forward projection latitude and longitude.
Outcome run(const Operation& operation, const std::array<double, 2>& in) {
  const double a = in[0];
  const double b = in[1];
  const bool withGrid = !operation.grid.empty();
  switch (operation.kind) {
    case Kind::tmfwd: {
      double easting = 0;
      double northing = 0;
      TMFWD(gridNamed(operation.grid), a, b, &easting, &northing);
      // TMFWD hands back no status here, so this operation counts as ok whatever its values.
      return {"ok", {easting, northing}, std::nullopt, std::nullopt};
    }
    case Kind::inverse: {
      const InverseProjection r = inverseProjection(gridNamed(operation.grid), a, b);
      // The projection reports convergence as a bool; it is turned into the same words as nameOf
      // gives, so that faultsOf can treat every operation alike.
      return {r.converged ? "ok" : "notConverged", {r.lat, r.lon}, r.evaluations, std::nullopt};
    }
    case Kind::seek: {
      const SeekResult r = seekGridPoint(gridNamed(operation.grid), a, b);
      return {r.converged ? "ok" : "notConverged", {r.lat, r.lon}, r.evaluations,
              std::array<double, 2>{r.lastEasting, r.lastNorthing}};
    }
    case Kind::ostn15Forward:
      return onGrid(etrs89ToNationalGrid(a, b));
    case Kind::ostn15Inverse:
      return atLatLon(nationalGridToEtrs89(a, b));
    case Kind::polynomialForward:
      // With a grid named, the polynomial's Irish side is easting and northing on that grid;
      // without one it is latitude and longitude on the Irish datum. The inverse makes the same
      // choice, and there it also decides which kind of pair comes out.
      return atLatLon(withGrid ? irishGridToEtrs89ByPolynomial(gridNamed(operation.grid), a, b)
                               : irishDatumToEtrs89ByPolynomial(a, b));
    case Kind::polynomialInverse:
      return withGrid ? onGrid(etrs89ToIrishGridByPolynomial(gridNamed(operation.grid), a, b))
                      : atLatLon(etrs89ToIrishDatumByPolynomial(a, b));
    case Kind::helmertForward:
      return atLatLon(irishGridToEtrs89(gridNamed(operation.grid), a, b));
    case Kind::helmertInverse:
      return onGrid(etrs89ToIrishGrid(gridNamed(operation.grid), a, b));
    case Kind::itmForward:
      return onGrid(etrs89ToItm(a, b));
    case Kind::itmInverse:
      return atLatLon(itmToEtrs89(a, b));
  }
  // Reached only for a kind that has no case above. The text matches no status, so it shows up as
  // a fault instead of passing for an ok.
  return {"an operation the runner does not know", {}, std::nullopt, std::nullopt};
}

// Seventeen significant digits tell any two different doubles apart, so a fault never shows the
// same digits for two unequal values. The longest such text has 24 characters.
std::string text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string printedAs(double value, int decimals) {
  // In fixed notation the largest doubles have 309 digits before the point, hence a buffer much
  // larger than the one in text. With sign, point and terminator, that leaves room for 88
  // decimals.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

int decimalsOf(std::string_view written) {
  const std::size_t point = written.find('.');
  // For "55.9551" the point is at 2 and the size is 7, which gives 7 - 2 - 1 = 4 decimals.
  return point == std::string_view::npos ? 0 : static_cast<int>(written.size() - point - 1);
}

// How many doubles lie from `a` to `b`, counting one of the ends: 0 for the same double
// (and for 0 and -0), infinite for a not-a-number.
double ulpsApart(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::numeric_limits<double>::infinity();
  }
  // The bits of a double ordered as the doubles are: the negatives mirrored below zero.
  const auto ordered = [](double x) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    // The bits of -0 are the smallest int64, so it maps to 0, like +0. The negative double nearest
    // zero maps to -1 and the positive one to 1, which puts them 2 apart.
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
  };
  const std::int64_t x = ordered(a);
  const std::int64_t y = ordered(b);
  // Subtracted as unsigned numbers, because two doubles of large size and opposite sign lie
  // further apart than an int64 can hold.
  const std::uint64_t apart = x > y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
                                    : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
  return static_cast<double>(apart);
}

bool within(double distance, const Tolerance& tolerance) {
  // A not-a-number distance compares false either way, so it is never within a tolerance.
  return tolerance.strict ? distance < tolerance.amount : distance <= tolerance.amount;
}

const char* componentName(Quantity quantity, std::size_t i) {
  static constexpr const char* kNames[2][2] = {{"latitude", "longitude"}, {"easting", "northing"}};
  return kNames[quantity == Quantity::angles ? 0 : 1][i];
}

// Why `actual`, component `i` of a pair of `quantity`, is not what `expected` asks under
// `tolerance`; nothing when it is. `latitude` is the pair's own, for a distance along a
// parallel.
std::optional<std::string> mismatch(const Tolerance* tolerance, const Expected& expected,
                                    double actual, Quantity quantity, std::size_t i,
                                    double latitude) {
  const std::string got = text(actual);
  if (expected.kind == Expected::Kind::any) {
    return std::nullopt;
  }
  // The tolerance may be null only where the expected value is `any` or `exact`: the test above
  // and the order of this condition keep it from being read in those cases.
  if (expected.kind == Expected::Kind::exact || tolerance->kind == Tolerance::Kind::exact) {
    if (actual == expected.value) {
      return std::nullopt;
    }
    return got + ", expected exactly " + text(expected.value);
  }
  double distance = std::fabs(actual - expected.value);
  std::string unit;
  switch (tolerance->kind) {
    case Tolerance::Kind::exact:
      break;
    case Tolerance::Kind::printed: {
      // The answer is rounded to as many decimals as the vector writes and compared as text:
      // 55.95512 matches "55.9551" but not "55.95510". The tolerance's amount plays no part.
      const std::string printed = printedAs(actual, decimalsOf(expected.written));
      if (printed == expected.written) {
        return std::nullopt;
      }
      return got + ", printed " + printed + ", expected " + expected.written;
    }
    case Tolerance::Kind::ulp:
      distance = ulpsApart(actual, expected.value);
      unit = " ulp";
      break;
    case Tolerance::Kind::length:
      if (quantity == Quantity::angles) {
        // A degree of latitude comes to about 111195 m, and at latitude 60 a degree of longitude
        // to half that. An error of 0.000001 degrees is thus about 0.11 m or 0.056 m. Eastings and
        // northings are left as they are.
        distance *= kDegree * kEarthRadius * (i == 1 ? std::cos(latitude * kDegree) : 1);
      }
      unit = " m";
      break;
    case Tolerance::Kind::angle:
      unit = " degrees";
      break;
  }
  if (within(distance, *tolerance)) {
    return std::nullopt;
  }
  return got + ", expected " + expected.written + " within " + tolerance->written + " (" +
         text(distance) + unit + " off)";
}

void compare(const Tolerance* tolerance, const ExpectedPair& expected,
             const std::array<double, 2>& actual, Quantity quantity, const std::string& what,
             std::vector<std::string>& faults) {
  for (std::size_t i = 0; i < 2; ++i) {
    // The first value serves as the latitude. For a pair of lengths it is an easting, which
    // mismatch then ignores, since it scales angles only.
    const std::optional<std::string> fault =
        mismatch(tolerance, expected.at(i), actual.at(i), quantity, i, actual[0]);
    if (fault) {
      faults.push_back(what + componentName(quantity, i) + " " + *fault);
    }
  }
}

std::string describe(const Outcome& outcome) {
  return outcome.status + " (" + text(outcome.values[0]) + ", " + text(outcome.values[1]) + ")";
}

bool isDatumOperation(Kind kind) {
  // The three projection operations are left out of the not-a-number rule in faultsOf. A new kind
  // falls under that rule unless it is excluded here.
  return kind != Kind::tmfwd && kind != Kind::inverse && kind != Kind::seek;
}

// The caller must have checked that the vector has a round trip, as its tolerance is dereferenced
// below. The answer itself, not the expected value, is sent back, so this measures how well the
// two directions agree.
void checkRoundTrip(const Vector& vector, const Outcome& there, std::vector<std::string>& faults) {
  if (there.status != "ok") {
    return;  // reported already
  }
  const Operation back = reverseOf(vector.operation);
  const Outcome returned = run(back, there.values);
  if (returned.status != "ok") {
    faults.push_back("round trip: the way back gives " + describe(returned));
    return;
  }
  // The way back ends in the kind of pair that the operation first took, hence accepts and not
  // gives.
  const Quantity quantity = accepts(vector.operation);
  ExpectedPair start;
  for (std::size_t i = 0; i < 2; ++i) {
    // The starting point is marked `near`, so that the round trip's own tolerance decides and not
    // exact equality.
    start.at(i) = {Expected::Kind::near, vector.accept.at(i), text(vector.accept.at(i))};
  }
  compare(&*vector.roundtrip, start, returned.values, quantity, "round trip: back at ", faults);
}

}  // namespace

std::vector<std::string> faultsOf(const Vector& vector) {
  std::vector<std::string> faults;
  const Outcome outcome = run(vector.operation, vector.accept);
  const std::string wanted = vector.fails.empty() ? "ok" : vector.fails;
  // A wrong status does not end the checks: the values are still compared, so one run can report
  // several faults.
  if (outcome.status != wanted) {
    faults.push_back("gives " + describe(outcome) + ", expected " + wanted);
  }
  // A refused conversion gives not-a-number, so that no caller can take it for a position.
  if (!vector.fails.empty() && outcome.status == wanted &&
      isDatumOperation(vector.operation.kind) &&
      !(std::isnan(outcome.values[0]) && std::isnan(outcome.values[1]))) {
    faults.push_back("refused, but gives " + describe(outcome) + ", not not-a-number");
  }
  const Tolerance* const tolerance = vector.tolerance ? &*vector.tolerance : nullptr;
  if (vector.expect) {
    compare(tolerance, *vector.expect, outcome.values, gives(vector.operation), "", faults);
  }
  // Only the search fills in its last point, which is an easting and northing even though its
  // answer is a latitude and longitude.
  if (vector.last && outcome.last) {
    compare(tolerance, *vector.last, *outcome.last, Quantity::lengths, "last ", faults);
  }
  if (vector.evaluations && outcome.evaluations) {
    const Evaluations& e = *vector.evaluations;
    const int made = *outcome.evaluations;
    // With "at most 5", 0 to 5 evaluations pass and -1 or 6 fail; with a plain 5, only 5 passes.
    if (e.atMost ? made < 0 || made > e.count : made != e.count) {
      faults.push_back("made " + std::to_string(made) + " evaluations, expected " +
                       (e.atMost ? "at most " : "") + std::to_string(e.count));
    }
  }
  if (vector.roundtrip) {
    checkRoundTrip(vector, outcome, faults);
  }
  return faults;
}

}  // namespace isles::test
