// SPDX-License-Identifier: MIT
// A number cell that goes on after its number would have the rest dropped by the window's
// reading without a word ("0.1 µM" read as 0.1 nM): its row is not planned, and the reason says
// what was not read and what to write. A reading of decimal commas the user chose stays.
#include "planner/unread_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "planner/concentration_units.h"
#include "planner/planner.h"
#include "planner/table_shape.h"
#include "tests/planner/planned_table.h"
#include "tests/planner/run_command.h"

namespace bindora::planner {
namespace {

// textAfterNumber returns what follows the leading number, trimmed of blanks ("RU/s" from "12
// RU/s", "%" from "0.5\t% "). A comma ends the number here, so "1,000" leaves ",000" and "0,5"
// leaves ",5".
TEST(UnreadText, WhatTheReadingLeavesAfterTheNumber) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"0.1 \u00B5M", "\u00B5M"},
        {"1,000", ",000"},
        {"12 RU/s", "RU/s"},
        {"5x", "x"},
        {"0.5\t% ", "%"},
        {"1.2.3", ".3"},
        {"&H1G", "G"},
        {"-3 nM", "nM"},
        {"1e5 RU", "RU"},
        {"0,5", ",5"},
        {"12\xB5", "\xB5"},
        // Read whole: blanks anywhere, an exponent even without digits, other radixes.
        {" 7 ", ""},
        {"1 000", ""},
        {"1e5", ""},
        {"1e", ""},
        {"2D3", ""},
        {"&H1F", ""},
        {"&o17", ""},
        {".5", ""},
        // No number at all: not a number, said elsewhere.
        {"n.d.", ""},
        {"", ""},
        {"-", ""},
        {"&H", ""},
        {"x5", ""},
    };
    // The cell is streamed on failure so the failing case is named.
    for (const auto& [cell, rest] : cases) EXPECT_EQ(textAfterNumber(cell), rest) << cell;
}

