// SPDX-License-Identifier: MIT
// A file's first bytes: text or not, and its header's delimiter.
#include <gtest/gtest.h>

#include <string_view>

#include "stream/csv_sniff.h"

namespace {

std::span<const unsigned char> bytes(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(CsvSniff, TellsTextFromWhatIsNot) {
  struct Case {
    std::string_view head;
    isles::CsvTextStatus status;
  };
  using isles::CsvTextStatus;
  const Case cases[] = {
      {"id,lat,lon\n1,52,1\n", CsvTextStatus::text},
      {"nom;lieu\nCaf\xC3\xA9;52,1\n", CsvTextStatus::text},           // UTF-8
      {"name,place\nMa\xC3", CsvTextStatus::text},                     // cut at the head's end
      {std::string_view("\0asm\1\0\0\0", 8), CsvTextStatus::notText},  // a .wasm
      {"\x89PNG\r\n\x1a\n", CsvTextStatus::notText},
      {"\xFF\xFEi\0d\0", CsvTextStatus::notText},                      // UTF-16
      {"caf\xE9,52\n", CsvTextStatus::notText},                        // Latin-1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isles::csvTextStatus(bytes(c.head), c.head.size()), c.status) << c.head;
  }
  EXPECT_EQ(isles::csvTextStatus({}, 0), CsvTextStatus::empty);
}

TEST(CsvSniff, FindsTheHeadersDelimiter) {
  struct Case {
    std::string_view head;
    char delimiter;
  };
  const Case cases[] = {
      {"id,lat,lon\n", ','},
      {"id;Latitude;Longitude\n1;52,5;1,5\n", ';'},  // the rows' decimal commas are not counted
      {"id\tlat\tlon\r\n", '\t'},
      {"\"a;b\",lat,lon\n", ','},                     // a quoted semicolon is a name's
      {"gridref\nNN 166 712\n", ','},                 // one column: the programs' default
      {"a;b,c\n", ','},                               // a tie: the default
      {"sep=|\r\nid|lat|lon\n", '|'},                  // Excel's line names it
      {"\xEF\xBB\xBFid;lat;lon\n", ';'},               // after a byte-order mark
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isles::headerDelimiter(bytes(c.head)), c.delimiter) << c.head;
  }
}

}  // namespace
