// SPDX-License-Identifier: MIT
// Batch mode: a stream of lines in, exactly one result line out for each, for scripts and
// co-processes. The driver frames the input into lines (or CSV rows), refuses what no
// converter should see, buffers the output and keeps a co-process from waiting on its own
// answers; what a line means, and what its result is, belongs to the converter.
//
// Statuses, as the programs' exit statuses: 0 converted, 1 end of input at a prompt (not
// met here), 2 input refused, 3 a conversion without a result, 4 output not written.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace isles {

// The longest line taken, in bytes, its line end not counted. A longer line is refused in
// its place (status 2) and read past without being held.
inline constexpr std::size_t kBatchLineLimit = 4096;

// How the fields of an output line are separated.
enum class FieldStyle {
  tabs,  // tab-separated; a tab, carriage return or line feed inside a field becomes a space
  csv,   // comma-separated; a field holding a comma, quote or line end is quoted (RFC 4180)
};

// One output line under construction, in a buffer of its own: a line allocates nothing.
// What does not fit sets overflowed() and is left out.
class BatchLine {
 public:
  static constexpr std::size_t kCapacity = 3 * kBatchLineLimit;

  explicit BatchLine(FieldStyle style) : style_(style) {}

  // A field holding `text`, after a separator unless it is the first thing on the line.
  void field(std::string_view text);
  // A field holding `value` in fixed notation with `decimals` (0 to 17) digits after the
  // point, exactly as printf's "%.*f" writes it: correctly rounded, exact halves to even,
  // a minus sign whenever the sign bit is set. Not-a-number and infinities as printf
  // writes them ("nan", "inf", with a sign when it is set).
  void fixed(double value, int decimals);
  // `bytes` as they are, with no separator and no quoting (a CSV row written back).
  void raw(std::string_view bytes);
  void clear();

  std::string_view text() const { return {text_, size_}; }
  bool overflowed() const { return overflowed_; }

 private:
  bool separate();
  bool append(std::string_view bytes);

  FieldStyle style_;
  std::size_t size_ = 0;
  bool started_ = false;  // a field or raw bytes are on the line: the next field is separated
  bool overflowed_ = false;
  char text_[kCapacity] = {};
};

// What a converter made of one line.
struct LineResult {
  int status;  // 0: the result fields are on the line; 1 to 3: the line failed
  // Why the line failed, in a few words (no tab or line end needed: the driver replaces
  // them). It must stay valid until the converter is called again.
  std::string_view reason;
};

// Converts one line of input into result fields. One object serves a whole run, so it may
// keep what it needs between lines (a parsed option, a buffer for its reasons).
class BatchConverter {
 public:
  // `text` is one line or the text taken from a CSV row: at most kBatchLineLimit bytes, no
  // line end, no NUL byte, and something besides spaces and tabs. On success the converter
  // appends its result fields to `fields` and returns status 0; on failure, what it
  // appended is dropped and the driver writes the failure in its place.
  virtual LineResult convert(std::string_view text, BatchLine& fields) = 0;

 protected:
  BatchConverter() = default;
  BatchConverter(const BatchConverter&) = default;
  BatchConverter& operator=(const BatchConverter&) = default;
  ~BatchConverter() = default;
};

// Converts every line read from descriptor `inFd` to its end and writes one line for each
// to descriptor `outFd`, ended by a line feed:
// - a line that converts: its result fields, tab-separated;
// - a line that fails: "error<TAB>status<TAB>reason";
// - an empty line, or one of spaces and tabs only: an empty line;
// - a line longer than kBatchLineLimit, or one holding a NUL byte: "error<TAB>2<TAB>...".
// A line ends at a line feed, at a carriage return and line feed, or at the end of input.
// Memory stays the same whatever the input: output is collected in a buffer of 64 KiB and
// written when it is full, at the end of input, and whenever no more input is ready, so a
// co-process that writes a line and waits for its answer gets it. Writing to a pipe whose
// reader has gone raises SIGPIPE, which by its default action ends the process quietly, as
// a filter does.
// Returns 0 when every line converted, otherwise the highest status of a line; 4 when the
// output could not be written (the run stops there). Input that cannot be read ends the
// run with a last line "error<TAB>2<TAB>..." and status 2 at least.
int runBatch(int inFd, int outFd, BatchConverter& converter);

// What a CSV run reads and adds.
enum class CsvWants {
  position,   // latitude and longitude: columns lat/latitude and lon/lng/long/longitude
  reference,  // a reference from ref/gridref/grid_reference, else easting and northing
};

struct CsvRequest {
  CsvWants wants;
  // The columns named by the user (the --columns list, names separated by commas: one or
  // two of them); empty for the default names above.
  std::string_view columns;
  // The names of the converter's result fields, two or more, appended to the header.
  std::span<const std::string_view> resultNames;
};

// runBatch over comma-separated rows (RFC 4180: quoted fields, "" within quotes, commas and
// line ends inside quotes, CRLF or LF). The first row that is not blank is the header; it
// names the columns that the converter's text is taken from (their values joined by one
// space, in the order wanted) and is written back with the result names appended. Every
// other row is written back byte for byte with the converter's fields appended, comma-
// separated; a row that fails gets "error" and the reason in its first two result columns
// (the rest empty), and a row too long or holding a NUL byte, not written back, gets empty
// fields in place of its own. Row N out is row N in. Blank rows give empty lines.
int runCsvBatch(int inFd, int outFd, BatchConverter& converter, const CsvRequest& request);

}  // namespace isles
