// SPDX-License-Identifier: MIT
// CSV rows for batch mode: the fields of a row and their values, the columns a header
// names, and whole files through the driver: rows written back with the results appended.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch_support.h"
#include "stream/csv_batch.h"

namespace {

using namespace std::string_literals;
using isles::CsvWants;
using isles::test::BatchRun;
using isles::test::EchoConverter;

// The values of the fields of `row` (no line end), as the scanner reads them.
std::vector<std::string> valuesOf(std::string_view row, char delimiter = ',') {
  // One value is there from the start, so back() is valid for the first byte and an empty row
  // gives one empty field. Each delimiter adds one more, so "a,," has two delimiters and gives
  // three values.
  std::vector<std::string> values(1);
  isles::CsvScanner scanner(delimiter);
  for (char c : row) {
    // The scanner carries its quoting state from byte to byte, so each byte is handed over once
    // and in order. The text it reports goes to the last value, and a delimiter starts the next
    // one.
    switch (scanner.take(c)) {
      case isles::CsvByte::text:
        values.back() += c;
        break;
      case isles::CsvByte::delimiter:
        values.emplace_back();
        break;
      // Quotes that only open, close or double a field are dropped here, which is how the values
      // come out unquoted: "a""b" in quotes becomes a"b. A quote the scanner calls text, as in
      // ab"c, is kept by the case above.
      case isles::CsvByte::quoting:
      case isles::CsvByte::rowEnd:
        break;
    }
  }
  // No call tells the scanner that the row is over, so a quote never closed simply leaves the rest
  // of the row in the last value.
  return values;
}

struct FieldsCase {
  std::string_view row;
  std::vector<std::string> values;
  const char* why;
};

// The cases go through valuesOf with its default comma. Quotes count only as a field's first byte
// or while that field is open, so a space before the quote is enough to make it plain text.
TEST(CsvScanner, SplitsARowIntoItsValues) {
  const FieldsCase cases[] = {
      {"a,b,c", {"a", "b", "c"}, "plain fields"},
      {"", {""}, "an empty row is one empty field"},
      {"a,,", {"a", "", ""}, "empty fields, one after the last comma"},
      {"\"a,b\",c", {"a,b", "c"}, "a comma inside quotes"},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}, "doubled quotes are one quote"},
      {"\"a\"\"b,c\",56.7969,-5.0036", {"a\"b,c", "56.7969", "-5.0036"},
       "a comma after a doubled quote is still inside the quotes"},
      {"\"two\r\nlines\",x", {"two\r\nlines", "x"}, "a line end inside quotes"},
      {"\"\",\"\"\"\"", {"", "\""}, "an empty quoted field, and a lone quote"},
      {"ab\"c,d", {"ab\"c", "d"}, "a quote in mid-field is text"},
      {"\"ab\"cd,e", {"abcd", "e"}, "text after the closing quote is kept"},
      {"\"open,to the end", {"open,to the end"}, "a quote never closed runs to the end"},
      {" \"a\",b", {" \"a\"", "b"}, "a quote after a space does not open a quoted field"},
  };
  for (const FieldsCase& c : cases) {
    // The trace adds the case's reason to a failure's message, since the failing line is the same
    // for every case.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(valuesOf(c.row), c.values);
  }
  // Only the first semicolon splits: the second is inside quotes. The tab and x come after the
  // closing quote and so join the same value, giving c;d, a tab and x.
  EXPECT_EQ(valuesOf("a,b;\"c;d\"\tx", ';'), (std::vector<std::string>{"a,b", "c;d\tx"}))
      << "another delimiter: commas are text, and it is text inside quotes";
  EXPECT_EQ(valuesOf("a\t\"b\tc\"", '\t'), (std::vector<std::string>{"a", "b\tc"}));
}

