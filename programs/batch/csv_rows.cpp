// SPDX-License-Identifier: MIT
#include "csv_rows.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Classifies delimiter-separated bytes one at a time and works out which header columns hold the
// wanted input. The scanner keeps only a delimiter and a state between bytes, so its caller
// assembles the fields. The header lookup registers its wanted names on construction, takes the
// header's fields in order and counts matches; columns() then turns the counts into indexes or a
// problem text. Lookups and matches share positions, so the order of registration fixes which
// result is which.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The longest header field whose value is compared with the names looked for: as long as
// the longest record that batch mode takes, so that a run reads every field of its header.
constexpr std::size_t kLongestHeaderField = 4096;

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
  // For " lat " the first non-blank is at 1 and the last at 3, so 3 characters are kept. The
  // return above ensures that the second search finds something.
  return head(tail(text, first), text.find_last_not_of(" \t") - first + 1);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first, as std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

// One thing the input is taken from: a column known by any of a few names, and what to
// say when the header has none of them or more than one.
struct Role {
  std::span<const std::string_view> names;
  std::string_view missing;
  std::string_view ambiguous;
};

constexpr std::string_view kLatitudeNames[] = {"lat", "latitude"};
constexpr std::string_view kLongitudeNames[] = {"lon", "lng", "long", "longitude"};
constexpr std::string_view kReferenceNames[] = {"ref", "gridref", "grid_reference"};
constexpr std::string_view kEastingNames[] = {"easting"};
constexpr std::string_view kNorthingNames[] = {"northing"};

constexpr Role kLatitude{kLatitudeNames, "no latitude column (lat/latitude) in the header",
                         "more than one latitude column in the header"};
constexpr Role kLongitude{kLongitudeNames,
                          "no longitude column (lon/lng/long/longitude) in the header",
                          "more than one longitude column in the header"};
constexpr Role kReference{kReferenceNames,
                          "no reference column (ref/gridref/grid_reference) in the header",
                          "more than one reference column in the header"};
constexpr Role kEasting{kEastingNames,
                        "no reference column (ref/gridref/grid_reference) nor easting and"
                        " northing columns in the header",
                        "more than one easting column in the header"};
constexpr Role kNorthing{kNorthingNames, kEasting.missing,
                         "more than one northing column in the header"};

// The columns of the header that match any of `names`: how many (2 stands for two or
// more), and the first one's index.
struct RoleMatch {
  int count = 0;
  std::size_t index = 0;
};

RoleMatch matchRole(std::string_view header, std::span<const std::string_view> names) {
  RoleMatch match;
  std::array<char, kLongestHeaderField> value{};
  isles::CsvFields fields(header);
  std::string_view field;
  for (std::size_t index = 0; fields.next(field); ++index) {
    if (field.size() > value.size()) {
      continue;  // longer than any header taken: no name of ours
    }
    const std::string_view name = trimBlanks(isles::csvValue(field, value.data()));
    const bool matches = std::any_of(names.begin(), names.end(), [name](std::string_view n) {
      return sameNameIgnoringCase(name, n);
    });
    if (matches && match.count++ == 0) {
      match.index = index;
    }
  }
  match.count = std::min(match.count, 2);
  return match;
}

std::size_t countFields(std::string_view row) {
  isles::CsvFields fields(row);
  std::string_view field;
  std::size_t count = 0;
  while (fields.next(field)) {
    ++count;
  }
  return count;
}

// Records why the columns were not found: `parts` joined, cut short to fit.
void setProblem(isles::CsvColumns& columns, std::initializer_list<std::string_view> parts) {
  // Clears a column already added, so a failure on the second one doesn't leave a count of 1.
  columns.count = 0;
  std::size_t size = 0;
  for (std::string_view part : parts) {
    // One byte stays reserved for the terminator, so size never passes 159 and the subtraction
    // cannot wrap; once full, later parts add nothing.
    const std::size_t n = std::min(part.size(), sizeof columns.problem - 1 - size);
    part.copy(columns.problem + size, n);
    size += n;
  }
  columns.problem[size] = '\0';
}

// Finds every role in turn; the first one missing or ambiguous is the problem.
void findRoles(std::string_view header, std::span<const Role> roles, isles::CsvColumns& columns) {
  columns.count = 0;
  for (const Role& role : roles) {
    const RoleMatch match = matchRole(header, role.names);
    if (match.count != 1) {
      setProblem(columns, {match.count == 0 ? role.missing : role.ambiguous});
      return;
    }
    columns.index[columns.count++] = match.index;
  }
}

// Finds the columns that the user's list names, in its order.
void findNamedColumns(std::string_view header, std::string_view list, isles::CsvColumns& columns) {
  columns.count = 0;
  const std::size_t comma = list.find(',');
  const std::string_view names[2] = {
      trimBlanks(head(list, comma)),
      comma == std::string_view::npos ? std::string_view() : trimBlanks(tail(list, comma + 1))};
  const int count = comma == std::string_view::npos ? 1 : 2;
  for (int i = 0; i < count; ++i) {
    const RoleMatch match = matchRole(header, {&names[i], 1});
    if (match.count != 1) {
      setProblem(columns, {match.count == 0 ? "no column named '" : "more than one column named '",
                           names[i], "' in the header"});
      return;
    }
    columns.index[columns.count++] = match.index;
  }
  if (columns.count == 2 && columns.index[0] == columns.index[1]) {
    setProblem(columns, {"the --columns list names one column twice"});
  }
}

}  // namespace

