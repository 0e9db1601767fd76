// The built-in OSTN15 data against the files it was built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "isles-grid/geodesy.h"

namespace {

std::vector<unsigned char> fileBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return bytes;
  }
  unsigned char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  std::fclose(file);
  return bytes;
}

const char* const kDataDir = OSTN15_DIR;
constexpr std::size_t kShiftFileBytes = std::size_t{2} * 701 * 1251;

std::string dataFile(const char* name) { return std::string(kDataDir) + "/" + name; }

TEST(Ostn15Data, TheBuiltInBytesAreTheRepositorysFiles) {
  struct Embedded {
    const char* file;
    const unsigned char* bytes;
    std::size_t size;
  };
  const Embedded arrays[] = {
      {"ostn15-east-shift.u16", isles::isles_ostn15_east_shifts, isles::isles_ostn15_east_shifts_size},
      {"ostn15-north-shift.u16", isles::isles_ostn15_north_shifts,
       isles::isles_ostn15_north_shifts_size},
  };
  for (const Embedded& a : arrays) {
    SCOPED_TRACE(a.file);
    const std::vector<unsigned char> expected = fileBytes(dataFile(a.file));
    ASSERT_EQ(expected.size(), kShiftFileBytes);
    ASSERT_EQ(a.size, kShiftFileBytes);
    EXPECT_EQ(std::memcmp(a.bytes, expected.data(), expected.size()), 0);
  }
}

}  // namespace
