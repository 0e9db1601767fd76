// SPDX-License-Identifier: MIT
#include "case_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "text_lines.h"

namespace isles::test {
namespace {

// A value that cannot be read; the caller knows on which line it is written.
struct ValueError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// A mistake at a line of a case file.
struct FormatError {
  // The file is not held here; whoever catches the error knows it and adds it through located().
  int line;
  std::string message;
};

// A value stays undecoded until a Decoder reads it, because the snippets it names may be written
// further down or in another file.
struct Field {
  std::string raw;  // as written: a one-line value, or a block's lines each with its line feed
  int line = 0;
  bool block = false;
};

// A case (opened by `name:`) or a snippet (opened by `snippet:`), its fields as written.
struct Entry {
  // Also tells the reader whether the last entry belongs to the file it is reading, and lets two
  // files use the same case name.
  std::string file;
  int line = 0;
  std::map<std::string, Field, std::less<>> fields;
  bool faulty = false;  // a mistake is reported in it: a case left out, not run as some other

  // A `name:` or `snippet:` line opens a new entry, so no entry holds both keys and this one test
  // tells the two kinds apart.
  bool isSnippet() const { return fields.contains("snippet"); }
};

std::string located(std::string_view file, int line, std::string_view message) {
  return std::string(file) + ":" + std::to_string(line) + ": " + std::string(message);
}

// The first character must be a letter; the later ones may be letters, digits or a character of
// `punctuation`. With "-", `same-as` passes and `-as` does not; with "", no hyphen passes. The
// casts matter because isalpha and isalnum are undefined for negative char values.
bool isIdentifier(std::string_view text, std::string_view punctuation) {
  return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0 &&
         std::all_of(text.begin(), text.end(), [punctuation](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
                  punctuation.find(c) != std::string_view::npos;
         });
}

// ---- A file into entries -----------------------------------------------------------------

// Why a line cannot stand for its bytes as it looks, or "" when it can: a control byte or a
// space at the end would be changed by an editor or a checkout unseen.
std::string_view lineFault(std::string_view line) {
  // The cast keeps bytes from 0x80 up, such as those of UTF-8 text, out of the first test: as a
  // signed char they would be negative and so below 0x20.
  if (std::any_of(line.begin(), line.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return "a control byte (a tab, a carriage return): write it as an escape, as \\t or \\r";
  }
  if (!line.empty() && line.back() == ' ') {
    return "a space at the end of the line: write it as \\x20, or end the line with \\";
  }
  return {};
}

// Reads one file line by line and appends to entries and errors shared by all files. Between lines
// its state is whether a block is open: while block_ is set, lines are content of that field;
// otherwise they are keys, comments or blank. A reader serves one file, so an open block cannot
// run on into the next.
class EntryReader {
 public:
  EntryReader(const CaseFile& file, std::vector<Entry>& entries, std::vector<std::string>& errors)
      : file_(file), entries_(entries), errors_(errors) {}

  void read() {
    forEachLine(file_.text, [this](std::string_view line, int number) {
      if (const std::string_view fault = lineFault(line); !fault.empty()) {
        // The line is still read after this report, so that a `name:` or the end of a block is not
        // lost and later lines keep their meaning.
        report({number, std::string(fault)});
      }
      try {
        readLine(line, number);
      } catch (const FormatError& error) {
        // Caught line by line, so one bad line does not hide the mistakes in the rest of the file.
        report(error);
      }
    });
    // The file ended inside a block. The error names the line that opened it, since no later line
    // can be singled out. No entry can start within a block, so report() marks the entry that owns
    // it.
    if (block_ != nullptr) {
      report({block_->line, "the block has no line holding only " + terminator_});
    }
  }

 private:
  void report(const FormatError& error) {
    errors_.push_back(located(file_.name, error.line, error.message));
    // A mistake before the first entry of this file must not mark the last entry of the file read
    // before it.
    if (inEntry()) {
      entries_.back().faulty = true;
    }
  }

  bool inEntry() const { return !entries_.empty() && entries_.back().file == file_.name; }

  void readLine(std::string_view line, int number) {
    // This comes before the test for comments and blank lines, because inside a block a line
    // starting with `#` and an empty line are content. The terminator must be the whole line: an
    // indented one is content too.
    if (block_ != nullptr) {
      if (line == terminator_) {
        block_ = nullptr;
      } else {
        // The last line gets its line feed as well: lines `a` and `b` give "a\nb\n". A backslash
        // at the end of a line takes its line feed away on decoding.
        block_->raw.append(line).append("\n");
      }
      return;
    }
    if (line.empty() || line.front() == '#') {
      return;
    }
    readField(line, number);
  }

  void readField(std::string_view line, int number) {
    const std::size_t colon = line.find(':');
    // Without a colon this is the whole line; the test below refuses it before the key is used.
    // Unknown but well-formed keys pass here and are refused when the case is built.
    const std::string_view key = line.substr(0, colon);
    if (colon == std::string_view::npos || !isIdentifier(key, "-")) {
      throw FormatError{number, "not a `key: value` line"};
    }
    std::string_view value = line.substr(colon + 1);
    // Leading spaces are dropped, so a text value that starts with one has to write it as \x20.
    while (!value.empty() && value.front() == ' ') {
      value.remove_prefix(1);
    }
    if (key == "name" || key == "snippet") {
      // The new entry is added before the field is stored, so `name:` or `snippet:` itself becomes
      // the first field of the entry it opens.
      entries_.push_back({file_.name, number, {}, false});
    } else if (!inEntry()) {
      throw FormatError{number, "`" + std::string(key) + ":` before any name: or snippet:"};
    }
    auto [field, added] = entries_.back().fields.try_emplace(std::string(key));
    // The first value stays in place; the error marks the entry as faulty, so a case is not run
    // with either one.
    if (!added) {
      throw FormatError{number, "`" + std::string(key) + ":` given twice"};
    }
    field->second.line = number;
    // A one-line text that really begins with `<<` can escape the first character, as `\x3c<`,
    // which does not match here and decodes to the same bytes.
    if (value.starts_with("<<")) {
      terminator_ = value.substr(2);
      // An empty word would let the first blank line end the block.
      if (terminator_.empty()) {
        throw FormatError{number, "`<<` needs the word that ends its block"};
      }
      field->second.block = true;
      block_ = &field->second;
    } else {
      field->second.raw = value;
    }
  }

  const CaseFile& file_;
  std::vector<Entry>& entries_;
  std::vector<std::string>& errors_;
  Field* block_ = nullptr;  // the block being read; a map's elements stay where they are
  std::string terminator_;
};

// ---- Values into bytes -----------------------------------------------------------------

constexpr int kDeepestSnippet = 16;  // deeper, snippets can only be including each other

// Turns raw values into bytes. text() decodes a whole value, words() splits first and decodes each
// word after. Both maps are held by reference and must outlive the decoder. Mistakes are thrown
// inside as ValueError, without a line, and leave as FormatError.
class Decoder {
 public:
  using Snippets = std::map<std::string, std::string, std::less<>>;

  Decoder(const Snippets& predefined, const Snippets& snippets)
      : predefined_(predefined), snippets_(snippets) {}

  // The bytes a text value stands for.
  std::string text(const Field& field) const {
    return atLineOf(field, [&] {
      std::string out;
      append(field.raw, out, 0);
      return out;
    });
  }

  // The arguments an `args:` value stands for: words split at spaces outside quotes.
  std::vector<std::string> words(const Field& field) const {
    return atLineOf(field, [&] { return splitWords(field.raw); });
  }

 private:
  template <typename Read>
  static std::invoke_result_t<Read> atLineOf(const Field& field, Read read) {
    try {
      return read();
    } catch (const ValueError& error) {
      // The line is that of the field being decoded, also when the mistake sits in a snippet it
      // includes or further down in its block.
      throw FormatError{field.line, error.what()};
    }
  }

  // Copies plain bytes and hands escapes and `${...}` on. `depth` counts the snippets being
  // expanded around this text, 0 for the value itself.
  void append(std::string_view raw, std::string& out, int depth) const {
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\') {
        // The index returned is the last byte of the escape, and the loop's own step moves past
        // it. For `\x41` at 0 the letter is at 1, the return is 3 and reading goes on at 4.
        i = appendEscape(raw, i + 1, out);
      } else if (raw.substr(i).starts_with("${")) {
        // The first `}` ends the expansion, so `${...}` does not nest and a repeated TEXT cannot
        // hold a bare `}`. An escape can stand for it: `${2*\x7d}` gives `}}`.
        const std::size_t end = raw.find('}', i);
        if (end == std::string_view::npos) {
          throw ValueError("`${` without its `}`");
        }
        expand(raw.substr(i + 2, end - i - 2), out, depth);
        i = end;
      } else {
        out += raw[i];
      }
    }
  }

