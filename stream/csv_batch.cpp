// SPDX-License-Identifier: MIT
#include "csv_batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "batch_output.h"
#include "batch_signals.h"
#include "csv_options.h"
#include "isles-grid/forms/characters.h"

namespace {

using isles::BatchLine;
using isles::CsvByte;
using isles::kBatchLineLimit;
using isles::kStatusRefused;
using isles::LineResult;

constexpr std::size_t kInputCapacity = std::size_t{64} * 1024;
constexpr int kOutputFailed = 4;

static_assert(kBatchLineLimit == 4096, "a reason below names the limit");

// The value of one field, kept while it fits: a wanted column's, or a header field's.
class FieldValue {
 public:
  void clear() {
    size_ = 0;
    tooLong_ = false;
    nul_ = false;
  }
  void add(char c) {
    nul_ = nul_ || c == '\0';
    if (size_ == sizeof bytes_) {
      tooLong_ = true;
    } else {
      bytes_[size_++] = c;
    }
  }
  // Drops the carriage return of a CRLF row end, which the row's last value took as text.
  void dropCarriageReturn() {
    if (!tooLong_ && size_ > 0) {
      --size_;
    }
  }
  bool fits() const { return !tooLong_ && size_ <= kBatchLineLimit; }
  bool hasNul() const { return nul_; }
  std::string_view text() const { return {bytes_, size_}; }

 private:
  std::size_t size_ = 0;
  bool tooLong_ = false;
  bool nul_ = false;
  char bytes_[kBatchLineLimit + 1] = {};  // room for a CRLF row end's carriage return
};

LineResult refused(std::string_view reason) { return {kStatusRefused, reason}; }

constexpr std::string_view kMoreFields = "the row has more fields than the header";

class CsvRun {
 public:
  CsvRun(int inFd, int outFd, int errFd, isles::BatchConverter& converter,
         const isles::CsvRequest& request)
      : inFd_(inFd),
        errFd_(errFd),
        converter_(converter),
        request_(request),
        delimiter_(request.delimiter),
        header_(request.wants, request.columns, request.delimiter),
        scanner_(request.delimiter),
        output_(outFd) {}

  const isles::CsvCounts& counts() const { return counts_; }

  int run() {
    while (!output_.failed() && !stopped_) {
      for (; scan_ < end_ && !stopped_; ++scan_) {
        take(input_[scan_]);
      }
      if (stopped_) {
        break;
      }
      makeRoom();
      const ssize_t n =
          isles::readWhenReady(inFd_, {input_ + end_, kInputCapacity - end_}, output_);
      if (n > 0) {
        end_ += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && isles::stopSignal() != 0) {
        break;
      }
      if (n < 0) {
        inputFailed();
        break;
      }
      if (rowStarted_) {
        endRow(end_, scanner_.inQuotes());  // the last row, with no line end
      }
      if (!headerSeen_) {
        writeHeld(end_);  // blank rows and no header: as they were
      }
      break;
    }
    if (isles::stopSignal() != 0) {
      output_.dropUnfinishedLine();  // no row is written in part
    }
    if (!output_.flush()) {
      return kOutputFailed;
    }
    return status_;
  }

 private:
  void take(char c) {
    rowStarted_ = true;
    if (last_ == '\r' && c != '\n') {
      blank_ = false;  // a carriage return inside the row, not its CRLF end
    }
    switch (scanner_.take(c)) {
      case CsvByte::text:
        blank_ = blank_ && (c == ' ' || c == '\t' || c == '\r');
        if (value_ != nullptr) {
          value_->add(c);
        }
        break;
      case CsvByte::quoting:
        blank_ = false;
        break;
      case CsvByte::delimiter:
        blank_ = false;
        endField();
        ++fieldIndex_;
        if (headerSeen_ && fieldIndex_ == headerFields_) {
          // The row's fields past the header's follow its results and error, so that
          // every column stays under its name.
          longRow_ = true;
          errorAt_ = scan_;
        }
        value_ = valueOf(fieldIndex_);
        break;
      case CsvByte::rowEnd:
        endRow(scan_, false);
        break;
    }
    last_ = c;
  }

