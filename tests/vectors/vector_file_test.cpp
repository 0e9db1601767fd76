// SPDX-License-Identifier: MIT
// The reader of the vector files and their runner: that every value, tolerance and setting
// reads as the format says, that every mistake is reported at its line rather than left out
// unseen, and that an answer off by more than its tolerance, in any of the ways a vector
// can hold it, is a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vector_file.h"
#include "vector_run.h"

namespace {

using isles::test::Expected;
using isles::test::Kind;
using isles::test::ParsedVectors;
using isles::test::Quantity;
using isles::test::Tolerance;
using isles::test::Vector;

// Wraps the text as the single file "one.vectors", so the prefix of each error ("one.vectors:6:
// ...") and the `file` of each vector can be written out literally in the tests below. Changing
// that name means changing the expected errors too.
ParsedVectors parse(const std::string& text) {
  return isles::test::parseVectorFiles({{"one.vectors", text}});
}

// For text meant to be free of mistakes. The errors are compared with an empty list rather than
// counted, so that a failure prints them. The check is an EXPECT because gtest's ASSERT macros
// return without a value and do not compile in a function that returns one; the caller therefore
// carries on with whatever was read.
std::vector<Vector> vectorsOf(const std::string& text) {
  const ParsedVectors parsed = parse(text);
  EXPECT_EQ(parsed.errors, std::vector<std::string>{});
  return parsed.vectors;
}

// The one vector `text` holds; a failure when it holds errors.
Vector onlyVector(const std::string& text) {
  // The size check does not stop the function, so the empty case needs its own answer.
  const std::vector<Vector> vectors = vectorsOf(text);
  EXPECT_EQ(vectors.size(), 1U);
  // Calling front() on an empty list is undefined, so a default Vector stands in and the test goes
  // on to fail on its fields. When there are several vectors the first is returned, with the size
  // failure already recorded.
  return vectors.empty() ? Vector{} : vectors.front();
}

std::string exampleCase() { return "name: Example\nwhy: a reason\naccept: 55 -2\n"; }

TEST(VectorFile, TakesTheFieldsOfACase) {
  const Vector v = onlyVector(
      "# a comment\n\noperation: seek gb\ntolerance: printed\n" + exampleCase() +
      "expect: 52.657570 =-2\nlast: * =0x1.8p+3\nfails: notConverged\nevaluations: <= 8\n");
  EXPECT_EQ(v.name, "Example");
  EXPECT_EQ(v.why, "a reason");
  EXPECT_EQ(v.file, "one.vectors");
  EXPECT_EQ(v.line, 5);
  EXPECT_EQ(v.operationText, "seek gb");
  EXPECT_EQ(v.operation.kind, Kind::seek);
  EXPECT_EQ(v.operation.grid, "gb");
  EXPECT_EQ(v.variant, "");
  EXPECT_EQ(v.accept[0], 55);
  EXPECT_EQ(v.accept[1], -2);
  // The optionals are dereferenced below, which is undefined when they are empty, so this one has
  // to end the test.
  ASSERT_TRUE(v.expect && v.last && v.evaluations);
  EXPECT_EQ((*v.expect)[0].kind, Expected::Kind::near);
  // The trailing zero must survive: under a printed tolerance the digits as written set how many
  // decimals are compared, here six, and the double alone could not tell 52.657570 from 52.65757.
  EXPECT_EQ((*v.expect)[0].written, "52.657570");
  EXPECT_EQ((*v.expect)[1].kind, Expected::Kind::exact);
  EXPECT_EQ((*v.expect)[1].value, -2);
  EXPECT_EQ((*v.last)[0].kind, Expected::Kind::any);
  // 0x1.8p+3 is 1.5 times 2 to the 3rd, or 12. The `=` in front of it belongs to the expected
  // value and not to the number.
  EXPECT_EQ((*v.last)[1].value, 12);
  EXPECT_EQ(v.fails, "notConverged");
  EXPECT_TRUE(v.evaluations->atMost);
  EXPECT_EQ(v.evaluations->count, 8);
  // The case has no `roundtrip:`, and the optional stays empty rather than taking over the
  // `printed` tolerance in force.
  EXPECT_FALSE(v.roundtrip);
}

TEST(VectorFile, ReadsNumbersAsTheCompilerReadsLiterals) {
  // The comparisons are between doubles with ==, so a number read even one unit in the last place
  // away from the compiler's literal fails, whether decimal or hexadecimal.
  const Vector v = onlyVector("operation: tmfwd ie\ntolerance: exact\nname: A\nwhy: w\n"
                              "accept: 52.65757030555555 0x1.3e123ce4deb3cp+19\nexpect: 1e-3 -0\n");
  EXPECT_EQ(v.accept[0], 52.65757030555555);
  EXPECT_EQ(v.accept[1], 0x1.3e123ce4deb3cp+19);
  EXPECT_EQ((*v.expect)[0].value, 0.001);
  // -0 and 0 compare equal, so EXPECT_EQ could not show that the sign was kept; signbit does.
  EXPECT_TRUE(std::signbit((*v.expect)[1].value));
  // Not-a-number and the infinities are read as inputs, so that a vector can ask how an operation
  // treats them. As expected values they are mistakes: `expect: 1 nan` is among the errors further
  // down.
  const Vector odd = onlyVector("operation: ostn15 forward\nname: A\nwhy: w\n"
                                "accept: nan -inf\nfails: outsideOstn15\n");
  // A NaN is unequal to itself, so isnan is the test here, while an infinity can be compared
  // directly.
  EXPECT_TRUE(std::isnan(odd.accept[0]));
  EXPECT_EQ(odd.accept[1], -HUGE_VAL);
}

// `amount` is the value after conversion to the tolerance's own unit: metres for a length, degrees
// for an angle, a count for ulps, and 0 for the two kinds that carry no amount.
struct ToleranceCase {
  const char* written;
  double amount;
  Tolerance::Kind kind;
  bool strict;
};

TEST(VectorFile, ReadsEachToleranceInItsUnitAsTheDoubleOfItsDecimal) {
  // Amounts are compared with ==, so the unit has to move the decimal exponent before the text
  // becomes a double: 2.5 um is 2.5e-6, and 2e+1 mm is 2e-2. Multiplying two doubles rounds once
  // more and can land on a neighbour of the expected one.
  const ToleranceCase cases[] = {
      {"exact", 0, Tolerance::Kind::exact, false},
      {"printed", 0, Tolerance::Kind::printed, false},
      {"1 mm", 0.001, Tolerance::Kind::length, false},
      {"0.01 mm", 1e-5, Tolerance::Kind::length, false},  // not 0.01 * 0.001
      {"< 1 cm", 0.01, Tolerance::Kind::length, true},
      {"3 m", 3, Tolerance::Kind::length, false},
      {"10 nm", 1e-8, Tolerance::Kind::length, false},
      {"2.5 um", 2.5e-6, Tolerance::Kind::length, false},
      {"1e-8 degrees", 1e-8, Tolerance::Kind::angle, false},
      {"1.5E-14 degree", 1.5e-14, Tolerance::Kind::angle, false},
      {"2e+1 mm", 0.02, Tolerance::Kind::length, false},
      {"2 ulp", 2, Tolerance::Kind::ulp, false},
      {"0 ulps", 0, Tolerance::Kind::ulp, false},
  };
  for (const ToleranceCase& c : cases) {
    SCOPED_TRACE(c.written);
    // The case's check is `fails:`, which needs no tolerance, so each row is read purely as a
    // setting. With an `expect:` the rows would also have to suit the quantity the operation
    // gives, as degrees do not suit eastings and northings.
    const Vector v = onlyVector("operation: inverse gb\ntolerance: " + std::string(c.written) +
                                "\n" + exampleCase() + "fails: notConverged\n");
    ASSERT_TRUE(v.tolerance);
    EXPECT_EQ(v.tolerance->kind, c.kind);
    EXPECT_EQ(v.tolerance->amount, c.amount);
    EXPECT_EQ(v.tolerance->strict, c.strict);
    // The text is kept whole, with its `<` and its unit, because messages quote it: "within <
    // 0.0009765625 m" is expected of the runner below.
    EXPECT_EQ(v.tolerance->written, c.written);
  }
}

// `grid` is "" for an operation written without one. The two quantities depend on the grid as well
// as on the kind, so they are given for each row.
struct OperationCase {
  const char* written;
  Kind kind;
  const char* grid;
  Quantity accepts;
  Quantity gives;
};

TEST(VectorFile, ReadsEachOperationWithWhatItAcceptsAndGives) {
  constexpr Quantity kAngles = Quantity::angles;
  constexpr Quantity kLengths = Quantity::lengths;
  // The polynomial shows why the grid matters. Alone it goes from angles to angles; with a grid
  // the Irish side is in metres, which is the input going forward (`ie`: lengths to angles) and
  // the result going back (`tm75`: angles to lengths). The last row has several spaces between its
  // words, which must read as one.
  const OperationCase cases[] = {
      {"tmfwd gb-grs80", Kind::tmfwd, "gb-grs80", kAngles, kLengths},
      {"inverse itm", Kind::inverse, "itm", kLengths, kAngles},
      {"seek tm75", Kind::seek, "tm75", kLengths, kAngles},
      {"ostn15 forward", Kind::ostn15Forward, "", kAngles, kLengths},
      {"ostn15 inverse", Kind::ostn15Inverse, "", kLengths, kAngles},
      {"polynomial forward", Kind::polynomialForward, "", kAngles, kAngles},
      {"polynomial inverse", Kind::polynomialInverse, "", kAngles, kAngles},
      {"polynomial forward ie", Kind::polynomialForward, "ie", kLengths, kAngles},
      {"polynomial inverse tm75", Kind::polynomialInverse, "tm75", kAngles, kLengths},
      {"helmert forward ie", Kind::helmertForward, "ie", kLengths, kAngles},
      {"helmert inverse tm75", Kind::helmertInverse, "tm75", kAngles, kLengths},
      {"itm forward", Kind::itmForward, "", kAngles, kLengths},
      {"itm   inverse", Kind::itmInverse, "", kLengths, kAngles},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.written);
    // A round trip within a length is a check that all these operations take: metres can be
    // measured on eastings and northings and, along the ground, on latitudes and longitudes. It
    // also needs no `tolerance:` line.
    const Vector v =
        onlyVector("operation: " + std::string(c.written) + "\n" + exampleCase() + "roundtrip: 1 m\n");
    EXPECT_EQ(v.operation.kind, c.kind);
    EXPECT_EQ(v.operation.grid, c.grid);
    EXPECT_EQ(isles::test::accepts(v.operation), c.accepts);
    EXPECT_EQ(isles::test::gives(v.operation), c.gives);
    // The way back of a round trip takes what the way there gives back to what it accepts.
    const isles::test::Operation back = isles::test::reverseOf(v.operation);
    EXPECT_EQ(isles::test::accepts(back), c.gives);
    EXPECT_EQ(isles::test::gives(back), c.accepts);
    // The way back must stay on the same grid, and an operation that takes none must still have
    // none.
    EXPECT_EQ(back.grid, c.grid);
  }
}

