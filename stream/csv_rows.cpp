// SPDX-License-Identifier: MIT
#include "csv_rows.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include "isles-grid/forms/characters.h"

namespace {

// Tells what each byte of a delimited row is, and finds the header columns that a conversion takes
// its input from. CsvScanner keeps a small state between bytes and no text, so a row's length does
// not matter to it. CsvHeader works in three steps: its constructor registers up to three lookups,
// field() is called for each header field from left to right and tallies matches in a slot beside
// each lookup, and columns(), called after the last field, turns the tallies into indexes or a
// problem text. A count of 0 in CsvColumns marks failure.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first `count` characters of `text` (all of it when shorter), and what follows the
// first `count`: what string_view::substr gives, without its throw, which would bring the
// exception runtime's start-up work into every program.
std::string_view head(std::string_view text, std::size_t count) {
  return {text.data(), std::min(count, text.size())};
}
std::string_view tail(std::string_view text, std::size_t count) {
  text.remove_prefix(std::min(count, text.size()));
  return text;
}

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  // A character that is not blank exists by now, so the search from the end finds one too: in "
  // 52 " first is 2 and the last is 3, which gives a length of 2.
  return head(tail(text, first), text.find_last_not_of(" \t") - first + 1);
}

bool allDigits(std::string_view text) {
  // The test for empty comes first because all_of is true of an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// The column number that a --columns entry of digits alone gives, counted from 1; 0 for an
// entry that is a name, or all zeros. A number beyond any header's width is held as a
// number past every header's, so that it names no column.
std::size_t columnNumber(std::string_view entry) {
  if (!allDigits(entry)) {
    return 0;
  }
  // A sixteenth of the range leaves room for times ten plus nine without wrapping. Once the number
  // reaches this bound it stays there, whatever digits follow.
  constexpr std::size_t kBeyondAnyHeader = std::numeric_limits<std::size_t>::max() / 16;
  std::size_t number = 0;
  for (const char c : entry) {
    number = std::min(kBeyondAnyHeader, number * 10 + static_cast<std::size_t>(c - '0'));
  }
  return number;
}

// A --columns entry, blanks aside, is taken: a name, or a column number other than 0.
bool validEntry(std::string_view entry) {
  const std::string_view trimmed = trimBlanks(entry);
  // "lat" and "3" are taken; "0", "00" and an entry of blanks alone are not.
  return !trimmed.empty() && (!allDigits(trimmed) || columnNumber(trimmed) != 0);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first, since std::equal reads as many characters of b as a has.
  // Bytes outside ASCII have to match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

constexpr std::string_view kLatitudeNames[] = {"lat", "latitude"};
constexpr std::string_view kLongitudeNames[] = {"lon", "lng", "long", "longitude"};
constexpr std::string_view kEastingNames[] = {"easting"};
constexpr std::string_view kNorthingNames[] = {"northing"};
constexpr std::string_view kReferenceNames[] = {"ref", "gridref", "grid_reference"};

// What is said of a column that is missing, or found more than once.
struct Problems {
  std::string_view missing;
  std::string_view ambiguous;
};

constexpr Problems kLatitude{"no latitude column (lat/latitude) in the header",
                             "more than one latitude column in the header"};
constexpr Problems kLongitude{"no longitude column (lon/lng/long/longitude) in the header",
                              "more than one longitude column in the header"};
// The three problems below share this text, because half of the pair without a reference is as
// unusable as no column at all.
constexpr std::string_view kNoReference =
    "no easting and northing columns nor a reference column (ref/gridref/grid_reference) in"
    " the header";
constexpr Problems kEasting{kNoReference, "more than one easting column in the header"};
constexpr Problems kNorthing{kNoReference, "more than one northing column in the header"};
constexpr Problems kReference{kNoReference, "more than one reference column in the header"};

// Records why the columns were not found: `parts` joined, cut short to fit.
void setProblem(isles::CsvColumns& columns, std::initializer_list<std::string_view> parts) {
  // Drops a column already added: with a latitude found and the longitude missing, the count goes
  // from 1 back to 0, which callers read as failure.
  columns.count = 0;
  std::size_t size = 0;
  for (std::string_view part : parts) {
    // One byte is kept for the terminator, so size stays at 255 at most and the subtraction cannot
    // wrap; once the room is used up, later parts add nothing.
    const std::size_t n = std::min(part.size(), sizeof columns.problem - 1 - size);
    isles::forms::copyPart(part, columns.problem + size, n);
    size += n;
  }
  columns.problem[size] = '\0';
}

// Adds the column that one name or set of names matched, which must be exactly one; false,
// with the problem recorded, when there is none (followed by `hint`) or more.
bool addColumn(int count, std::size_t index, const Problems& problems, std::string_view hint,
               isles::CsvColumns& columns) {
  if (count == 0) {
    setProblem(columns, {problems.missing, hint});
    return false;
  }
  if (count != 1) {
    setProblem(columns, {problems.ambiguous});
    return false;
  }
  columns.index[columns.count++] = index;
  return true;
}

}  // namespace

namespace isles {

// The bytes of "a""b", with its quotes and the comma after it, come out as quoting, text, quoting,
// text, text, quoting, delimiter: of a doubled quote, only the second counts as text.
CsvByte CsvScanner::take(char c) {
  if (state_ == State::quoted) {
    if (c == '"') {
      // Whether this quote closes the field or begins a pair is known only from the next byte, so
      // the state waits for it.
      state_ = State::quoteInQuoted;
      return CsvByte::quoting;
    }
    return CsvByte::text;
  }
  if (c == '"' && state_ == State::fieldStart) {
    state_ = State::quoted;
    return CsvByte::quoting;
  }
  if (c == '"' && state_ == State::quoteInQuoted) {
    state_ = State::quoted;  // the second of "", which stands for one quote
    return CsvByte::text;
  }
  if (c == '\n' || c == delimiter_) {
    state_ = State::fieldStart;
    return c == '\n' ? CsvByte::rowEnd : CsvByte::delimiter;
  }
  // Text after a closing quote lands here too, and from then on a quote is plain text until the
  // next field starts.
  state_ = State::unquoted;
  return CsvByte::text;
}

bool validCsvColumnList(std::string_view list) {
  const std::size_t comma = list.find(',');
  if (comma == std::string_view::npos) {
    return validEntry(list);
  }
  const std::string_view second = tail(list, comma + 1);
  // "lat,lon" passes; "lat," fails on its empty second entry, and "a,b,c" because the second part,
  // "b,c", still holds a comma.
  return validEntry(head(list, comma)) && validEntry(second) &&
         second.find(',') == std::string_view::npos;
}

bool readsDecimalCommas(char delimiter, int columnCount) {
  return delimiter != ',' && columnCount == 2;
}

void decimalCommasAsPoints(std::string_view value, char* out) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The bounds are tested before the neighbours are read, so a comma at either end is kept.
    // "52,6, 1" becomes "52.6, 1": the second comma has a space after it.
    const bool decimal =
        value[i] == ',' && i > 0 && i + 1 < value.size() && digit(value[i - 1]) && digit(value[i + 1]);
    out[i] = decimal ? '.' : value[i];
  }
}

