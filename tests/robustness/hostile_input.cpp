// SPDX-License-Identifier: MIT
#include "hostile_input.h"

#include <cstdio>
#include <iterator>
#include <string_view>

namespace isles::test {
namespace {

// number() returns one of these whole, including the empty string and the entries that are only
// blanks.
constexpr std::string_view kSpecialNumbers[] = {
    "-0",    "+0",          "-0.0",        "0",          "inf",          "-inf",
    "INF",   "infinity",    "nan",         "-nan",       "NAN(123)",     "0x1p3",
    "-0X1.8p1", "0x",       "0xg",         "1e",         "1e+",          "1e-",
    ".",     "-",           "+",           "",           "   ",          " 12",
    "\t-3",  "1,5",         "1.2.3",       "--1",        "+-1",          "1e308",
    "1e309", "-1e400",      "1e-320",      "4.9e-324",   "2147483648",   "-2147483649",
    "4294967296", "1e2147483648", "999999999999999999999", "0x1p1024"};

// Two-letter names run together without separators, so a name starts only at an even offset:
// reference() doubles its draw, and a draw of 3 takes offset 6, "SY". Any addition must keep the
// length even.
constexpr std::string_view kSquares =
    "SVSWSXSYSZTVTWSQSRSSSTSUTQTRSLSMSNSOSPTLTMSFSGSHSJSKTFTGSASBSCSDSETATB"
    "NVNWNXNYNZOVOWNQNRNSNTNUOQORNLNMNNNONPOLOMNFNGNHNJNKOFOGNANBNCNDNEOAOB"
    "HVHWHXHYHZJVJWHQHRHSHTHUJQJRHLHMHNHOHPJLJMXDCI";
// One letter to a square, so here any offset is a valid start.
constexpr std::string_view kIrishSquares = "VWXYZQRSTULMNOPFGHJKABCDE";
constexpr std::string_view kGroupJunk = " .-+eExX0123456789";

}  // namespace

// Takes one draw for each digit; a count of 0 gives an empty string, which callers use to leave
// out a run of digits.
std::string HostileInput::digits(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += static_cast<char>('0' + below(10));
  }
  return text;
}

// Every draw of the generator is a statement of its own: the order in which the operands
// of one expression are evaluated is unspecified, and the cases must not depend on it.

std::string HostileInput::sign() {
  switch (below(3)) {
    case 0:
      return "-";
    case 1:
      return "+";
    default:
      return "";
  }
}

// Picks one of six kinds of text, many of them not numbers at all. None holds a NUL byte.
std::string HostileInput::number() {
  std::string text;
  switch (below(6)) {
    case 0:
      return std::string(kSpecialNumbers[below(std::size(kSpecialNumbers))]);
    // Either run of digits may be empty, so a lone sign or point can come out as well as a full
    // decimal.
    case 1:  // a decimal with any sign, point and exponent
      text = sign();
      text += digits(below(12));
      if (oneIn(2)) {
        text += '.';
        text += digits(below(12));
      }
      if (oneIn(2)) {
        text += oneIn(2) ? 'e' : 'E';
        text += sign();
        text += digits(1 + below(4));
      }
      break;
    case 2:  // very long: beyond any double, or a long run of zeros before a digit
      if (oneIn(2)) {
        text = digits(1000 + below(60000));
      } else {
        text = "0.";
        text.append(below(60000), '0');
        text += '1';
      }
      break;
    // Hexadecimal form, though with decimal digits only; the exponent may have no digits after its
    // 'p'.
    case 3:
      text = sign();
      text += "0x";
      text += digits(1 + below(20));
      text += 'p';
      text += sign();
      text += digits(below(5));
      break;
    case 4:
      text = plausibleNumber();
      break;
    default:
      text = bytes(40, false);
      break;
  }
  return text;
}

