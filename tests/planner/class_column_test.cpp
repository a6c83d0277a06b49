// SPDX-License-Identifier: MIT
// The class column is found under the names lab exports give it, and by its cells where no
// header names it; a table planned without one says so once. Planned without it, a slow row
// would be planned as mild without a word.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "planner/class_cells.h"
#include "planner/header_cells.h"
#include "planner/planner.h"
#include "planner/table_shape.h"
#include "planner/unclaimed_inputs.h"
#include "tests/planner/run_command.h"

namespace bindora::planner {
namespace {

struct Planned {
    std::string text;
    PlanSummary summary;
    TableShape shape;
};

// The caller's options arrive as a copy, so setting `checked` here leaves them untouched, and any
// `checked` the caller set is replaced. The shape is recorded when the planner reports it, the
// text is gathered piece by piece, and the summary is what planTable returns.
Planned planned(std::string_view input, PlanOptions options = {}) {
    Planned out;
    options.checked = [&](const TableShape& shape) { out.shape = shape; };
    out.summary =
        planTable(input, options, [&](std::string_view piece) { out.text.append(piece); });
    return out;
}

// The output's rows without the header, from the cell after `skip` input cells on.
std::vector<std::string> resultsAfter(const std::string& table, std::size_t skip) {
    // The output is parsed back into cells with a comma delimiter, and any parse error fails the
    // test here instead of giving a short list.
    const TableCells cells = tableCells(table, ',', SIZE_MAX);
    EXPECT_EQ(cells.error, "");
    std::vector<std::string> out;
    // Row 0 is the header, so it is skipped. For example, a row of cells
    // {"slow","0.5","30","100","136"} with skip 4 gives "136|", since "|" follows each cell.
    for (std::size_t r = 1; r < cells.rows.size(); ++r) {
        std::string joined;
        for (std::size_t c = skip; c < cells.rows[r].size(); ++c) joined += cells.rows[r][c] + "|";
        out.push_back(joined);
    }
    return out;
}

// The class words are in the first cell of each row, and the rows are reused under every header,
// so only the header decides whether they are read.
const std::string rows = "slow,0.5,30,100\nfast,0.5,30,100\nwink,2,20,10\n";

TEST(ClassColumn, HeaderFormsLabsWriteNameTheClass) {
    // This is the reference: a header cell spelled exactly "class".
    const std::string byItsName = planned("class,slope,response,conc\n" + rows).text;
    // A mild row gives other numbers, or the forms below would pass unread.
    ASSERT_NE(resultsAfter(byItsName, 4),
              resultsAfter(planned("class,slope,response,conc\nmild,0.5,30,100\nmild,0.5,30,"
                                   "100\nmild,2,20,10\n")
                               .text,
                           4));
    // Each form is quoted in the header below, because forms such as "Class [slow, mild, fast,
    // wink]" hold commas that would otherwise split the cell.
    for (const char* cell :
         {"Class (slow/mild/fast/wink)", "Class [slow, mild, fast, wink]", "class (Slow|Fast)",
          "Dissociation [class]", "Dissociation class (Klasse)", "Diss. class", "diss class",
          "Kinetic class", "KINETIC_CLASS", "Classe", "Klasse", "Clase", "\u30AF\u30E9\u30B9",
          " Class () "}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(columnNamedBy(cell), Class);
        const std::string header = "\"" + std::string(cell) + "\",slope,response,conc\n";
        const Planned got = planned(header + rows);
        // Results matching the reference from cell 4 on show the column was read as class, not
        // carried through.
        EXPECT_EQ(resultsAfter(got.text, 4), resultsAfter(byItsName, 4));
        EXPECT_TRUE(got.summary.classRead);
    }
}

TEST(ClassColumn, AUnitOrAnotherWordIsNoClass) {
    // A unit, a list with a word that is no class ("medium"), an empty slot, or a longer word
    // keeps the cell from naming the class column.
    for (const char* cell : {"Dissociation (1/s)", "Class (1/s)", "Class (slow/medium)",
                             "Class (slow/)", "Dissociation [s-1]", "Classes", "Subclass"}) {
        EXPECT_EQ(columnNamedBy(cell), -1) << cell;
    }
    // The rate constants are carried, and every row is said to be planned as mild.
    const Planned got = planned("Dissociation (1/s),slope,response,conc\n0.01,0.5,30,100\n");
    EXPECT_FALSE(got.summary.classRead);
    // The one unclaimed entry is the unnamed rate-constant column, which is carried through to the
    // output unread.
    EXPECT_EQ(got.shape.unclaimed.size(), 1u);
}

TEST(ClassColumn, AColumnOfClassWordsNoHeaderNamesIsOffered) {
    const std::size_t classCells = classCellsKind();
    const struct {
        const char* name;
        std::string table;
        std::vector<UnclaimedInput> offered;  // cell and kind
    } cases[] = {
        {"every cell a class, blanks and case aside",
         "Type,slope,response,conc\n slow ,0.5,30,100\n,0.5,30,100\nFAST,0.5,30,100\n",
         {{0, classCells}}},
        {"a header that looked like a rate constant",
         "slope,response,conc,kd\n0.5,30,100,wink\n0.5,30,100,mild\n",
         {{3, classCells}}},
        {"beside another lookalike, in header order",
         "Rmax,slope,response,conc,Art\n1,0.5,30,100,slow\n",
         {{0, *lookalikeOf("Rmax")}, {4, classCells}}},
        {"one cell that is no class",
         "Type,slope,response,conc\nslow,0.5,30,100\nmedium,0.5,30,100\n",
         {}},
        {"a cell that is no class on the last row",
         "Type,slope,response,conc\nslow,0.5,30,100\nslow,0.5,30,100\nslow,0.5,30,100\n"
         "slow x,0.5,30,100\n",
         {}},
        {"only empty cells", "Type,slope,response,conc\n,0.5,30,100\n ,0.5,30,100\n", {}},
        {"a class column named by its header",
         "class,Type,slope,response,conc\nslow,fast,0.5,30,100\n",
         {}},
        {"the results of an earlier planning",
         "slope,response,conc,max_conc,capture_level,max_conc_check,capture_level_check,"
         "advice,error,reason\n0.5,30,100,136,,ok,,,,wink\n",
         {}},
    };
    // Each case is checked twice: by describeTable for the page, and by a full planning for the
    // command line. Both must offer the same cells with the same kinds, in the same order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page's description, and the command line's check of the whole table, read in
        // pieces smaller than a row.
        const TableShape described = describeTable(c.table, {});
        PlanOptions small;
        // Seven bytes is shorter than any row, so spotting a class column must work across reads
        // that cut cells apart.
        small.readBytes = 7;
        const Planned got = planned(c.table, small);
        for (const std::vector<UnclaimedInput>& found :
             {described.unclaimed, got.shape.unclaimed}) {
            ASSERT_EQ(found.size(), c.offered.size());
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].cell, c.offered[i].cell);
                EXPECT_EQ(found[i].kind, c.offered[i].kind);
            }
        }
        // Offered, not read: every row is planned as mild until the user chooses.
        EXPECT_EQ(got.text, planned(c.table).text);
    }
}