  // A header field's value is a name to look up.
  void endField() {
    if (!headerSeen_) {
      header_.field(names_.fits() ? names_.text() : std::string_view());
      names_.clear();
    }
  }

  // Where the current field's value is kept: every header field's, for its name; a data
  // row's wanted columns' only.
  FieldValue* valueOf(std::size_t field) {
    if (!headerSeen_) {
      return &names_;
    }
    for (int i = 0; i < columns_.count; ++i) {
      if (columns_.index[i] == field) {
        return &values_[i];
      }
    }
    return nullptr;
  }

  // Ends the row held from rowStart_ to `end`, its line feed or the end of input. Its
  // line end, LF or CRLF, ends the line written for it; a last row without one takes the
  // one before it.
  void endRow(std::size_t end, bool unclosed) {
    const bool crlf = !unclosed && last_ == '\r';
    if (crlf && value_ != nullptr) {
      value_->dropCarriageReturn();
    }
    if (end < end_) {
      lineEnd_ = crlf ? "\r\n" : "\n";
    }
    const std::size_t heldEnd = end - (crlf ? 1 : 0);
    const bool firstRow = std::exchange(firstRow_, false);
    if (firstRow && !streamed_ && takeSepLine(heldEnd)) {
      // Held with the header, as a blank row is.
    } else if (blank_ && !streamed_ && !headerSeen_) {
      // Held with the header, and written only with it, so that a header refused writes
      // nothing.
      resetRow();
    } else {
      if (blank_ && !streamed_) {
        writeHeld(heldEnd);
        output_.append(lineEnd_);
      } else if (!headerSeen_) {
        endField();
        takeHeader(heldEnd, unclosed);
      } else {
        writeRow(heldEnd, unclosed);
      }
      startRow(end + 1);
    }
    // A stop signal ends the run between rows.
    stopped_ = stopped_ || isles::stopSignal() != 0;
  }

  // The file's first line when it is "sep=X" (Excel's): X is the delimiter from here on,
  // whatever the request's, and the line is held with the header, to be written back
  // before it. False for any other line.
  bool takeSepLine(std::size_t end) {
    const isles::SepLine sep = isles::readSepLine({input_ + rowStart_, end - rowStart_});
    if (!sep.present) {
      return false;
    }
    if (sep.choice.status != isles::DelimiterStatus::ok) {
      say("the first line's sep= names no delimiter that is taken: one character, not a quote,"
          " a digit, a point or a minus sign");
      status_ = kStatusRefused;
      stopped_ = true;
      return true;
    }
    delimiter_ = sep.choice.delimiter;
    scanner_ = isles::CsvScanner(delimiter_);
    header_ = isles::CsvHeader(request_.wants, request_.columns, delimiter_);
    resetRow();
    return true;
  }

  void startRow(std::size_t start) {
    rowStart_ = start;
    heldWritten_ = false;
    resetRow();
  }

  void resetRow() {
    rowStarted_ = false;
    streamed_ = false;
    longRow_ = false;
    errorAt_ = kNowhere;
    blank_ = true;
    last_ = '\n';
    fieldIndex_ = 0;
    names_.clear();
    for (FieldValue& value : values_) {
      value.clear();
    }
    value_ = valueOf(0);
  }

  // Writes the bytes held from rowStart_ to `end` as they are, and holds what follows. A
  // long row's results and error go in before the delimiter of its first field past the
  // header's.
  void writeHeld(std::size_t end) {
    if (errorAt_ <= end) {
      output_.append({input_ + rowStart_, errorAt_ - rowStart_});
      BatchLine fields = appendedFields();
      writeFailure(headerFields_, kMoreFields, fields);
      output_.put(fields, {});
      rowStart_ = errorAt_;
      errorAt_ = kNowhere;
    }
    output_.append({input_ + rowStart_, end - rowStart_});
    rowStart_ = end;
  }

  // Closes a quoted field that the end of input left open, so that the fields appended
  // stay fields of their own.
  void closeQuote(bool unclosed) {
    if (unclosed) {
      output_.append("\"");
    }
  }