  // Appends the byte of the escape whose letter is at raw[at]; returns where it ends.
  static std::size_t appendEscape(std::string_view raw, std::size_t at, std::string& out) {
    if (at == raw.size()) {
      throw ValueError("a backslash that ends the value escapes nothing");
    }
    switch (const char letter = raw[at]) {
      case '\n':  // the line goes on without its line feed
        return at;
      case '\\':
      case '"':
      case '$':
        out += letter;
        return at;
      case 't':
        out += '\t';
        return at;
      case 'r':
        out += '\r';
        return at;
      case 'n':
        out += '\n';
        return at;
      case '0':
        out += '\0';
        return at;
      case 'x':
        // Near the end of the value substr gives fewer than two characters, which hexByte refuses,
        // so the index returned below stays within the value.
        out += hexByte(raw.substr(at + 1, 2));
        return at + 2;
      default:
        throw ValueError(std::string("unknown escape \\") + letter);
    }
  }

  static char hexByte(std::string_view digits) {
    unsigned value = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no digit without failing, so the end is
    // checked too: `4g` reads 4 but ends one character early.
    if (digits.size() != 2 || failure != std::errc() || end != digits.data() + 2) {
      throw ValueError("\\x needs two hexadecimal digits");
    }
    return static_cast<char>(value);
  }