namespace isles {

bool CsvRowEnd::endsRow(char c) {
  if (state_ == State::quoted) {
    if (c == '"') {
      state_ = State::quoteInQuoted;
    }
    return false;
  }
  // A quote opens a field that starts with it; right after a quote within quotes, it makes
  // the pair "" that stands for one quote.
  if (c == '"' && (state_ == State::fieldStart || state_ == State::quoteInQuoted)) {
    state_ = State::quoted;
    return false;
  }
  if (c == '\n') {
    state_ = State::fieldStart;
    return true;
  }
  state_ = c == ',' ? State::fieldStart : State::unquoted;
  return false;
}

bool CsvFields::next(std::string_view& field) {
  if (done_) {
    return false;
  }
  std::size_t from = 0;
  if (!rest_.empty() && rest_.front() == '"') {
    // Past the closing quote: the first quote not doubled.
    from = 1;
    for (;;) {
      const std::size_t quote = rest_.find('"', from);
      if (quote == std::string_view::npos) {
        from = rest_.size();  // never closed: the field runs to the row's end
        break;
      }
      from = quote + 1;
      if (from == rest_.size() || rest_[from] != '"') {
        break;
      }
      ++from;
    }
  }
  const std::size_t comma = rest_.find(',', from);
  if (comma == std::string_view::npos) {
    field = rest_;
    done_ = true;
  } else {
    field = head(rest_, comma);
    rest_.remove_prefix(comma + 1);
  }
  return true;
}

std::string_view csvValue(std::string_view field, char* buffer) {
  if (field.empty() || field.front() != '"') {
    field.copy(buffer, field.size());
    return {buffer, field.size()};
  }
  std::size_t size = 0;
  std::size_t i = 1;
  while (i < field.size()) {
    if (field[i] != '"') {
      buffer[size++] = field[i++];
    } else if (i + 1 < field.size() && field[i + 1] == '"') {
      buffer[size++] = '"';
      i += 2;
    } else {
      // The closing quote; what follows it is kept as it stands.
      for (++i; i < field.size(); ++i) {
        buffer[size++] = field[i];
      }
    }
  }
  return {buffer, size};
}

bool validCsvColumnList(std::string_view list) {
  const std::size_t comma = list.find(',');
  if (comma == std::string_view::npos) {
    return !trimBlanks(list).empty();
  }
  const std::string_view second = tail(list, comma + 1);
  // For "a,b,c" the second part is "b,c", and its comma rejects the list; "a," fails because the
  // second part is blank.
  return !trimBlanks(head(list, comma)).empty() && !trimBlanks(second).empty() &&
         second.find(',') == std::string_view::npos;
}

CsvColumns findCsvColumns(std::string_view header, CsvWants wants, std::string_view list) {
  if (header.starts_with(kByteOrderMark)) {
    header.remove_prefix(kByteOrderMark.size());
  }
  CsvColumns columns;
  columns.headerFields = countFields(header);
  if (!list.empty()) {
    if (validCsvColumnList(list)) {
      findNamedColumns(header, list, columns);
    } else {
      setProblem(columns, {"the --columns list names no column or more than two"});
    }
  } else if (wants == CsvWants::position) {
    const Role roles[] = {kLatitude, kLongitude};
    findRoles(header, roles, columns);
  } else if (matchRole(header, kReferenceNames).count > 0) {
    const Role roles[] = {kReference};
    findRoles(header, roles, columns);
  } else {
    // No reference column: a plain easting and northing.
    const Role roles[] = {kEasting, kNorthing};
    findRoles(header, roles, columns);
  }
  return columns;
}

std::optional<std::string_view> csvColumnText(std::string_view row, const CsvColumns& columns,
                                              std::span<char> buffer) {
  std::string_view wanted[2];
  int found = 0;
  CsvFields fields(row);
  std::string_view field;
  for (std::size_t index = 0; found < columns.count && fields.next(field); ++index) {
    for (int i = 0; i < columns.count; ++i) {
      if (columns.index[i] == index) {
        wanted[i] = field;
        ++found;
      }
    }
  }
  if (found < columns.count || columns.count == 0) {
    return std::nullopt;
  }
  std::size_t size = 0;
  for (int i = 0; i < columns.count; ++i) {
    const std::size_t needed = wanted[i].size() + (i > 0 ? 1 : 0);
    if (needed > buffer.size() - size) {
      return std::nullopt;
    }
    if (i > 0) {
      buffer[size++] = ' ';
    }
    size += csvValue(wanted[i], buffer.data() + size).size();
  }
  return std::string_view(buffer.data(), size);
}

}  // namespace isles
