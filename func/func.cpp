// SPDX-License-Identifier: MIT
#include "isles-grid/func.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Throws away the rest of the current line, its newline included. End of input only ends
// the throwing away.
void discardLine(std::FILE* in) {
  int c = 0;
  do {
    c = std::getc(in);
  } while (c != EOF && c != '\n');
}

// The longest answer read at a number prompt, in bytes, its line end not counted: more
// than any number a person types, so that a longer line is no number.
constexpr std::size_t kAnswerLimit = 1024;
constexpr std::size_t kNoAnswer = static_cast<std::size_t>(-1);

// Reads one line into `line` (kAnswerLimit + 1 bytes), its newline taken and not kept, and
// null-terminates what is kept. Returns the line's length, kAnswerLimit + 1 for a longer
// line (whose rest is read and thrown away, in this same memory), or kNoAnswer when input
// ends, or fails, before the line's first byte.
std::size_t readAnswerLine(std::FILE* in, char* line) {
  std::size_t length = 0;
  int c = std::getc(in);
  if (c == EOF) {
    return kNoAnswer;
  }
  for (; c != EOF && c != '\n'; c = std::getc(in)) {
    if (length == kAnswerLimit) {
      discardLine(in);
      line[length] = '\0';
      return kAnswerLimit + 1;
    }
    line[length++] = static_cast<char>(c);
  }
  line[length] = '\0';
  return length;
}

}  // namespace

namespace isles {

bool readSing(std::FILE* in, std::FILE* out, double low, double high, double* value) {
  char line[kAnswerLimit + 1];
  for (;;) {
    std::fflush(out);
    const std::size_t length = readAnswerLine(in, line);
    if (length == kNoAnswer) {
      return false;
    }
    const char* const end = line + std::min(length, kAnswerLimit);
    const char* cursor = line;
    for (;;) {
      // White space, empty lines among it, is skipped silently, as "%lf" skips it.
      while (cursor < end && std::isspace(static_cast<unsigned char>(*cursor)) != 0) {
        ++cursor;
      }
      if (cursor == end && length <= kAnswerLimit) {
        break;  // the line is used up: the next one is read
      }
      // Each number is read as "%lf" reads it, from the line held, so that what follows it
      // is what the next read meets; a number too large for a double gives an infinity,
      // which the range test refuses. A line longer than any answer, and a NUL byte where
      // a number should begin, are not numbers.
      double held = 0.0;
      int used = 0;
      if (length > kAnswerLimit || *cursor == '\0' ||
          std::sscanf(cursor, "%lf%n", &held, &used) != 1) {  // NOLINT(cert-err34-c)
        // Not a number: the bad line goes, and the question is asked again at once rather
        // than taking the text as 0 or swallowing the user's next line.
        std::fputs("not a number: type digits, with an optional sign and decimal point\n> ",
                   out);
        break;
      }
      cursor += used;
      // An infinity lies outside every finite range; a not-a-number is refused with it.
      if (std::isfinite(held) && held >= low && held <= high) {
        *value = held;
        return true;
      }
      std::fprintf(out, "%.3f: out of range (%.3f-%.3f)\n> ", held, low, high);
    }
  }
}

bool readKey(std::FILE* in, std::FILE* out, const char* options, int* key) {
  char line[10];
  for (;;) {
    std::fflush(out);
    if (std::fgets(line, sizeof line, in) == nullptr) {
      return false;
    }
    const int candidate = UCASE(static_cast<unsigned char>(line[0]));
    // strchr would find the terminator itself for a key of 0, which is no option.
    if (candidate != '\0' && std::strchr(options, candidate) != nullptr) {
      *key = candidate;
      return true;
    }
    std::fprintf(out, "'%c' is not an option: try one of '%s'\n> ", candidate, options);
  }
}

std::int32_t truncInt32(double x) {
  using Limits = std::numeric_limits<std::int32_t>;
  if (std::isnan(x)) {
    return 0;
  }
  // The limits are exact doubles; between them the conversion truncates toward zero.
  if (x >= static_cast<double>(Limits::max())) {
    return Limits::max();
  }
  if (x <= static_cast<double>(Limits::min())) {
    return Limits::min();
  }
  return static_cast<std::int32_t>(x);
}

int finalStatus(int status) {
  const bool flushed = std::fflush(stdout) == 0;
  return flushed && std::ferror(stdout) == 0 ? status : kStatusUnwritten;
}

}  // namespace isles

double GETSING(double low, double high) {
  double value = 0.0;
  if (!isles::readSing(stdin, stdout, low, high, &value)) {
    std::exit(isles::finalStatus(isles::kStatusEndOfInput));
  }
  return value;
}

int GETKEY(const char* options) {
  int key = 0;
  if (!isles::readKey(stdin, stdout, options, &key)) {
    std::exit(isles::finalStatus(isles::kStatusEndOfInput));
  }
  return key;
}

int UCASE(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

void GETSEC(double x, double* degrees, double* minutes, double* seconds) {
  const double wholeDegrees = isles::truncInt32(x);
  const double minutesWithFraction = (x - wholeDegrees) * 60.0;
  const double wholeMinutes = isles::truncInt32(minutesWithFraction);
  *degrees = wholeDegrees;
  *minutes = wholeMinutes;
  *seconds = (minutesWithFraction - wholeMinutes) * 60.0;
}
