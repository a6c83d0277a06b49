// SPDX-License-Identifier: MIT
#include "planner/csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bindora::csv {
namespace {

using Records = std::vector<std::vector<std::string>>;
using NumberedRecords = std::vector<std::pair<LineNumber, std::vector<std::string>>>;

std::string written(const Record& record) {
    std::string out;
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
        if (i > 0) out.push_back(',');
        appendCell(out, record.cells[i]);
    }
    return out;
}

// Reads the input as the planner reads a file: pieces of `pieceBytes` at a time, each piece
// that ends inside a record read again from the last boundary, a larger one when the record
// alone does not fit.
NumberedRecords readInPieces(std::string_view input, std::size_t pieceBytes) {
    NumberedRecords records;
    Boundary at;
    std::size_t offset = 0;
    for (std::size_t window = pieceBytes;;) {
        const std::string_view piece = input.substr(offset, window);
        const bool final = offset + piece.size() == input.size();
        std::optional<Reader> reader;
        try {
            if (offset == 0) {
                reader.emplace(piece, final);
            } else {
                reader.emplace(Reader::continuing(piece, at.line, at.lineEnds, final));
            }
            Record record;
            while (reader->next(record)) {
                records.emplace_back(record.line, std::vector<std::string>(record.cells.begin(),
                                                                           record.cells.end()));
            }
            return records;
        } catch (const NeedMoreInput&) {
            const Boundary boundary =
                reader ? reader->boundary() : Boundary{0, at.line, at.lineEnds};
            if (boundary.position == 0) {
                window *= 2;
                continue;
            }
            offset += boundary.position;
            at = boundary;
            window = pieceBytes;
        }
    }
}

// Reads every record, and checks on the way that passing over the records finds the same
// cell counts and lines, that a plain record's bytes are what writing its cells gives, and
// that reading the input in pieces of any size finds the same records on the same lines.
Records readAll(std::string_view input) {
    Reader reader(input);
    Reader skipper(input);
    Records records;
    NumberedRecords numbered;
    Record record;
    while (reader.next(record)) {
        records.emplace_back(record.cells.begin(), record.cells.end());
        numbered.emplace_back(record.line, records.back());
        std::size_t cells = 0;
        LineNumber line = 0;
        EXPECT_TRUE(skipper.skip(cells, line));
        EXPECT_EQ(cells, record.cells.size());
        EXPECT_EQ(line, record.line);
        if (record.plain) {
            EXPECT_EQ(record.raw, written(record));
        }
    }
    std::size_t cells = 0;
    LineNumber line = 0;
    EXPECT_FALSE(skipper.skip(cells, line));
    EXPECT_EQ(skipper.position(), input.size());
    for (std::size_t pieceBytes = 1; pieceBytes <= input.size(); ++pieceBytes) {
        EXPECT_EQ(readInPieces(input, pieceBytes), numbered) << pieceBytes << "-byte pieces";
    }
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
        {"lone CR is content after an LF", "h\na\rb,c\n", {{"h"}, {"a\rb", "c"}}},
        {"lone CR is content after a CRLF", "h\r\na\rb,c\r\n", {{"h"}, {"a\rb", "c"}}},
        {"classic Mac line ends", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
        {"after a lone CR every line end counts", "a\r\r\nb\nc\r\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"lone CRs on blank lines first", "\r\ra\rb", {{"a"}, {"b"}}},
        {"quoted CR in a CR table", "\"x\ry\",1\r2,\"3\r\n\"\r", {{"x\ry", "1"}, {"2", "3\r\n"}}},
        {"quoted lone CR decides nothing", "\"a\rb\",c\nd\re\n", {{"a\rb", "c"}, {"d\re"}}},
        {"byte-order mark then CR line ends", "\xEF\xBB\xBF\ra\rb", {{"a"}, {"b"}}},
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
        {"CR before LF is the line end", "h\na\r\r\nb\r\n", {{"h"}, {"a\r"}, {"b"}}},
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
    const std::pair<std::string_view, LineNumber> cases[] = {
        {"a\n\"x\"y,1\n", 2},              // text after the closing quote
        {"a\nb\n\"open\nstill\n", 3},      // never closed: the line where it opened
        {"a\n\"x\"\rz\n", 2},              // after an LF, a lone CR is not a line end
        {"a\rb\r\"x\"y\r", 3},             // CR line ends
        {"a\r\"o\r\r\nx\"\r\"open\n", 5},  // lines in quoted cells: CR, CR LF
    };
    for (const auto& [input, line] : cases) {
        try {
            readAll(input);
            ADD_FAILURE() << "accepted: " << input;
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), line) << input;
        }
        // Read in pieces, the same error on the same line.
        for (std::size_t pieceBytes = 1; pieceBytes <= input.size(); ++pieceBytes) {
            try {
                readInPieces(input, pieceBytes);
                ADD_FAILURE() << "accepted in pieces: " << input;
            } catch (const CsvError& error) {
                EXPECT_EQ(error.line(), line) << input << " in " << pieceBytes << "-byte pieces";
            }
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

namespace bindora::csv {
namespace {

// Semicolons and tabs split cells where commas did, on the word-at-a-time path (lines longer
// than a word) as on the byte path, in next() and skip() alike; commas are then plain text.
TEST(CsvSeparators, SplitAtTheirOwnByteOnly) {
    const std::pair<char, std::string> cases[] = {
        {';', "Slope (RU/s);Response (RU);Conc (nM)\n0,5;\"a;b\";12,25\n1;2;3\n"},
        {'\t', "Slope (RU/s)\tResponse (RU)\tConc (nM)\n0,5\t\"a\tb\"\t12,25\n1\t2\t3\n"},
    };
    for (const auto& [separator, input] : cases) {
        const Records expected = {{"Slope (RU/s)", "Response (RU)", "Conc (nM)"},
                                  {"0,5", std::string("a") + separator + "b", "12,25"},
                                  {"1", "2", "3"}};
        Reader reader(input, true, separator);
        Record record;
        Records read;
        while (reader.next(record)) read.emplace_back(record.cells.begin(), record.cells.end());
        EXPECT_EQ(read, expected) << separator;
        Reader skipper(input, true, separator);
        std::size_t cells = 0;
        LineNumber line = 0;
        for (std::size_t i = 0; skipper.skip(cells, line); ++i) {
            EXPECT_EQ(cells, 3u) << separator << " record " << i;
        }
        std::string out;
        appendCell(out, std::string("x") + separator + "y", separator);
        appendCell(out, "0,5", separator);
        EXPECT_EQ(out, std::string("\"x") + separator + "y\"0,5") << separator;
    }
}

}  // namespace
}  // namespace bindora::csv
