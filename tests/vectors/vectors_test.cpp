// SPDX-License-Identifier: MIT
// The geodesy's test vectors written as data (tests/data/geodesy/*.vectors; the format is in
// tests/data/README.md): each runs one operation of the library on its point and holds the
// answer to what the vector expects, its status, a round trip. Each becomes a test of its
// own, named FILE_CASE (FILE_CASE_GRID where the operation names several grids), whose
// failure is reported at the line the case is written on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data_files.h"
#include "vector_file.h"
#include "vector_run.h"

namespace {

using isles::test::Vector;

std::vector<isles::test::VectorFile> readVectorFiles() {
  return isles::test::readDataFiles<isles::test::VectorFile>(ISLES_GRID_VECTORS_DIR, ".vectors");
}

// The vectors of every file, read once.
const isles::test::ParsedVectors& parsedVectors() {
  static const isles::test::ParsedVectors parsed = isles::test::parseVectorFiles(readVectorFiles());
  return parsed;
}

std::vector<const Vector*> allVectors() {
  std::vector<const Vector*> vectors;
  for (const Vector& v : parsedVectors().vectors) {
    vectors.push_back(&v);
  }
  return vectors;
}

std::string vectorName(const testing::TestParamInfo<const Vector*>& info) {
  const Vector& v = *info.param;
  std::string name = std::filesystem::path(v.file).stem().string() + "_" + v.name;
  if (!v.variant.empty()) {
    std::string grid = v.variant;
    std::replace(grid.begin(), grid.end(), '-', '_');
    name += "_" + grid;
  }
  return name;
}

class VectorTest : public testing::TestWithParam<const Vector*> {};

TEST_P(VectorTest, GivesWhatItExpects) {
  const Vector& v = *GetParam();
  for (const std::string& fault : isles::test::faultsOf(v)) {
    ADD_FAILURE_AT(v.file.c_str(), v.line)
        << v.name << ", " << v.operationText
        << (v.variant.empty() ? "" : " on " + v.variant) << ": " << fault << "\n  why: " << v.why;
  }
}

INSTANTIATE_TEST_SUITE_P(Vectors, VectorTest, testing::ValuesIn(allVectors()), vectorName);

// Fails with every mistake in the vector files, each at its line.
TEST(VectorFiles, AreWellFormed) {
  for (const std::string& error : parsedVectors().errors) {
    ADD_FAILURE() << error;
  }
  EXPECT_GT(parsedVectors().vectors.size(), 0U) << "no vectors in " << ISLES_GRID_VECTORS_DIR;
}

}  // namespace
