// SPDX-License-Identifier: MIT
#include "tools/planner/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bindora::csv {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Reads until next returns false; push_back copies cells, so each stored record is independent of
// later calls, and the line number is filled but not checked here.
Records readAll(std::string_view input) {
    Reader reader(input);
    Records records;
    std::vector<std::string> cells;
    std::size_t line = 0;
    while (reader.next(cells, line)) records.push_back(cells);
    return records;
}

struct ReadCase {
    const char* name;
    std::string_view input;
    Records records;
};

// Among the cases: a lone CR stays in its cell, blank lines (CRLF ones too) are skipped while a
// line of spaces is one cell, the last record needs no line end, and bytes that are not UTF-8 pass
// unchanged.
TEST(CsvReader, SplitsRecordsAndCells) {
    const ReadCase cases[] = {
        {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF and no final line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"quoted comma and quote", "\"12,5\",\"say \"\"hi\"\"\"\n", {{"12,5", "say \"hi\""}}},
        {"line ends inside quotes", "\"x\r\ny\",\"a\nb\"\n", {{"x\r\ny", "a\nb"}}},
        {"byte-order mark dropped",
         "\xEF\xBB\xBF"
         "a\n",
         {{"a"}}},
        {"blank lines skipped", "\n\r\na\n\n\nb\r\n\r\n", {{"a"}, {"b"}}},
        {"blanks are a cell", "  \n", {{"  "}}},
        {"empty cells", ",\n,,", {{"", ""}, {"", "", ""}}},
        {"quote inside unquoted cell", "a\"b,c\"\n", {{"a\"b", "c\""}}},
        {"lone CR is content", "a\rb,c\n", {{"a\rb", "c"}}},
        {"bytes pass through", "\xC3\xA9,\xFF\n", {{"\xC3\xA9", "\xFF"}}},
        {"empty quoted cell", "\"\",x\n", {{"", "x"}}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(readAll(c.input), c.records) << c.name;
}

TEST(CsvReader, ReportsMalformedQuotingWithItsLine) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"a\n\"x\"y,1\n", 2},          // text after the closing quote
        {"a\nb\n\"open\nstill\n", 3},  // never closed: the line where it opened
        {"\"x\"\rz\n", 1},             // a lone CR is not a line end
    };
    // ADD_FAILURE runs only if readAll returns; an exception other than CsvError escapes the loop
    // and fails the test.
    for (const auto& [input, line] : cases) {
        try {
            readAll(input);
            ADD_FAILURE() << "accepted: " << input;
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), line) << input;
        }
    }
}

// Cells holding a comma, quote, CR or LF are wrapped in quotes with inner quotes doubled; spaces
// and empty cells are written as they are.
TEST(CsvWriter, QuotesOnlyCellsThatNeedIt) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain", "plain"},       {"", ""},
        {"12,5", "\"12,5\""},     {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\rb", "\"a\rb\""},     {"a\nb", "\"a\nb\""},
        {" spaced ", " spaced "},
    };
    for (const auto& [cell, written] : cases) {
        std::string out;
        appendCell(out, cell);
        EXPECT_EQ(out, written);
    }
}

}  // namespace
}  // namespace bindora::csv