TEST(VectorFile, RunsEachCaseOnEachGridItsOperationNames) {
  // One case in the text becomes two vectors, in the order the grids are written. Both keep the
  // case's name, so `variant` is what tells them apart; with a single grid it stays empty, as the
  // first test expects.
  const std::vector<Vector> vectors =
      vectorsOf("operation: helmert inverse ie tm75\n" + exampleCase() + "fails: offGrid\n");
  ASSERT_EQ(vectors.size(), 2U);
  EXPECT_EQ(vectors[0].operation.grid, "ie");
  EXPECT_EQ(vectors[0].variant, "ie");
  EXPECT_EQ(vectors[1].operation.grid, "tm75");
  EXPECT_EQ(vectors[1].variant, "tm75");
  EXPECT_EQ(vectors[1].name, "Example");
}

TEST(VectorFile, ASettingHoldsUntilTheNextAndANewOperationClearsTheTolerance) {
  // A and B share 1 mm, and C is under `exact`, which replaces it from that line on. The new
  // operation then leaves D with no tolerance. D still reads without error because `=3` is held
  // bit for bit and `*` is not looked at; a plain number there would be the mistake "no tolerance:
  // in force".
  const std::vector<Vector> vectors = vectorsOf(
      "operation: tmfwd gb\ntolerance: 1 mm\nname: A\nwhy: w\naccept: 1 2\nexpect: 3 4\n"
      "name: B\nwhy: w\naccept: 1 2\nexpect: 3 4\ntolerance: exact\n"
      "name: C\nwhy: w\naccept: 1 2\nexpect: 3 4\n"
      "operation: tmfwd ie\nname: D\nwhy: w\naccept: 1 2\nexpect: =3 *\n");
  ASSERT_EQ(vectors.size(), 4U);
  EXPECT_EQ(vectors[0].tolerance->written, "1 mm");
  EXPECT_EQ(vectors[1].tolerance->written, "1 mm");
  EXPECT_EQ(vectors[2].tolerance->kind, Tolerance::Kind::exact);
  EXPECT_FALSE(vectors[3].tolerance);
  EXPECT_EQ(vectors[3].operation.grid, "ie");
}