TEST(ClassColumn, AColumnChosenByTheUserIsNotOfferedAgain) {
    ShapeOptions options;
    // A choice for every cell, with -1 for "Type", counts as the user's decision, so "Type" is not
    // offered even though its cells are all class words.
    options.columnOfCell = {-1, Slope, Response, Concentration};
    EXPECT_TRUE(
        describeTable("Type,slope,response,conc\nslow,0.5,30,100\n", options).unclaimed.empty());
    // Chosen as the class, it is read as one.
    options.columnOfCell = {Class, Slope, Response, Concentration};
    PlanOptions plan;
    // The planner takes the same per-cell choice, so "Type" is read as the class column without a
    // header naming it.
    plan.columnOfCell = options.columnOfCell;
    const Planned got = planned("Type,slope,response,conc\nslow,0.5,30,100\n", plan);
    EXPECT_TRUE(got.shape.unclaimed.empty());
    EXPECT_TRUE(got.summary.classRead);
    EXPECT_EQ(resultsAfter(got.text, 4),
              resultsAfter(planned("class,slope,response,conc\nslow,0.5,30,100\n").text, 4));
}

TEST(ClassColumn, ThePageWaitsForTheChoiceWithWordsThatNameTheColumn) {
    // Cell 1 is "Art" in the header below, and the note quotes the header cell at that index.
    const std::vector<UnclaimedInput> found{{1, classCellsKind()}};
    const std::vector<std::string> header{"slope", "Art", "response", "conc"};
    EXPECT_EQ(unclaimedNote(found, header),
              "The header cell \"Art\" names no column, though it looks like a class column "
              "(every cell is slow, mild, fast or wink). Choose below what it holds, or \"kept, "
              "not read\" to carry it through to the output unread; Plan waits for your choice.");
    EXPECT_EQ(unclaimedWarning(found[0], "Art"),
              "header cell \"Art\" names no column, though it looks like a class column (every "
              "cell is slow, mild, fast or wink): carried through to the output, not read");
}

