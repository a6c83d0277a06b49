// SPDX-License-Identifier: MIT
#include "planner/planner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/dissociation_class.h"
#include "tests/support/data/worked_rows.h"

namespace bindora::planner {
namespace {

// Begins with a comma so it can follow any header as written; resultHeader adds the LF for tables
// whose lines end in LF.
const std::string resultColumns =
    ",max_conc,capture_level,max_conc_check,capture_level_check,advice,error,reason";
const std::string resultHeader = resultColumns + "\n";

// Plans with default options through the overload that writes into a string.
std::string plan(std::string_view input) {
    std::string out;
    planTable(input, out);
    return out;
}

// How the planner names a judgement in its check columns.
std::string_view checkOf(const std::optional<Status>& judged) {
    // No judgement gives an empty cell; "?" is reached only for a value outside the three named
    // ones.
    if (!judged) return "";
    switch (*judged) {
        case Status::InBand:
            return "ok";
        case Status::TooLow:
            return "low";
        case Status::TooHigh:
            return "high";
    }
    return "?";
}

// A cell as a CSV writer must write it: the advice texts hold commas but no quotes.
std::string cell(std::string_view text) {
    // Quotes only a text holding a comma, with no doubling since the texts hold no quotes: a, b
    // becomes "a, b" and ab stays ab.
    const std::string plain(text);
    return text.find(',') == std::string_view::npos ? plain : '"' + plain + '"';
}

// Builds one table of every worked row: its class caption, then its inputs in box order. Each
// expected line adds the worked max_conc and capture_level, the two checks, the advice and empty
// error and reason cells.
TEST(Planner, ReproducesTheWorkedCalculations) {
    std::string input = "class,slope,response,concentration,max_signal,tested_capture\n";
    std::string expected =
        "class,slope,response,concentration,max_signal,tested_capture" + resultHeader;
    for (const testing::WorkedRow& row : testing::worked::rows) {
        // at throws std::out_of_range if a row's option lies past the class list, failing the test
        // rather than reading past it.
        std::string cells(dissociationClasses.at(static_cast<std::size_t>(row.option)).caption);
        for (const char* text : row.inputs.inBoxOrder()) cells += std::string(",") + text;
        input += cells + "\n";
        expected += cells + "," + row.maxConc + "," + row.captureLevel + "," +
                    std::string(checkOf(row.analyteStatus)) + "," +
                    std::string(checkOf(row.ligandStatus)) + "," + cell(row.advice) + ",,\n";
    }
    EXPECT_EQ(plan(input), expected);
}

TEST(Planner, MatchesColumnsByNameAndCarriesOthersThrough) {
    // Shuffled order, odd case and blanks (a tab too, which does not make it a tab table), an
    // extra column, a near name that is not a column's, optional columns missing, and the class
    // column absent (mild).
    const std::string input =
        "\xEF\xBB\xBF"
        "Concentration , note,  SLOPE\t,response,slope s\r\n"
        "100,\"first, quoted\",0.5,30,999\r\n";
    // Header cells come back byte for byte, mark, spaces, tab and case included, with the results
    // after the last of them; 999 under "slope s" is carried, not read as the slope, since
    // max_conc is 136 as for slope 0.5 elsewhere in these tests.
    EXPECT_EQ(plan(input),
              "\xEF\xBB\xBF"
              "Concentration , note,  SLOPE\t,response,slope s" +
                  resultColumns + "\r\n100,\"first, quoted\",0.5,30,999,136,,ok,,,,\r\n");
}

TEST(Planner, KeepsTheByteOrderMarkAndReadsEveryLineEnd) {
    const std::string header = "slope,response,concentration,note";
    const std::string row = "0.5,30,100,";
    const std::string result = ",136,,ok,,,,\n";
    const std::string mark = "\xEF\xBB\xBF";
    // A mark counts only as the table's first bytes, even before a blank line; a lone CR ends
    // lines only when the header ended with one, otherwise it stays in the cell and the cell gets
    // quoted.
    const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
        // A spreadsheet's "CSV UTF-8": the mark stays in front, so the cells open as written,
        // and the lines keep their CRLF.
        {"mark and CRLF",
         {mark + header + "\r\n" + row + "\xCE\xB2-gal\r\n",
          mark + header + resultColumns + "\r\n" + row + "\xCE\xB2-gal,136,,ok,,,,\r\n"}},
        {"mark, then a blank line",
         {mark + "\n" + header + "\n" + row + "x\n",
          mark + header + resultHeader + row + "x" + result}},
        {"mark bytes later are a cell's",
         {header + "\n" + row + mark + "\n", header + resultHeader + row + mark + result}},
        {"classic Mac line ends",
         {header + "\r" + row + "a\r\r" + row + "\"b\rc\"\r",
          header + resultHeader + row + "a" + result + row + "\"b\rc\"" + result}},
        {"after an LF header a lone CR is a cell's",
         {header + "\n" + row + "a\rb\n", header + resultHeader + row + "\"a\rb\"" + result}},
    };
    for (const auto& [name, io] : cases) {
        EXPECT_EQ(plan(io.first), io.second) << name;
    }
}

TEST(Planner, ReadsCellsAsTypedText) {
    const std::string input =
        "class,slope,response,concentration,max_signal,tested_capture\n"
        " Slow\t,\"0,5\",30,100 nM,1e400,200\n"  // "0,5" reads as 0: ended silently
        "WINK,0.5,30,100 nM,100,200\n"  // what the reading would drop leaves the row unplanned
        ",0.5,3 0,&H64,1e400,200\n"     // overflow when max_signal is read
        "medium,0.5,30,100,,\n"
        "fast,1e300,1e-300,100,,\n";
    // Each unplanned row gets empty results, a short code in error and a sentence in reason,
    // quoted when it holds a comma or quote. The third row still gets max_conc 136 while its
    // max_signal overflows; the fast row fails inside the calculation instead of while reading.
    EXPECT_EQ(plan(input), "class,slope,response,concentration,max_signal,tested_capture" +
                               resultHeader +
                               " Slow\t,\"0,5\",30,100 nM,1e400,200,,,,,,zero-input,"
                               "\"slope \"\"0,5\"\" reads as 0: a point is the decimal mark "
                               "(0.5)\"\n"
                               "WINK,0.5,30,100 nM,100,200,,,,,,unread-text,\"concentration "
                               "\"\"100 nM\"\" goes on after its number: \"\"nM\"\" is not read; "
                               "write the number alone (100), in nM, or give the column's unit "
                               "in its header (\"\"concentration (\u00B5M)\"\")\"\n"
                               ",0.5,3 0,&H64,1e400,200,136,,,,,overflow,"
                               "\"max_signal \"\"1e400\"\" is beyond the double range (about "
                               "1.8E+308)\"\n"
                               "medium,0.5,30,100,,,,,,,,unknown-class,"
                               "\"class \"\"medium\"\" is not slow, mild, fast or wink\"\n"
                               "fast,1e300,1e-300,100,,,,,,,,overflow,"
                               "a step of the calculation went beyond the double range (about "
                               "1.8E+308); check the row's numbers for extreme values\n");
}

TEST(Planner, RejectsTablesItCannotReadWhole) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"no input at all", ""},
        {"missing required column", "class,slope,concentration\nslow,1,2\n"},
        {"ragged row", "slope,response,concentration\n1,2,3\n1,2\n"},
        {"malformed quoting", "slope,response,concentration\n1,\"2\"x,3\n"},
        {"unclosed quote", "slope,response,concentration\n1,2,\"3\n"},
    };
    for (const auto& [name, input] : cases) {
        std::string out;
        // Only the throw is checked; what out holds afterwards is not.
        EXPECT_THROW(planTable(input, out), PlanError) << name;
    }
}

TEST(Planner, NamesTheMissingColumnAndTheRaggedLine) {
    std::string out;
    try {
        planTable("slope,concentration\n", out);
        // Reached only if nothing is thrown.
        FAIL();
    } catch (const PlanError& error) {
        EXPECT_NE(std::string(error.what()).find("response"), std::string::npos);
    }
    try {
        planTable("slope,response,concentration\n1,2,3\n\n\"a\nb\",2,3\n1,2\n", out);
        FAIL();
    } catch (const PlanError& error) {
        EXPECT_NE(std::string(error.what()).find("line 6"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace bindora::planner
