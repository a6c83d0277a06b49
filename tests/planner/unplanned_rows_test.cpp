// SPDX-License-Identifier: MIT
// Rows the planner cannot plan say why in words, which cell and what is wrong with it; a
// spreadsheet's empty rows are kept but are no one's error; and the output's lines end as the
// input's header line does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/arithmetic_fault.h"
#include "core/dissociation_class.h"
#include "planner/csv.h"
#include "planner/planner.h"
#include "tests/planner/planned_table.h"
#include "tests/support/data/worked_rows.h"

namespace bindora::planner {
namespace {

// Splits a table into rows of cells; a splitting error is recorded as a non-fatal failure, so the
// rows are still returned and the test goes on to its own checks.
std::vector<std::vector<std::string>> cellsOf(const std::string& table, char separator = ',') {
    const TableCells cells = tableCells(table, separator, SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    return cells.rows;
}

// The error code and the reason of the output's rows, after the header.
std::vector<std::pair<std::string, std::string>> errorsOf(const std::string& table,
                                                          char separator = ',') {
    std::vector<std::pair<std::string, std::string>> errors;
    const auto rows = cellsOf(table, separator);
    // Starts at 1 to skip the header row. Each later row gives one pair, so a planned row yields
    // {"", ""} and the result lines up with the data rows in order.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        // The error code and the reason are the last two cells because the planner appends its
        // result columns ending in error, reason; each row must have at least two cells for these
        // indexes.
        errors.emplace_back(row[row.size() - 2], row.back());
    }
    return errors;
}

TEST(UnplannedRows, ARequiredCellThatReadsAsZeroIsNamedWithWhyItDoes) {
    // Each required column in turn holds the text; the others hold the worked in-band row.
    struct Case {
        const char* cell;
        std::string words;  // after the column's name
    };
    // Blank-only text counts as empty. Surrounding blanks are trimmed from the quoted text (" n.d.
    // " is quoted as "n.d."), a unit after a zero still reads as 0, and a control byte is quoted
    // as an escape. "0,5" gets its own words: read with a point as the decimal mark it is 0, and
    // the reason says so.
    const std::vector<Case> cases{
        {"", " is empty"},
        {"   ", " is empty"},
        {"n.d.", " \"n.d.\" is not a number"},
        {" n.d. ", " \"n.d.\" is not a number"},
        {"-", " \"-\" is not a number"},
        {"abc5", " \"abc5\" is not a number"},
        {"&Hzz", " \"&Hzz\" is not a number"},
        {"0", " \"0\" is 0"},
        {"-0.0", " \"-0.0\" is 0"},
        {"0 nM", " \"0 nM\" is 0"},
        {"&H0", " \"&H0\" is 0"},
        {"0,5", " \"0,5\" reads as 0: a point is the decimal mark (0.5)"},
        {"\x1B[2J", " \"\\x1B[2J\" is not a number"},
    };
    // Listed in the header's order, so the index c picks both the cell to replace and the column
    // name that must open the reason.
    const char* columns[] = {"slope", "response", "concentration"};
    for (std::size_t c = 0; c < 3; ++c) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(columns[c]) + " \"" + k.cell + "\"");
            // The in-band row is slope 0.5, response 30, concentration 100, which plans on its
            // own, so only the replaced cell can stop it.
            std::vector<std::string> cells{"0.5", "30", "100"};
            cells[c] = k.cell;
            std::string input = "slope,response,concentration\n";
            for (std::size_t i = 0; i < 3; ++i) {
                if (i > 0) input += ',';
                // The "0,5" case reaches the planner as one cell, and is reported whole, only
                // because appendCell keeps a cell holding the separator together; plain
                // concatenation would split it in two.
                csv::appendCell(input, cells[i]);
            }
            const Planned out = planned(input + "\n");
            // ASSERT ends the case before [0] is read if the row count is wrong.
            ASSERT_EQ(errorsOf(out.text).size(), 1u);
            EXPECT_EQ(errorsOf(out.text)[0],
                      std::make_pair(std::string("zero-input"), columns[c] + k.words));
            EXPECT_EQ(out.summary.unplanned, 1u);
            EXPECT_EQ(out.summary.planned, 0u);
        }
    }
}

