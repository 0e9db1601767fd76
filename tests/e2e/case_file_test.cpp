// SPDX-License-Identifier: MIT
// The reader of the case files: that every value stands for exactly the bytes the format
// says, and that every mistake is reported at its line rather than read as some other case.
#include "case_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;
using isles::test::Case;
using isles::test::Expectation;
using isles::test::Invocation;
using isles::test::Match;
using isles::test::ParsedCases;

// The expected values below rest on these entries: `v${VERSION}` must come out as `v9.8.7`, and a
// case file that writes a snippet named VERSION itself must be refused as a second one. A program
// left out here is unknown to the reader even if it is built, which the `geohibern` row of the
// mistakes relies on.
const isles::test::CaseFileContext kContext{.programs = {"geoalbion", "albiongeo"},
                                            .predefined = {{"VERSION", "9.8.7"}}};

// Both files go to the reader in one call, `two.cases` even when it is empty, so an error in
// `text` always starts with `one.cases:` and its line.
ParsedCases parse(const std::string& text, const std::string& other = "") {
  return isles::test::parseCaseFiles({{"one.cases", text}, {"two.cases", other}}, kContext);
}

// The one case `text` holds; a failure when it holds errors.
Case onlyCase(const std::string& text, const std::string& other = "") {
  // The checks here don't stop the test, so the last line must cope with an empty list, where
  // front() would be undefined. The blank Case it returns holds an Expectation, the variant's
  // first alternative, so a caller that asks for one goes on to an ordinary mismatch, while
  // std::get<Invocation> would throw.
  const ParsedCases parsed = parse(text, other);
  EXPECT_EQ(parsed.errors, std::vector<std::string>{});
  EXPECT_EQ(parsed.cases.size(), 1U);
  return parsed.cases.empty() ? Case{} : parsed.cases.front();
}

std::string caseWith(const std::string& fields) {
  return "name: Example\nwhy: a reason\nprogram: geoalbion\n" + fields;
}

// Throws std::bad_variant_access for a case written with `same-as:`, so it serves only cases that
// have an `output:`.
std::string expectedOutput(const Case& c) { return std::get<Expectation>(c.expected).output; }

struct Bytes {
  const char* why;
  std::string written;  // the `output:` field as written, and any snippets after it
  // May hold a zero byte, so a row that needs one must build it from a literal with the `s`
  // suffix; a plain literal would be cut at the zero.
  std::string bytes;
};

TEST(CaseFileText, StandsForExactlyItsBytes) {
  // In the escapes row the raw string gives the reader the backslashes themselves, and the
  // ordinary "\n" joined to it ends the line. Its nine expected bytes include a zero as the
  // fourth. In the last row the block gives `suite 9.8.7` and a line feed, so the `!` written
  // after `${banner}` lands on the next line.
  const Bytes cases[] = {
      {"a one-line value has no line feed", "output: a b\n", "a b"},
      {"the spaces after the colon are not the value's", "output:    x\n", "x"},
      {"escapes",
       R"(output: \t\r\n\0\\\"\$\x41\xff)"
       "\n",
       "\t\r\n\0\\\"$A\xff"s},
      {"a dollar without a brace is itself", "output: $5\n", "$5"},
      {"non-ASCII UTF-8 as written", "output: 56°47′N\n", "56°47′N"},
      {"each line of a block ends in a line feed, an empty one too",
       "output: <<END\nfirst\n\nlast\nEND\n", "first\n\nlast\n"},
      {"a backslash ending a block's line drops its line feed, keeping a space before it",
       "output: <<END\nprompt > \\\nnext\\\nEND\n", "prompt > next"},
      {"an escaped backslash at a line's end is a backslash", "output: <<END\na\\\\\nEND\n",
       "a\\\n"},
      {"a block holds lines that look like comments and keys",
       "output: <<TEXT\n# not a comment\nname: no case\nTEXT\n",
       "# not a comment\nname: no case\n"},
      {"a count repeats its text", "output: TG${3* }514\n", "TG   514"},
      {"a repeated text is read with its escapes", "output: ${2*\\tx}\n", "\tx\tx"},
      {"the version the reader supplies", "output: v${VERSION}\n", "v9.8.7"},
      {"a snippet, itself holding a snippet and written after its use",
       "output: ${banner}!\nsnippet: banner\ntext: <<END\nsuite ${VERSION}\nEND\n",
       "suite 9.8.7\n!"},
  };
  for (const Bytes& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(expectedOutput(onlyCase(caseWith(c.written))), c.bytes);
  }
}

// The use stands in the first file and the snippet in the second, so names can't be resolved until
// both files have been gathered.
TEST(CaseFileText, SnippetsServeEveryFile) {
  EXPECT_EQ(expectedOutput(
                onlyCase(caseWith("output: ${shared}\n"), "snippet: shared\ntext: from two\n")),
            "from two");
}