// The last row's error and reason cells.
std::pair<std::string, std::string> lastError(const std::string& table, char separator) {
    // Gives the error and reason of the last row only; the table must have at least one row of two
    // or more cells.
    const TableCells cells = tableCells(table, separator, SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    const std::vector<std::string>& row = cells.rows.back();
    return {row[row.size() - 2], row.back()};
}

TEST(UnreadText, EveryNumberColumnWithAndWithoutADecimalCommaChosen) {
    // A row the window plans with every column read; one cell at a time goes on after its
    // number.
    const std::vector<std::string> base{"slow", "0.5", "30", "100", "100", "200"};
    // units[c] is the unit of column c, used by the "a unit" and "a comma then a unit" leftovers;
    // column 0 is the class and is never altered.
    const std::vector<std::string> units{"", "RU/s", "RU", "nM", "RU", "RU"};
    struct Leftover {
        const char* name;
        std::string (*cell)(const std::string& number, const std::string& unit);
        // Only "1,000" is digits, one comma, digits alone; "1,5 RU" still has its unit left over
        // and is reported under every reading.
        bool commaLike;  // digits, one comma, digits: read as the user chose, when one was
    };
    const Leftover leftovers[] = {
        {"a unit", [](const std::string& n, const std::string& u) { return n + " " + u; }, false},
        {"a letter", [](const std::string& n, const std::string&) { return n + "x"; }, false},
        {"a thousands separator",
         [](const std::string&, const std::string&) { return std::string("1,000"); }, true},
        {"a comma then a unit", [](const std::string&, const std::string& u) { return "1,5 " + u; },
         false},
    };
    // With a comma reading chosen the separator is ';', so a comma in a cell needs no quotes; with
    // none chosen it is ',', and a cell holding one is quoted below.
    const struct {
        const char* name;
        bool decimalComma;
        bool commaEnds;
        char separator;
    } readings[] = {
        {"no reading chosen", false, false, ','},
        {"decimal commas chosen", true, false, ';'},
        {"the comma ends the number, chosen", false, true, ';'},
    };
    for (const auto& reading : readings) {
        const std::string sep(1, reading.separator);
        for (std::size_t column = 1; column < base.size(); ++column) {
            for (const Leftover& leftover : leftovers) {
                SCOPED_TRACE(std::string(reading.name) + ", column " + std::to_string(column) +
                             ", " + leftover.name);
                std::vector<std::string> row = base;
                row[column] = leftover.cell(base[column], units[column]);
                std::string table = "class" + sep + "slope" + sep + "response" + sep + "conc" +
                                    sep + "max_signal" + sep + "tested_capture\n";
                for (std::size_t c = 0; c < row.size(); ++c) {
                    const bool quote = row[c].find(reading.separator) != std::string::npos;
                    table += (c > 0 ? sep : "") + (quote ? "\"" + row[c] + "\"" : row[c]);
                }
                table += "\n";
                PlanOptions options;
                options.decimalComma = reading.decimalComma;
                options.commaEndsNumber = reading.commaEnds;
                const Planned got = planned(table, options);
                const auto [error, reason] = lastError(got.text, reading.separator);
                const bool chosen = reading.decimalComma || reading.commaEnds;
                // When the user chose a reading of digits, comma, digits, "1,000" is read as
                // chosen and nothing is reported; every other combination must leave exactly one
                // unread-text row.
                if (leftover.commaLike && chosen) {
                    EXPECT_EQ(error, "");
                    EXPECT_EQ(got.summary.unreadText, 0u);
                    continue;
                }
                EXPECT_EQ(error, "unread-text");
                EXPECT_EQ(got.summary.unreadText, 1u);
                EXPECT_EQ(got.summary.unplanned, 1u);
                // The reason quotes the cell as written and the text not read: with decimal
                // commas, what follows "1,5".
                std::string pointed;
                // With decimal commas the cell is first given a decimal point in pointed, so for
                // "1,5 RU/s" the rest is "RU/s" rather than ",5 RU/s"; without decimal commas the
                // comma ends the number.
                const std::string rest(textAfterNumber(
                    reading.decimalComma ? withDecimalPoint(row[column], pointed) : row[column]));
                // Only the part up to "write " is checked here; what follows depends on column and
                // reading and is checked in full in the next test.
                EXPECT_NE(reason.find("\"" + row[column] + "\" goes on after its number: \"" +
                                      rest + "\" is not read; write "),
                          std::string::npos)
                    << reason;
            }
        }
    }
}

// The advice repeats the number as read and the column's unit. For digits, comma and three digits
// it offers both a decimal point and dropping the separator; for "2,75" it offers only the point.
// A column read in nM adds the header hint, but a "Conc (µM)" header does not, and the cell is
// judged as written.
TEST(UnreadText, TheReasonSaysWhatToWrite) {
    const std::string header = "class,slope,response,conc,max_signal\n";
    const struct {
        std::string header;
        std::string row;
        std::string reason;
    } cases[] = {
        {header, "slow,12 RU/s,30,100,",
         "slope \"12 RU/s\" goes on after its number: \"RU/s\" is not read; write the number "
         "alone (12), in RU/s"},
        {header, "slow,0.5,30,100,5x",
         "max_signal \"5x\" goes on after its number: \"x\" is not read; write the number alone "
         "(5), in RU"},
        {header, "slow,0.5,\"1,000\",100,",
         "response \"1,000\" goes on after its number: \",000\" is not read; write 1.000 with a "
         "point as the decimal mark, or 1000 without a thousands separator"},
        {header, "slow,0.5,\"2,75\",100,",
         "response \"2,75\" goes on after its number: \",75\" is not read; write 2.75 with a "
         "point as the decimal mark"},
        // In a column read in nM, a µM cell would be a thousandfold wrong: the header can say.
        {header, "slow,0.5,30,0.1 \u00B5M,",
         "concentration \"0.1 \u00B5M\" goes on after its number: \"\u00B5M\" is not read; write "
         "the number alone (0.1), in nM, or give the column's unit in its header "
         "(\"concentration (\u00B5M)\")"},
        // Converted from µM, the cell as written is looked at, not its nM text.
        {"class,slope,response,Conc (\u00B5M)\n", "slow,0.5,30,0.1 \u00B5M",
         "concentration \"0.1 \u00B5M\" goes on after its number: \"\u00B5M\" is not read; write "
         "the number alone (0.1), in \u00B5M"},
        // Each such cell of the row.
        {header, "slow,0.5 RU/s,30,100 nM,",
         "slope \"0.5 RU/s\" goes on after its number: \"RU/s\" is not read; write the number "
         "alone (0.5), in RU/s; concentration \"100 nM\" goes on after its number: \"nM\" is not "
         "read; write the number alone (100), in nM, or give the column's unit in its header "
         "(\"concentration (\u00B5M)\")"},
        // Full-width digits and points are read as ASCII: what follows them is still said.
        {header, "slow,\uFF10\uFF0E\uFF15\uFF58,30,100,",
         "slope \"\uFF10\uFF0E\uFF15\uFF58\" goes on after its number: \"\uFF58\" is not read; "
         "write "
         "the number alone (0.5), in RU/s"},
        // Control characters are quoted as escapes.
        {header, "slow,0.5\x1B[2J,30,100,",
         "slope \"0.5\\x1B[2J\" goes on after its number: \"\\x1B[2J\" is not read; write the "
         "number alone (0.5), in RU/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case is a one-row table, so the last row is the case's row.
        EXPECT_EQ(lastError(planned(c.header + c.row + "\n").text, ','),
                  std::make_pair(std::string("unread-text"), c.reason));
    }
}

TEST(UnreadText, WhatIsReadWholePlansAsBefore) {
    const std::string header = "class,slope,response,Conc (\u00B5M)\n";
    // Blanks around and inside numbers (" 0.5 ", "\t30\t", "3 0") and a leading point (".1") are
    // read whole. Both rows plan to max_conc 118, and the cells are written back as they were.
    const Planned blanks = planned(header + "slow, 0.5 ,\t30\t, 0.1 \nslow,0.5,3 0,.1\n");
    EXPECT_EQ(blanks.summary.planned, 2u);
    EXPECT_EQ(blanks.summary.unreadText, 0u);
    EXPECT_EQ(blanks.text.substr(blanks.text.find('\n') + 1),
              "slow, 0.5 ,\t30\t, 0.1 ,118,,ok,,,,\nslow,0.5,3 0,.1,118,,ok,,,,\n");
}

TEST(UnreadText, TheCalculationsOwnErrorComesFirst) {
    // "0,5" reads as 0: the row was never going to be planned, and says so as before.
    const Planned quoted = planned("slope,response,conc\n\"0,5\",30 RU,100\n", {});
    EXPECT_EQ(lastError(quoted.text, ',').first, "zero-input");
    EXPECT_EQ(quoted.summary.unreadText, 0u);
}

// Under decimal commas the number stops after its decimal part, so "1,000,5" is 1,000 followed by
// ",5". The advice quotes the number as written, comma and all. A zero is still zero-input,
// whatever unit follows it.
TEST(UnreadText, ReadWithDecimalCommasTheNumberEndsAfterItsComma) {
    // Decimal commas chosen: "0,1 µM" is 0.1 followed by "µM", not a 0 blamed on the comma.
    PlanOptions options;
    options.decimalComma = true;
    const struct {
        std::string row;
        std::string error;
        std::string reason;
    } cases[] = {
        {"slow;0,5;30;0,1 \u00B5M", "unread-text",
         "concentration \"0,1 \u00B5M\" goes on after its number: \"\u00B5M\" is not read; "
         "write the number alone (0,1), in nM, or give the column's unit in its header "
         "(\"concentration (\u00B5M)\")"},
        {"slow;-2,5 RU/s;30;100", "unread-text",
         "slope \"-2,5 RU/s\" goes on after its number: \"RU/s\" is not read; write the number "
         "alone (-2,5), in RU/s"},
        {"slow;0,5;30;1,000,5", "unread-text",
         "concentration \"1,000,5\" goes on after its number: \",5\" is not read; write the "
         "number alone (1,000), in nM, or give the column's unit in its header "
         "(\"concentration (\u00B5M)\")"},
        // 0 in either reading is 0, whatever follows.
        {"slow;0,5;30;0,0 \u00B5M", "zero-input", "concentration \"0,0 \u00B5M\" is 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(
            lastError(planned("class;slope;response;conc\n" + c.row + "\n", options).text, ';'),
            std::make_pair(c.error, c.reason));
    }
}

TEST(UnreadText, TheSummaryCountsTheRows) {
    PlanOptions options;
    options.workers = 2;
    options.batchRows = 1;
    // One row per batch over two workers. The units on the slope of row 2 and on the concentration
    // of row 3 make two unread-text rows. The empty response of row 4 adds a zero-input, so three
    // rows are unplanned.
    const Planned got = planned(
        "class,slope,response,conc\nslow,0.5,30,100\nslow,0.5 RU/s,30,100\nslow,0.5,30,1 uM\n"
        "slow,0.5,,100\n",
        options);
    EXPECT_EQ(got.summary.unreadText, 2u);
    EXPECT_EQ(got.summary.unplanned, 3u);
    const std::string text = summaryText(got.summary);
    EXPECT_NE(text.find(" 2 rows not planned for text after a number (unread-text): the reading "
                        "would have dropped it."),
              std::string::npos)
        << text;
}

TEST(UnreadText, TheCommandLineLeavesTheRowUnplannedUnlessTheReadingIsChosen) {
    // The pid keeps the file names apart when test processes run side by side.
    const std::string path = ::testing::TempDir() + "unread_" + std::to_string(::getpid());
    const std::string table = "class;slope;response;conc\nslow;1,5;30;100\n";
    std::ofstream(path + ".csv") << table;
    const auto run = [&](const std::string& options) {
        return testing::runCommand(
            std::string(BINDORA_BATCH_PATH) + " " + options + " '" + path + ".csv'", path + ".err");
    };
    // Plans the table with the slope cell replaced and returns its rows after the header, as the
    // expected output for one reading of "1,5".
    const auto typed = [&](const char* slope) {
        std::string text = table;
        text.replace(text.find("1,5"), 3, slope);
        const std::string out = planned(text).text;
        return out.substr(out.find("\n") + 1);
    };
    const auto rowsOf = [](const std::string& out) { return out.substr(out.find("\n") + 1); };
    // With no reading chosen, the command still exits 0; the row is written as unread-text and
    // stderr says why.
    const testing::CommandRun unanswered = run("");
    EXPECT_EQ(unanswered.status, 0);
    EXPECT_EQ(lastError(unanswered.out, ';').first, "unread-text");
    EXPECT_NE(unanswered.err.find("so rows holding them are not planned"), std::string::npos);
    const testing::CommandRun ends = run("--comma-ends-number");
    EXPECT_EQ(ends.err, "");
    // Position 5 is just after "slow;", so the slope cell is put back to "1,5": with
    // --comma-ends-number the row plans as slope 1 but keeps the cell as written.
    EXPECT_EQ(rowsOf(ends.out), typed("1").replace(5, 1, "1,5"));
    const testing::CommandRun point = run("--decimal-comma");
    EXPECT_EQ(point.err, "");
    // Likewise, decimal commas plan the row as slope 1.5 while the three characters of the cell
    // stay "1,5".
    EXPECT_EQ(rowsOf(point.out), typed("1.5").replace(5, 3, "1,5"));
    const testing::CommandRun both = run("--decimal-comma --comma-ends-number");
    // The two readings exclude each other: status 2 and nothing on stdout.
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
    std::remove((path + ".csv").c_str());
    std::remove((path + ".err").c_str());
}

}  // namespace
}  // namespace bindora::planner