// The header lists concentration first, yet the reason lists slope, response, concentration:
// causes are joined with "; " in the order the window reads the required inputs, not in column
// order. The second row shows a single cause on its own.
TEST(UnplannedRows, EveryRequiredCellThatStopsTheRowIsNamedInTheOrderTheWindowReadsThem) {
    const Planned out = planned("concentration,response,slope\n0,n.d.,\n0,30,0.5\n", PlanOptions{});
    EXPECT_EQ(errorsOf(out.text),
              (std::vector<std::pair<std::string, std::string>>{
                  {"zero-input",
                   "slope is empty; response \"n.d.\" is not a number; concentration \"0\" is 0"},
                  {"zero-input", "concentration \"0\" is 0"}}));
}

// Semicolon-separated. The quoted cell's leading tab is trimmed and its inner tab is quoted as \t.
// "Wink" differs from "wink" only in case and is planned, giving an empty error and reason.
TEST(UnplannedRows, AClassTheWindowHasNotIsQuotedWithTheClassesItHas) {
    const Planned out = planned(
        "class;slope;response;concentration\nmedium;0.5;30;100\n\"\tx\ty\";0.5;30;100\n"
        "Wink;0.5;30;100\n");
    EXPECT_EQ(errorsOf(out.text, ';'),
              (std::vector<std::pair<std::string, std::string>>{
                  {"unknown-class", "class \"medium\" is not slow, mild, fast or wink"},
                  {"unknown-class", "class \"x\\ty\" is not slow, mild, fast or wink"},
                  {"", ""}}));
}

TEST(UnplannedRows, AFaultSaysWhatInTheRowMetIt) {
    using testing::FaultRow;
    // The worked faults, and the zero divisor of the last but one with a max signal: then it is
    // a division by 0 rather than 0 / 0.
    std::vector<FaultRow> rows(testing::worked::faults.begin(), testing::worked::faults.end());
    // rows[2] is the 0 / 0 fault, whose max_signal reads as 0. A copy with max_signal 100 turns
    // the same zero divisor into a division by 0, and it is appended so its words come last.
    FaultRow divided = rows[2];
    divided.inputs.maxSignal = "100";
    divided.fault = FaultKind::DivisionByZero;
    rows.push_back(divided);
    const std::vector<std::string> words{
        "slope \"1e400\" is beyond the double range (about 1.8E+308)",
        "division by 0: the suggestion factor of class \"fast\" is exactly 0 for this slope and "
        "response; check slope and response",
        "0 divided by 0: max_signal reads as 0 and the response times the response scale of "
        "class \"slow\" is 0 for this slope and response; check slope and response",
        "a step of the calculation went beyond the double range (about 1.8E+308); check the "
        "row's numbers for extreme values",
        "division by 0: the response times the response scale of class \"slow\" is 0 for this "
        "slope and response; check slope and response",
    };
    // Each words entry pairs with the row at the same index; the size check keeps that pairing
    // from drifting.
    ASSERT_EQ(rows.size(), words.size());
    // Tab-separated: the words hold commas and quotes, which the table must keep whole.
    std::string input = "class\tslope\tresponse\tconcentration\tmax_signal\ttested_capture\n";
    for (const FaultRow& row : rows) {
        // The class cell is the caption of the row's option, found by its index in
        // dissociationClasses.
        input += std::string(dissociationClasses.at(static_cast<std::size_t>(row.option)).caption);
        // inBoxOrder gives the texts in the header's order: slope, response, concentration,
        // max_signal, tested_capture.
        for (const char* text : row.inputs.inBoxOrder()) input += std::string("\t") + text;
        input += "\n";
    }
    const Planned out = planned(input);
    const auto errors = errorsOf(out.text, '\t');
    ASSERT_EQ(errors.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        // The error cell must hold faultCode of the expected fault, while the reason is checked
        // word for word.
        EXPECT_EQ(errors[i].first, faultCode(rows[i].fault));
        EXPECT_EQ(errors[i].second, words[i]);
    }
    EXPECT_EQ(out.summary.unplanned, rows.size());
}