struct Words {
  const char* why;
  std::string args;
  std::vector<std::string> words;
};

TEST(CaseFileArgs, SplitAtSpacesOutsideQuotes) {
  // Words divide at spaces as written, before their values are worked out: `a\x20b` and `TG${2*
  // }5` each stay one argument though their values hold spaces. A pair of quotes makes a word even
  // with nothing in it, so `"" x ""` gives three.
  const Words cases[] = {
      {"spaces between words, however many", "1  43   4.5", {"1", "43", "4.5"}},
      {"quotes keep spaces", R"("TG 514 131" x)", {"TG 514 131", "x"}},
      {"an empty argument", R"("" x "")", {"", "x", ""}},
      {"quoted parts join the word around them", R"(a"b c"d)", {"ab cd"}},
      {"an escaped quote, in quotes and out", R"("56d47'48.8\"N" 5\")", {"56d47'48.8\"N", "5\""}},
      {"escapes in a bare word", R"(TG51401317\r a\x20b)", {"TG51401317\r", "a b"}},
      {"a repeat of a space in a bare word", "TG${2* }5", {"TG  5"}},
      {"non-ASCII UTF-8", "56°47′48.8″N 5°0′13″W", {"56°47′48.8″N", "5°0′13″W"}},
  };
  for (const Words& c : cases) {
    SCOPED_TRACE(c.why);
    // The `output:` is there only because a case without one is an error; its value is not looked
    // at.
    const Case read = onlyCase(caseWith("args: " + c.args + "\noutput: x\n"));
    EXPECT_EQ(read.run.args, c.words);
  }
}

TEST(CaseFileCase, TakesItsFieldsAndDefaults) {
  // The comment and the blank line count, so the case's line is 3, that of its `name:`.
  const Case plain = onlyCase("# a comment\n\n" + caseWith("output: x\n"));
  EXPECT_EQ(plain.name, "Example");
  EXPECT_EQ(plain.why, "a reason");
  EXPECT_EQ(plain.file, "one.cases");
  EXPECT_EQ(plain.line, 3);
  EXPECT_EQ(plain.run.program, "geoalbion");
  EXPECT_TRUE(plain.run.args.empty());
  EXPECT_EQ(plain.run.input, "");
  EXPECT_EQ(std::get<Expectation>(plain.expected).status, 0);
  EXPECT_EQ(std::get<Expectation>(plain.expected).match, Match::whole);
  EXPECT_EQ(std::get<Expectation>(plain.expected).error, "") << "nothing on standard error";

  // The doubled backslashes reach the reader as the two characters `\n`, which it turns into a
  // line feed. Since a one-line value gets none of its own, the input ends at `2`.
  const Case full = onlyCase(
      caseWith("input: 1\\n2\noutput: x\nstatus: 3\nmatch: contains\nerror: Error: y\\n\n"));
  EXPECT_EQ(full.run.input, "1\n2");
  EXPECT_EQ(std::get<Expectation>(full.expected).status, 3);
  EXPECT_EQ(std::get<Expectation>(full.expected).match, Match::contains);
  EXPECT_EQ(std::get<Expectation>(full.expected).error, "Error: y\n");
  EXPECT_EQ(std::get<Expectation>(onlyCase(caseWith("output: x\nmatch: start\n")).expected).match,
            Match::start);
}

TEST(CaseFileCase, SameAsIsAnotherRunOfTheSameProgram) {
  // The case needs a name of its own because `other` refers into it; a reference into the
  // temporary would dangle.
  const Case c = onlyCase(caseWith("args: NN17\nsame-as: 210000 770000\n"));
  const Invocation& other = std::get<Invocation>(c.expected);
  EXPECT_EQ(other.program, "geoalbion");
  EXPECT_EQ(other.args, (std::vector<std::string>{"210000", "770000"}));
  EXPECT_EQ(other.input, "");
  // An empty `same-as:` still counts as given and means a run without arguments. That run takes
  // its input from `same-as-input:`, not from the case's `input:`.
  const Case prompt = onlyCase(caseWith("input: a b\\n\nsame-as:\nsame-as-input: ab\\n\n"));
  EXPECT_TRUE(std::get<Invocation>(prompt.expected).args.empty());
  EXPECT_EQ(std::get<Invocation>(prompt.expected).input, "ab\n");
}

struct Mistake {
  std::string text;
  std::string error;  // the start of the one error reported
};

