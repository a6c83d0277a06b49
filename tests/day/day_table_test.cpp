// SPDX-License-Identifier: MIT
// The day's table: kept calculations written as a table the planner reads, with the results it
// writes, so that planning it again, here or with bindora-batch, gives the same cells.
#include "day/day_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/dissociation_class.h"
#include "core/memory_fields.h"
#include "planner/csv.h"
#include "planner/planned_row.h"
#include "planner/planner.h"
#include "planner/table_shape.h"
#include "tests/planner/run_command.h"

namespace bindora::plan {
namespace {

// The eighteen columns in the order dayTable writes them: the class, the five inputs, the five
// record cells, then seven result cells.
const std::vector<std::string> header{"class",         "slope",          "response",
                                      "concentration", "max_signal",     "tested_capture",
                                      "analyte",       "ligand",         "run",
                                      "operator",      "note",           "max_conc",
                                      "capture_level", "max_conc_check", "capture_level_check",
                                      "advice",        "error",          "reason"};
// Index of max_conc, the first result column. Cells before it hold what was typed or recorded.
constexpr std::size_t firstResult = 11;

// In band, flagged on both checks with advice holding a comma, a decimal comma the window
// reads as typed, and a fault; the who-and-what cells hold what a CSV writer must quote.
const std::vector<KeptCalculation> kept{
    {{"0.5", "30", "100", "100", "200"},
     "slow",
     {"IL-6", "anti-IL-6, clone 4", "R-017", "Ada", "<b>bold</b> & <i>x</i>, said \"retest\""}},
    {{"5", "10", "100", "100", "200"}, "wink", {"", "", "", "", ""}},
    {{"0,5", "30", "100", "", ""}, "fast", {"TNF", "mAb", "R-018", "Bo", "two\nlines; tab\there"}},
    {{"1", "1", "1e308", "100", "200"}, "mild", {"a", "b", "c", "d", "e"}},
};

// Parses with a comma separator. A parse error is recorded as a non-fatal failure and the rows
// parsed so far are still returned.
std::vector<std::vector<std::string>> cellsOf(const std::string& table) {
    const planner::TableCells cells = planner::tableCells(table, ',', SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    return cells.rows;
}

// Copies the cells from max_conc to the end of the row, seven cells for a full row.
std::vector<std::string> resultsOf(const std::vector<std::string>& row) {
    return {row.begin() + firstResult, row.end()};
}

// What the planner makes of one calculation, row by row.
std::vector<std::string> plannedRow(const KeptCalculation& calculation) {
    // Finds the option whose caption matches the kept class. If no caption matches, inputs.option
    // keeps its default value.
    planner::RowInputs inputs;
    for (const auto& cls : dissociationClasses) {
        if (cls.caption == calculation.dissociationClass) inputs.option = cls.option;
    }
    inputs.slope = calculation.inputs[0];
    inputs.response = calculation.inputs[1];
    inputs.concentration = calculation.inputs[2];
    inputs.maxSignal = calculation.inputs[3];
    inputs.testedCapture = calculation.inputs[4];
    // The returned cells follow the header's result order, so they can be compared with resultsOf
    // directly.
    const planner::RowResult result = planner::planRow(inputs);
    return {result.maxConc,
            result.captureLevel,
            std::string(result.maxConcCheck),
            std::string(result.captureLevelCheck),
            result.advice,
            std::string(result.error),
            result.reason};
}

TEST(DayTable, WritesThePlannersInputColumnsTheRecordAndItsResults) {
    const std::string table = dayTable(kept);
    // A position-0 rfind is a starts-with check: the table must begin with the CSV byte order
    // mark.
    ASSERT_EQ(table.rfind(csv::byteOrderMark, 0), 0u);
    const auto rows = cellsOf(table);
    // One header row plus one row per kept calculation.
    ASSERT_EQ(rows.size(), kept.size() + 1);
    EXPECT_EQ(rows[0], header);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        const KeptCalculation& calculation = kept[i];
        const Record& record = calculation.record;
        const std::vector<std::string> typed{calculation.dissociationClass,
                                             calculation.inputs[0],
                                             calculation.inputs[1],
                                             calculation.inputs[2],
                                             calculation.inputs[3],
                                             calculation.inputs[4],
                                             record.analyte,
                                             record.ligand,
                                             record.run,
                                             record.operatorName,
                                             record.note};
        const std::vector<std::string>& row = rows[i + 1];
        ASSERT_EQ(row.size(), header.size());
        // The typed cells come back unchanged through quoting, including "0,5" with its decimal
        // comma and the note that contains a newline and a tab.
        EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + firstResult), typed);
        EXPECT_EQ(resultsOf(row), plannedRow(calculation));
    }
    // The rows reach in-band, flagged, and faulted results.
    EXPECT_EQ(rows[1][13], "ok");
    // Row 2 is the "wink" calculation. Its max_conc_check cell (index 13) reads "low", while row 1
    // reads "ok".
    EXPECT_EQ(rows[2][13], "low");
    // Row 4 has a concentration of 1e308, and its error cell (index 16) reads "overflow".
    EXPECT_EQ(rows[4][16], "overflow");
}