  // `${COUNT*TEXT}` repeats TEXT; `${NAME}` is a snippet.
  void expand(std::string_view inner, std::string& out, int depth) const {
    // The first star splits count from text, so `${2*a*b}` gives `a*ba*b`. It is looked for before
    // any name; snippet names hold no star.
    if (const std::size_t star = inner.find('*'); star != std::string_view::npos) {
      appendRepeated(inner.substr(0, star), inner.substr(star + 1), out, depth);
    } else if (const auto given = predefined_.find(inner); given != predefined_.end()) {
      // Appended without decoding, so a backslash or a `${` in a supplied value, such as a path,
      // stays as it is.
      out += given->second;
    } else if (const auto snippet = snippets_.find(inner); snippet != snippets_.end()) {
      // A value at depth 0 can go through 16 snippets, one inside another; the seventeenth is
      // refused. This turns a snippet that includes itself into an error instead of endless
      // recursion.
      if (depth == kDeepestSnippet) {
        throw ValueError("snippets that include each other without end");
      }
      append(snippet->second, out, depth + 1);
    } else {
      throw ValueError("no snippet named `" + std::string(inner) + "`");
    }
  }

  void appendRepeated(std::string_view count, std::string_view raw, std::string& out,
                      int depth) const {
    std::size_t times = 0;
    const auto [end, failure] = std::from_chars(count.data(), count.data() + count.size(), times);
    // A sign, a space, trailing characters or a number too large for size_t are refused. Zero is
    // allowed and gives nothing.
    if (count.empty() || failure != std::errc() || end != count.data() + count.size()) {
      throw ValueError("`${COUNT*TEXT}` needs a count in digits, not `" + std::string(count) + "`");
    }
    std::string once;
    // Decoded once and then copied, so a mistake in TEXT is found even when the count is 0. The
    // depth stays the same because no snippet is entered here.
    append(raw, once, depth);
    for (std::size_t i = 0; i < times; ++i) {
      out += once;
    }
  }

