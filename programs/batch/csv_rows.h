// SPDX-License-Identifier: MIT
// Comma-separated rows as RFC 4180 writes them, for batch mode: where a row ends, its
// fields and their values, and which columns of a header hold the input wanted. Pure: no
// input or output, no allocation; every text returned lies in the row or in a buffer the
// caller gives.
//
// A field that begins with a double quote is quoted: it runs to the next lone quote, and
// within it "" stands for one quote and commas and line ends are text. Anything else, a
// quote in mid-field included, is text as it stands (a lenient reading of rows that are not
// quite RFC 4180: text after a closing quote is kept too).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace isles {

// Finds where rows end, one byte at a time, across any number of reads.
class CsvRowEnd {
 public:
  // Whether `c` ends the row: a line feed outside quotes. The scanner is then ready for
  // the next row.
  bool endsRow(char c);

 private:
  enum class State : unsigned char { fieldStart, unquoted, quoted, quoteInQuoted };
  State state_ = State::fieldStart;
};

// The fields of one row (its line end removed), in order, as they stand in the row.
class CsvFields {
 public:
  explicit CsvFields(std::string_view row) : rest_(row) {}
  // The next field, its quotes included; false after the last one. An empty row has one
  // empty field, and a row ending in a comma an empty field after it.
  bool next(std::string_view& field);

 private:
  std::string_view rest_;
  bool done_ = false;
};

// The value of a field as CsvFields gives it, written into `buffer` (at least field.size()
// bytes): a quoted field without its quotes and with each "" made one quote; any other
// field as it stands.
std::string_view csvValue(std::string_view field, char* buffer);

// What a CSV run reads, and so which columns of the header it looks for by default.
enum class CsvWants {
  position,   // latitude and longitude: columns lat/latitude and lon/lng/long/longitude
  reference,  // a reference from ref/gridref/grid_reference, else easting and northing
};

// The columns of a header that a CSV run takes its input from.
struct CsvColumns {
  static constexpr std::size_t kProblemCapacity = 160;

  std::size_t index[2] = {};  // the columns, counted from 0, in the order their values join
  int count = 0;              // 1 or 2 when found; 0 when not, and then `problem` says why
  std::size_t headerFields = 0;
  char problem[kProblemCapacity] = {};
};

// Whether a --columns list names one or two columns: names separated by one comma, none
// empty once spaces and tabs around it are set aside.
bool validCsvColumnList(std::string_view list);

// Looks up the columns wanted in `header`, by the names of `list` when it is not empty
// (a valid list, in its order), otherwise by the default names of `wants`; the names are
// compared without regard to ASCII case, and with spaces and tabs around a header's name
// and a byte-order mark before the first set aside (a field longer than 4096 bytes is no
// name). A name that matches two columns is a problem, as is a list that names one column
// twice: the input would be ambiguous.
CsvColumns findCsvColumns(std::string_view header, CsvWants wants, std::string_view list);

// The values of `columns` (as findCsvColumns found them: distinct) in `row`, joined by one
// space, written into `buffer`, which fits them when it holds row.size() + 1 bytes.
// Nothing when the row has too few fields (or, against that contract, the buffer is short).
std::optional<std::string_view> csvColumnText(std::string_view row, const CsvColumns& columns,
                                              std::span<char> buffer);

}  // namespace isles