  void takeHeader(std::size_t end, bool unclosed) {
    headerSeen_ = true;
    headerFields_ = fieldIndex_ + 1;
    columns_ = header_.columns();
    if (request_.decimalComma && delimiter_ == ',') {
      refuseHeader(end, unclosed, "decimal commas need a delimiter other than the comma");
      return;
    }
    if (columns_.count == 0) {
      refuseHeader(end, unclosed, columns_.problem);
      return;
    }
    writeHeld(end);
    closeQuote(unclosed);
    BatchLine names = appendedFields();
    for (std::string_view name : request_.resultNames) {
      names.field(name);
    }
    names.field("error");
    output_.put(names, lineEnd_);
  }

  // Ends the run at its header, saying why; what was streamed of it is finished.
  void refuseHeader(std::size_t end, bool unclosed, std::string_view why) {
    if (streamed_ || heldWritten_) {
      writeHeld(end);
      closeQuote(unclosed);
      output_.append(lineEnd_);
    }
    say(why);
    status_ = kStatusRefused;
    stopped_ = true;
  }

  void writeRow(std::size_t end, bool unclosed) {
    writeHeld(end);
    closeQuote(unclosed);
    LineResult result = refused(kMoreFields);
    if (longRow_) {
      output_.append(lineEnd_);  // its results and error are written already
    } else {
      const std::size_t fields = fieldIndex_ + 1;
      for (std::size_t i = fields; i < headerFields_; ++i) {
        output_.append({&delimiter_, 1});
      }
      // The results go straight after the row's own fields.
      BatchLine results = appendedFields();
      result = convertRow(unclosed, results);
      if (result.status == 0) {
        results.field("");  // an empty error
      } else {
        writeFailure(headerFields_, result.reason, results);
      }
      output_.put(results, lineEnd_);
    }
    status_ = std::max(status_, result.status);
    ++counts_.rows;
    counts_.failed += result.status != 0 ? 1 : 0;
  }

  LineResult convertRow(bool unclosed, BatchLine& results) {
    if (!readFailure_.empty()) {
      return refused(readFailure_);
    }
    if (unclosed) {
      return refused("the row ends inside a quoted field");
    }
    std::size_t size = 0;
    const std::string_view problem = joinValues(size);
    if (!problem.empty()) {
      return refused(problem);
    }
    const std::string_view text(text_, size);
    // White space as the readers of positions and references trim it, a carriage return
    // (a value ending a row of carriage returns) and a quoted line end included: such
    // values give a reader nothing, and are refused as empty rather than in its words.
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) {
      return refused("the row's input columns are empty");
    }
    const LineResult result = converter_.convert(text, results);
    if (result.status == 0 && results.overflowed()) {
      return refused("the row's result is too long to write");
    }
    return result;
  }

  // The input columns' values joined by a space into text_, their decimal commas made
  // points where the file writes them so; `size` the text's length. The words of its
  // refusal when they cannot be joined, else nothing.
  std::string_view joinValues(std::size_t& size) {
    const bool decimalCommas = isles::readsDecimalCommas(delimiter_, columns_.count);
    for (int i = 0; i < columns_.count; ++i) {
      const FieldValue& value = values_[i];
      if (value.hasNul()) {
        return "a NUL byte in the row's input columns";
      }
      const std::size_t needed = value.text().size() + (i > 0 ? 1 : 0);
      if (!value.fits() || needed > kBatchLineLimit - size) {
        return "the row's input columns are longer than 4096 bytes";
      }
      if (i > 0) {
        text_[size++] = ' ';
      }
      if (decimalCommas) {
        isles::decimalCommasAsPoints(value.text(), text_ + size);
        size += value.text().size();
      } else {
        size += isles::forms::copyPart(value.text(), text_ + size);
      }
    }
    return {};
  }

  // Empty result fields up to the error column, then the reason, its line ends made
  // spaces so that no reader takes it for two rows.
  void writeFailure(std::size_t written, std::string_view reason, BatchLine& results) {
    const std::size_t errorColumn = headerFields_ + request_.resultNames.size();
    startAppending(results);
    for (std::size_t i = written; i < errorColumn; ++i) {
      results.field("");
    }
    const std::size_t size = std::min(reason.size(), sizeof reason_);
    std::replace_copy_if(
        reason.begin(), reason.begin() + static_cast<std::ptrdiff_t>(size), reason_,
        [](char c) { return c == '\r' || c == '\n'; }, ' ');
    results.field({reason_, size});
  }