// The rows that `text` splits into, as the scanner ends them.
std::vector<std::string> rowsOf(std::string_view text) {
  // As in valuesOf, one row exists before the first byte. A text that ends with a line feed
  // therefore leaves an empty last row: "a,b\nc\n" gives three entries.
  std::vector<std::string> rows(1);
  isles::CsvScanner scanner(',');
  for (char c : text) {
    // Only the byte that ends a row is left out. Delimiters and quotes stay, so the expected rows
    // show the raw text and not the values.
    if (scanner.take(c) == isles::CsvByte::rowEnd) {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

TEST(CsvScanner, EndsRowsAtLineFeedsOutsideQuotes) {
  EXPECT_EQ(rowsOf("a,b\nc\n"), (std::vector<std::string>{"a,b", "c", ""}));
  EXPECT_EQ(rowsOf("\"x\ny\",z\nw"), (std::vector<std::string>{"\"x\ny\",z", "w"}));
  // The two quotes after a stand for one and leave the field open, so the first line feed is text.
  // The quote after b closes the field, and the second line feed ends the row.
  EXPECT_EQ(rowsOf("\"a\"\"\nb\"\nc"), (std::vector<std::string>{"\"a\"\"\nb\"", "c"}))
      << "a doubled quote keeps the field quoted";
  EXPECT_EQ(rowsOf("5\" pipe\nnext"), (std::vector<std::string>{"5\" pipe", "next"}))
      << "a quote in mid-field opens nothing";
  EXPECT_EQ(rowsOf("\"a\"x\"\nb"), (std::vector<std::string>{"\"a\"x\"", "b"}))
      << "nor does one after a closed quote";
}

// One header and what should be found in it. With an empty list the columns are found by the names
// known for what is wanted; otherwise the list names them.
struct ColumnsCase {
  std::string header;
  CsvWants wants;
  std::string_view list;
  // Indexes count from 0 and stand in the order the values are wanted, not in the header's:
  // latitude before longitude, easting before northing. So "Longitude,LATITUDE" expects 1, then 0.
  std::vector<std::size_t> columns;  // empty: not found
  std::string_view problem;
  const char* why;
};

// The columns that `header` names, its fields given to CsvHeader one by one.
isles::CsvColumns columnsOf(std::string_view header, CsvWants wants, std::string_view list) {
  // The number of fields given before a field is its column index, so all of them go in, in header
  // order, before columns() is asked for the outcome.
  isles::CsvHeader found(wants, list);
  for (const std::string& value : valuesOf(header)) {
    found.field(value);
  }
  return found.columns();
}

TEST(CsvHeader, FindsTheColumnsByTheirNames) {
  const CsvWants position = CsvWants::position;
  const CsvWants reference = CsvWants::reference;
  // A --columns name of 200 characters: the problem naming it is cut to its room.
  const std::string longName(200, 'n');
  // The words before the name take 17 bytes, and 17 + 142 = 159 leaves the last of the 160 bytes
  // for the terminator. If the capacity changes, the 142 must change with it.
  const std::string cutProblem = "no column named '" + std::string(142, 'n');
  static_assert(isles::CsvColumns::kProblemCapacity == 160, "the cut below is at 159 bytes");
  const std::string_view noReference =
      "no easting and northing columns nor a reference column (ref/gridref/grid_reference) "
      "in the header";
  const ColumnsCase cases[] = {
      {"name,lat,lon", position, "", {1, 2}, "", "the short names"},
      {"Longitude,LATITUDE", position, "", {1, 0}, "", "either case; latitude comes first"},
      {"lng,x,latitude", position, "", {2, 0}, "", "lng"},
      {"id, lat ,\"long\"", position, "", {1, 2}, "", "blanks around names, quoted names"},
      {"\xEF\xBB\xBFlat,lon", position, "", {0, 1}, "", "a byte-order mark before the header"},
      {"id,\xEF\xBB\xBFref", reference, "", {}, noReference,
       "a byte-order mark before a later name is part of that name"},
      {"name,lon", position, "", {}, "no latitude column (lat/latitude) in the header",
       "no latitude"},
      {"lat,lat2", position, "", {},
       "no longitude column (lon/lng/long/longitude) in the header", "no longitude"},
      {"lat,latitude,lon", position, "", {}, "more than one latitude column in the header",
       "two latitude columns are ambiguous"},
      {"site,gridref", reference, "", {1}, "", "a reference column"},
      {"Grid_Reference", reference, "", {0}, "", "its long name"},
      {"easting,ref,northing", reference, "", {0, 2}, "",
       "the exact pair before a reference, which is rounded"},
      {"northing,easting", reference, "", {1, 0}, "", "the plain pair, easting first"},
      {"easting,gridref", reference, "", {1}, "", "half a pair: the reference"},
      {"easting,x", reference, "", {},
       "no easting and northing columns nor a reference column (ref/gridref/grid_reference) "
       "in the header",
       "half a pair and no reference"},
      {"easting,Easting,northing,ref", reference, "", {},
       "more than one easting column in the header", "an ambiguous pair is not passed over"},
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
      {"lat,lon", position, longName, {}, cutProblem,
       "a long name cut where the problem's room ends, its terminator in the last byte"},
      {std::string(5000, 'n') + ",lat,lon", position, "", {1, 2}, "",
       "a header field longer than any name is passed over"},
  };
  // Each header is split by valuesOf first, so quotes are already gone when CsvHeader sees a name;
  // blanks and a byte-order mark still reach it.
  for (const ColumnsCase& c : cases) {
    SCOPED_TRACE(c.why);
    const isles::CsvColumns found = columnsOf(c.header, c.wants, c.list);
    // This has to be an ASSERT, because the loop below reads as many indexes as the case expects.
    // A mismatch ends the whole test, and the message shows the problem found instead.
    ASSERT_EQ(found.count, static_cast<int>(c.columns.size())) << found.problem;
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(found.index[i], c.columns[i]);
    }
    // A case without columns has already matched a count of 0, and only then is the problem's text
    // compared.
    if (c.columns.empty()) {
      EXPECT_EQ(std::string_view(found.problem), c.problem);
    }
  }
}

// The list is checked by itself, with no header at hand. Blanks around a name are allowed, but a
// name that is empty or only blanks is refused, on either side of the comma, and so is a third
// name.
TEST(ValidCsvColumnList, TakesOneOrTwoNames) {
  EXPECT_TRUE(isles::validCsvColumnList("lat"));
  EXPECT_TRUE(isles::validCsvColumnList(" y , x "));
  EXPECT_FALSE(isles::validCsvColumnList(""));
  EXPECT_FALSE(isles::validCsvColumnList("lat,"));
  EXPECT_FALSE(isles::validCsvColumnList(" ,lon"));
  EXPECT_FALSE(isles::validCsvColumnList("a,b,c"));
}

// Input and output are strings and not C strings, since some cases hold NUL bytes and others are
// put together from long runs. In these cases the status is 0 when no row fails, 2 when one is
// refused and 3 when one has no result.
struct CsvRunCase {
  std::string input;
  std::string output;
  int status;
  const char* why;
};

// The converter's two results: the input values joined by a space, and the length of that text.
// For 52.5 and -1.5 they are "52.5 -1.5" and 9. The error column is not listed, as the driver adds
// it.
constexpr std::string_view kResultNames[] = {"text", "length"};

// Results belong under their names, so the commas can be counted. In the short row that fails, 1
// gets three commas to fill four input columns, then three more lead past both results to the
// error. With two input columns the error is the fifth field, so a row of three gets one empty
// field before its reason, and a row of six gets the reason straight after it.
TEST(RunCsvBatch, WritesEachRowBackWithItsResults) {
  const std::string longNote(70000, 'x');  // longer than a read: the row passes through
  // The limit covers both values and the space that joins them: 1 + 1 + 4094 = 4096 bytes, just
  // allowed. The case that adds one more digit makes 4097 and is refused.
  const std::string longValue(isles::kBatchLineLimit - 2, '1');
  const CsvRunCase cases[] = {
      {"id,lat,lon\n1,52.5,-1.5\n",
       "id,lat,lon,text,length,error\n1,52.5,-1.5,52.5 -1.5,9,\n", 0,
       "the header gets the result names and error; a row its results and an empty error"},
      {"Lon,LAT\r\n-1.5,52.5\r\n", "Lon,LAT,text,length,error\n-1.5,52.5,52.5 -1.5,9,\n", 0,
       "names in any case and order, CRLF rows"},
      {"name,lat,lon\n\"Smith, J\",\"5\"\"2\",1\n",
       "name,lat,lon,text,length,error\n\"Smith, J\",\"5\"\"2\",1,\"5\"\"2 1\",5,\n", 0,
       "quoted fields: the row byte for byte, the values unquoted for the converter"},
      {"note,lat,lon\n\"two\r\nlines\",1,2\n3,4,5\n",
       "note,lat,lon,text,length,error\n\"two\r\nlines\",1,2,1 2,3,\n3,4,5,4 5,3,\n", 0,
       "a line end inside quotes stays in its row"},
      {"lat,lon\nbad,1\n2,3\n", "lat,lon,text,length,error\nbad,1,,,refused: bad 1\n2,3,2 3,3,\n",
       2, "a failed row: empty results, the reason under error; the next row converts"},
      {"lat,lon\nmessy,1\n",
       "lat,lon,text,length,error\nmessy,1,,,\"a\treason, \"\"quoted\"\"  over lines\"\n", 2,
       "a reason quoted as it needs, its line ends made spaces"},
      {"lat,lon\nnone,1\n", "lat,lon,text,length,error\nnone,1,,,no result\n", 3,
       "a row without a result"},
      {"lat,lon\n1,2\n\n  \n3,4", "lat,lon,text,length,error\n1,2,1 2,3,\n\n\n3,4,3 4,3,\n", 0,
       "blank rows give empty lines; the last row has no line end"},
      {"\nlat,lon\n1,2\n", "\nlat,lon,text,length,error\n1,2,1 2,3,\n", 0,
       "the first row that is not blank is the header"},
      {"id,lat,lon,note\n2,56.8,-5.0\n",
       "id,lat,lon,note,text,length,error\n2,56.8,-5.0,,56.8 -5.0,9,\n", 0,
       "a short row is padded, so that its results sit under their names"},
      {"a,b,lat,lon\n1\n", "a,b,lat,lon,text,length,error\n1,,,,,,the row's input columns are empty\n",
       2, "a short row that fails: padded too, so that the reason sits under error"},
      {"lat,lon\n\r\r\n1,2\n",
       "lat,lon,text,length,error\n\r,,,,the row's input columns are empty\n1,2,1 2,3,\n", 2,
       "a row of carriage returns is a row, not a blank one: its CRLF end takes one of them"},
      {"lat,lon\n1,2,3\n1,2,3,4,5,6\n",
       "lat,lon,text,length,error\n"
       "1,2,3,,the row has more fields than the header\n"
       "1,2,3,4,5,6,the row has more fields than the header\n",
       2, "a long row is refused, written back whole; its reason under error where it can be"},
      {"lat,lon\n,\n", "lat,lon,text,length,error\n,,,,the row's input columns are empty\n", 2,
       "empty values"},
      {"a,lat,lon\n" + longNote + ",1,2\n1,2,3\n",
       "a,lat,lon,text,length,error\n" + longNote + ",1,2,1 2,3,\n1,2,3,2 3,3,\n", 0,
       "a row of any length converts, written back whole"},
      {"lat,lon\r\n1," + longValue + "\r\n",
       "lat,lon,text,length,error\n1," + longValue + ",1 " + longValue + ",4096,\n", 0,
       "input values of the limit's length, a CRLF end not counted"},
      {"lat,lon\n1," + longValue + "1\n",
       "lat,lon,text,length,error\n1," + longValue +
           "1,,,the row's input columns are longer than 4096 bytes\n",
       2, "input values over the limit: refused, the row written back whole"},
      {"a,lat,lon\nx\0,1,2\n1,2\0,3\n"s,
       "a,lat,lon,text,length,error\nx\0,1,2,1 2,3,\n"
       "1,2\0,3,,,a NUL byte in the row's input columns\n"s,
       2, "a NUL byte is refused only in the input columns"},
      {"lat,lon,note\n1,2,\"open\nmore",
       "lat,lon,note,text,length,error\n1,2,\"open\nmore\",,,the row ends inside a quoted field\n",
       2, "a quote left open at the end is closed, so that it holds none of the fields appended"},
      {std::string(5000, 'h') + ",lat,lon\n1,2,3\n",
       std::string(5000, 'h') + ",lat,lon,text,length,error\n1,2,3,2 3,3,\n", 0,
       "a header field of any length"},
  };
  // The empty list leaves the columns to be found by their names, and no delimiter is given, so
  // the rows are read and written with commas.
  const isles::CsvRequest request{CsvWants::position, "", kResultNames};
  for (const CsvRunCase& c : cases) {
    SCOPED_TRACE(c.why);
    // A new converter for each case keeps one case's rows from bearing on the next.
    EchoConverter converter;
    const BatchRun run = isles::test::runOn(c.input, converter, &request);
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.status, c.status);
    // Refused rows leave the error stream empty too, because their reasons go into the row's own
    // error column.
    EXPECT_EQ(run.err, "");
  }
}

// What a driver reports: every data row written, and those that failed whether the
// converter or the driver refused them; not the header or a blank row.
TEST(RunCsvBatch, CountsTheRowsAndTheFailures) {
  EchoConverter converter;
  const isles::CsvRequest request{CsvWants::position, "", kResultNames};
  isles::CsvCounts counts;
  // The four rows are 1,2 then bad,1 then 1,2,3 then 4,5, the last counted though it has no line
  // end. The converter refuses bad,1 and the driver refuses 1,2,3 for its third field, which makes
  // two failures.
  isles::test::runOn("lat,lon\n1,2\n\nbad,1\n1,2,3\n4,5", converter, &request, &counts);
  EXPECT_EQ(counts.rows, 4U);
  EXPECT_EQ(counts.failed, 2U);
}

TEST(RunCsvBatch, ACarriageReturnAtTheEndOfARead) {
  // The row's CRLF end falls across two reads of 64 KiB: its carriage return is held back
  // when the first part of the row is written out, and then dropped.
  const std::string header = "a,lat,lon\r\n";
  const std::string row = std::string(65531, 'x') + ",1,2";
  ASSERT_EQ(header.size() + row.size() + 1, std::size_t{65536} + header.size());
  EchoConverter converter;
  const isles::CsvRequest request{CsvWants::position, "", kResultNames};
  const BatchRun run = isles::test::runOn(header + row + "\r\n", converter, &request);
  // A carriage return left on the last value would show twice: in the row written back, and in a
  // length of 4 where "1 2" has 3.
  EXPECT_EQ(run.out, "a,lat,lon,text,length,error\n" + row + ",1 2,3,\n");
}

// The columns are settled before anything is written, so not even the header line comes out.
// Unlike a row's failure, this one goes to the error stream, and the run ends with status 2.
TEST(RunCsvBatch, AHeaderWithoutTheColumnsEndsTheRunBeforeAnyRow) {
  EchoConverter converter;
  const isles::CsvRequest request{CsvWants::position, "", kResultNames};
  const BatchRun run = isles::test::runOn("name,x\nA,1\nB,2\n", converter, &request);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Error: no latitude column (lat/latitude) in the header\n");
  EXPECT_EQ(run.status, 2);
}

TEST(RunCsvBatch, ReadsAndWritesWithTheDelimiterChosen) {
  EchoConverter converter;
  const isles::CsvRequest semicolons{CsvWants::position, "", kResultNames, ';'};
  // The value 52,5 stays whole and its comma needs no quotes in the output, as only the semicolon
  // separates here. The second row has three fields under a header of two, so the driver's reason
  // stands, not the converter's refusal of bad.
  EXPECT_EQ(isles::test::runOn("lat;lon\n52,5;1\nbad;x;y\n", converter, &semicolons).out,
            "lat;lon;text;length;error\n52,5;1;52,5 1;6;\nbad;x;y;;the row has more fields than "
            "the header\n")
      << "commas are text; a field holding the delimiter is quoted";
  const isles::CsvRequest tabs{CsvWants::position, "", kResultNames, '\t'};
  // The joined text holds a tab, now the delimiter, and so is quoted on output. Its length is
  // still 5, counted without the quotes.
  EXPECT_EQ(isles::test::runOn("lat\tlon\n1\t\"a\tb\"\n", converter, &tabs).out,
            "lat\tlon\ttext\tlength\terror\n1\t\"a\tb\"\t\"1 a\tb\"\t5\t\n");
}

TEST(RunCsvBatch, TakesReferencesAndTheUsersColumns) {
  // These are only the names written in the header. The converter still returns the joined text
  // and its length, so a length appears under longitude below.
  constexpr std::string_view kNames[] = {"latitude", "longitude"};
  EchoConverter converter;
  const isles::CsvRequest references{CsvWants::reference, "", kNames};
  // Northing is the first column, yet the converter gets the easting first: 1 and 2 become "1 2".
  EXPECT_EQ(isles::test::runOn("northing,site,easting\n2,x,1\n", converter, &references).out,
            "northing,site,easting,latitude,longitude,error\n2,x,1,1 2,3,\n");
  // The header's ref column would be taken by its own name, but a column named in the request goes
  // before it, so the value is TG 514 131 and not NN.
  const isles::CsvRequest named{CsvWants::reference, "where", kNames};
  EXPECT_EQ(isles::test::runOn("ref,where\nNN,TG 514 131\n", converter, &named).out,
            "ref,where,latitude,longitude,error\nNN,TG 514 131,TG 514 131,10,\n");
  // A single value has no joining space to count, so it may fill the whole limit, where the pair
  // of values above had to leave room for two more bytes.
  const std::string limit(isles::kBatchLineLimit, '7');
  EXPECT_EQ(isles::test::runOn("where\n" + limit + "\n", converter, &named).out,
            "where,latitude,longitude,error\n" + limit + "," + limit + ",4096,\n")
      << "one column's value of the limit's length";
}

}  // namespace