CsvHeader::CsvHeader(CsvWants wants, std::string_view list, char delimiter)
    : wants_(wants), listed_(!list.empty()), delimiter_(delimiter) {
  // The order of these calls fixes the slots that columns() reads by number: latitude 0 and
  // longitude 1, or easting 0, northing 1 and reference 2. A list must already have passed
  // validCsvColumnList, as there is room for two entries only.
  if (listed_) {
    const std::size_t comma = list.find(',');
    lookForListed(head(list, comma));
    if (comma != std::string_view::npos) {
      lookForListed(tail(list, comma + 1));
    }
  } else if (wants == CsvWants::position) {
    lookFor(kLatitudeNames);
    lookFor(kLongitudeNames);
  } else {
    lookFor(kEastingNames);
    lookFor(kNorthingNames);
    lookFor(kReferenceNames);
  }
}

void CsvHeader::lookFor(std::span<const std::string_view> names) {
  lookups_[lookupCount_++] = names;
}

void CsvHeader::lookForListed(std::string_view entry) {
  const int i = lookupCount_;
  // This is a view into the caller's list, which must therefore outlive the header.
  listedNames_[i] = trimBlanks(entry);
  listedNumbers_[i] = columnNumber(listedNames_[i]);
  // The span points at this object's own listedNames_, so a copied CsvHeader would go on looking
  // into the original.
  lookFor({&listedNames_[i], 1});
}

