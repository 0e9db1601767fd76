// SPDX-License-Identifier: MIT
// Batch mode over CSV: delimiter-separated rows (csv_rows.h), each written back whole with
// the converter's results and an error column appended.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "batch.h"
#include "csv_rows.h"

namespace isles {

// What a CSV run reads and adds.
struct CsvRequest {
  CsvWants wants;
  // The columns named by the user (the --columns list, names separated by commas: one or
  // two of them); empty for the default names of `wants` (CsvWants).
  std::string_view columns;
  // The names of the converter's result fields, as many as it writes; the header gets
  // them and then "error".
  std::span<const std::string_view> resultNames;
  // Between fields, in the input and the output alike; not a quote or a line end. A file
  // whose first line is "sep=X" (readSepLine) has X instead.
  char delimiter = ',';
  // The results' numbers written with a decimal comma, for spreadsheets that read one;
  // the file's delimiter must then be another (a run on comma-separated rows is refused).
  bool decimalComma = false;
};

// The data rows a CSV run wrote (blank rows and the header not counted), and how many of
// them failed, for a driver that reports them.
struct CsvCounts {
  std::size_t rows = 0;
  std::size_t failed = 0;
};

// Converts every row read from descriptor `inFd` to its end (RFC 4180: quoted fields, ""
// within quotes, delimiters and line ends inside quotes, CRLF or LF) and writes one row for
// each to `outFd`, with runBatch's buffering, co-process behaviour and statuses:
// - the first row that is not blank is the header; it names the columns that the
//   converter's text is taken from (their values joined by one space, in the order
//   wanted). It is written back with the result names and "error" appended. A header
//   without those columns writes nothing, not even the blank rows before it, says on
//   `errFd` which columns were looked for, and ends the run with status 2 (a header longer
//   than 64 KiB is written as it is read, and then that far);
// - every other row is written back byte for byte, a row with fewer fields than the
//   header padded with empty fields to the header's width, then the results and an empty
//   error field; a row that fails gets empty results and the reason (line ends in it made
//   spaces) under "error". A row with more fields than the header is refused with status
//   2, its empty results and reason under their names and its fields past the header's
//   after them, unchanged; one whose input values are longer than kBatchLineLimit together
//   or hold a NUL byte, and one left inside a quoted field at the end of input (written
//   back with that field closed), are refused with status 2;
// - a blank row (spaces and tabs only, shorter than 64 KiB) is written back as it is.
// Each row ends as it ended, LF or CRLF; a last row without a line end ends as the one
// before it. Rows and fields of any length are taken in the same memory. Row N out is row
// N in. Input that cannot be read is said on `errFd`, ends a row it interrupts as failed,
// and gives status 2 at least. The rows are counted into `counts` when it is given.
int runCsvBatch(int inFd, int outFd, int errFd, BatchConverter& converter,
                const CsvRequest& request, CsvCounts* counts = nullptr);

}  // namespace isles