// An overflow names only an input the calculation read before it stopped: the one whose reading
// went beyond the range, else the step. A cell beyond the range that it never reached is not
// why the row stopped, and mending it would change nothing.
TEST(UnplannedRows, AnOverflowNamesOnlyACellTheCalculationRead) {
    const std::string step =
        "a step of the calculation went beyond the double range (about 1.8E+308); check the "
        "row's numbers for extreme values";
    const auto beyond = [](const std::string& cell) {
        return cell + " is beyond the double range (about 1.8E+308)";
    };
    struct Case {
        const char* row;  // slope,response,concentration,max_signal,tested_capture
        std::string reason;
    };
    // In the first two cases slope 1e200 over response 1, times 5.625, is about 5.6e200. Its
    // square, about 3.2e401, is past the range, so the step is named, not the 1e400 capture or
    // max_signal that is never read. In the third case the slope itself is past the range when it
    // is read.
    const std::vector<Case> cases{
        // k = slope / response * 5.625 squared in the cubic, long before the capture is read.
        {"1e200,1,1,,1e400", step},
        {"1e200,1,1,1e400,1e400", step},
        {"1e400,1,1,,1e400", beyond("slope \"1e400\"")},
        // The required inputs are read in turn: the response only after the slope.
        {"1e400,1e400,1e400,,", beyond("slope \"1e400\"")},
        {"0.5,1e400,1e400,,", beyond("response \"1e400\"")},
        {"0.5,30,1e400,1e400,", beyond("concentration \"1e400\"")},
        // The capture data are read after the suggestion, max_signal first.
        {"0.5,30,100,1e400,1e400", beyond("max_signal \"1e400\"")},
        {"0.5,30,100,100,1e400", beyond("tested_capture \"1e400\"")},
    };
    // All rows share one table, so errors[i] belongs to cases[i].
    std::string input = "slope,response,concentration,max_signal,tested_capture\n";
    for (const Case& c : cases) input += std::string(c.row) + "\n";
    const auto errors = errorsOf(planned(input).text);
    ASSERT_EQ(errors.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].row);
        // Every case, whether blamed on a cell or on the step, has the code overflow. The table
        // after the loop shows a cell in range as written, 1e306 µM, that becomes 1e309 once read
        // in nM and so goes past about 1.8E+308.
        EXPECT_EQ(errors[i], std::make_pair(std::string("overflow"), cases[i].reason));
    }
    // A concentration within the range in µM, beyond it once read in nM.
    EXPECT_EQ(errorsOf(planned("slope,response,concentration (µM),tested_capture\n"
                               "0.5,30,1e306,1e400\n")
                           .text),
              (std::vector<std::pair<std::string, std::string>>{
                  {"overflow", beyond("concentration \"1e306\"") + " once read in nM"}}));
}

// A cell that is 0 with a point or a comma as the decimal mark is 0: the comma is not why.
TEST(UnplannedRows, ACellThatIsZeroWithEitherDecimalMarkIsZero) {
    struct Case {
        const char* cell;
        const char* reason;
    };
    // With ';' separating cells, commas stay inside the slope cell without quotes. "0,0,5" with
    // decimal commas is 0.0 followed by ",5", and it is still zero-input because a zero is
    // reported before anything after the number.
    const Case cases[] = {
        {"0,0", "slope \"0,0\" is 0"},
        {"-0,00", "slope \"-0,00\" is 0"},
        {"0,0,0", "slope \"0,0,0\" is 0"},
        {"0,5", "slope \"0,5\" reads as 0: a point is the decimal mark (0.5)"},
        {"0,0,5", "slope \"0,0,5\" is 0"},
    };
    for (const bool decimalComma : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.cell) + (decimalComma ? " with decimal commas" : ""));
            PlanOptions options;
            options.decimalComma = decimalComma;
            std::string input = "slope;response;concentration\n";
            input += std::string(c.cell) + ";30;100\n";
            const auto errors = errorsOf(planned(input, options).text, ';');
            ASSERT_EQ(errors.size(), 1u);
            // Only "0,5" with decimal commas reads as a nonzero number (0.5), so that row plans
            // and its error cell is empty; without decimal commas it keeps the hint about the
            // point.
            if (decimalComma && std::string_view(c.cell) == "0,5") {
                EXPECT_EQ(errors[0].first, "");  // read as 0.5, as asked
            } else {
                EXPECT_EQ(errors[0],
                          std::make_pair(std::string("zero-input"), std::string(c.reason)));
            }
        }
    }
}