TEST(DayTable, TheRecordColumnsNameNoPlannerColumn) {
    // Every planner result column is recognised among the earlier results. Each column from
    // ColumnCount onward, which holds the record and result cells, must be matched to no planner
    // input column (-1).
    const planner::TableShape shape = planner::describeTable(dayTable(kept), {});
    EXPECT_EQ(shape.error, "");
    EXPECT_EQ(shape.earlierResults, planner::resultColumns.size());
    for (std::size_t i = planner::ColumnCount; i < shape.matched.size(); ++i) {
        EXPECT_EQ(shape.matched[i], -1) << shape.header[i];
    }
}

// Who and what typed like a formula, in every record column, and number cells with a minus.
struct FreeTextCase {
    std::string typed;
    std::string written;  // the cell as a spreadsheet or the planner reads it back
};
// A first character of =, +, -, @, tab or carriage return gets an apostrophe in front. All other
// texts are written as typed.
const std::vector<FreeTextCase> freeTextCases{
    {"=1+1 retest tomorrow", "'=1+1 retest tomorrow"},
    {"+41 79 000", "'+41 79 000"},
    {"-3", "'-3"},
    {"@SUM(A1:A2)", "'@SUM(A1:A2)"},
    {"\tHYPERLINK(x)", "'\tHYPERLINK(x)"},
    {"\r=1+1", "'\r=1+1"},
    // Only the first character counts: a blank or an apostrophe before it is text already.
    {" =1+1", " =1+1"},
    {"'=1+1", "'=1+1"},
    {"IL-6 + IL-8", "IL-6 + IL-8"},
    {"", ""},
    // Quotes and separators in a guarded cell are quoted after the apostrophe is added.
    {"=\"a, b\"; c\nd", "'=\"a, b\"; c\nd"},
};

// Each case text fills all five record cells of one row. The negative slope and response check
// that number cells are not given an apostrophe.
std::vector<KeptCalculation> formulaLikeDay() {
    std::vector<KeptCalculation> day;
    for (const FreeTextCase& c : freeTextCases) {
        day.push_back({{"-0.5", "-30", "100", "100", "200"},
                       "slow",
                       {c.typed, c.typed, c.typed, c.typed, c.typed}});
    }
    return day;
}

TEST(DayTable, FreeTextThatStartsLikeAFormulaIsWrittenAsText) {
    const std::vector<KeptCalculation> day = formulaLikeDay();
    const auto rows = cellsOf(dayTable(day));
    ASSERT_EQ(rows.size(), freeTextCases.size() + 1);
    for (std::size_t i = 0; i < freeTextCases.size(); ++i) {
        SCOPED_TRACE(freeTextCases[i].typed);
        const std::vector<std::string>& row = rows[i + 1];
        ASSERT_EQ(row.size(), header.size());
        // Columns 6 to 10 are the record cells.
        for (std::size_t column = 6; column < firstResult; ++column) {
            EXPECT_EQ(row[column], freeTextCases[i].written) << header[column];
        }
        // A minus in a number cell is the number's: written as typed and read as the number.
        EXPECT_EQ(row[1], "-0.5");
        EXPECT_EQ(row[2], "-30");
        // The planner's results for the negative inputs still match, so the unguarded "-0.5" is
        // read back as a number.
        EXPECT_EQ(resultsOf(row), plannedRow(day[i]));
    }
}