TEST(CaseFileErrors, AreReportedAtTheirLine) {
  const std::string header = "name: Example\nwhy: a reason\n";
  const Mistake mistakes[] = {
      {caseWith("output: x \n"), "one.cases:4: a space at the end of the line"},
      {caseWith("output: a\tb\n"), "one.cases:4: a control byte"},
      {caseWith("output: x\r\n"), "one.cases:4: a control byte"},
      {caseWith("output: \\q\n"), "one.cases:4: unknown escape \\q"},
      {caseWith("output: \\x4\n"), "one.cases:4: \\x needs two hexadecimal digits"},
      {caseWith("output: x\\\n"), "one.cases:4: a backslash that ends the value"},
      {caseWith("output: <<END\nx\n"), "one.cases:4: the block has no line holding only END"},
      {caseWith("output: <<\n"), "one.cases:4: `<<` needs the word"},
      {caseWith("output: ${nothing}\n"), "one.cases:4: no snippet named `nothing`"},
      {caseWith("output: ${x\n"), "one.cases:4: `${` without its `}`"},
      {caseWith("output: ${many*x}\n"), "one.cases:4: `${COUNT*TEXT}` needs a count"},
      {caseWith("args: \"open\noutput: x\n"), "one.cases:4: a quote without the quote"},
      {caseWith("output: x\nstatus: 256\n"), "one.cases:5: a status is a number"},
      {caseWith("output: x\nstatus: 2x\n"), "one.cases:5: a status is a number"},
      {caseWith("output: x\nmatch: part\n"), "one.cases:5: match: is whole, start or contains"},
      {caseWith("output: x\nexpect: y\n"), "one.cases:5: no such key: `expect:`"},
      {caseWith("output: x\noutput: y\n"), "one.cases:5: `output:` given twice"},
      {caseWith("output: x\njust words\n"), "one.cases:5: not a `key: value` line"},
      {caseWith("args: <<END\nx\nEND\noutput: x\n"), "one.cases:4: `args:` takes a one-line"},
      {caseWith("same-as: x\nstatus: 2\n"), "one.cases:5: no `status:` here"},
      {caseWith("same-as: x\nerror: y\n"), "one.cases:5: no `error:` here"},
      {caseWith("output: x\nsame-as-input: y\n"), "one.cases:5: no `same-as-input:` here"},
      {caseWith(""), "one.cases:1: the case has no `output:`"},
      {header + "output: x\n", "one.cases:1: the case has no `program:`"},
      {"name: Example\nprogram: geoalbion\noutput: x\n", "one.cases:1: the case has no `why:`"},
      {header + "program: geohibern\noutput: x\n", "one.cases:3: no program named `geohibern`"},
      {"why: first\n" + caseWith("output: x\n"), "one.cases:1: `why:` before any name:"},
      {"name: Two words\nwhy: w\nprogram: geoalbion\noutput: x\n", "one.cases:1: a case's name"},
      {caseWith("output: x\n") + caseWith("output: y\n"),
       "one.cases:5: a second case named Example in this file"},
      {caseWith("output: x\n") + "snippet: s\ntext: a\nsnippet: s\ntext: b\n",
       "one.cases:7: a second snippet named `s`"},
      {caseWith("output: x\n") + "snippet: VERSION\ntext: a\n",
       "one.cases:5: a second snippet named `VERSION`"},
      {caseWith("output: x\n") + "snippet: s\ntext: a\nwhy: no\n", "one.cases:5: a snippet is"},
      {caseWith("output: x\n") + "snippet: loop\ntext: ${loop}\n",
       "one.cases:6: snippets that include each other without end"},
  };
  for (const Mistake& m : mistakes) {
    SCOPED_TRACE(m.text);
    const ParsedCases parsed = parse(m.text);
    // One mistake must give one error: a bad escape in `output:` must not also be reported as a
    // missing `output:`. This check ends the whole test at the first row that breaks it, which
    // also keeps front() off an empty list.
    ASSERT_EQ(parsed.errors.size(), 1U) << testing::PrintToString(parsed.errors);
    EXPECT_TRUE(parsed.errors.front().starts_with(m.error)) << parsed.errors.front();
  }
}

TEST(CaseFileErrors, LeaveTheOtherCasesRead) {
  // The two errors are the unknown escape in Broken and the `status:` that stands before any name
  // in the second file. Example is then the only case left, and its status must still be the
  // default 0, not the 1 written there.
  const ParsedCases parsed =
      parse("name: Broken\nwhy: w\nprogram: geoalbion\noutput: \\q\n" + caseWith("output: x\n"),
            "status: 1\n");
  EXPECT_EQ(parsed.errors.size(), 2U);
  ASSERT_EQ(parsed.cases.size(), 1U);
  EXPECT_EQ(parsed.cases.front().name, "Example");
  EXPECT_EQ(std::get<Expectation>(parsed.cases.front().expected).status, 0)
      << "a key of another file's first lines does not belong to this file's last case";
}

}  // namespace
