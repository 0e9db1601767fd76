// SPDX-License-Identifier: MIT
// CSV rows for batch mode: the fields of a row and their values, the columns a header
// names, and whole files through the driver: rows written back with the results appended.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch_support.h"
#include "batch/csv_batch.h"

namespace {

using namespace std::string_literals;
using isles::CsvWants;
using isles::test::BatchRun;
using isles::test::EchoConverter;

std::vector<std::string> valuesOf(std::string_view row) {
  std::vector<std::string> values;
  std::string buffer(row.size(), '\0');
  isles::CsvFields fields(row);
  std::string_view field;
  while (fields.next(field)) {
    values.emplace_back(isles::csvValue(field, buffer.data()));
  }
  return values;
}

struct FieldsCase {
  std::string_view row;
  std::vector<std::string> values;
  const char* why;
};

TEST(CsvFields, SplitsARowIntoItsValues) {
  const FieldsCase cases[] = {
      {"a,b,c", {"a", "b", "c"}, "plain fields"},
      {"", {""}, "an empty row is one empty field"},
      {"a,,", {"a", "", ""}, "empty fields, one after the last comma"},
      {"\"a,b\",c", {"a,b", "c"}, "a comma inside quotes"},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}, "doubled quotes are one quote"},
      {"\"two\r\nlines\",x", {"two\r\nlines", "x"}, "a line end inside quotes"},
      {"\"\",\"\"\"\"", {"", "\""}, "an empty quoted field, and a lone quote"},
      {"ab\"c,d", {"ab\"c", "d"}, "a quote in mid-field is text"},
      {"\"ab\"cd,e", {"abcd", "e"}, "text after the closing quote is kept"},
      {"\"open,to the end", {"open,to the end"}, "a quote never closed runs to the end"},
      {" \"a\",b", {" \"a\"", "b"}, "a quote after a space does not open a quoted field"},
  };
  for (const FieldsCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(valuesOf(c.row), c.values);
  }
}

