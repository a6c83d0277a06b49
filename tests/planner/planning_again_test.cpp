// SPDX-License-Identifier: MIT
// A table the planner wrote, planned again: labs plan a day's table, add rows and plan it again,
// and the result columns of the first planning must give way to fresh ones, never be read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/csv.h"
#include "planner/header_cells.h"
#include "planner/planner.h"
#include "planner/series_columns.h"
#include "planner/table_shape.h"
#include "tests/planner/varied_table.h"

namespace bindora::planner {
namespace {

// The seven result column names in the order written after a table's own cells; the tests join
// them with commas to build headers.
const std::string results =
    "max_conc,capture_level,max_conc_check,capture_level_check,advice,error,reason";
// As the planner wrote its results before it wrote the reasons in words.
const std::string resultsWithoutReason =
    "max_conc,capture_level,max_conc_check,capture_level_check,advice,error";
// Six series columns; they follow the results when present, so a full block is 7 + 6 = 13 cells.
const std::string series = "conc_1,conc_2,conc_3,conc_4,conc_5,conc_6";
const std::string inputs = "class,slope,response,concentration,max_signal,tested_capture";

// Joins the pieces the planner writes, in order, into one string.
std::string planned(std::string_view input, const PlanOptions& options) {
    std::string out;
    planTable(input, options, [&](std::string_view piece) { out += piece; });
    return out;
}

PlanOptions optionsWith(std::optional<double> factor, unsigned workers = 1, char separator = 0,
                        bool decimalComma = false) {
    PlanOptions options;
    options.seriesFactor = factor;
    options.workers = workers;
    options.separator = separator;
    options.decimalComma = decimalComma;
    // Small batches, so that rows cross batch and piece ends.
    options.batchRows = 37;
    options.readBytes = 4096;
    return options;
}

// The varied table written again with another separator, every cell as the planner quotes it.
std::string withSeparator(const std::string& table, char separator) {
    // Reads the varied table as comma-separated cells; a read error would show as a non-empty
    // error. Each rewritten line ends in CRLF, so these cases change the line ends too.
    const TableCells cells = tableCells(table, ',', SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    std::string out;
    for (const std::vector<std::string>& row : cells.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out.push_back(separator);
            csv::appendCell(out, row[i], separator);
        }
        out += "\r\n";
    }
    return out;
}

// The views point into header's strings and stay valid only while header lives unchanged.
std::vector<std::string_view> cellsOf(const std::vector<std::string>& header) {
    return {header.begin(), header.end()};
}

// A table planned once, then planned again or twice more, must give the first output byte for
// byte, so the old result columns are dropped and rewritten, never carried as input cells.
TEST(PlanningAgain, APlannedTablePlannedAgainGivesTheSameBytes) {
    const std::string varied = testing::variedTable(400);
    struct Case {
        const char* name;
        std::string input;
        PlanOptions options;
    };
    // Each case is planned with the same options every time, since other options would change the
    // columns written.
    const std::vector<Case> cases{
        {"commas", varied, optionsWith(std::nullopt)},
        {"commas on threads", varied, optionsWith(std::nullopt, 2)},
        {"with the series", varied, optionsWith(2.0)},
        {"with the series by 3.5 on threads", varied, optionsWith(3.5, 2)},
        {"with decimal commas read", varied, optionsWith(std::nullopt, 1, 0, true)},
        {"a byte-order mark", std::string(csv::byteOrderMark) + varied, optionsWith(2.0)},
        {"semicolons", withSeparator(varied, ';'), optionsWith(std::nullopt)},
        {"semicolons with the series", withSeparator(varied, ';'), optionsWith(2.0, 2)},
        {"semicolons chosen", withSeparator(varied, ';'), optionsWith(2.0, 1, ';')},
        {"tabs", withSeparator(varied, '\t'), optionsWith(2.0)},
        {"classic Mac line ends", inputs + "\r" + "slow,0.5,30,100,100,200\rmild,\"1\r2\",4,5,,\r",
         optionsWith(std::nullopt)},
        {"CRLF, a quoted line end and rows not planned",
         inputs + "\r\nslow,0.5,30,100,100,200\r\nmedium,\"1\r\n2\",4,5,,\r\n,n.d.,30,,,\r\n",
         optionsWith(2.0)},
        {"concentrations in uM", "class,slope,response,Conc (uM)\nslow,0.5,30,0.1\nfast,2,20,.01\n",
         optionsWith(2.0)},
        {"empty rows, one of them short", inputs + "\nslow,0.5,30,100,100,200\n,,,,,\n  \n,,\n",
         optionsWith(std::nullopt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string once = planned(c.input, c.options);
        // Makes sure the first run wrote results, so the equalities below compare a planned table
        // planned again, not outputs lacking results.
        ASSERT_NE(once.find("capture_level_check"), std::string::npos);
        // Results of the first run are replaced, not kept as extra input columns, or the header
        // would grow with each run.
        EXPECT_EQ(planned(once, c.options), once);
        EXPECT_EQ(planned(planned(once, c.options), c.options), once);
    }
}

// The series columns of an earlier planning belong to its result block: planning byTwo without a
// factor drops them, and with factor 3 rewrites them, each matching a plan of the plain table.
TEST(PlanningAgain, TheSeriesColumnsComeAndGoWithTheOption) {
    const std::string varied = testing::variedTable(200);
    const std::string plain = planned(varied, optionsWith(std::nullopt));
    const std::string byTwo = planned(varied, optionsWith(2.0));
    const std::string byThree = planned(varied, optionsWith(3.0));
    struct Case {
        const char* name;
        const std::string& input;
        std::optional<double> factor;
        const std::string& expected;
    };
    for (const Case& c : std::vector<Case>{
             {"a series added", plain, 2.0, byTwo},
             {"a series dropped", byTwo, std::nullopt, plain},
             {"a series by another factor", byTwo, 3.0, byThree},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planned(c.input, optionsWith(c.factor)), c.expected);
    }
}

// An earlier result block is replaced whatever it holds: empty cells on added rows, stale or
// typed-over results, or the six-column block written before the reason column, which the new
// output extends to seven.
TEST(PlanningAgain, RowsAddedOrResultsEditedArePlannedAfresh) {
    const std::string first = inputs + "\nslow,0.5,30,100,100,200\nwink,5,10,100,100,200\n";
    const std::string added = "fast,2,20,10,60,150\nmild,0.2,40,100,,\n";
    const std::string once = planned(first, optionsWith(std::nullopt));
    // A spreadsheet gives a row added under a planned table empty result cells.
    std::string grown = once;
    // Each added row carries six inputs and seven empty cells, 13 cells in all, matching the
    // header's width.
    for (std::string_view row : {"fast,2,20,10,60,150,,,,,,,\n", "mild,0.2,40,100,,,,,,,,,\n"}) {
        grown += row;
    }
    // A first planning's results that no longer fit their row, or were typed over.
    std::string edited = inputs + "," + results + "\n" +
                         "slow,0.5,30,100,100,200,1,2,low,high,\"stale, advice\",overflow,x\n" +
                         "wink,5,10,100,100,200,,,,,,unknown-class,\"class \"\"x\"\"\"\n";
    // A table planned before the reason column: its six result cells give way all the same.
    const std::string earlier = inputs + "," + resultsWithoutReason + "\n" +
                                "slow,0.5,30,100,100,200,1,2,low,high,,overflow\n" +
                                "wink,5,10,100,100,200,,,,,,\n";
    struct Case {
        const char* name;
        const std::string& input;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"rows added", grown, planned(first + added, optionsWith(std::nullopt))},
             {"results typed over", edited, once},
             {"planned before the reason column", earlier, once},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planned(c.input, optionsWith(std::nullopt)), c.expected);
    }
}

// Header cells count as an earlier result block only as an exact trailing run: the 7 results or
// the older 6, either followed by all six series cells. Any other form gives 0 and leaves
// "capture_level" free to name tested_capture, so where tested_capture is also present the two
// clash in a "both name" error.
TEST(PlanningAgain, OnlyTheResultColumnsAsThePlannerWritesThemAreReplaced) {
    struct Case {
        const char* name;
        std::string header;
        std::size_t earlierResults;
        int testedCaptureCell;  // the header cell read as tested_capture, or -1
        const char* error;      // a piece of the refusal, or empty
    };
    const std::string fewerSeries = "conc_1,conc_2,conc_3,conc_4,conc_5";
    const std::vector<Case> cases{
        {"the results", inputs + "," + results, 7, 5, ""},
        {"the results and the series", inputs + "," + results + "," + series, 13, 5, ""},
        {"the results quoted",
         inputs + ",\"max_conc\",\"capture_level\",max_conc_check,"
                  "capture_level_check,\"advice\",error,\"reason\"",
         7, 5, ""},
        {"the results before the reason column", inputs + "," + resultsWithoutReason, 6, 5, ""},
        {"the results before the reason column, and the series",
         inputs + "," + resultsWithoutReason + "," + series, 12, 5, ""},
        {"the reason alone", inputs + ",reason", 0, 5, ""},
        {"a lab's capture level alone", "slope,response,concentration,capture level", 0, 3, ""},
        {"a lab's capture level, planned", "slope,response,concentration,capture level," + results,
         7, 3, ""},
        {"a lab's capture_level, planned", "slope,response,concentration,capture_level," + results,
         7, 3, ""},
        {"only the required columns, planned", "slope,response,concentration," + results, 7, -1,
         ""},
        {"a series cut short", inputs + "," + results + "," + fewerSeries, 0, 5,
         "\"tested_capture\" and \"capture_level\" both name"},
        {"a column after the results", inputs + "," + results + ",note", 0, 5, "both name"},
        {"the series without the results", inputs + "," + series, 0, 5, ""},
        {"another case",
         inputs + ",max_conc,Capture_Level,max_conc_check,capture_level_check,"
                  "advice,error",
         0, 5, "both name"},
        {"blanks",
         inputs + ",max_conc, capture_level,max_conc_check,capture_level_check,advice,"
                  "error",
         0, 5, "both name"},
        {"another order",
         inputs + ",capture_level,max_conc,max_conc_check,capture_level_check,"
                  "advice,error",
         0, 5, "both name"},
        {"the last result missing",
         inputs + ",max_conc,capture_level,max_conc_check,"
                  "capture_level_check,advice",
         0, 5, "both name"},
        {"nothing but results", results, 7, -1, "no required column slope, response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the header line is described, with default shape options.
        const TableShape shape = describeTable(c.header + "\n", ShapeOptions{});
        // earlierResultCells on the bare header cells and describeTable must agree on the count.
        EXPECT_EQ(earlierResultCells(cellsOf(shape.header)), c.earlierResults);
        EXPECT_EQ(shape.earlierResults, c.earlierResults);
        if (*c.error == '\0') {
            EXPECT_EQ(shape.error, "");
        } else {
            EXPECT_NE(shape.error.find(c.error), std::string::npos) << shape.error;
        }
        // Index of the first header cell matched to TestedCapture; -1 if none, as for the table
        // with only the required columns.
        int testedCapture = -1;
        for (std::size_t i = 0; i < shape.matched.size(); ++i) {
            if (shape.matched[i] == TestedCapture && testedCapture < 0) {
                testedCapture = static_cast<int>(i);
            }
            // Cells in the trailing block must match no column: with 13 header cells and 7 earlier
            // results, cells 6 to 12 must be -1.
            if (i + c.earlierResults >= shape.matched.size()) {
                EXPECT_EQ(shape.matched[i], -1) << i;
            }
        }
        EXPECT_EQ(testedCapture, c.testedCaptureCell);
    }
}

TEST(PlanningAgain, AChoiceCannotReadAResultColumnOfAnEarlierPlanning) {
    // Three inputs and seven result cells, so each choice below gives a column for all ten cells,
    // -1 for those left unread.
    const std::string table = "slope,response,concentration," + results + "\n1,2,3,,,,,,,\n";
    struct Case {
        const char* name;
        std::vector<int> choice;
        const char* error;  // a piece of the refusal, or empty
    };
    const std::vector<Case> cases{
        {"results not used", {Slope, Response, Concentration, -1, -1, -1, -1, -1, -1, -1}, ""},
        {"capture_level read",
         {Slope, Response, Concentration, -1, TestedCapture, -1, -1, -1, -1, -1},
         "the header cell \"capture_level\" is a result column of an earlier planning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeOptions shapeOptions;
        shapeOptions.columnOfCell = c.choice;
        const TableShape shape = describeTable(table, shapeOptions);
        PlanOptions options;
        options.columnOfCell = c.choice;
        if (*c.error == '\0') {
            EXPECT_EQ(shape.error, "");
            // With the results unused, the output equals planning the table without them, so the
            // earlier result cells are dropped, not carried.
            EXPECT_EQ(planned(table, options),
                      planned("slope,response,concentration\n1,2,3\n", {}));
        } else {
            EXPECT_NE(shape.error.find(c.error), std::string::npos) << shape.error;
            // A refused shape makes planTable throw PlanError as well.
            EXPECT_THROW(planned(table, options), PlanError);
        }
    }
}

// The checked callback receives the shape the planner uses: 13 earlier results (7 + 6 series) in a
// 19-cell header of 6 inputs, 7 results and 6 series.
TEST(PlanningAgain, TheShapeTheCallerIsToldOfCountsTheEarlierResults) {
    const std::string table =
        inputs + "," + results + "," + series + "\n" + "slow,0.5,30,100,100,200,,,,,,,,,,,,,\n";
    std::optional<TableShape> told;
    PlanOptions options;
    options.checked = [&](const TableShape& shape) { told = shape; };
    const std::string out = planned(table, options);
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->earlierResults, 13u);
    EXPECT_EQ(told->header.size(), 19u);
    // With these options the output header ends at the results: the old series cells are dropped,
    // not carried through.
    EXPECT_EQ(out.substr(0, out.find('\n')), inputs + "," + results);
}

}  // namespace
}  // namespace bindora::planner