// `read` is 0 for a text whose only case is spoilt. It is 1 where a good case stands beside the
// mistake, such as the first of two cases with the same name.
struct Mistake {
  std::string text;
  std::string error;  // the start of the one error reported
  std::size_t read = 0;  // the cases read all the same, those without the mistake
};

TEST(VectorFileErrors, AreReportedAtTheirLine) {
  const std::string tmfwd = "operation: tmfwd gb\ntolerance: 1 mm\n";  // lines 1 and 2
  const std::string seek = "operation: seek gb\ntolerance: 1 mm\n";
  const Mistake mistakes[] = {
      {tmfwd + exampleCase() + "expect: 1 2 \n", "one.vectors:6: a space at the end of the line"},
      {tmfwd + exampleCase() + "expect: 1\t2\n", "one.vectors:6: a control byte"},
      {tmfwd + exampleCase() + "expect: 1 2\r\n", "one.vectors:6: a control byte"},
      {tmfwd + exampleCase() + "just words\n", "one.vectors:6: not a `key: value` line"},
      {tmfwd + exampleCase() + "Expect: 1 2\n", "one.vectors:6: not a `key: value` line"},
      {tmfwd + exampleCase() + "expected: 1 2\n", "one.vectors:6: no such key: `expected:`"},
      {tmfwd + exampleCase() + "expect:\n", "one.vectors:6: `expect:` with no value"},
      {tmfwd + exampleCase() + "expect: 1 2\nexpect: 1 2\n", "one.vectors:7: `expect:` given twice"},
      {tmfwd + exampleCase() + "expect: 1\n", "one.vectors:6: expect: takes two values"},
      {tmfwd + exampleCase() + "expect: 1 2 3\n", "one.vectors:6: expect: takes two values"},
      {tmfwd + exampleCase() + "expect: 1 x\n", "one.vectors:6: `x` is no expected value"},
      {tmfwd + exampleCase() + "expect: 1 nan\n", "one.vectors:6: `nan` is no expected value"},
      {tmfwd + exampleCase() + "expect: 1 =\n", "one.vectors:6: `=` is no expected value"},
      {tmfwd + exampleCase() + "expect: 1 2,\n", "one.vectors:6: `2,` is no expected value"},
      {"operation: tmfwd gb\ntolerance: 1 degrees\n" + exampleCase() + "expect: 1 2\n",
       "one.vectors:6: a tolerance in degrees for eastings and northings"},
      {"operation: tmfwd gb\ntolerance: printed\n" + exampleCase() + "expect: 1e3 2\n",
       "one.vectors:6: `1e3` under a printed tolerance"},
      {"operation: tmfwd gb\n" + exampleCase() + "expect: 1 2\n",
       "one.vectors:5: no tolerance: in force for 1"},
      {tmfwd + "name: Example\nwhy: w\naccept: 1\nexpect: 1 2\n",
       "one.vectors:5: accept: takes two numbers"},
      {tmfwd + "name: Example\nwhy: w\naccept: 1 two\nexpect: 1 2\n",
       "one.vectors:5: `two` is not a number"},
      {tmfwd + "name: Example\nwhy: w\naccept: 1 1e999\nexpect: 1 2\n",
       "one.vectors:5: `1e999` is not a number"},
      {tmfwd + "name: Example\naccept: 1 2\nexpect: 1 2\n",
       "one.vectors:3: the case has no `why:`"},
      {tmfwd + "name: Example\nwhy: w\nexpect: 1 2\n", "one.vectors:3: the case has no `accept:`"},
      {tmfwd + exampleCase(), "one.vectors:3: the case checks nothing"},
      {tmfwd + "name: Two words\nwhy: w\naccept: 1 2\nexpect: 1 2\n",
       "one.vectors:3: a case's name is letters and digits"},
      {tmfwd + exampleCase() + "expect: 1 2\n" + exampleCase() + "expect: 1 2\n",
       "one.vectors:7: a second case named Example", 1},
      {tmfwd + "why: w\n" + exampleCase() + "expect: 1 2\n", "one.vectors:3: `why:` outside a case", 1},
      {tmfwd + exampleCase() + "roundtrip: 1 mm\ntolerance: exact\nexpect: 1 2\n",
       "one.vectors:8: `expect:` outside a case", 1},
      {exampleCase() + "roundtrip: 1 mm\n", "one.vectors:1: no operation: before the case"},
      {"operation: tmfwd\n" + exampleCase() + "roundtrip: 1 mm\n", "one.vectors:1: tmfwd needs the grid"},
      {"operation: tmfwd xx\n" + exampleCase() + "roundtrip: 1 mm\n", "one.vectors:1: no grid named `xx`"},
      {"operation: helmert inverse gb\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:1: no grid named `gb` for helmert (ie, tm75)"},
      {"operation: helmert inverse ie ie\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:1: the grid ie named twice"},
      {"operation: itm forward ie\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:1: itm takes no grid"},
      {"operation: ostn15 backward\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:1: ostn15 is followed by forward or inverse"},
      {"operation: proj gb\n" + exampleCase() + "roundtrip: 1 mm\n", "one.vectors:1: an operation is"},
      {"operation: tmfwd gb\ntolerance: 1 yard\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:2: a tolerance is"},
      {"operation: tmfwd gb\ntolerance: 1mm\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:2: a tolerance is"},
      {"operation: tmfwd gb\ntolerance: -1 mm\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:2: `-1` is no amount"},
      {"operation: tmfwd gb\ntolerance: 0x1p-10 m\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:2: `0x1p-10` is no amount"},
      {"operation: tmfwd gb\ntolerance: 1.5 ulp\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:2: a count of ulps is a whole number"},
      {"operation: tmfwd gb\ntolerance: < 0 mm\n" + exampleCase() + "roundtrip: 1 mm\n",
       "one.vectors:2: nothing is strictly less than 0"},
      {tmfwd + exampleCase() + "roundtrip: printed\n", "one.vectors:6: a round trip is held to an amount"},
      {"operation: inverse gb\n" + exampleCase() + "roundtrip: 1e-9 degrees\n",
       "one.vectors:5: a round trip back to eastings and northings in degrees"},
      {tmfwd + exampleCase() + "fails: offgrid\n", "one.vectors:6: fails: is outsideOstn15"},
      {tmfwd + exampleCase() + "fails: offGrid\n", "one.vectors:6: tmfwd checks nothing"},
      {seek + exampleCase() + "fails: offGrid\n", "one.vectors:6: the inverse and the search fail only"},
      {"operation: itm inverse\n" + exampleCase() + "fails: offGrid\nroundtrip: 1 mm\n",
       "one.vectors:6: a refused input has no round trip"},
      {"operation: itm inverse\ntolerance: 1 mm\n" + exampleCase() + "fails: offGrid\nexpect: 1 2\n",
       "one.vectors:7: a refused conversion gives not-a-number"},
      {tmfwd + exampleCase() + "expect: 1 2\nlast: 1 2\n", "one.vectors:7: only seek reports the last"},
      {tmfwd + exampleCase() + "expect: 1 2\nevaluations: 3\n", "one.vectors:7: only inverse and seek"},
      {seek + exampleCase() + "expect: 1 2\nevaluations: many\n", "one.vectors:7: evaluations: is a count"},
      {seek + exampleCase() + "expect: 1 2\nevaluations: -1\n", "one.vectors:7: evaluations: is a count"},
  };
  for (const Mistake& m : mistakes) {
    SCOPED_TRACE(m.text);
    const ParsedVectors parsed = parse(m.text);
    // Exactly one error: a mistake must not set off others. An operation with an unknown grid, for
    // instance, leaves the case under it without an operation, yet only the setting is reported.
    // This also guards the front() below, and it ends the test, so the rows after a failing one
    // are not tried.
    ASSERT_EQ(parsed.errors.size(), 1U) << testing::PrintToString(parsed.errors);
    // Only the start is compared, which fixes the file, the line and the opening words and leaves
    // the rest of the message free to change.
    EXPECT_TRUE(parsed.errors.front().starts_with(m.error)) << parsed.errors.front();
    EXPECT_EQ(parsed.vectors.size(), m.read) << "a case with a mistake is left out, not run";
  }
}