// The rows that `text` splits into, as CsvRowEnd ends them.
std::vector<std::string> rowsOf(std::string_view text) {
  std::vector<std::string> rows(1);
  isles::CsvRowEnd rowEnd;
  for (char c : text) {
    if (rowEnd.endsRow(c)) {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

TEST(CsvRowEnd, EndsRowsAtLineFeedsOutsideQuotes) {
  EXPECT_EQ(rowsOf("a,b\nc\n"), (std::vector<std::string>{"a,b", "c", ""}));
  EXPECT_EQ(rowsOf("\"x\ny\",z\nw"), (std::vector<std::string>{"\"x\ny\",z", "w"}));
  EXPECT_EQ(rowsOf("\"a\"\"\nb\"\nc"), (std::vector<std::string>{"\"a\"\"\nb\"", "c"}))
      << "a doubled quote keeps the field quoted";
  EXPECT_EQ(rowsOf("5\" pipe\nnext"), (std::vector<std::string>{"5\" pipe", "next"}))
      << "a quote in mid-field opens nothing";
  EXPECT_EQ(rowsOf("\"a\"x\"\nb"), (std::vector<std::string>{"\"a\"x\"", "b"}))
      << "nor does one after a closed quote";
}

struct ColumnsCase {
  std::string_view header;
  CsvWants wants;
  std::string_view list;
  std::vector<std::size_t> columns;  // empty: not found
  std::string_view problem;
  const char* why;
};

TEST(FindCsvColumns, FindsTheColumnsByTheirNames) {
  const CsvWants position = CsvWants::position;
  const CsvWants reference = CsvWants::reference;
  const ColumnsCase cases[] = {
      {"name,lat,lon", position, "", {1, 2}, "", "the short names"},
      {"Longitude,LATITUDE", position, "", {1, 0}, "", "either case; latitude comes first"},
      {"lng,x,latitude", position, "", {2, 0}, "", "lng"},
      {"id, lat ,\"long\"", position, "", {1, 2}, "", "blanks around names, quoted names"},
      {"\xEF\xBB\xBFlat,lon", position, "", {0, 1}, "", "a byte-order mark before the header"},
      {"name,lon", position, "", {}, "no latitude column (lat/latitude) in the header",
       "no latitude"},
      {"lat,lat2", position, "", {},
       "no longitude column (lon/lng/long/longitude) in the header", "no longitude"},
      {"lat,latitude,lon", position, "", {}, "more than one latitude column in the header",
       "two latitude columns are ambiguous"},
      {"site,gridref", reference, "", {1}, "", "a reference column"},
      {"Grid_Reference", reference, "", {0}, "", "its long name"},
      {"easting,ref,northing", reference, "", {1}, "", "a reference column before the plain pair"},
      {"northing,easting", reference, "", {1, 0}, "", "the plain pair, easting first"},
      {"easting,x", reference, "", {},
       "no reference column (ref/gridref/grid_reference) nor easting and northing columns in "
       "the header",
       "half a pair"},
      {"ref,REF", reference, "", {}, "more than one reference column in the header",
       "two reference columns"},
      {"a,Y,X", position, "y, x", {1, 2}, "", "columns named by the user, in their order"},
      {"a,where", position, "where", {1}, "", "one column holding the whole position"},
      {"lat,lon", position, "lat,latitude", {}, "no column named 'latitude' in the header",
       "a name missing"},
      {"lat,LAT", position, "lat", {}, "more than one column named 'lat' in the header",
       "a name matching two columns"},
      {"lat,lon", position, "lat,LAT", {}, "the --columns list names one column twice",
       "one column twice"},
      {"a,b,c", position, "a,b,c", {}, "the --columns list names no column or more than two",
       "three names"},
  };
  for (const ColumnsCase& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::CsvColumns found = isles::findCsvColumns(c.header, c.wants, c.list);
    ASSERT_EQ(found.count, static_cast<int>(c.columns.size())) << found.problem;
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(found.index[i], c.columns[i]);
    }
    if (c.columns.empty()) {
      EXPECT_EQ(std::string_view(found.problem), c.problem);
    }
  }
}

TEST(ValidCsvColumnList, TakesOneOrTwoNames) {
  EXPECT_TRUE(isles::validCsvColumnList("lat"));
  EXPECT_TRUE(isles::validCsvColumnList(" y , x "));
  EXPECT_FALSE(isles::validCsvColumnList(""));
  EXPECT_FALSE(isles::validCsvColumnList("lat,"));
  EXPECT_FALSE(isles::validCsvColumnList(" ,lon"));
  EXPECT_FALSE(isles::validCsvColumnList("a,b,c"));
}

struct CsvRunCase {
  std::string input;
  std::string output;
  int status;
  const char* why;
};

constexpr std::string_view kResultNames[] = {"text", "length", "extra"};

TEST(RunCsvBatch, WritesEachRowBackWithItsResults) {
  const std::string tooLong(isles::kBatchLineLimit + 1, 'x');
  const CsvRunCase cases[] = {
      {"id,lat,lon\n1,52.5,-1.5\n", "id,lat,lon,text,length,extra\n1,52.5,-1.5,52.5 -1.5,9\n", 0,
       "the header gets the result names; a row its results"},
      {"Lon,LAT\r\n-1.5,52.5\r\n", "Lon,LAT,text,length,extra\n-1.5,52.5,52.5 -1.5,9\n", 0,
       "names in any case and order, CRLF rows"},
      {"name,lat,lon\n\"Smith, J\",\"5\"\"2\",1\n",
       "name,lat,lon,text,length,extra\n\"Smith, J\",\"5\"\"2\",1,\"5\"\"2 1\",5\n", 0,
       "quoted fields: the row byte for byte, the values unquoted for the converter"},
      {"note,lat,lon\n\"two\r\nlines\",1,2\n3,4,5\n",
       "note,lat,lon,text,length,extra\n\"two\r\nlines\",1,2,1 2,3\n3,4,5,4 5,3\n", 0,
       "a line end inside quotes stays in its row"},
      {"lat,lon\nbad,1\n2,3\n",
       "lat,lon,text,length,extra\nbad,1,error,refused: bad 1,\n2,3,2 3,3\n", 2,
       "a failed row gets error and the reason; the next row converts"},
      {"lat,lon\nmessy,1\n",
       "lat,lon,text,length,extra\nmessy,1,error,\"a\treason, \"\"quoted\"\"\r\nover lines\",\n", 2,
       "a reason that needs quotes gets them"},
      {"lat,lon\nnone,1\n", "lat,lon,text,length,extra\nnone,1,error,no result,\n", 3,
       "a row without a result"},
      {"lat,lon\n1,2\n\n  \n3,4", "lat,lon,text,length,extra\n1,2,1 2,3\n\n\n3,4,3 4,3\n", 0,
       "blank rows give empty lines; the last row has no line end"},
      {"\nlat,lon\n1,2\n", "\nlat,lon,text,length,extra\n1,2,1 2,3\n", 0,
       "the first row that is not blank is the header"},
      {"a,lat,lon\n1,2\n", "a,lat,lon,text,length,extra\n1,2,error,the row has too few fields,\n",
       2, "a short row"},
      {"lat,lon\n,\n", "lat,lon,text,length,extra\n,,error,the row's input columns are empty,\n",
       2, "empty values"},
      {"a,lat,lon\n" + tooLong + "\n1,2,3\n",
       "a,lat,lon,text,length,extra\n,,,error,row longer than 4096 bytes,\n1,2,3,2 3,3\n", 2,
       "a row too long is not written back: empty fields stand for its own"},
      {"a,lat,lon\nx\0,1,2\n"s,
       "a,lat,lon,text,length,extra\n,,,error,a NUL byte in the row,\n", 2, "a NUL byte"},
      {"name,x\nA,1\n",
       "name,x,text,length,extra\n"
       "A,1,error,no latitude column (lat/latitude) in the header,\n",
       2, "a header without the columns: every row says why"},
      {tooLong + "\n1,2\n",
       "error,row longer than 4096 bytes,\n1,2,error,the header row was refused,\n", 2,
       "a header too long"},
  };
  const isles::CsvRequest request{CsvWants::position, "", kResultNames};
  for (const CsvRunCase& c : cases) {
    SCOPED_TRACE(c.why);
    EchoConverter converter;
    const BatchRun run = isles::test::runOn(c.input, converter, &request);
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.status, c.status);
  }
}

TEST(RunCsvBatch, TakesReferencesAndTheUsersColumns) {
  constexpr std::string_view kNames[] = {"latitude", "longitude"};
  EchoConverter converter;
  const isles::CsvRequest references{CsvWants::reference, "", kNames};
  EXPECT_EQ(isles::test::runOn("northing,site,easting\n2,x,1\n", converter, &references).out,
            "northing,site,easting,latitude,longitude\n2,x,1,1 2,3\n");
  const isles::CsvRequest named{CsvWants::reference, "where", kNames};
  EXPECT_EQ(isles::test::runOn("ref,where\nNN,TG 514 131\n", converter, &named).out,
            "ref,where,latitude,longitude\nNN,TG 514 131,TG 514 131,10\n");
}

}  // namespace
