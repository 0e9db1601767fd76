// SPDX-License-Identifier: MIT
// Batch mode over CSV: the driver (batch.h) on comma-separated rows (csv_rows.h), each row
// written back whole with the converter's results appended.
#pragma once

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
