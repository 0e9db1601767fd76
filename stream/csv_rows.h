// SPDX-License-Identifier: MIT
// Delimiter-separated rows as RFC 4180 writes them, for batch mode, read one byte at a time
// so that a row of any length needs no room of its own: what each byte is, and which
// columns of a header hold the input wanted. Pure: no input or output, no allocation.
//
// A field that begins with a double quote is quoted: it runs to the next lone quote, and
// within it "" stands for one quote and delimiters and line ends are text. Anything else, a
// quote in mid-field included, is text as it stands (a lenient reading of rows that are not
// quite RFC 4180: text after a closing quote is kept too).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace isles {

// What one byte of a row is.
enum class CsvByte : unsigned char {
  text,       // a byte of the current field's value
  quoting,    // a quote that opens or closes a field, or the first of a pair ""
  delimiter,  // the end of a field; the next one begins
  rowEnd,     // the line feed that ends the row
};

// Reads rows byte by byte, across any number of reads; after a row's end it is ready for
// the next row. A carriage return is text to it: a row's CRLF is the caller's to set aside.
class CsvScanner {
 public:
  explicit CsvScanner(char delimiter) : delimiter_(delimiter) {}

  CsvByte take(char c);
  // Within a quoted field: what has been read of the row does not end it.
  bool inQuotes() const { return state_ == State::quoted; }

 private:
  enum class State : unsigned char { fieldStart, unquoted, quoted, quoteInQuoted };
  char delimiter_;
  State state_ = State::fieldStart;
};

// What a CSV run reads, and so which columns of the header it looks for by default.
enum class CsvWants {
  position,   // latitude and longitude: columns lat/latitude and lon/lng/long/longitude
  reference,  // easting and northing, else a reference from ref/gridref/grid_reference
};

// The columns of a header that a CSV run takes its input from.
struct CsvColumns {
  static constexpr std::size_t kProblemCapacity = 256;

  std::size_t index[2] = {};  // the columns, counted from 0, in the order their values join
  int count = 0;              // 1 or 2 when found; 0 when not, and then `problem` says why
  char problem[kProblemCapacity] = {};
};

// Whether a --columns list names one or two columns: names or column numbers separated by
// one comma, none empty once spaces and tabs around it are set aside. An entry of decimal
// digits alone is a column's number, counted from 1, as a spreadsheet counts them: 0 is
// no column.
bool validCsvColumnList(std::string_view list);

// Whether the values of a CSV run's input columns may write their numbers with a decimal
// comma, as spreadsheets in much of Europe do: in a file whose delimiter is not a comma,
// where each of two columns holds one number (a latitude and a longitude, an easting and a
// northing). A single column keeps its comma between two numbers (216600,771200), as every
// reader takes it.
bool readsDecimalCommas(char delimiter, int columnCount);

// `value` with each comma that has a digit on either side made a decimal point, written
// to `out`, which has room for `value`'s length: "52,6575" is "52.6575", "56°47,813′N" is
// "56°47.813′N".
void decimalCommasAsPoints(std::string_view value, char* out);

// Looks up the columns wanted among the names of a header, given one field at a time: by
// the names or numbers of `list` when it is not empty (a valid list, in its order),
// otherwise by the default names of `wants`. Names are compared without regard to ASCII case, with spaces
// and tabs around them and a byte-order mark before the first set aside. When a header has
// both an easting and northing pair and a reference column, the pair wins: it is exact,
// where a reference is rounded. A name that matches two columns is a problem, as is a list
// that names one column twice: the input would be ambiguous. A column missing is said
// with what would find it: --delimiter with the semicolon or tab that the header's names
// hold when the rows are read with another `delimiter` (a file read with the wrong one),
// and --columns where no list was given.
class CsvHeader {
 public:
  CsvHeader(CsvWants wants, std::string_view list, char delimiter = ',');

  // The value of the header's next field, unquoted; a value too long to hold is given as
  // empty, since it is none of the names looked for.
  void field(std::string_view value);
  CsvColumns columns() const;

 private:
  // The columns that match one name or set of names: how many (2 stands for two or more),
  // and the first one's index.
  struct Match {
    int count = 0;
    std::size_t index = 0;
  };
  static constexpr int kMaxLookups = 3;

  void lookFor(std::span<const std::string_view> names);
  void lookForListed(std::string_view entry);
  CsvColumns listedColumns() const;
  std::string_view hint() const;

  CsvWants wants_;
  bool listed_;
  char delimiter_;
  char heldDelimiter_ = '\0';  // a semicolon or tab that a name holds, the rows read with another
  std::string_view listedNames_[2];
  std::size_t listedNumbers_[2] = {};  // a column's number, counted from 1; 0 for a name
  std::span<const std::string_view> lookups_[kMaxLookups];
  Match matches_[kMaxLookups];
  int lookupCount_ = 0;
  std::size_t fields_ = 0;
};

}  // namespace isles
