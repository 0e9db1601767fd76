// SPDX-License-Identifier: MIT
// Batch mode: a stream of lines in, exactly one result line out for each, for scripts and
// co-processes. The driver frames the input into lines (csv_batch.h reads CSV rows),
// refuses what no converter should see, buffers the output and keeps a co-process from
// waiting on its own answers; what a line means, and what its result is, belongs to the
// converter.
//
// Statuses, as the programs' exit statuses: 0 converted, 1 end of input at a prompt (not
// met here), 2 input refused, 3 a conversion without a result, 4 output not written.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "batch_line.h"
#include "core/point_conversion.h"
#include "isles-grid/statuses.h"

namespace isles {

// The longest line taken is the core's kBatchLineLimit, which the module's texts share. A
// longer line is refused in its place (status 2) and read past without being held.

static_assert(BatchLine::kCapacity == 3 * kBatchLineLimit,
              "an output line has room for a record written back and its results");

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
  // line end, no NUL byte, and something besides spaces, tabs and carriage returns. On
  // success the converter appends its result fields to `fields` and returns status 0; on
  // failure, what it appended is dropped and the driver writes the failure in its place.
  virtual LineResult convert(std::string_view text, BatchLine& fields) = 0;

  // The texts of the lines that follow (kGroupSize at most, none of them blank), for which
  // convert() is then called one by one, in order: a converter may work out their points
  // together here and give each line its result when convert() comes to it. Doing nothing
  // is right too; a driver that never calls it (CSV rows) has each line worked out alone.
  virtual void prepare(std::span<const std::string_view> texts) { static_cast<void>(texts); }

 protected:
  BatchConverter() = default;
  BatchConverter(const BatchConverter&) = default;
  BatchConverter& operator=(const BatchConverter&) = default;
  ~BatchConverter() = default;
};

// Where a run's input comes from: one or more parts, each a descriptor read to its end, in
// turn. The parts are one stream of lines, except that a part's last line ends with the
// part, line end or not, and a byte-order mark may begin each.
class BatchInput {
 public:
  // The descriptor of the next part, the one before it done with: kNoMoreInput after the
  // last, kInputUnopened when the next cannot be opened (said already where it is
  // opened), which ends the run there with status 2 at least.
  virtual int next() = 0;

  static constexpr int kNoMoreInput = -1;
  static constexpr int kInputUnopened = -2;

 protected:
  BatchInput() = default;
  BatchInput(const BatchInput&) = default;
  BatchInput& operator=(const BatchInput&) = default;
  ~BatchInput() = default;
};

// Converts every line read from descriptor `inFd` to its end and writes one line for each
// to descriptor `outFd`, ended by a line feed:
// - a line that converts: its result fields, tab-separated;
// - a line that fails: "error<TAB>status<TAB>reason";
// - an empty line, or one of spaces, tabs and carriage returns only: an empty line;
// - a line longer than kBatchLineLimit, or one holding a NUL byte: "error<TAB>2<TAB>...".
// A line ends at a line feed, at a carriage return and line feed, or at the end of input.
// A UTF-8 byte-order mark at the start of the input is skipped.
// Memory stays the same whatever the input: output is collected in a buffer of 64 KiB and
// written when it is full, at the end of input, and whenever no more input is ready, so a
// co-process that writes a line and waits for its answer gets it. Writing to a pipe whose
// reader has gone raises SIGPIPE, which by its default action ends the process quietly, as
// a filter does.
// Returns 0 when every line converted, otherwise the highest status of a line; 4 when the
// output could not be written (the run stops there). Input that cannot be read ends the
// run with status 2 at least, the failure said on descriptor `errFd` ("Error: input could
// not be read: ..."); a line it cuts short gets "error<TAB>2<TAB>..." in its place, and
// no line is written for the failure itself.
int runBatch(int inFd, int outFd, int errFd, BatchConverter& converter);

// runBatch over the parts of `input`, in turn.
int runBatch(BatchInput& input, int outFd, int errFd, BatchConverter& converter);

}  // namespace isles