TEST(DayTable, AGuardedCellIsQuotedAfterItsMark) {
    const std::vector<KeptCalculation> day{
        {{"0.5", "30", "100", "100", "200"}, "slow", {"", "", "", "", "=\"a, b\"; c"}}};
    const std::string table = dayTable(day);
    // In the written bytes, the apostrophe sits inside the opening quote, and each inner quote is
    // doubled. For example, =\"a, b\"; c is written as "'=""a, b""; c", and the trailing comma
    // shows that result cells follow the note.
    EXPECT_NE(table.find(",\"'=\"\"a, b\"\"; c\","), std::string::npos) << table;
}

TEST(DayTable, PlannedAgainGivesTheSameResultCells) {
    const std::string table = dayTable(kept);
    std::string again;
    planner::planTable(table, again);

    // The process id in the name keeps concurrent runs from sharing one file. Binary mode writes
    // the bytes without line-ending translation.
    const std::string file = ::testing::TempDir() + std::to_string(getpid()) + "-day-table.csv";
    std::ofstream(file, std::ios::binary) << table;
    const testing::CommandRun batch =
        testing::runCommand(std::string(BINDORA_BATCH_PATH) + " 2>/dev/null '" + file + "'");
    // The file is removed before any expectation is checked, so a failing check still leaves
    // nothing behind.
    std::remove(file.c_str());
    EXPECT_EQ(batch.status, 0);

    const auto written = cellsOf(table);
    struct Case {
        const char* name;
        // A reference is enough because both again and batch outlive the loop below.
        const std::string& output;
    };
    for (const Case& c : {Case{"planTable", again}, Case{"bindora-batch", batch.out}}) {
        SCOPED_TRACE(c.name);
        const auto planned = cellsOf(c.output);
        // The results are compared cell by cell first, so a failure points to a row before the
        // whole-text comparison.
        ASSERT_EQ(planned.size(), written.size());
        for (std::size_t r = 0; r < written.size(); ++r) {
            EXPECT_EQ(planned[r], written[r]) << "row " << r;
        }
        // The output must also match the input byte for byte, including the byte order mark and
        // the quoting.
        EXPECT_TRUE(c.output == table);
    }
}

// Both the library planner and the batch command must reproduce the guarded cells exactly: the
// apostrophes and quoting are left as written, not added again.
TEST(DayTable, GuardedCellsArePlannedAgainToTheSameBytes) {
    const std::string table = dayTable(formulaLikeDay());
    std::string again;
    planner::planTable(table, again);
    EXPECT_EQ(again, table);

    const std::string file = ::testing::TempDir() + std::to_string(getpid()) + "-guarded.csv";
    std::ofstream(file, std::ios::binary) << table;
    const testing::CommandRun batch =
        testing::runCommand(std::string(BINDORA_BATCH_PATH) + " 2>/dev/null '" + file + "'");
    std::remove(file.c_str());
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(batch.out, table);
}

TEST(DayTable, KeepsAClickAsTheWindowRecordedIt) {
    MemoryFields fields;
    fields.select(OptionButton::Option1);
    const std::array<std::string, 5> texts{"0.5", "30", "100", "100", "200"};
    for (std::size_t i = 0; i < inputBoxes.size(); ++i) fields.setText(inputBoxes[i], texts[i]);
    const Record record{"IL-6", "mAb", "R-1", "Ada", "first"};
    // keptCalculation takes the inputs and class from the click the window recorded, and the who
    // and what from the record.
    const KeptCalculation calculation = keptCalculation(clickAndRecord(fields), record);
    EXPECT_EQ(calculation.inputs, texts);
    EXPECT_EQ(calculation.dissociationClass, "slow");
    EXPECT_EQ(calculation.record.note, "first");
    // The table's row holds the results the window showed for that click.
    const auto rows = cellsOf(dayTable(std::vector<KeptCalculation>{calculation}));
    ASSERT_EQ(rows.size(), 2u);
    // The first two result cells must equal the texts the window showed for max_conc and
    // capture_level after that click.
    EXPECT_EQ(rows[1][firstResult], fields.text(TextBox::Text956));
    EXPECT_EQ(rows[1][firstResult + 1], fields.text(TextBox::Text965));
}

// An empty day still writes the header, and planning that header-only table again leaves it
// unchanged.
TEST(DayTable, NoCalculationsIsAHeaderTheDayCanStartFrom) {
    const std::string table = dayTable({});
    const auto rows = cellsOf(table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], header);
    std::string again;
    planner::planTable(table, again);
    EXPECT_EQ(again, table);
}

}  // namespace
}  // namespace bindora::plan