std::string_view CsvHeader::hint() const {
  if (heldDelimiter_ == ';') {
    return listed_ ? ", whose names hold semicolons: give --delimiter ';'"
                   : ", whose names hold semicolons: give --delimiter ';' (or --columns)";
  }
  if (heldDelimiter_ == '\t') {
    return listed_ ? ", whose names hold tabs: give --delimiter tab"
                   : ", whose names hold tabs: give --delimiter tab (or --columns)";
  }
  return listed_ ? std::string_view() : "; --columns names the columns to take";
}

void CsvHeader::field(std::string_view value) {
  if (fields_ == 0 && isles::forms::startsWith(value, kByteOrderMark)) {
    value.remove_prefix(kByteOrderMark.size());
  }
  // This searches the untrimmed value, since trimming would remove a tab at its end. The first
  // such character found is kept: "lat;lon" read with a comma sets the semicolon, and later fields
  // leave it so.
  for (const char other : {';', '\t'}) {
    if (heldDelimiter_ == '\0' && other != delimiter_ &&
        value.find(other) != std::string_view::npos) {
      heldDelimiter_ = other;
    }
  }
  const std::string_view name = trimBlanks(value);
  for (int i = 0; i < lookupCount_; ++i) {
    // An entry of digits is matched by position alone, so 2 takes the second column even if
    // another one is named "2".
    const bool numbered = listed_ && listedNumbers_[i] != 0;
    const bool matches =
        numbered ? listedNumbers_[i] == fields_ + 1
                 : std::any_of(lookups_[i].begin(), lookups_[i].end(), [name](std::string_view n) {
                     return sameNameIgnoringCase(name, n);
                   });
    Match& match = matches_[i];
    // The count stops at 2, and only the step from 0 to 1 records the index, so the first match
    // keeps its place however many follow.
    if (matches && match.count < 2 && match.count++ == 0) {
      match.index = fields_;
    }
  }
  // Fields are counted even when empty or too long to hold; otherwise the indexes after them would
  // shift.
  ++fields_;
}

CsvColumns CsvHeader::columns() const {
  if (listed_) {
    return listedColumns();
  }
  CsvColumns found;
  const auto add = [this, &found](int lookup, const Problems& problems) {
    return addColumn(matches_[lookup].count, matches_[lookup].index, problems, hint(), found);
  };
  if (wants_ == CsvWants::position) {
    // The second lookup runs only if the first succeeded. Adding a longitude after a failed
    // latitude would raise the count to 1 and make the failure look like a single column found.
    if (add(0, kLatitude)) {
      add(1, kLongitude);
    }
  } else if ((matches_[0].count > 0 && matches_[1].count > 0) || matches_[2].count == 0) {
    // Reached with both halves of the pair, or with no reference, when this reports what is
    // missing. An easting alone beside a reference goes to the reference instead.
    if (add(0, kEasting)) {
      add(1, kNorthing);
    }
  } else {
    add(2, kReference);
  }
  return found;
}

CsvColumns CsvHeader::listedColumns() const {
  CsvColumns found;
  for (int i = 0; i < lookupCount_; ++i) {
    const Match& match = matches_[i];
    // A number matches one field at most, so for numbers this is the only failure here; the test
    // for more than one match below concerns names.
    if (match.count == 0 && listedNumbers_[i] != 0) {
      char width[24];
      const char* const end = std::to_chars(width, width + sizeof width, fields_).ptr;
      setProblem(found, {"no column ", listedNames_[i], " in the header, which has ",
                         {width, static_cast<std::size_t>(end - width)}, hint()});
      return found;
    }
    if (match.count == 0) {
      setProblem(found, {"no column named '", listedNames_[i], "' in the header", hint()});
      return found;
    }
    if (match.count != 1) {
      setProblem(found, {"more than one column named '", listedNames_[i], "' in the header"});
      return found;
    }
    found.index[found.count++] = match.index;
  }
  // Two different entries can meet in one column: "lat,1" does when lat comes first, as both give
  // index 0.
  if (found.count == 2 && found.index[0] == found.index[1]) {
    setProblem(found, {"the --columns list names one column twice"});
  }
  return found;
}

}  // namespace isles