  // Splits the raw text before decoding, so spaces and quotes that come from a snippet or an
  // escape neither split a word nor open a quote. `a "b c" ""` gives three words: `a`, `b c` and
  // an empty one.
  std::vector<std::string> splitWords(std::string_view raw) const {
    std::vector<std::string> split;
    std::string word;  // as written, its quotes taken away and its escapes still to read
    bool inWord = false;
    bool quoted = false;
    const auto endWord = [&] {
      std::string decoded;
      append(word, decoded, 0);
      split.push_back(std::move(decoded));
      word.clear();
      inWord = false;
    };
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const std::size_t length = unitLength(raw.substr(i));
      // Only a space separates words. In a block, a line feed becomes part of the word unless a
      // backslash stands before it.
      if (!quoted && raw[i] == ' ') {
        if (inWord) {
          endWord();
        }
      } else if (raw[i] == '"') {
        quoted = !quoted;
        // Set at the quote itself, so that `""` counts as a word although it adds no characters.
        inWord = true;
      } else {
        word.append(raw.substr(i, length));
        inWord = true;
      }
      // The loop adds the last one. Spaces and quotes have length 1, so this skips ahead only
      // after an escape or a `${...}`.
      i += length - 1;
    }
    if (quoted) {
      throw ValueError("a quote without the quote that closes it");
    }
    if (inWord) {
      endWord();
    }
    return split;
  }

  // The length of the piece that starts `raw` and is read whole: an escape's backslash and
  // letter, a `${...}`, or one byte.
  static std::size_t unitLength(std::string_view raw) {
    // For `\x41` this takes just `\x`; the digits follow as plain bytes and the escape is whole
    // again in the word. A lone backslash at the end has length 1 and is refused on decoding.
    if (raw.size() >= 2 && raw[0] == '\\') {
      return 2;
    }
    if (raw.starts_with("${")) {
      const std::size_t end = raw.find('}');
      // An unclosed `${` takes the rest of the value, so that append() meets it and reports it.
      return end == std::string_view::npos ? raw.size() : end + 1;
    }
    return 1;
  }

  const Snippets& predefined_;
  const Snippets& snippets_;
};

// ---- Entries into cases ----------------------------------------------------------------

constexpr std::string_view kCaseKeys[] = {"name",    "why",          "program", "args",
                                          "input",   "output",       "status",  "match",
                                          "same-as", "same-as-input", "stderr"};
// These keys are names, numbers or words of a single line; the other case keys may also be written
// as a block.
constexpr std::string_view kOneLineKeys[] = {"name",   "why",   "program", "args",
                                             "status", "match", "same-as", "snippet"};

// Checks and converts one entry. The first mistake throws, so a case reports one error at a time.
// It keeps references to the entry, the decoder and the context, and is meant to live no longer
// than one build() call.
class CaseBuilder {
 public:
  CaseBuilder(const Entry& entry, const Decoder& decoder, const CaseFileContext& context)
      : entry_(entry), decoder_(decoder), context_(context) {}

  Case build() const {
    // Comes first, so that a misspelt key is reported as such and not as the absence of the right
    // one.
    checkKeys();
    Invocation run{program(), words("args"), text("input")};
    // Worked out before the return statement moves `run` away, since it needs the program's name.
    auto expected = expectation(run.program);
    return {name(),         oneLine("why"),         entry_.file,   entry_.line,
            std::move(run), std::move(expected), text("stderr")};
  }