std::string HostileInput::plausibleNumber() {
  // The whole part runs from -60 to 59. The cast comes before the subtraction so that a small draw
  // goes negative instead of wrapping round in unsigned arithmetic.
  std::string text = std::to_string(static_cast<long>(below(120)) - 60);
  if (oneIn(2)) {
    text += '.';
    text += digits(1 + below(6));
  }
  return text;
}

std::string HostileInput::numberWithin(double low, double high) {
  // The draw includes 1000000, so both limits can be reached. Between -9 and 2, a draw of 500000
  // gives -3.5.
  const double fraction = static_cast<double>(below(1000001)) / 1e6;
  const double value = low + (high - low) * fraction;
  char text[64];
  switch (below(4)) {
    case 0:  // rounding to whole limits keeps the value within them
      std::snprintf(text, sizeof text, "%.*f", static_cast<int>(below(10)), value);
      break;
    case 1:
      std::snprintf(text, sizeof text, "%+.*e", static_cast<int>(below(8)), value);
      break;
    // Prints a limit itself, to test the boundary exactly, as far as six significant digits can
    // show it.
    case 2:
      std::snprintf(text, sizeof text, "%g", oneIn(2) ? low : high);
      break;
    default:
      std::snprintf(text, sizeof text, "%.3f", value);
      break;
  }
  return text;
}

std::string HostileInput::reference() {
  std::string text(oneIn(2) ? kSquares.substr(below(kSquares.size() / 2) * 2, 2)
                            : kIrishSquares.substr(below(kIrishSquares.size()), 1));
  // Lower case must be read too. The shift works because both tables hold capitals only.
  if (oneIn(3)) {
    for (char& c : text) {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  // From well-formed to arbitrary: 6 or 8 digits; up to 23 digits, odd counts and none included;
  // up to 11 characters of digits mixed with signs, points and blanks; or up to 30 bytes without a
  // NUL.
  switch (below(4)) {
    case 0:
      text += digits(oneIn(2) ? 6 : 8);
      break;
    case 1:
      text += digits(below(24));
      break;
    case 2:
      for (std::size_t i = below(12); i > 0; --i) {
        text += kGroupJunk[below(kGroupJunk.size())];
      }
      break;
    default:
      text += bytes(30, false);
      break;
  }
  return text;
}

// The length is 0 to `most` inclusive. Without NULs the draw is shifted to 1 to 255, so the text
// survives being passed as a C string.
std::string HostileInput::bytes(std::size_t most, bool withNul) {
  std::string text;
  for (std::size_t i = below(most + 1); i > 0; --i) {
    text += static_cast<char>(withNul ? below(256) : 1 + below(255));
  }
  return text;
}

// `withNul` affects only the arbitrary bytes of case 0. With `forReference`, cases 2 and 3 and
// half of the default draws give a reference.
std::string HostileInput::token(bool forReference, bool withNul) {
  switch (below(8)) {
    case 0:
      return bytes(60, withNul);
    case 1: {  // a very long token
      const std::size_t length = 1000 + below(100000);
      // One character repeated, from '0' up to 'z' (48 + 74 = 122).
      return std::string(length, static_cast<char>('0' + below(75)));
    }
    case 2:
    case 3:
      return forReference ? reference() : plausibleNumber();
    default:
      return forReference && oneIn(2) ? reference() : number();
  }
}

std::string HostileInput::line(bool forReference) {
  std::string text;
  if (oneIn(40)) {  // one very long line
    const std::size_t length = 200000 + below(800000);
    text.assign(length, oneIn(2) ? '7' : 'x');
    return text + "\n";
  }
  // Zero to three tokens; none leaves a blank line. A token's arbitrary bytes may include a
  // newline, so the result can span several input lines.
  for (std::size_t i = below(4); i > 0; --i) {
    text += token(forReference, true);
    text += oneIn(3) ? '\t' : ' ';
  }
  text += oneIn(8) ? "\r\n" : "\n";
  return text;
}

}  // namespace isles::test