  // Fields appended after a row's own, each one after a delimiter, written straight into
  // the output after them.
  BatchLine appendedFields() {
    BatchLine line =
        output_.line(isles::FieldStyle::csv, delimiter_, request_.decimalComma ? ',' : '.');
    startAppending(line);
    return line;
  }

  static void startAppending(BatchLine& line) {
    line.clear();
    line.raw({});
  }

  void inputFailed() {
    const std::string_view failure = isles::readFailure(errno, failure_);
    say(failure);
    status_ = std::max(status_, kStatusRefused);
    if (rowStarted_ && headerSeen_) {
      readFailure_ = failure;
      endRow(end_, scanner_.inQuotes());
    }
  }

  // One line on standard error.
  void say(std::string_view words) const { isles::sayError(errFd_, words); }

  // Makes room to read into. A row that fills the whole buffer is written out as far as it
  // is read (but for a last carriage return, which may be its CRLF end's), so that a row of
  // any length passes through the same memory.
  void makeRoom() {
    compact();
    if (end_ == kInputCapacity) {
      writeHeld(end_ - (input_[end_ - 1] == '\r' ? 1 : 0));
      streamed_ = true;
      heldWritten_ = true;
      compact();
    }
  }

  void compact() {
    std::memmove(input_, input_ + rowStart_, end_ - rowStart_);
    end_ -= rowStart_;
    scan_ -= rowStart_;
    if (errorAt_ != kNowhere) {
      errorAt_ -= rowStart_;
    }
    rowStart_ = 0;
  }

  int inFd_;
  int errFd_;
  isles::BatchConverter& converter_;
  const isles::CsvRequest& request_;
  isles::CsvCounts counts_;
  char delimiter_;  // --delimiter's, or the file's own from its sep= line
  isles::CsvHeader header_;
  isles::CsvScanner scanner_;
  isles::BatchOutput output_;
  isles::CsvColumns columns_;
  std::size_t headerFields_ = 0;
  bool firstRow_ = true;  // the first row, which may be a sep= line, is not yet read
  bool headerSeen_ = false;
  bool stopped_ = false;
  int status_ = 0;
  std::string_view readFailure_;  // why the input ended, for the row it interrupted
  char failure_[isles::kReadFailureRoom] = {};

  // The row being read.
  std::size_t rowStart_ = 0;  // its bytes not yet written start here in input_, after the
                              // blank rows held before a header
  bool rowStarted_ = false;
  bool streamed_ = false;      // some of it has been written out
  bool heldWritten_ = false;   // some of the rows held with it too
  bool blank_ = true;          // spaces and tabs only so far
  bool longRow_ = false;       // more fields than the header
  static constexpr std::size_t kNowhere = ~std::size_t{0};
  std::size_t errorAt_ = kNowhere;  // a long row's results and error go here in input_
  std::string_view lineEnd_ = "\n";  // the row's own, LF or CRLF
  char last_ = '\n';
  std::size_t fieldIndex_ = 0;
  FieldValue* value_ = &names_;  // where the current field's value goes, if anywhere
  FieldValue names_;
  FieldValue values_[2];

  std::size_t scan_ = 0;  // the next byte to read in input_
  std::size_t end_ = 0;   // what has been read ends here
  char text_[kBatchLineLimit] = {};
  char reason_[kBatchLineLimit] = {};
  char input_[kInputCapacity] = {};
};

}  // namespace

namespace isles {

// The run and its buffers live on the caller's stack, for the reason runBatch's do.
int runCsvBatch(int inFd, int outFd, int errFd, BatchConverter& converter,
                const CsvRequest& request, CsvCounts* counts) {
  CsvRun run(inFd, outFd, errFd, converter, request);
  const int status = run.run();
  if (counts != nullptr) {
    *counts = run.counts();
  }
  return status;
}

}  // namespace isles