 private:
  bool has(std::string_view key) const { return entry_.fields.contains(key); }

  const Field& field(std::string_view key) const {
    const auto found = entry_.fields.find(key);
    if (found == entry_.fields.end()) {
      throw FormatError{entry_.line, "the case has no `" + std::string(key) + ":`"};
    }
    return found->second;
  }

  void checkKeys() const {
    // The map runs in key order, so of several bad keys the alphabetically first is reported, not
    // the one written first.
    for (const auto& [key, value] : entry_.fields) {
      if (std::find(std::begin(kCaseKeys), std::end(kCaseKeys), key) == std::end(kCaseKeys)) {
        throw FormatError{value.line, "no such key: `" + key + ":`"};
      }
      if (value.block && std::find(std::begin(kOneLineKeys), std::end(kOneLineKeys), key) !=
                             std::end(kOneLineKeys)) {
        throw FormatError{value.line, "`" + key + ":` takes a one-line value"};
      }
    }
  }

  void forbid(std::initializer_list<std::string_view> keys, std::string_view because) const {
    for (const std::string_view key : keys) {
      if (has(key)) {
        throw FormatError{field(key).line,
                          "no `" + std::string(key) + ":` here: " + std::string(because)};
      }
    }
  }

  // With `same-as:` the other run uses the same program with its own arguments and input, and
  // nothing may be pinned by hand. Without it `output:` is required, though its value may be
  // empty.
  std::variant<Expectation, Invocation> expectation(const std::string& program) const {
    if (has("same-as")) {
      forbid({"output", "status", "match"}, "same-as: compares with another run");
      return Invocation{program, words("same-as"), text("same-as-input")};
    }
    forbid({"same-as-input"}, "same-as-input: belongs with same-as:");
    return Expectation{required("output"), status(), match()};
  }

  // The value as written: escapes and `${...}` are not decoded in keys read this way, and a
  // missing key is an error.
  std::string oneLine(std::string_view key) const { return field(key).raw; }

  std::string name() const {
    std::string value = oneLine("name");
    // The name becomes part of a GoogleTest parameter name, which allows only letters, digits and
    // underscores.
    if (!isIdentifier(value, "")) {
      throw FormatError{entry_.line, "a case's name is letters and digits, a letter first"};
    }
    return value;
  }

  std::string program() const {
    std::string value = oneLine("program");
    // The test looks the program up by this name and uses the result unchecked, so an unknown name
    // has to be stopped here.
    if (std::find(context_.programs.begin(), context_.programs.end(), value) ==
        context_.programs.end()) {
      throw FormatError{field("program").line, "no program named `" + value + "`"};
    }
    return value;
  }

  std::string required(std::string_view key) const { return decoder_.text(field(key)); }

  // An absent key means empty text here, whereas required() reports it.
  std::string text(std::string_view key) const { return has(key) ? required(key) : ""; }

  std::vector<std::string> words(std::string_view key) const {
    return has(key) ? decoder_.words(field(key)) : std::vector<std::string>{};
  }

  int status() const {
    if (!has("status")) {
      return 0;
    }
    const std::string& value = field("status").raw;
    int status = -1;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), status);
    // Signed parsing reads `-1` as a number, so the range test refuses it, as it does 256. An
    // empty value fails to parse, and `1x` ends too early.
    if (failure != std::errc() || end != value.data() + value.size() || status < 0 ||
        status > 255) {
      throw FormatError{field("status").line, "a status is a number from 0 to 255"};
    }
    return status;
  }

  Match match() const {
    constexpr std::pair<std::string_view, Match> kModes[] = {
        {"whole", Match::whole}, {"start", Match::start}, {"contains", Match::contains}};
    if (!has("match")) {
      return Match::whole;
    }
    for (const auto& [word, mode] : kModes) {
      if (field("match").raw == word) {
        return mode;
      }
    }
    throw FormatError{field("match").line, "match: is whole, start or contains"};
  }

  const Entry& entry_;
  const Decoder& decoder_;
  const CaseFileContext& context_;
};

