// SPDX-License-Identifier: MIT
// Delimiter-separated rows (CsvScanner) and the finding of a header's columns (CsvHeader),
// on arbitrary bytes with a delimiter the input chooses.
//
// Properties of the scanner: a row ends only at a line feed outside quotes, a field only
// at the delimiter outside quotes, and only a quote is ever a quoting byte; the rows read,
// written back with every field quoted, read again as the same rows.
// Properties of the header: the columns found are fields of the header whose names, with
// blanks and a first field's byte-order mark set aside, are the names wanted in any ASCII
// case, each the only field of that name, or the fields a --columns list numbers (from 1);
// when none are found there is a reason, and the header then lacks a wanted name or
// column, or holds a name twice.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "stream/csv_rows.h"

namespace {

using isles::CsvByte;
using isles::fuzz::require;
using Row = std::vector<std::string>;

// The rows of `text` that end with a line feed, checking each byte's kind on the way.
std::vector<Row> scanRows(std::string_view text, char delimiter) {
  isles::CsvScanner scanner(delimiter);
  std::vector<Row> rows;
  Row row(1);
  for (const char c : text) {
    const bool quoted = scanner.inQuotes();
    const CsvByte kind = scanner.take(c);
    require(kind != CsvByte::quoting || c == '"', "only a quote quotes");
    require(kind != CsvByte::rowEnd || (c == '\n' && !quoted),
            "a row ends at a line feed outside quotes");
    require(kind != CsvByte::delimiter || (c == delimiter && !quoted),
            "a field ends at the delimiter outside quotes");
    switch (kind) {
      case CsvByte::text:
        row.back() += c;
        break;
      case CsvByte::quoting:
        break;
      case CsvByte::delimiter:
        row.emplace_back();
        break;
      case CsvByte::rowEnd:
        rows.push_back(std::move(row));
        row.assign(1, std::string());
        break;
    }
  }
  return rows;
}

// RFC 4180's writing of rows: every field in quotes, a quote within doubled.
std::string quotedRows(const std::vector<Row>& rows, char delimiter) {
  std::string text;
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      text += i == 0 ? "\"" : std::string{delimiter, '"'};
      for (const char c : row[i]) {
        text += c == '"' ? "\"\"" : std::string{c};
      }
      text += '"';
    }
    text += '\n';
  }
  return text;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string blanksTrimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string lowered(std::string name) {
  for (char& c : name) {
    c = lower(c);
  }
  return name;
}

std::string headerName(const Row& header, std::size_t i) {
  std::string_view value = header[i];
  if (i == 0 && value.starts_with("\xEF\xBB\xBF")) {
    value.remove_prefix(3);
  }
  return lowered(blanksTrimmed(value));
}

bool isColumnNumber(const std::string& entry) {
  return !entry.empty() && entry.find_first_not_of("0123456789") == std::string::npos;
}

// The fields of `header` named one of `names` (lower case); a single name of digits alone
// is the number of a field, counted from 1.
std::vector<std::size_t> fieldsNamed(const Row& header, const std::vector<std::string>& names) {
  std::vector<std::size_t> found;
  if (names.size() == 1 && isColumnNumber(names[0])) {
    const std::string digits = names[0].substr(std::min(names[0].find_first_not_of('0'),
                                                        names[0].size()));
    // Past every header's fields when it has more digits than a field count can.
    if (digits.size() <= 9 && !digits.empty() && std::stoul(digits) <= header.size()) {
      found.push_back(std::stoul(digits) - 1);
    }
    return found;
  }
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = headerName(header, i);
    for (const std::string& wanted : names) {
      if (name == wanted) {
        found.push_back(i);
        break;
      }
    }
  }
  return found;
}

// The sets of names a header is searched for, in the order their columns join.
std::vector<std::vector<std::string>> wantedNames(isles::CsvWants wants, const std::string& list) {
  if (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::vector<std::vector<std::string>> sets{{lowered(blanksTrimmed(list.substr(0, comma)))}};
    if (comma != std::string::npos) {
      sets.push_back({lowered(blanksTrimmed(list.substr(comma + 1)))});
    }
    return sets;
  }
  if (wants == isles::CsvWants::position) {
    return {{"lat", "latitude"}, {"lon", "lng", "long", "longitude"}};
  }
  return {{"easting"}, {"northing"}};
}

void checkHeader(const Row& header, isles::CsvWants wants, const std::string& list) {
  isles::CsvHeader finder(wants, list);
  for (const std::string& field : header) {
    finder.field(field);
  }
  const isles::CsvColumns columns = finder.columns();
  require(columns.count >= 0 && columns.count <= 2, "one or two columns, or none");
  if (columns.count == 0) {
    require(columns.problem[0] != '\0', "columns not found have a reason");
  }
  std::vector<std::vector<std::string>> sets = wantedNames(wants, list);
  bool pairFound = true;
  for (const auto& names : sets) {
    pairFound = pairFound && fieldsNamed(header, names).size() == 1;
  }
  if (wants == isles::CsvWants::reference && list.empty() &&
      (fieldsNamed(header, sets[0]).empty() || fieldsNamed(header, sets[1]).empty())) {
    const std::vector<std::string> references{"ref", "gridref", "grid_reference"};
    if (!fieldsNamed(header, references).empty()) {
      sets = {references};
      pairFound = fieldsNamed(header, references).size() == 1;
    }
  }
  const bool sameColumnTwice = sets.size() == 2 && pairFound &&
                               fieldsNamed(header, sets[0]) == fieldsNamed(header, sets[1]);
  const bool expectFound = pairFound && !sameColumnTwice;
  require((columns.count > 0) == expectFound,
          "columns are found when each wanted name names exactly one field");
  if (!expectFound) {
    return;
  }
  require(columns.count == static_cast<int>(sets.size()), "a column for each name wanted");
  for (std::size_t i = 0; i < sets.size(); ++i) {
    require(fieldsNamed(header, sets[i]).front() == columns.index[i],
            "each column is the field of its name, in order");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  isles::fuzz::InputReader reader(data, size);
  const char chosen = reader.take<char>();
  const char delimiter = chosen == '"' || chosen == '\n' ? ',' : chosen;
  const auto options = reader.take<std::uint8_t>();
  const std::string text = reader.rest();

  const std::vector<Row> rows = scanRows(text, delimiter);
  require(scanRows(quotedRows(rows, delimiter), delimiter) == rows,
          "rows written back with quotes read as the same rows");

  if (rows.empty()) {
    return 0;
  }
  const Row& header = rows.front();
  const isles::CsvWants wants =
      (options & 1) != 0 ? isles::CsvWants::reference : isles::CsvWants::position;
  std::string list;
  if ((options & 2) != 0 && rows.size() > 1) {
    // A --columns list from the second row: one or two of its fields joined by a comma.
    const Row& names = rows[1];
    list = names[0] + ((options & 4) != 0 && names.size() > 1 ? "," + names[1] : "");
    if (!isles::validCsvColumnList(list)) {
      return 0;
    }
  }
  checkHeader(header, wants, list);
  return 0;
}
