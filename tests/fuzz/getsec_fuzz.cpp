// SPDX-License-Identifier: MIT
// GETSEC over every double: raw bit patterns, and angles a few units in the last place
// either side of a whole number of seconds.
//
// Properties: the whole parts are whole numbers of the 32-bit range, and a zero whole part
// is positive zero; not-a-number gives whole parts of 0. Within the 32-bit range the
// degrees are the angle truncated, the minutes lie within 59 and the seconds below 60 in
// magnitude, every part that is not zero has the sign of the angle, and the parts add up
// to the angle again. Beyond it the degrees stop at the limits of the range.
#include <cmath>
#include <cstdint>
#include <limits>

#include "fuzz_support.h"
#include "isles-grid/func.h"

namespace {

using isles::fuzz::require;
using Int32 = std::numeric_limits<std::int32_t>;

double angle(isles::fuzz::InputReader& reader) {
  if ((reader.take<std::uint8_t>() & 1) == 0) {
    return reader.take<double>();
  }
  return isles::fuzz::nudgedByUlps(reader.take<std::int32_t>() / 3600.0, reader);
}

void checkWholePart(double part) {
  require(part == std::trunc(part), "a whole part is a whole number");
  require(part >= Int32::min() && part <= Int32::max(), "a whole part lies in the 32-bit range");
  require(part != 0 || !std::signbit(part), "a zero whole part is positive zero");
}

// A part that is not zero has the sign of the angle.
void checkSign(double part, double x) {
  require(part == 0 || (part < 0) == (x < 0), "every part has the sign of the angle");
}

void checkInRange(double x, double degrees, double minutes, double seconds) {
  require(degrees == std::trunc(x), "the degrees are the angle truncated");
  require(std::fabs(minutes) <= 59, "the minutes lie within 59");
  require(std::fabs(seconds) < 60, "the seconds lie below 60 in magnitude");
  checkSign(degrees, x);
  checkSign(minutes, x);
  checkSign(seconds, x);
  const double sum = degrees + minutes / 60 + seconds / 3600;
  require(std::fabs(sum - x) <= 1e-12 * std::fmax(1, std::fabs(x)),
          "the parts add up to the angle");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const double x = angle(reader);
  double degrees = NAN;
  double minutes = NAN;
  double seconds = NAN;
  GETSEC(x, &degrees, &minutes, &seconds);
  checkWholePart(degrees);
  checkWholePart(minutes);
  if (std::isnan(x)) {
    require(degrees == 0 && minutes == 0, "not-a-number gives whole parts of 0");
  } else if (std::fabs(x) < -static_cast<double>(Int32::min())) {
    checkInRange(x, degrees, minutes, seconds);
  } else {
    require(degrees == (x > 0 ? Int32::max() : Int32::min()), "the degrees stop at the limits");
  }
  return 0;
}
