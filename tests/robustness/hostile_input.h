// SPDX-License-Identifier: MIT
// Deterministic generator of hostile command lines and standard inputs for the programs:
// numbers in every form a user or a script may type, references, random and NUL bytes,
// and very long tokens and lines.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace isles::test {

class HostileInput {
 public:
  explicit HostileInput(std::uint64_t seed) : random_(seed) {}

  // A number as a user or a script may give it: ordinary, huge, tiny, negative zero, with
  // an exponent, infinity, not-a-number, hexadecimal, malformed or very long.
  std::string number();
  // A value that the prompts accept, for dialogues that get some way through.
  std::string plausibleNumber();
  // A number within [low, high] (whole limits), written in any of the decimal forms.
  std::string numberWithin(double low, double high);
  // A lettered reference: well formed in either case, cut short, too long, or with
  // stray characters in its groups.
  std::string reference();
  // Bytes of every value but NUL (an argument holds no NUL), up to `most` of them.
  std::string bytes(std::size_t most, bool withNul);
  // One token of any of the kinds above.
  std::string token(bool forReference, bool withNul);
  // An answer line: one or more tokens, blanks, or a very long line.
  std::string line(bool forReference);

  // Uniform in [0, n), from the generator's own output alone, so that every standard
  // library gives the same cases.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
  bool oneIn(std::size_t n) { return below(n) == 0; }

 private:
  std::string digits(std::size_t count);
  std::string sign();
  std::mt19937_64 random_;
};

}  // namespace isles::test