TEST(VectorFileErrors, LeaveTheOtherCasesRead) {
  // A mistake in a setting is reported once, at its line, and leaves out the cases under it
  // until the next setting: they would be read by the wrong operation or tolerance.
  const ParsedVectors parsed = parse(
      "operation: tmfwd gb\ntolerance: 1 mm\nname: Broken\nwhy: w\naccept: 1 2\nexpect: 1 x\n"
      "name: Good\nwhy: w\naccept: 1 2\nexpect: 1 2\n"
      "tolerance: 1 furlong\nname: Under\nwhy: w\naccept: 1 2\nexpect: 1 2\n"
      "operation: nothing\nname: Also\nwhy: w\naccept: 1 2\nexpect: 1 2\n"
      "operation: tmfwd ie\nname: After\nwhy: w\naccept: 1 2\nexpect: =1 *\n");
  EXPECT_EQ(parsed.errors,
            (std::vector<std::string>{
                "one.vectors:6: `x` is no expected value: a finite number, `=` and one for that "
                "double exactly, or `*` for any",
                "one.vectors:11: a tolerance is `exact`, `printed`, or an amount and its unit "
                "(m, cm, mm, um, nm, degrees, ulp), with `<` before it for strictly less",
                "one.vectors:16: an operation is tmfwd, inverse, seek, ostn15, polynomial, "
                "helmert or itm"}));
  ASSERT_EQ(parsed.vectors.size(), 2U);
  EXPECT_EQ(parsed.vectors[0].name, "Good");
  // After is read because a good operation ends the effect of the bad one. Its `=1 *` needs no
  // tolerance, and none is in force after a new operation.
  EXPECT_EQ(parsed.vectors[1].name, "After");
}