TEST(ClassColumn, WithoutAClassColumnTheSummarySaysEveryRowIsMildOnce) {
    const std::string without = "slope,response,conc\n0.5,30,100\n0.5,30,100\n";
    const std::string note = "No column is read as class: every row is planned as mild.";
    EXPECT_EQ(noClassWords(), note);
    PlanOptions options;
    // Three workers and one row per batch put the two rows in different batches, so the note must
    // still appear once in the summary, not once per batch.
    options.workers = 3;
    options.batchRows = 1;
    const Planned got = planned(without, options);
    EXPECT_FALSE(got.summary.classRead);
    const std::string text = summaryText(got.summary);
    EXPECT_EQ(text, "2 rows planned. " + note);
    const Planned with = planned("Klasse,slope,response,conc\nslow,0.5,30,100\n");
    // With a class column read, the summary has no note and uses the singular "row".
    EXPECT_EQ(summaryText(with.summary), "1 row planned.");
}

TEST(ClassColumn, TheCommandLineWarnsOnceAndNamesTheColumnItFound) {
    // The process id keeps the file names apart when several test runs share the temporary
    // directory.
    const std::string path = ::testing::TempDir() + "class_column_" + std::to_string(::getpid());
    std::string table = "Sample,Kinetik,slope,response,conc\n";
    // Two hundred rows give the four workers (-j 4) separate batches, yet each warning must be
    // printed once.
    for (int i = 0; i < 200; ++i) table += "A" + std::to_string(i) + ",slow,0.5,30,100\n";
    std::ofstream(path + ".csv") << table;
    const testing::CommandRun run = testing::runCommand(
        std::string(BINDORA_BATCH_PATH) + " -j 4 '" + path + ".csv'", path + ".err");
    EXPECT_EQ(run.status, 0);
    // The warnings come in this order: the unclaimed column first, then the note that every row is
    // planned as mild.
    EXPECT_EQ(run.err,
              "bindora-batch: warning: header cell \"Kinetik\" names no column, though it looks "
              "like a class column (every cell is slow, mild, fast or wink): carried through to "
              "the output, not read\n"
              "bindora-batch: warning: no column is read as class: every row is planned as "
              "mild\n");
    // Standard output must match an in-process planning of the same table with default options.
    EXPECT_EQ(run.out, planned(table).text);
    std::remove((path + ".csv").c_str());
    std::remove((path + ".err").c_str());
}

}  // namespace
}  // namespace bindora::planner
