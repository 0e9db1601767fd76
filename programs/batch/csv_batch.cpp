// SPDX-License-Identifier: MIT
#include "csv_batch.h"

#include <optional>

namespace {

using isles::BatchLine;
using isles::kBatchLineLimit;
using isles::kRefusedStatus;

// CSV rows: the header, then each row written back with the converter's fields appended.
class CsvHandler final : public isles::RecordHandler {
 public:
  // Handles CSV records in order: the first fixes the columns, and each later one is written back
  // with the converter's results after it. Column positions and the reason for having none persist
  // between records, so the header has to come first. Failed rows take the same path to
  // writeFailure, which fills the result columns with an error, its reason and blanks.
  CsvHandler(isles::BatchConverter& converter, const isles::CsvRequest& request)
      : converter_(converter), request_(request) {}

  int convert(std::string_view record, BatchLine& line) override {
    if (!headerSeen_) {
      return takeHeader(record, line);
    }
    // A header without the wanted columns does not end the handler's work: each later row is
    // returned with the header's problem as its reason.
    if (columns_.count == 0) {
      return fail(record, problem_, kRefusedStatus, line);
    }
    const std::optional<std::string_view> text = isles::csvColumnText(record, columns_, text_);
    if (!text) {
      return fail(record, "the row has too few fields", kRefusedStatus, line);
    }
    if (text->find_first_not_of(" \t") == std::string_view::npos) {
      return fail(record, "the row's input columns are empty", kRefusedStatus, line);
    }
    // The row goes in first because the converter appends to the same line; if it fails, fail()
    // clears the line and drops any results already added.
    line.raw(record);
    const isles::LineResult result = converter_.convert(*text, line);
    if (result.status != 0) {
      return fail(record, result.reason, result.status, line);
    }
    return 0;
  }

  void refuse(std::string_view reason, BatchLine& line) override {
    line.clear();
    if (!headerSeen_) {
      // No header to write back: the run goes on without columns.
      headerSeen_ = true;
      problem_ = "the header row was refused";
    }
    // The refused record's text is not passed in, so empty fields stand for it and keep the error
    // in its column: three header fields give ,,,error,reason with a comma delimiter.
    for (std::size_t i = 0; i < columns_.headerFields; ++i) {
      line.field("");
    }
    writeFailure(reason, line);
  }

 private:
  int takeHeader(std::string_view record, BatchLine& line) {
    headerSeen_ = true;
    columns_ = isles::findCsvColumns(record, request_.wants, request_.columns);
    problem_ = columns_.problem;
    line.raw(record);
    for (std::string_view name : request_.resultNames) {
      line.field(name);
    }
    // The header is still written, result names included, when this reports a refusal.
    return columns_.count == 0 ? kRefusedStatus : 0;
  }

  // The row written back, then "error", the reason and empty result columns.
  int fail(std::string_view record, std::string_view reason, int status, BatchLine& line) {
    line.clear();
    line.raw(record);
    writeFailure(reason, line);
    return status;
  }

  void writeFailure(std::string_view reason, BatchLine& line) const {
    line.field("error");
    line.field(reason);
    // Starts at 2 because the error and its reason fill the first two result columns; five names
    // leave three blanks.
    for (std::size_t i = 2; i < request_.resultNames.size(); ++i) {
      line.field("");
    }
  }

  isles::BatchConverter& converter_;
  const isles::CsvRequest& request_;
  bool headerSeen_ = false;
  isles::CsvColumns columns_;  // count 0 until a header names them
  std::string_view problem_;   // why there are no columns
  char text_[kBatchLineLimit + 1] = {};
};

}  // namespace

namespace isles {

int runCsvBatch(int inFd, int outFd, BatchConverter& converter, const CsvRequest& request) {
  CsvHandler handler(converter, request);
  return runRecords(inFd, outFd, Framing::csvRows, handler);
}

}  // namespace isles