// The snippets of every file, each checked to stand for bytes; an error is reported where
// the snippet is written.
Decoder::Snippets collectSnippets(const std::vector<Entry>& entries, const CaseFileContext& context,
                                  std::vector<std::string>& errors) {
  Decoder::Snippets snippets;
  // First pass: gathers the snippets of all files before any is decoded, so one may include
  // another that is written later.
  for (const Entry& entry : entries) {
    if (!entry.isSnippet()) {
      continue;
    }
    const std::string& name = entry.fields.at("snippet").raw;
    const bool wellFormed = isIdentifier(name, "-") && entry.fields.contains("text") &&
                            entry.fields.size() == 2 && !entry.fields.at("snippet").block;
    // A malformed snippet is not stored, so a case that uses it gets an error of its own for the
    // unknown name.
    if (!wellFormed) {
      errors.push_back(located(entry.file, entry.line,
                               "a snippet is `snippet: NAME` (letters, digits and hyphens) and "
                               "a `text:`, nothing more"));
    } else if (context.predefined.contains(name) ||
               !snippets.emplace(name, entry.fields.at("text").raw).second) {
      // A name supplied by the context is never overridden, and among written snippets the first
      // one stays.
      errors.push_back(located(entry.file, entry.line, "a second snippet named `" + name + "`"));
    }
  }
  const Decoder decoder(context.predefined, snippets);
  for (const Entry& entry : entries) {
    if (!entry.isSnippet() || !entry.fields.contains("text")) {
      continue;
    }
    try {
      // The bytes are thrown away; decoding here finds mistakes even in snippets that no case
      // uses.
      decoder.text(entry.fields.at("text"));
    } catch (const FormatError& error) {
      errors.push_back(located(entry.file, error.line, error.message));
    }
  }
  return snippets;
}

bool nameTaken(const std::vector<Case>& cases, const Case& c) {
  // The same name in two files is fine, because the test's name also carries the file's. Cases
  // left out for an error are not in the list and do not take a name.
  return std::any_of(cases.begin(), cases.end(), [&c](const Case& other) {
    return other.file == c.file && other.name == c.name;
  });
}

// The entries of every file, in order.
std::vector<Entry> readEntries(const std::vector<CaseFile>& files,
                               std::vector<std::string>& errors) {
  std::vector<Entry> entries;
  for (const CaseFile& file : files) {
    EntryReader(file, entries, errors).read();
  }
  return entries;
}

}  // namespace

ParsedCases parseCaseFiles(const std::vector<CaseFile>& files, const CaseFileContext& context) {
  ParsedCases parsed;
  // Entries of all files are read first, then the snippets, then the cases, so errors come grouped
  // by these stages rather than in line order.
  const std::vector<Entry> entries = readEntries(files, parsed.errors);
  const Decoder::Snippets snippets = collectSnippets(entries, context, parsed.errors);
  const Decoder decoder(context.predefined, snippets);
  for (const Entry& entry : entries) {
    // A faulty entry already has its error; building it could add misleading ones, such as a
    // missing key whose line was refused.
    if (entry.isSnippet() || entry.faulty) {
      continue;
    }
    try {
      Case c = CaseBuilder(entry, decoder, context).build();
      if (nameTaken(parsed.cases, c)) {
        throw FormatError{entry.line, "a second case named " + c.name + " in this file"};
      }
      // The case owns copies of its strings, so it outlives the entries, snippets and decoder
      // local to this function.
      parsed.cases.push_back(std::move(c));
    } catch (const FormatError& error) {
      parsed.errors.push_back(located(entry.file, error.line, error.message));
    }
  }
  return parsed;
}

}  // namespace isles::test
