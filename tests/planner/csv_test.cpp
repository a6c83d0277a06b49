// SPDX-License-Identifier: MIT
#include "planner/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bindora::csv {
namespace {

using Records = std::vector<std::vector<std::string>>;

std::string written(const Record& record) {
    std::string out;
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
        if (i > 0) out.push_back(',');
        appendCell(out, record.cells[i]);
    }
    return out;
}

// Reads every record, and checks on the way that passing over the records finds the same
// cell counts and lines, and that a plain record's bytes are what writing its cells gives.
Records readAll(std::string_view input) {
    Reader reader(input);
    Reader skipper(input);
    Records records;
    Record record;
    while (reader.next(record)) {
        records.emplace_back(record.cells.begin(), record.cells.end());
        std::size_t cells = 0;
        std::size_t line = 0;
        EXPECT_TRUE(skipper.skip(cells, line));
        EXPECT_EQ(cells, record.cells.size());
        EXPECT_EQ(line, record.line);
        if (record.plain) {
            EXPECT_EQ(record.raw, written(record));
        }
    }
    std::size_t cells = 0;
    std::size_t line = 0;
    EXPECT_FALSE(skipper.skip(cells, line));
    EXPECT_EQ(skipper.position(), input.size());
    return records;
}

struct ReadCase {
    const char* name;
    std::string_view input;
    Records records;
};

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
        {"comma at the very end", "a,", {{"a", ""}}},
        {"quote late in a long line",
         "abcdefghij,\"k,l\"\nmnopqrstuvwxyz,1\r\n",
         {{"abcdefghij", "k,l"}, {"mnopqrstuvwxyz", "1"}}},
        {"long line of many cells",
         "a,bb,,ccc,dddd,eeeee,,,,ffffff,g,,\n",
         {{"a", "bb", "", "ccc", "dddd", "eeeee", "", "", "", "ffffff", "g", "", ""}}},
        {"quoted cell then comma at the end", "\"a\",", {{"a", ""}}},
        {"doubled quotes in two cells", "\"a\"\"\",\"\"\"b\"\n", {{"a\"", "\"b"}}},
        {"CR before LF is the line end", "a\r\r\nb\r\n", {{"a\r"}, {"b"}}},
    };
    for (const ReadCase& c : cases) {
        // A quote just past the input's end would be read as the start of a quoted cell by a
        // reader that looks one byte too far.
        const std::string followedByQuote = std::string(c.input) + '"';
        EXPECT_EQ(readAll(std::string_view(followedByQuote).substr(0, c.input.size())), c.records)
            << c.name;
    }
}

TEST(CsvReader, ReportsMalformedQuotingWithItsLine) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"a\n\"x\"y,1\n", 2},          // text after the closing quote
        {"a\nb\n\"open\nstill\n", 3},  // never closed: the line where it opened
        {"\"x\"\rz\n", 1},             // a lone CR is not a line end
    };
    for (const auto& [input, line] : cases) {
        try {
            readAll(input);
            ADD_FAILURE() << "accepted: " << input;
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), line) << input;
        }
    }
}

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