// ---- The runner ----------------------------------------------------------------------

struct Answer {
  // Shown in the trace when the row fails; it plays no part in the check.
  const char* why;
  std::string text;  // a file of one case
  const char* fault;  // text the one fault it must report holds; nullptr: none
};

// Both arguments go into the file as written, so a row can use `=`, `*`, `<` or a hexadecimal
// number. As the computed answer is known exactly, the distance from it is set entirely by the
// expected value in the row.
std::string tmfwdAtTheOrigin(const std::string& tolerance, const std::string& expect) {
  // TMFWD gives the true origin's false easting and northing exactly.
  return "operation: tmfwd gb\ntolerance: " + tolerance +
         "\nname: A\nwhy: w\naccept: 49 -2\nexpect: " + expect + "\n";
}

// Each row has at most one thing wrong, often with `*` on the other co-ordinate, so that a single
// fault can be asked for. For the ulp rows: 400000 lies between 2^18 and 2^19, where doubles are
// 2^-34 apart, and 0x1.86a0000000002p+18 is 400000 with its last hexadecimal digit raised by 2, so
// exactly 2 ulps away. That passes `2 ulp` and fails `1 ulp`. In the degrees row the latitude is
// 2e-8 out against 1e-8, and the fault quotes that difference.
TEST(VectorRun, ReportsEachWayAnAnswerDiffersFromTheVector) {
  // 2^-10 m and 2 ulps are exact distances from 400000: the tolerance's own edge is tried.
  const Answer answers[] = {
      {"exact", tmfwdAtTheOrigin("exact", "400000 -100000"), nullptr},
      {"exact, another double", tmfwdAtTheOrigin("exact", "400000.0000001 -100000"),
       "easting 400000, expected exactly 400000.0000001"},
      {"an amount reaches its edge", tmfwdAtTheOrigin("0.0009765625 m", "400000.0009765625 *"),
       nullptr},
      {"strictly less does not",
       tmfwdAtTheOrigin("< 0.0009765625 m", "400000.0009765625 *"), "within < 0.0009765625 m"},
      {"ulps reach their edge", tmfwdAtTheOrigin("2 ulp", "0x1.86a0000000002p+18 *"), nullptr},
      {"one ulp fewer", tmfwdAtTheOrigin("1 ulp", "0x1.86a0000000002p+18 *"), "(2 ulp off)"},
      {"printed", tmfwdAtTheOrigin("printed", "400000.000 -100000"), nullptr},
      {"printed, a millimetre out", tmfwdAtTheOrigin("printed", "400000.000 -100000.001"),
       "northing -100000, printed -100000.000, expected -100000.001"},
      {"`=` exact in a printed tolerance", tmfwdAtTheOrigin("printed", "=400000.0001 *"),
       "expected exactly"},
      {"`*` looks at nothing", tmfwdAtTheOrigin("exact", "* *"), nullptr},
      // A ten-millionth of a degree is 11.1 mm of latitude, and 7.3 mm of longitude at 49 N.
      {"a length on a latitude is along the meridian",
       "operation: inverse gb\ntolerance: 1 cm\nname: A\nwhy: w\naccept: 400000 -100000\n"
       "expect: 49.0000001 *\n",
       "latitude 49"},
      {"a length on a longitude is along the parallel",
       "operation: inverse gb\ntolerance: 1 cm\nname: A\nwhy: w\naccept: 400000 -100000\n"
       "expect: 49 -2.0000001\n",
       nullptr},
      {"and shorter than a metre in as many degrees",
       "operation: inverse gb\ntolerance: 5 mm\nname: A\nwhy: w\naccept: 400000 -100000\n"
       "expect: * -2.0000001\n",
       "longitude -2"},
      {"degrees",
       "operation: inverse gb\ntolerance: 1e-8 degrees\nname: A\nwhy: w\n"
       "accept: 400000 -100000\nexpect: 49.00000002 -2\n",
       "(2.00000"},
      {"a refusal", "operation: ostn15 forward\nname: A\nwhy: w\naccept: 48.86 2.35\n"
                    "fails: outsideOstn15\n", nullptr},
      {"another refusal", "operation: ostn15 forward\nname: A\nwhy: w\naccept: 48.86 2.35\n"
                          "fails: offGrid\n", "gives outsideOstn15 (nan, nan), expected offGrid"},
      {"no refusal", "operation: ostn15 forward\nname: A\nwhy: w\naccept: 51.5 -0.12\n"
                     "fails: outsideOstn15\n", "expected outsideOstn15"},
      {"a refusal where none is expected",
       "operation: ostn15 forward\nname: A\nwhy: w\naccept: 48.86 2.35\nexpect: * *\n",
       "expected ok"},
      {"evaluations",
       "operation: seek gb\nname: A\nwhy: w\naccept: 651400 313170\nevaluations: 88\n"
       "expect: * *\n",
       "made 89 evaluations, expected 88"},
      {"at most",
       "operation: inverse gb\nname: A\nwhy: w\naccept: 1e9 500000\nevaluations: <= 0\n"
       "fails: notConverged\n",
       nullptr},
      {"a round trip", "operation: tmfwd gb\nname: A\nwhy: w\naccept: 52.5 -1.5\n"
                       "roundtrip: 1 nm\n", nullptr},
      // The Helmert's two directions each take their own input's height as 0, and the Irish
      // datum's ellipsoid lies tens of metres from GRS80: its round trip closes to some 0.7 mm,
      // here 0.14 mm north and 0.65 mm east.
      {"a round trip within its tolerance",
       "operation: helmert inverse ie\nname: A\nwhy: w\naccept: 53.35 -6.26\nroundtrip: 1 mm\n",
       nullptr},
      {"a round trip beyond it",
       "operation: helmert inverse ie\nname: A\nwhy: w\naccept: 53.35 -6.26\n"
       "roundtrip: 0.5 mm\n",
       "round trip: back at longitude -6.25999999"},
      {"a round trip from a corner of the grid that the way back misses",
       "operation: helmert forward ie\nname: A\nwhy: w\naccept: 0 0\nroundtrip: 1 m\n",
       "round trip: the way back gives offGrid"},
  };
  for (const Answer& r : answers) {
    SCOPED_TRACE(r.why);
    // The row's text goes through the real reader first, so a slip in it shows as a reading error
    // rather than as a wrong answer from the runner.
    const Vector v = onlyVector(r.text);
    const std::vector<std::string> faults = isles::test::faultsOf(v);
    if (r.fault == nullptr) {
      EXPECT_EQ(faults, std::vector<std::string>{});
      // Nothing more to look at, and find() must not be given a null pointer.
      continue;
    }
    // One cause must give one fault. Where a refusal comes unexpectedly under `expect: * *`, the
    // status is reported and the not-a-number results add nothing to it.
    ASSERT_EQ(faults.size(), 1U) << testing::PrintToString(faults);
    // The fragment may stand anywhere in the message. Several stop short of the computed digits,
    // such as "latitude 49" and "(2.00000", so that rounding in the last places does not decide
    // the test.
    EXPECT_NE(faults.front().find(r.fault), std::string::npos) << faults.front();
  }
}

}  // namespace
