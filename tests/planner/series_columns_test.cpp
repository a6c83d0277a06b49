// SPDX-License-Identifier: MIT
// The series columns: only appended, never changing a cell before them; on exactly the rows
// that have a suggestion above 0 and no error; the plan's own figures; the same bytes on any
// number of threads; and the factor read whole, with a point, at least the plan's minimum.
#include "planner/series_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "planner/csv.h"
#include "planner/planner.h"
#include "tests/planner/varied_table.h"

namespace bindora::planner {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Every record's cells are built into owned strings, so the comparisons below work on plain text
// rather than on the CSV reader's cells.
Records records(std::string_view text) {
    Records all;
    csv::Reader reader(text);
    csv::Record record;
    while (reader.next(record)) all.emplace_back(record.cells.begin(), record.cells.end());
    return all;
}

// Collects each piece the planner hands to the callback into one string. Batches of 7 rows cut a
// table of thousands of rows into hundreds of batches, which is what the comparison across thread
// counts needs to exercise.
std::string planWith(std::string_view table, std::optional<double> factor, unsigned workers = 1) {
    PlanOptions options;
    options.workers = workers;
    options.batchRows = 7;
    options.seriesFactor = factor;
    std::string out;
    planTable(table, options, [&](std::string_view piece) { out += piece; });
    return out;
}

// The run without a factor is the baseline. Every run with one must match it cell for cell and add
// only the six series cells.
TEST(SeriesColumns, AppendedAfterTheResultsOnRowsWithASuggestionAboveZero) {
    const std::string table = testing::variedTable(1500);
    const Records plain = records(planWith(table, std::nullopt));
    for (const double factor : {1.5, 2.0, 3.0, 10.0}) {
        SCOPED_TRACE(factor);
        const Records withSeries = records(planWith(table, factor));
        ASSERT_EQ(withSeries.size(), plain.size());
        const std::vector<std::string>& header = withSeries[0];
        // Exactly six cells are appended, and they are named conc_1 to conc_6 in order.
        ASSERT_EQ(header.size(), plain[0].size() + 6);
        EXPECT_EQ(
            std::vector<std::string>(header.end() - 6, header.end()),
            (std::vector<std::string>{"conc_1", "conc_2", "conc_3", "conc_4", "conc_5", "conc_6"}));
        std::size_t withCells = 0;
        for (std::size_t r = 1; r < plain.size(); ++r) {
            const std::vector<std::string>& row = withSeries[r];
            ASSERT_EQ(row.size(), plain[r].size() + 6) << "record " << r;
            // The baseline's cells open the row unchanged, so the series never shifts or rewrites
            // a result.
            ASSERT_TRUE(std::equal(plain[r].begin(), plain[r].end(), row.begin()))
                << "record " << r;
            // max_conc is the first of the result columns and error the second-to-last. With the
            // seven result columns max_conc to reason, a row of n cells has max_conc at n - 7 and
            // error at n - 2.
            const std::string& maxConc = plain[r][plain[r].size() - resultColumns.size()];
            const std::string& error = plain[r][plain[r].size() - 2];
            const std::vector<std::string> series(row.end() - 6, row.end());
            // A row with an error counts as having no suggestion even when max_conc holds a
            // number. Written as !(highest > 0), the test also treats a NaN from fieldNumber as no
            // suggestion and expects six empty cells.
            const double highest = error.empty() ? fieldNumber(maxConc) : 0;
            if (!(highest > 0)) {
                EXPECT_EQ(series, std::vector<std::string>(6)) << "record " << r;
                continue;
            }
            ++withCells;
            // The plan's own figures, which the window's plan shows for the same suggestion.
            const auto figures = plan::Dilution(factor).series(maxConc);
            EXPECT_EQ(series, std::vector<std::string>(figures.begin(), figures.end()))
                << "record " << r;
            // Three figures of each step: within half a unit of the third figure of the exact
            // value, whatever the formatting.
            double exact = highest;
            for (const std::string& cell : series) {
                // The tolerance is 0.5% of the exact step, and 1e-300 keeps it above zero. For 136
                // with factor 4, the steps are 136, 34, 8.5, 2.125, 0.53125 and 0.1328125. The
                // cell 2.13 lies within 0.0106 of 2.125, and 0.133 within 0.00066 of 0.1328125.
                EXPECT_NEAR(fieldNumber(cell), exact, std::fabs(exact) * 0.005 + 1e-300)
                    << "record " << r << ": " << cell;
                exact /= factor;
            }
        }
        // The table reaches rows of both kinds.
        EXPECT_GT(withCells, 100u);
        // At least 100 rows of each kind must occur, so neither branch of the loop goes untested.
        EXPECT_LT(withCells, plain.size() - 100);
    }
}

TEST(SeriesColumns, SameBytesOnAnyNumberOfThreadsAndWithAnySeparator) {
    const std::string table = testing::variedTable(2000);
    const std::string one = planWith(table, 3.0);
    // Two and five workers must give byte for byte what one worker gives.
    for (const unsigned workers : {2u, 5u}) EXPECT_EQ(planWith(table, 3.0, workers), one);

    // A semicolon-separated table keeps its separator in the appended cells. The series starts at
    // max_conc and divides by 4 each step: 136, 34.0, 8.50, 2.13, 0.531, 0.133, with three
    // significant figures and trailing zeros kept.
    std::string semicolons = "slope;response;concentration\n0.5;30;100\n";
    EXPECT_EQ(planWith(semicolons, 4.0),
              "slope;response;concentration;max_conc;capture_level;max_conc_check;"
              "capture_level_check;advice;error;reason;conc_1;conc_2;conc_3;conc_4;conc_5;conc_6\n"
              "0.5;30;100;136;;ok;;;;;136;34.0;8.50;2.13;0.531;0.133\n");
}

// A table read with decimal commas gets its series with them, as its spreadsheet reads numbers;
// quoted where the comma is the separator.
TEST(SeriesColumns, WrittenWithDecimalCommasInADecimalCommaTable) {
    PlanOptions options;
    options.decimalComma = true;
    // The factor is given as a plan::Dilution from text here, where the other tests assign a
    // double.
    options.seriesFactor = plan::Dilution("4");
    std::string out;
    planTable("slope;response;concentration\n0,5;30;100\n", options,
              [&](std::string_view piece) { out += piece; });
    EXPECT_EQ(out,
              "slope;response;concentration;max_conc;capture_level;max_conc_check;"
              "capture_level_check;advice;error;reason;conc_1;conc_2;conc_3;conc_4;conc_5;conc_6\n"
              "0,5;30;100;136;;ok;;;;;136;34,0;8,50;2,13;0,531;0,133\n");
    out.clear();
    // With the comma as separator, each series cell holding a decimal comma is quoted. 136 has no
    // comma and stays bare.
    planTable("slope,response,concentration\n0.5,30,100\n", options,
              [&](std::string_view piece) { out += piece; });
    EXPECT_NE(out.find(",136,\"34,0\",\"8,50\",\"2,13\",\"0,531\",\"0,133\"\n"), std::string::npos)
        << out;
}

TEST(SeriesColumns, AFactorTheLibraryIsGivenOutsideItsRangeIsRefusedBeforeAnyOutput) {
    // Each factor, whether just below 1.5, zero, negative, NaN or infinite, must throw PlanError.
    for (const double factor : {1.4999, 0.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(factor);
        std::string out;
        PlanOptions options;
        options.seriesFactor = factor;
        EXPECT_THROW(planTable("slope,response,concentration\n0.5,30,100\n", options,
                               [&](std::string_view piece) { out += piece; }),
                     PlanError);
        // Nothing has reached the callback by the time of the throw, so the factor is checked
        // before the header is written.
        EXPECT_EQ(out, "");
    }
}

TEST(SeriesFactor, ReadWholeWithAPointAndAtLeastTheMinimum) {
    struct Case {
        const char* text;
        // A value of 0 marks a refused text. No accepted case has the value 0, since 0 is itself
        // refused.
        double value;         // 0 when refused
        const char* refusal;  // a part of the refusal
    };
    const Case cases[] = {
        {"2", 2, ""},
        {"1.5", 1.5, ""},
        {" 3 ", 3, ""},
        {"+2.5", 2.5, ""},
        {"2.", 2, ""},
        {".5e1", 5, ""},
        {"1E3", 1000, ""},
        {"1.4999", 0, "\"1.4999\" is below 1.5"},
        // Below 1.5 as a decimal, though its nearest double is 1.5.
        {"1.49999999999999989", 0, "\"1.49999999999999989\" is below 1.5"},
        {"1.500000000000000001", 1.5, ""},
        {"2.000000000000000000000000000001", 0, "has more than 30 significant figures"},
        {"0", 0, "is below 1.5"},
        {"-3", 0, "is below 1.5"},
        {"2,5", 0, "a point is the decimal mark (2.5)"},
        {"1,000", 0, "a point is the decimal mark (1.000)"},
        {"2,5,1", 0, "a point is the decimal mark"},
        {"2x", 0, "\"2x\" is not a number"},
        {"x2", 0, "is not a number"},
        {"2 5", 0, "is not a number"},
        {"3e", 0, "is not a number"},
        {".", 0, "is not a number"},
        {"&H10", 0, "is not a number"},
        {"inf", 0, "is not a number"},
        {"", 0, "the dilution factor is empty"},
        {"  ", 0, "the dilution factor is empty"},
        {"1e999", 0, "beyond the range of numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const plan::Factor read = readSeriesFactor(c.text);
        if (c.value == 0) {
            EXPECT_FALSE(read.value);
            EXPECT_NE(read.refusal.find(c.refusal), std::string::npos) << read.refusal;
            // A refusal is matched by part of its text, and it must not end with a full stop.
            EXPECT_NE(read.refusal.back(), '.');
        } else {
            ASSERT_TRUE(read.value);
            // The comparison is exact, so "1.500000000000000001" must read as exactly 1.5.
            EXPECT_EQ(*read.value, c.value);
            EXPECT_EQ(read.refusal, "");
        }
    }
}

}  // namespace
}  // namespace bindora::planner