TEST(UnplannedRows, EmptyRowsAreKeptWithEmptyResultsAndCountedApart) {
    // A spreadsheet's trailing empty rows, one with blanks, a blank line and a short empty row.
    struct Case {
        const char* name;
        std::string input;
        std::string output;
        PlanOptions options = {};
    };
    // A note column with free text follows the required ones. For slope 0.5, response 30,
    // concentration 100, the results show max_conc 136, an empty capture_level and max_conc_check
    // ok.
    const std::string header = "class;slope;response;concentration;note";
    const std::string results =
        ";max_conc;capture_level;max_conc_check;capture_level_check;advice;error;reason";
    // Seven empty cells, one per result column in results, which starts with its own separator.
    const std::string emptyResults = ";;;;;;;";
    // A whitespace-only row is echoed as written. The short row ";;" and the blank line "   " are
    // written out as the header's five empty cells, followed by the empty results.
    const std::vector<Case> cases{
        {"semicolons", header + "\nmild;0.5;30;100;x\n;;;;\n ; ;\t;;\n;;\n   \n",
         header + results + "\nmild;0.5;30;100;x;136;;ok;;;;\n;;;;" + emptyResults + "\n ; ;\t;;" +
             emptyResults + "\n;;;;" + emptyResults + "\n;;;;" + emptyResults + "\n"},
        {"with the series", header + "\n;;;;\n",
         header + results + ";conc_1;conc_2;conc_3;conc_4;conc_5;conc_6\n;;;;" + emptyResults +
             ";;;;;;\n",
         [] {
             // A series factor adds six conc_ columns, so an empty row gets six more empty cells.
             PlanOptions o;
             o.seriesFactor = 2.0;
             return o;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Planned out = planned(c.input, c.options);
        EXPECT_EQ(out.text, c.output);
        // Empty rows are not unplanned, so they add nothing to unplanned and give no first reason.
        EXPECT_EQ(out.summary.unplanned, 0u);
        EXPECT_TRUE(out.summary.first.empty());
        // The output plans again as it is.
        EXPECT_EQ(planned(out.text, c.options).text, out.text);
    }
    const PlanSummary counted = planned(cases[0].input).summary;
    EXPECT_EQ(counted.planned, 1u);
    // The four empty rows are ";;;;", " ; ;\t;;", ";;" and the blank line. A row with content but
    // fewer cells than the header, as in the next check, makes planned throw PlanError instead.
    EXPECT_EQ(counted.empty, 4u);
    // A row holding anything is still held to the header's cell count.
    EXPECT_THROW(planned(header + "\n;;x\n"), PlanError);
}

TEST(UnplannedRows, TheSummaryCountsEveryRowOnAnyNumberOfThreadsAndGivesTheFirstReasons) {
    std::string input = "slope,response,concentration\n";
    for (int i = 0; i < 300; ++i) {
        input += i % 50 == 7 ? "n.d.,30,100\n" : i % 40 == 3 ? ",,\n" : "0.5,30,100\n";
    }
    PlanSummary one;
    // One worker and three, with batches of nine rows, must give the same counts and the same
    // first three reasons in line order; spreading batches over threads must not reorder them.
    for (const unsigned workers : {1u, 3u}) {
        PlanOptions options;
        options.workers = workers;
        options.batchRows = 9;
        const PlanSummary summary = planned(input, options).summary;
        EXPECT_EQ(summary.unplanned, 6u);
        EXPECT_EQ(summary.empty, 8u);
        EXPECT_EQ(summary.planned, 286u);
        ASSERT_EQ(summary.first.size(), 3u);
        EXPECT_EQ(summary.first[0].line, 9u);
        EXPECT_EQ(summary.first[1].line, 59u);
        EXPECT_EQ(summary.first[2].line, 109u);
        // Only the first three reasons are spelled out and the other three are counted as "3
        // more". With no class column, every row is planned as mild.
        EXPECT_EQ(summaryText(summary),
                  "286 rows planned, 6 not planned: line 9: slope \"n.d.\" is not a number; line "
                  "59: slope \"n.d.\" is not a number; line 109: slope \"n.d.\" is not a number; 3 "
                  "more in the reason column. 8 rows are empty, kept as they are. No column is "
                  "read as class: every row is planned as mild.");
    }
    const PlanSummary few = planned("slope,response,concentration\n0.5,30,100\n,30,0\n").summary;
    EXPECT_EQ(summaryText(few),
              "1 row planned, 1 not planned: line 3: slope is empty; concentration \"0\" is 0. "
              "No column is read as class: every row is planned as mild.");
    // With nothing unplanned, the "not planned" clause is dropped and the count ends with a
    // period.
    const PlanSummary all = planned("slope,response,concentration\n0.5,30,100\n,,\n").summary;
    EXPECT_EQ(summaryText(all),
              "1 row planned. 1 row is empty, kept as it is. No column is read as class: every "
              "row is planned as mild.");
}

TEST(UnplannedRows, TheOutputsLinesEndAsTheHeaderLineDoes) {
    const std::string results =
        ",max_conc,capture_level,max_conc_check,capture_level_check,"
        "advice,error,reason";
    struct Case {
        const char* name;
        std::string input;
        std::string output;
    };
    // The byte-order mark is expected back at the start of the output.
    const std::string mark(csv::byteOrderMark);
    // A CRLF header gives CRLF to every output row, even when the input rows end in LF, and a
    // header with no line end gets LF. Line ends inside a quoted cell stay as they were. A reason
    // holding quotes is itself quoted, with its quotes doubled.
    const std::vector<Case> cases{
        {"LF", "slope,response,concentration\n0.5,30,100\n",
         "slope,response,concentration" + results + "\n0.5,30,100,136,,ok,,,,\n"},
        {"CRLF, and a quoted cell's own line ends kept",
         "slope,response,concentration,note\r\n0.5,30,100,\"a\nb\r\nc\"\r\n,,,\r\n",
         "slope,response,concentration,note" + results +
             "\r\n0.5,30,100,\"a\nb\r\nc\",136,,ok,,,,\r\n,,,,,,,,,,\r\n"},
        {"CRLF with a byte-order mark, semicolons and a row not planned",
         mark + "slope;response;concentration\r\nn.d.;30;100\r\n",
         mark + "slope;response;concentration;max_conc;capture_level;max_conc_check;"
                "capture_level_check;advice;error;reason\r\nn.d.;30;100;;;;;;zero-input;"
                "\"slope \"\"n.d.\"\" is not a number\"\r\n"},
        {"CRLF header, LF rows", "slope\tresponse\tconcentration\r\n0.5\t30\t100\n",
         "slope\tresponse\tconcentration\tmax_conc\tcapture_level\tmax_conc_check\t"
         "capture_level_check\tadvice\terror\treason\r\n0.5\t30\t100\t136\t\tok\t\t\t\t\r\n"},
        {"a header alone, without a line end", "slope,response,concentration",
         "slope,response,concentration" + results + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string once = planned(c.input).text;
        EXPECT_EQ(once, c.output);
        // Planning the output again leaves it unchanged, so the result columns are not added a
        // second time.
        EXPECT_EQ(planned(once).text, once);
    }
}

}  // namespace
}  // namespace bindora::planner
